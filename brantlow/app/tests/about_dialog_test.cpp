// The about box on a real window: its two tabs switch between the program page and the
// credits, and a double click on a link opens it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "brantlow/app/about_dialog/about_dialog.h"
#include "brantlow/app/about_dialog/about_dialog_ids.h"
#include "ui/testing/window_driver.h"

namespace brantlow {
namespace {

using namespace std::chrono_literals;
using ui::testing::ClickTab;
using ui::testing::Pump;

TEST(AboutDialog, TabsSwitchBetweenTheProgramAndTheCreditsAndLinksOpen) {
    std::vector<std::string> opened;
    TForm_About about([&](const std::string& link) { opened.push_back(link); }, [](const std::string&) {});
    ASSERT_TRUE(about.Create(nullptr));
    ::ShowWindow(about.handle(), SW_SHOW);
    const HWND tabs = about.Item(IDC_ABOUT_TABS);
    auto visible = [&](int id) { return ::IsWindowVisible(about.Item(id)) != FALSE; };
    EXPECT_EQ(2, TabCtrl_GetItemCount(tabs));
    EXPECT_TRUE(visible(IDC_ABOUT_NAME));
    EXPECT_FALSE(visible(IDC_CREDITS_TEXT));

    ClickTab(tabs, 1);
    EXPECT_FALSE(visible(IDC_ABOUT_NAME));
    EXPECT_TRUE(visible(IDC_CREDITS_TEXT));
    EXPECT_TRUE(visible(IDC_CREDITS_LINK2));
    ::PostMessageA(about.Item(IDC_CREDITS_LINK2), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(2, 2));
    Pump(0ms);
    EXPECT_EQ(std::vector<std::string>{"https://www.mingw-w64.org/"}, opened);

    ClickTab(tabs, 0);
    EXPECT_TRUE(visible(IDC_ABOUT_WEB));
    EXPECT_FALSE(visible(IDC_CREDITS_LINK2));
}

}  // namespace
}  // namespace brantlow
