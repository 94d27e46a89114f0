// The UI layer proven on a real dialog: made from its resource template, driven by
// keystrokes and clicks, answering a real message box, and photographed.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "common/png_writer.h"
#include "sample_dialog.h"
#include "ui/dialog.h"
#include "ui/screenshot.h"
#include "ui/system_message_box.h"
#include "ui/testing/screenshot_path.h"
#include "ui/testing/window_driver.h"

namespace {

using namespace std::chrono_literals;
using ui::testing::WindowDriver;

// Built from the IDD_SAMPLE template. The Greet button writes a greeting made from the name edit
// and the loud check box. The Ask button shows a Yes/No box and keeps its answer. Any other
// command returns false, so this class leaves it unhandled.
class SampleDialog final : public ui::Dialog {
public:
    SampleDialog() : Dialog(IDD_SAMPLE) {}
    // Starts as Cancel, so it reads Yes only after a box was shown and the user answered Yes.
    common::MessageAnswer lastAnswer = common::MessageAnswer::Cancel;

private:
    bool OnCommand(int id, int code, HWND) override {
        if (id == IDC_GREET && code == BN_CLICKED) {
            // With the name "Screenshot" and the box unchecked, this gives "Hello, Screenshot.";
            // with the box checked the text ends in "!" instead.
            std::string greeting = "Hello, " + ItemText(IDC_NAME) + (IsChecked(IDC_LOUD) ? "!" : ".");
            SetItemText(IDC_GREETING, greeting);
            return true;
        }
        if (id == IDC_ASK && code == BN_CLICKED) {
            ui::SystemMessageBox boxes(handle());
            // The box runs its own modal loop inside this click handler, so Show returns, and
            // lastAnswer is set, only after the box has closed.
            lastAnswer = boxes.Show({"Keep the greeting?", "Sample question", common::MessageButtons::YesNo,
                                     common::MessageIcon::Question, 2});
            return true;
        }
        return false;
    }
};

// Text() with no id reads the dialog's caption. The ids read the controls' texts as the user would
// see them.
TEST(DialogWindow, TypingAndClickingReachTheHandlers) {
    SampleDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    WindowDriver driver(dialog.handle());
    EXPECT_EQ("Sample dialog", driver.Text());

    driver.Type(IDC_NAME, "Ana Maria");
    driver.Click(IDC_GREET);
    EXPECT_EQ("Hello, Ana Maria.", driver.Text(IDC_GREETING));

    driver.Click(IDC_LOUD);
    // End moves the caret past the last character, so the typed "z" is appended. The click on
    // IDC_LOUD has checked the box, so the greeting now ends in "!".
    driver.PressKey(IDC_NAME, VK_END);
    driver.Type(IDC_NAME, "z");
    driver.Click(IDC_GREET);
    EXPECT_EQ("Hello, Ana Mariaz!", driver.Text(IDC_GREETING));

    // Shift+Home selects back to the start, so typing replaces the whole text: the held
    // modifier reaches the edit control.
    driver.PressKey(IDC_NAME, VK_HOME, {VK_SHIFT});
    driver.Type(IDC_NAME, "Rui");
    EXPECT_EQ("Rui", driver.Text(IDC_NAME));
}

// ShowModal does not return until the dialog ends, so the Escape must be scripted beforehand.
// Escape becomes IDCANCEL, which ends the modal loop and is ShowModal's result.
TEST(DialogWindow, EscapeEndsAModalDialogWithCancel) {
    SampleDialog dialog;
    ui::testing::WhenWindowAppears("Sample dialog",
                                   [](HWND window) { WindowDriver(window).PressKey(IDC_NAME, VK_ESCAPE); });
    EXPECT_EQ(IDCANCEL, dialog.ShowModal(nullptr));
}

// The script is armed before the click because the click opens the box modally and does not return
// until the box closes. The script reads the text and answers Yes from inside the box's loop.
TEST(DialogWindow, AScriptAnswersARealMessageBox) {
    SampleDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    std::string boxText;
    ui::testing::WhenWindowAppears("Sample question", [&](HWND box) {
        // The text of a message box is its static control 0xFFFF.
        boxText = WindowDriver(box).Text(0xFFFF);
        WindowDriver(box).Click(IDYES);
    });
    WindowDriver(dialog.handle()).Click(IDC_ASK);
    EXPECT_EQ("Keep the greeting?", boxText);
    EXPECT_EQ(common::MessageAnswer::Yes, dialog.lastAnswer);
}

TEST(DialogWindow, ScreenshotShowsTheDialog) {
    SampleDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    WindowDriver driver(dialog.handle());
    driver.Type(IDC_NAME, "Screenshot");
    driver.Click(IDC_GREET);

    // The capture covers the whole window rectangle, frame included, not only the client area, so
    // its size is compared with GetWindowRect.
    const common::RgbImage image = ui::CaptureWindow(dialog.handle());
    RECT frame{};
    ::GetWindowRect(dialog.handle(), &frame);
    EXPECT_EQ(frame.right - frame.left, image.width);
    EXPECT_EQ(frame.bottom - frame.top, image.height);
    // A drawn dialog has text, edges and a face: many colours, not an empty rectangle.
    std::set<std::uint32_t> colours;
    // Pixels are three bytes each. The condition i + 2 < size stops before a trailing partial
    // triple. Each triple is packed into one key, e.g. bytes 0x12, 0x34, 0x56 give 0x123456.
    for (std::size_t i = 0; i + 2 < image.pixels.size(); i += 3)
        colours.insert(image.pixels[i] << 16 | image.pixels[i + 1] << 8 | image.pixels[i + 2]);
    EXPECT_GE(colours.size(), 3u);

    const std::string path = ui::testing::ScreenshotPath("sample_dialog.png");
    ASSERT_TRUE(driver.SaveScreenshot(path));
    std::ifstream file(path, std::ios::binary);
    const std::string head(std::istreambuf_iterator<char>(file), {});
    // rfind with position 0 matches only at the start, so the result is 0 only when the file
    // begins with the PNG signature, and npos otherwise.
    EXPECT_EQ(0u, head.rfind("\x89PNG", 0));
}

}  // namespace
