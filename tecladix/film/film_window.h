#pragma once
// The demonstration's window: the lesson played by a timer, drawn into a memory bitmap and
// copied to the screen in one step, with Pause/Continue and Close.
#include <windows.h>

#include <cstddef>

#include "platform/gdi_objects.h"
#include "platform/handles.h"
#include "tecladix/core/ansi_text.h"
#include "ui/timer.h"
#include "ui/window.h"

namespace tecladix::film {

inline constexpr AnsiText kFilmTitle = "Tecladix 2.0 - Demonstração";
// Answered with the number of ticks the lesson has played, so a test or a tool can see it move.
inline constexpr UINT WM_FILM_TICK = WM_APP + 1;
inline constexpr int IDC_FILM_CAPTION = 101;
inline constexpr int IDC_FILM_PAUSE = 102;

class FilmWindow final : public ui::Window {
public:
    ~FilmWindow() override { Destroy(); }  // the timer stops and the program ends as on Close
    bool Open();

private:
    void OnCreate() override;
    bool OnCommand(int id, int code, HWND control) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

    void Advance();
    void ShowFrame();
    void TogglePause();
    void Paint(HDC dc, const RECT& client) const;

    ui::Timer timer_;
    std::size_t tick_ = 0;
    bool paused_ = false;
    HWND caption_ = nullptr;
    HWND pause_ = nullptr;
    platform::FontHandle captionFont_, lineFont_, keyFont_;
};

}  // namespace tecladix::film
