// The tutor's program at its keyboard: its loop turns the function keys into the main
// window's commands and the dialogs keep Tab and Esc.
#include <windows.h>

#include <string>

#include "tecladix/app/resource.h"
#include "tecladix/core/labels.h"
#include "tecladix/core/texts.h"
#include "tutor_fixture.h"
#include "tutor_process.h"
#include "ui/testing/window_driver.h"

namespace tecladix {
namespace {

using testing::FindWindowOf;
using testing::TutorProcess;
using ui::testing::PumpUntil;

constexpr AnsiText kNewStudentTitle = CAPTION_NEW_STUDENT;

// A key press sent to a control of the other process, as the keyboard would deliver it.
// (Modifier keys cannot be held for another process, so the test uses keys without them.)
void SendKey(HWND control, UINT key) {
    const LPARAM data = 1 | (static_cast<LPARAM>(::MapVirtualKeyA(key, 0)) << 16);
    ::PostMessageA(control, WM_KEYDOWN, key, data);
    ::PostMessageA(control, WM_KEYUP, key, data | (LPARAM{3} << 30));
}

HWND FocusOf(DWORD thread) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return ::GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

using ProgramKeys = testing::TutorWindows;

TEST_F(ProgramKeys, FunctionKeysTabAndEscInTheRunningProgram) {
    TutorProcess program(folder_.string());
    ASSERT_TRUE(program.started());
    const std::string mainTitle = texts::kProductTitle + " - " + texts::kPublisher;
    HWND main = nullptr;
    ASSERT_TRUE(
        PumpUntil([&] { return (main = FindWindowOf(program.id(), mainTitle)) != nullptr; }, std::chrono::seconds(30)));
    const DWORD thread = ::GetWindowThreadProcessId(main, nullptr);

    // F2 on any button of the main window opens the new student's window; Esc there closes it.
    SendKey(::GetDlgItem(main, IDM_START2), VK_F2);
    HWND newStudent = nullptr;
    ASSERT_TRUE(
        PumpUntil([&] { return (newStudent = FindWindowOf(program.id(), kNewStudentTitle.str())) != nullptr; }));
    SendKey(::GetDlgItem(newStudent, IDC_NEW_NAME), VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(newStudent); }));

    // Tab moves the focus on to the main window's next control.
    HWND focus = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (focus = FocusOf(thread)) != nullptr && ::IsChild(main, focus); }));
    SendKey(focus, VK_TAB);
    const HWND next = ::GetNextDlgTabItem(main, focus, FALSE);
    ASSERT_NE(focus, next);
    EXPECT_TRUE(PumpUntil([&] { return FocusOf(thread) == next; }));

    ::PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.Ended(30000));
}

}  // namespace
}  // namespace tecladix
