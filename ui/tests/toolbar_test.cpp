// The toolbar in a real window: buttons found by command, their captions and check states.
#include <gtest/gtest.h>

#include "ui/testing/window_driver.h"
#include "ui/toolbar.h"
#include "ui/window.h"

namespace {

// Registers its class and creates its visible window in the constructor. OnCreate runs during that
// Create, so the toolbar exists once the constructor returns.
class ToolbarHost final : public ui::Window {
public:
    ToolbarHost() {
        RegisterClass({.className = "ToolbarHostTest"});
        Create("ToolbarHostTest", {.title = "Toolbar host",
                                   .style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                   .x = 10,
                                   .y = 10,
                                   .width = 400,
                                   .height = 200});
    }
    ui::Toolbar bar;

private:
    void OnCreate() override {
        bar.Create(handle(), 1, WS_VISIBLE | TBSTYLE_TOOLTIPS);
        // This is the index of the bitmap's first image, and STD_FILENEW and STD_COPY count from
        // it.
        const int std = bar.AddSystemBitmap(IDB_STD_SMALL_COLOR);
        bar.AddButton(10, std + STD_FILENEW, "New");
        bar.AddSeparator();
        bar.AddButton(11, std + STD_COPY, "Monitor clipboard", BTNS_CHECK);
        bar.AutoSize();
    }
};

TEST(ToolbarWindow, ButtonsAreFoundByCommandWithTheirCaptionsAndChecks) {
    ToolbarHost host;
    ui::testing::Pump();
    // The separator counts as a button, so the count is three even though only commands 10 and 11
    // exist.
    EXPECT_EQ(3, ::SendMessageA(host.bar.handle(), TB_BUTTONCOUNT, 0, 0));
    EXPECT_TRUE(host.bar.HasButton(10));
    EXPECT_TRUE(host.bar.HasButton(11));
    EXPECT_FALSE(host.bar.HasButton(12));
    EXPECT_EQ("New", host.bar.ButtonText(10));
    EXPECT_EQ("Monitor clipboard", host.bar.ButtonText(11));
    // A command with no button gives empty text.
    EXPECT_EQ("", host.bar.ButtonText(12));

    auto checked = [&] { return ::SendMessageA(host.bar.handle(), TB_ISBUTTONCHECKED, 11, 0) != 0; };
    EXPECT_FALSE(checked());
    // The check is read straight from the control with TB_ISBUTTONCHECKED, so it is the control's
    // own state; Toolbar keeps nothing but the handle.
    host.bar.SetChecked(11, true);
    EXPECT_TRUE(checked());
    host.bar.SetChecked(11, false);
    EXPECT_FALSE(checked());

    host.bar.SetFlat(false);
    // SetFlat changes only the TBSTYLE_FLAT bit, so that bit is read on its own.
    EXPECT_EQ(0, ::GetWindowLongPtrA(host.bar.handle(), GWL_STYLE) & TBSTYLE_FLAT);
    host.bar.SetFlat(true);
    EXPECT_NE(0, ::GetWindowLongPtrA(host.bar.handle(), GWL_STYLE) & TBSTYLE_FLAT);
}

}  // namespace
