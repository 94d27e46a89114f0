#pragma once
// The common controls' toolbar: buttons with captions and images of the system's standard
// bitmaps, addressed by command identifier; the parent gets their WM_COMMAND.
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace ui {

class Toolbar {
public:
    bool Create(HWND parent, int id, DWORD style);
    [[nodiscard]] HWND handle() const { return bar_; }

    // Adds one of the common controls' bitmaps (IDB_STD_SMALL_COLOR ...); the index of its
    // first image, which its image constants (STD_FILENEW ...) count from.
    int AddSystemBitmap(UINT_PTR bitmap) const;
    // A push button (BTNS_BUTTON) or a check button (BTNS_CHECK); the caption is copied.
    void AddButton(int command, int image, const char* caption, BYTE style = BTNS_BUTTON) const;
    void AddSeparator() const;

    [[nodiscard]] bool HasButton(int command) const;
    [[nodiscard]] std::string ButtonText(int command) const;
    void SetChecked(int command, bool checked) const;
    void SetFlat(bool flat) const;
    // 0 hides the captions, 1 shows them under the images.
    void SetTextRows(int rows) const;
    // Fits the bar to its parent's width and its buttons' height.
    void AutoSize() const;

private:
    HWND bar_ = nullptr;
};

}  // namespace ui
