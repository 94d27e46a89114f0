// The tutor's main window in the program's message loop with its function keys: a key
// pressed on any of its controls opens that key's window; Tab, Esc and Alt+F4 stay the system's.
#include <windows.h>

#include "tecladix/app/resource.h"
#include "tecladix/core/labels.h"
#include "tecladix/core/texts.h"
#include "tutor_fixture.h"
#include "ui/application.h"
#include "ui/testing/window_driver.h"

namespace tecladix {
namespace {

using ui::testing::WhenWindowAppears;
using ui::testing::WindowDriver;

constexpr AnsiText kNewStudentTitle = CAPTION_NEW_STUDENT;
constexpr AnsiText kAccessTitle = CAPTION_ACCESS;
constexpr AnsiText kProgressTitle = CAPTION_PROGRESS;

class MainWindowKeys : public testing::TutorWindows {
protected:
    void SetUp() override {
        TutorWindows::SetUp();
        ASSERT_TRUE(main_.Create(nullptr));
        ::ShowWindow(main_.handle(), SW_SHOW);
    }

    // Presses `key` on the control `id` of the main window with `modifier` held (VK_CONTROL or
    // VK_MENU) and runs the program's loop until a window script or the end of the queue stops it.
    void PressInLoop(int id, UINT key, UINT modifier = 0, bool quitAfterKey = true) {
        HWND target = main_.Item(id);
        ::SetFocus(target);
        BYTE saved[256], state[256];
        ::GetKeyboardState(saved);
        ::GetKeyboardState(state);
        if (modifier) state[modifier] |= 0x80;
        ::SetKeyboardState(state);
        // With Alt held the keyboard sends the system key messages, marked with the Alt bit.
        const bool alt = modifier == VK_MENU;
        const LPARAM data = 1 | (alt ? LPARAM{1} << 29 : 0);
        ::PostMessageA(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, data);
        ::PostMessageA(target, alt ? WM_SYSKEYUP : WM_KEYUP, key, data | (LPARAM{3} << 30));
        // A key that opens nothing must not leave the test waiting: the loop ends anyway.
        const UINT_PTR giveUp = quitAfterKey ? 0 : ::SetTimer(nullptr, 0, 10000, &QuitLoop);
        if (quitAfterKey) ::PostQuitMessage(0);
        (void)ui::Application::Run(main_.handle(), IDR_ACCELERATORS);
        if (giveUp) ::KillTimer(nullptr, giveUp);
        ::SetKeyboardState(saved);
    }
    static void CALLBACK QuitLoop(HWND, UINT, UINT_PTR, DWORD) { ::PostQuitMessage(1); }

    MainWindow main_{tutor_, false};
};

TEST_F(MainWindowKeys, FunctionKeysOpenTheirWindowsFromAnyControl) {
    bool newStudentOpened = false;
    WhenWindowAppears(kNewStudentTitle.str(), [&](HWND window) {
        newStudentOpened = true;
        WindowDriver(window).PressKey(IDC_NEW_NAME, VK_ESCAPE);
        ::PostQuitMessage(0);
    });
    PressInLoop(IDM_START1, VK_F2, 0, false);
    EXPECT_TRUE(newStudentOpened);

    bool accessOpened = false;
    boxes_.Answer(common::MessageAnswer::Yes);  // the restricted-access question
    WhenWindowAppears(kAccessTitle.str(), [&](HWND window) {
        accessOpened = true;
        WindowDriver(window).Click(IDCANCEL);
        ::PostQuitMessage(0);
    });
    PressInLoop(IDM_HELP, VK_F1, VK_CONTROL, false);
    EXPECT_TRUE(accessOpened);

    bool progressOpened = false;
    WhenWindowAppears(kProgressTitle.str(), [&](HWND window) {
        progressOpened = true;
        WindowDriver(window).PressKey(IDC_PROGRESS_NAMES, VK_ESCAPE);  // nothing to lose there: Esc closes
        ::PostQuitMessage(0);
    });
    PressInLoop(IDM_START2, VK_F9, 0, false);
    EXPECT_TRUE(progressOpened);
}

TEST_F(MainWindowKeys, TabMovesBetweenButtonsEscKeepsTheWindowAltF4ClosesIt) {
    PressInLoop(IDM_START1, VK_TAB);
    EXPECT_EQ(main_.Item(IDM_CONTINUE1), ::GetFocus());
    PressInLoop(IDM_CONTINUE1, VK_ESCAPE);
    EXPECT_TRUE(::IsWindow(main_.handle()));
    // Alt+F4 is the system's, not F4's command (which would open the sign-in window).
    PressInLoop(IDM_CONTINUE1, VK_F4, VK_MENU);
    EXPECT_FALSE(::IsWindow(main_.handle()));
}

}  // namespace
}  // namespace tecladix
