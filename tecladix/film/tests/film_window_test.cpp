// The demonstration program started as the tutor starts it: it plays, pauses and closes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/handles.h"
#include "tecladix/core/ansi_text.h"
#include "tecladix/film/film_window.h"
#include "tecladix/film/lesson.h"
#include "tecladix/tests/process_windows.h"
#include "ui/testing/window_driver.h"
#include "ui/window.h"

namespace tecladix::film {
namespace {

using tecladix::testing::FindWindowOf;
using ui::testing::PumpUntil;

TEST(FilmProgram, PlaysPausesAndClosesWithEsc) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // The path is quoted inside the command line so that a path with spaces stays one argument.
    std::string commandLine = "\"" FILM_EXE "\"";
    ASSERT_TRUE(
        ::CreateProcessA(FILM_EXE, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    platform::ProcessHandles handles(info);
    // Kills the child if it is still running when the test leaves, including by a failed ASSERT,
    // so no film window outlives the test.
    struct Ender {
        HANDLE process;
        ~Ender() {
            if (::WaitForSingleObject(process, 0) != WAIT_OBJECT_0) ::TerminateProcess(process, 1);
        }
    } ender{info.hProcess};

    HWND film = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (film = FindWindowOf(info.dwProcessId, kFilmTitle.str())) != nullptr; },
                          std::chrono::seconds(30)));
    HWND caption = ::GetDlgItem(film, IDC_FILM_CAPTION);
    HWND pause = ::GetDlgItem(film, IDC_FILM_PAUSE);
    ASSERT_TRUE(caption && pause);

    // It plays on its own: the first caption gives way to the second.
    const std::string first(FrameAt(0).caption);
    // The first scene has no line and lasts its 40 hold ticks, about 4 seconds at 100 ms, so the 5
    // s and 20 s waits cover it.
    EXPECT_TRUE(PumpUntil([&] { return ui::WindowText(caption) == first; }, std::chrono::seconds(5)));
    EXPECT_TRUE(PumpUntil([&] { return ui::WindowText(caption) != first; }, std::chrono::seconds(20)));

    // Paused, the lesson stands still; continued, it goes on from there.
    auto tick = [&] { return ::SendMessageA(film, WM_FILM_TICK, 0, 0); };
    ::SendMessageA(pause, BM_CLICK, 0, 0);
    EXPECT_EQ(ui::WindowText(pause), "&Continuar");
    // Five ticks' worth of pumping with the film paused must leave the count unchanged.
    const LRESULT stopped = tick();
    ui::testing::Pump(std::chrono::milliseconds(5 * kTickMilliseconds));
    EXPECT_EQ(tick(), stopped);
    ::SendMessageA(pause, BM_CLICK, 0, 0);
    EXPECT_EQ(ui::WindowText(pause), "&Pausar");
    EXPECT_TRUE(PumpUntil([&] { return tick() > stopped; }, std::chrono::seconds(5)));

    // Esc, wherever the keyboard is, closes the film.
    const LPARAM data = 1 | (static_cast<LPARAM>(::MapVirtualKeyA(VK_ESCAPE, 0)) << 16);
    ::PostMessageA(pause, WM_KEYDOWN, VK_ESCAPE, data);
    ::PostMessageA(pause, WM_KEYUP, VK_ESCAPE, data | (LPARAM{3} << 30));
    ASSERT_EQ(::WaitForSingleObject(info.hProcess, 30000), WAIT_OBJECT_0);
    DWORD code = 1;
    ::GetExitCodeProcess(info.hProcess, &code);
    // 0 is the code passed to PostQuitMessage when the window is destroyed.
    EXPECT_EQ(code, 0u);
}

}  // namespace
}  // namespace tecladix::film
