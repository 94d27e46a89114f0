// The tutor's main window in the program's message loop with its function keys: a key
// pressed on any of its controls opens that key's window, and Tab and Esc stay the dialog's.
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

class MainWindowKeys : public testing::TutorWindows {
protected:
    void SetUp() override {
        TutorWindows::SetUp();
        ASSERT_TRUE(main_.Create(nullptr));
        ::ShowWindow(main_.handle(), SW_SHOW);
    }

    // Presses `key` on the control `id` of the main window (Ctrl held when asked) and runs
    // the program's loop until a window script or the end of the queue stops it.
    void PressInLoop(int id, UINT key, bool control = false, bool quitAfterKey = true) {
        HWND target = main_.Item(id);
        ::SetFocus(target);
        BYTE saved[256], state[256];
        ::GetKeyboardState(saved);
        ::GetKeyboardState(state);
        if (control) state[VK_CONTROL] |= 0x80;
        ::SetKeyboardState(state);
        ::PostMessageA(target, WM_KEYDOWN, key, 1);
        ::PostMessageA(target, WM_KEYUP, key, 1 | (LPARAM{3} << 30));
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
    PressInLoop(IDM_START1, VK_F2, false, false);
    EXPECT_TRUE(newStudentOpened);

    bool accessOpened = false;
    boxes_.Answer(common::MessageAnswer::Yes);  // the restricted-access question
    WhenWindowAppears(kAccessTitle.str(), [&](HWND window) {
        accessOpened = true;
        WindowDriver(window).Click(IDCANCEL);
        ::PostQuitMessage(0);
    });
    PressInLoop(IDM_HELP, VK_F1, true, false);
    EXPECT_TRUE(accessOpened);
}

TEST_F(MainWindowKeys, TabMovesBetweenButtonsAndEscKeepsTheWindow) {
    PressInLoop(IDM_START1, VK_TAB);
    EXPECT_EQ(main_.Item(IDM_CONTINUE1), ::GetFocus());
    PressInLoop(IDM_CONTINUE1, VK_ESCAPE);
    EXPECT_TRUE(::IsWindow(main_.handle()));
}

}  // namespace
}  // namespace tecladix
