// Removing the selected bookmarks on the real list view: Del takes the selected rows and
// their bookmarks in one pass; the other rows keep their order, no row stays selected, the
// focus moves to the first row left after it, and "Select all" then Del empties the list.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brantlow/app/main_window/main_window.h"
#include "brantlow/app/main_window/main_window_ids.h"
#include "brantlow/app/tests/program_folder.h"
#include "ui/testing/window_driver.h"

namespace brantlow {
namespace {

using namespace std::chrono_literals;
using ui::testing::Pump;
using ui::testing::WindowDriver;

std::vector<std::string> ListURLs(TForm_Main& form) {
    std::vector<std::string> urls;
    for (int i = 0; i < form.Manager().URLList().Count(); ++i) urls.push_back(form.Manager().URLList().Items(i)->URL);
    return urls;
}

std::string StatusPanel(const TForm_Main& form, int panel) {
    char text[256] = {};
    ::SendMessageA(form.StatusBar(), SB_GETTEXTA, panel, reinterpret_cast<LPARAM>(text));
    return text;
}

TEST(RemoveSelected, DelRemovesTheSelectedRowsAndTheirBookmarksInOnePass) {
    testing::ProgramFolder folder("brantlow_remove_selected", "[BrantlowURL]\r\nAutoSave=0\r\nConfirmRemove=0\r\n");
    ASSERT_TRUE(folder.loaded);
    const std::unique_ptr<TForm_Main> started = testing::StartMainWindow(folder.path);
    ASSERT_TRUE(started);
    TForm_Main& form = *started;
    const HWND list = form.List().handle();
    std::vector<std::string> expected = ListURLs(form);
    ASSERT_GE(expected.size(), 6u);

    form.List().View().SelectAll(false);
    for (int row : {1, 3, 4}) form.List().SetSelected(row, true);
    form.List().SetFocused(3);
    WindowDriver(form.handle()).PressKey(IDC_LIST, VK_DELETE);
    Pump(100ms);
    expected.erase(expected.begin() + 3, expected.begin() + 5);
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(expected, ListURLs(form));
    ASSERT_EQ(static_cast<int>(expected.size()), ListView_GetItemCount(list));
    for (int row = 0; row < form.List().Count(); ++row)
        EXPECT_EQ(expected[static_cast<std::size_t>(row)], form.List().Entry(row)->URL);
    EXPECT_EQ(0, static_cast<int>(ListView_GetSelectedCount(list)));
    EXPECT_EQ(2, form.List().FocusedRow());  // the row that followed the removed focused one
    EXPECT_EQ("URLs: " + std::to_string(expected.size()), StatusPanel(form, 0));
    EXPECT_EQ("MOD", StatusPanel(form, 1));

    WindowDriver(form.handle()).PressKey(IDC_LIST, 'L', {VK_CONTROL});
    WindowDriver(form.handle()).PressKey(IDC_LIST, VK_DELETE);
    Pump(100ms);
    EXPECT_EQ(0, form.Manager().URLList().Count());
    EXPECT_EQ(0, ListView_GetItemCount(list));
    EXPECT_EQ("URLs: 0", StatusPanel(form, 0));
    form.Manager().SetSaved(true);
    form.Destroy();
}

}  // namespace
}  // namespace brantlow
