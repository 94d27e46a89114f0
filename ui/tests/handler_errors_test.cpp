// An exception thrown by a message handler of a real window or dialog is shown in the
// default error box, and the window goes on handling its messages.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <vector>

#include "sample_dialog.h"
#include "ui/application.h"
#include "ui/dialog.h"
#include "ui/handler_errors.h"
#include "ui/system_message_box.h"
#include "ui/testing/window_driver.h"
#include "ui/window.h"

namespace {

using namespace std::chrono_literals;
using ui::testing::WhenWindowAppears;
using ui::testing::WindowDriver;

// Two application message numbers from the WM_APP range, kept clear of system messages: one makes
// the window throw, the other counts.
constexpr UINT kThrowMessage = WM_APP + 7;
constexpr UINT kCountMessage = WM_APP + 8;

// With wParam 1 the window throws bad_alloc; with any other value it throws a runtime_error with a
// fixed text. kCountMessage returns the incremented counter, so the first one returns 1. Every
// other message goes to the base window.
class ThrowingWindow final : public ui::Window {
public:
    int handled = 0;

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kThrowMessage) {
            if (wParam == 1) throw std::bad_alloc();
            throw std::runtime_error("List index out of bounds (12)");
        }
        if (message == kCountMessage) return ++handled;
        return Window::HandleMessage(message, wParam, lParam);
    }
};

// Greet throws. Ask writes a marker text, which shows that the dialog still handles commands after
// the exception.
class ThrowingDialog final : public ui::Dialog {
public:
    ThrowingDialog() : Dialog(IDD_SAMPLE) {}

private:
    bool OnCommand(int id, int code, HWND) override {
        if (id == IDC_GREET && code == BN_CLICKED) throw std::runtime_error("Greeting failed");
        if (id == IDC_ASK && code == BN_CLICKED) {
            SetItemText(IDC_GREETING, "still here");
            return true;
        }
        return false;
    }
};

// Answers every error box that opens while the test runs and keeps its text.
struct ErrorBoxes {
    // The texts of the answered boxes, in the order they opened.
    std::vector<std::string> texts;
    // Each call arms one watch for a window titled with the program's title, which is the caption
    // the error boxes carry. Call it once before each error you expect. The watch stores the box's
    // text and closes the box with OK.
    void ExpectOne() {
        WhenWindowAppears(ui::Application::Title(), [this](HWND box) {
            texts.push_back(WindowDriver(box).Text(0xFFFF));
            WindowDriver(box).Click(IDOK);
        });
    }
};

TEST(HandlerErrors, AWindowShowsTheExceptionAndKeepsHandlingMessages) {
    // The title is set first, because ExpectOne finds the box by this title.
    ui::Application::SetTitle("Handler error test");
    ASSERT_TRUE(ui::Window::RegisterClass({.className = "ThrowingWindow"}));
    ThrowingWindow window;
    ASSERT_TRUE(
        window.Create("ThrowingWindow", {.title = "Throwing window", .style = WS_OVERLAPPEDWINDOW | WS_VISIBLE}));

    ErrorBoxes boxes;
    boxes.ExpectOne();
    // SendMessage runs the handler at once. The exception becomes an error box, which is answered
    // inside this call, and the message returns 0.
    EXPECT_EQ(0, ::SendMessageA(window.handle(), kThrowMessage, 0, 0));
    boxes.ExpectOne();
    ::PostMessageA(window.handle(), kThrowMessage, 1, 0);  // through the message loop
    // A posted message is handled only when pumped, so this waits up to five seconds for the
    // second box to be answered.
    ui::testing::PumpUntil([&] { return boxes.texts.size() == 2; }, 5s);
    // bad_alloc is shown as "Out of memory.", not as its own what() text.
    ASSERT_EQ((std::vector<std::string>{"List index out of bounds (12)", "Out of memory."}), boxes.texts);

    ASSERT_TRUE(::IsWindow(window.handle()));
    // A result of 1 from the first count message shows that the window survived both exceptions
    // and still handles messages.
    EXPECT_EQ(1, ::SendMessageA(window.handle(), kCountMessage, 0, 0));
    window.Destroy();
}

TEST(HandlerErrors, AModalDialogShowsTheExceptionAndStaysOpen) {
    ui::Application::SetTitle("Handler error test");
    ThrowingDialog dialog;
    ErrorBoxes boxes;
    std::string after;
    // Everything here runs inside the dialog's modal loop. Greet throws, and the box is awaited
    // before the next click. Ask then proves that the dialog still works, and OK ends the dialog
    // with IDOK.
    WhenWindowAppears("Sample dialog", [&](HWND window) {
        WindowDriver driver(window);
        boxes.ExpectOne();
        driver.Click(IDC_GREET);
        ui::testing::PumpUntil([&] { return !boxes.texts.empty(); }, 5s);
        driver.Click(IDC_ASK);
        after = driver.Text(IDC_GREETING);
        driver.Click(IDOK);
    });
    EXPECT_EQ(IDOK, dialog.ShowModal(nullptr));
    EXPECT_EQ(std::vector<std::string>{"Greeting failed"}, boxes.texts);
    EXPECT_EQ("still here", after);
}

// An int exception is not a std::exception, so it gets the generic text. GuardHandler runs the
// callable; on a throw it shows the box and returns the fallback, 7 here.
TEST(HandlerErrors, GuardReturnsTheFallbackAndTheTextNamesTheException) {
    EXPECT_EQ("Out of memory.", ui::ExceptionText(std::make_exception_ptr(std::bad_alloc())));
    EXPECT_EQ("Unknown error.", ui::ExceptionText(std::make_exception_ptr(42)));
    ui::Application::SetTitle("Handler error test");
    ErrorBoxes boxes;
    boxes.ExpectOne();
    EXPECT_EQ(7, ui::GuardHandler<int>(7, []() -> int { throw std::logic_error("Invalid pointer operation"); }));
    EXPECT_EQ(std::vector<std::string>{"Invalid pointer operation"}, boxes.texts);
}

TEST(HandlerErrors, ABoxAskedForWithoutACaptionCarriesTheProgramsTitle) {
    ui::Application::SetTitle("Untitled box test");
    ErrorBoxes boxes;
    boxes.ExpectOne();
    // With an empty caption the box takes the program's title, which is what ExpectOne's title
    // match relies on.
    ui::SystemMessageBox().Inform("Cannot open the compressed file", "", common::MessageIcon::Error);
    EXPECT_EQ(std::vector<std::string>{"Cannot open the compressed file"}, boxes.texts);
}

}  // namespace
