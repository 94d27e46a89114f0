// Starting the tutor while it runs: the second copy brings the first one back and ends.
#include <windows.h>

#include <string>

#include "platform/handles.h"
#include "tecladix/core/texts.h"
#include "tutor_fixture.h"
#include "tutor_process.h"
#include "ui/testing/window_driver.h"

namespace tecladix {
namespace {

using testing::FindWindowOf;
using testing::TutorProcess;

// Counts top-level windows of class "TecladixApplication" in every process, starting each
// FindWindowExA search after the window found before.
int CountApplicationWindows() {
    int count = 0;
    for (HWND window = ::FindWindowExA(nullptr, nullptr, "TecladixApplication", nullptr); window;
         window = ::FindWindowExA(nullptr, window, "TecladixApplication", nullptr))
        ++count;
    return count;
}

using SingleInstance = testing::TutorWindows;

TEST_F(SingleInstance, ASecondStartRestoresTheFirstCopyAndEnds) {
    const std::string mainTitle = texts::kProductTitle + " - " + texts::kPublisher;
    TutorProcess first(folder_.string());
    ASSERT_TRUE(first.started());
    HWND main = nullptr;
    // Waits up to 30 seconds for the first copy's main window, found by its process id and its
    // caption of product title and publisher.
    ASSERT_TRUE(ui::testing::PumpUntil([&] { return (main = FindWindowOf(first.id(), mainTitle)) != nullptr; },
                                       std::chrono::seconds(30)));
    ::ShowWindow(main, SW_MINIMIZE);
    // With the window minimized, the check below that it is no longer iconic shows that the second
    // start restored it.
    ASSERT_TRUE(ui::testing::PumpUntil([&] { return ::IsIconic(main) != FALSE; }));

    TutorProcess second(folder_.string());
    ASSERT_TRUE(second.started());
    // The second copy must end on its own within 30000 ms with exit code 0, and it must leave no
    // window of its own.
    ASSERT_TRUE(second.Ended(30000));
    EXPECT_EQ(0u, second.ExitCode());
    EXPECT_TRUE(ui::testing::PumpUntil([&] { return !::IsIconic(main); }));
    EXPECT_EQ(1, CountApplicationWindows());
    // Ended(0) only polls, so this checks that the first copy is still running.
    EXPECT_FALSE(first.Ended(0));

    ::PostMessageA(main, WM_CLOSE, 0, 0);  // the title-bar button ends it without asking
    EXPECT_TRUE(first.Ended(30000));
}

}  // namespace
}  // namespace tecladix
