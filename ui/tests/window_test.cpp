// A window and its object: messages reach the object only while both live, and what the
// window posts to itself for later runs in order, or not at all once either has gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sample_dialog.h"
#include "ui/dialog.h"
#include "ui/subclass.h"
#include "ui/testing/window_driver.h"
#include "ui/window.h"

namespace {

using Log = std::vector<std::string>;
constexpr const char* kClassName = "UiLoggingWindow";

class LoggingWindow : public ui::Window {
public:
    explicit LoggingWindow(Log& log) : log_(log) {}
    bool Open() { return RegisterClass({.className = kClassName}) && Create(kClassName, {.title = "Logging window"}); }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_DESTROY) log_.push_back("destroy handled");
        return Window::HandleMessage(message, wParam, lParam);
    }
    Log& log_;
};

// Destroys its window in its own destructor, so its destroy handling runs while it is whole.
class SelfDestroyingWindow final : public LoggingWindow {
public:
    using LoggingWindow::LoggingWindow;
    ~SelfDestroyingWindow() override {
        Destroy();
        log_.push_back("object gone");
    }
};

TEST(WindowLink, DestroyingTheObjectDestroysTheWindowAndNoHandlerRunsOnAHalfDestroyedObject) {
    Log log;
    HWND window = nullptr;
    {
        SelfDestroyingWindow object(log);
        ASSERT_TRUE(object.Open());
        window = object.handle();
    }
    EXPECT_EQ((Log{"destroy handled", "object gone"}), log);
    EXPECT_FALSE(::IsWindow(window));

    log.clear();
    {
        LoggingWindow object(log);
        ASSERT_TRUE(object.Open());
        window = object.handle();
    }
    EXPECT_EQ(Log{}, log);
    EXPECT_FALSE(::IsWindow(window));
}

TEST(WindowLink, ActionsPostedForLaterRunInOrderOnlyWhileWindowAndObjectLive) {
    Log log;
    auto object = std::make_unique<LoggingWindow>(log);
    ASSERT_TRUE(object->Open());
    object->PostLater([&] { log.push_back("first"); });
    object->PostLater([&] { log.push_back("second"); });
    EXPECT_EQ(Log{}, log) << "not before the message loop comes round";
    ui::testing::Pump();
    EXPECT_EQ((Log{"first", "second"}), log);

    // An action of a window that has gone is dropped, also for the object's next window.
    log.clear();
    object->PostLater([&] { log.push_back("for the old window"); });
    object->Destroy();
    ASSERT_TRUE(object->Open());
    object->PostLater([&] { log.push_back("for the new window"); });
    ui::testing::Pump();
    EXPECT_EQ((Log{"destroy handled", "for the new window"}), log);

    // An action of an object that has gone is dropped with it.
    log.clear();
    object->PostLater([&] { log.push_back("for the old object"); });
    object.reset();
    ui::testing::Pump();
    EXPECT_EQ(Log{}, log);
}

class SampleDialog final : public ui::Dialog {
public:
    SampleDialog() : Dialog(IDD_SAMPLE) {}
};

TEST(WindowLink, ADialogRunsItsLaterActionsAndDropsThemWithItself) {
    Log log;
    auto dialog = std::make_unique<SampleDialog>();
    ASSERT_TRUE(dialog->Create(nullptr));
    dialog->PostLater([&] { log.push_back("later"); });
    ui::testing::Pump();
    EXPECT_EQ((Log{"later"}), log);

    dialog->PostLater([&] { log.push_back("after the dialog"); });
    const HWND window = dialog->handle();
    dialog.reset();
    EXPECT_FALSE(::IsWindow(window));
    ui::testing::Pump();
    EXPECT_EQ((Log{"later"}), log);
}

// A subclass sees the control's messages while its owner lives; after that the control goes
// on with its own handling.
TEST(Subclass, SeesTheControlsMessagesOnlyWhileItsOwnerLives) {
    Log log;
    LoggingWindow parent(log);
    ASSERT_TRUE(parent.Open());
    const HWND edit =
        ::CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 100, 20, parent.handle(), nullptr, nullptr, nullptr);
    ASSERT_TRUE(edit);
    auto subclass = std::make_unique<ui::Subclass>();
    ASSERT_TRUE(subclass->Install(edit, [&](const ui::ControlMessage& seen) {
        if (seen.message == WM_SETTEXT) log.push_back(reinterpret_cast<const char*>(seen.lParam));
        return seen.Default();
    }));
    ::SetWindowTextA(edit, "seen");
    subclass.reset();
    ::SetWindowTextA(edit, "after the owner");
    EXPECT_EQ((Log{"seen"}), log);
    EXPECT_EQ("after the owner", ui::WindowText(edit));
}

}  // namespace
