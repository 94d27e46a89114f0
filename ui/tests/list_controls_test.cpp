// The combo box, list box and check list views on real controls: item texts in and out of
// range, multiple selection as items go, check boxes, and the "none" index.
#include <gtest/gtest.h>

#include "pages_dialog.h"
#include "ui/check_list.h"
#include "ui/dialog.h"
#include "ui/list_controls.h"

namespace {

// Each test gets a fresh IDD_CONTROLS dialog, created modeless. The combo and list wrappers refer
// to its controls.
struct ListControlsTest : ::testing::Test {
    ui::Dialog dialog{IDD_CONTROLS};
    ui::ComboBox combo;
    ui::ListBox list;

    void SetUp() override {
        ASSERT_TRUE(dialog.Create(nullptr));
        // The controls exist only after Create, so they are taken in SetUp and not as member
        // initialisers.
        combo = dialog.ItemAs<ui::ComboBox>(IDC_COMBO);
        list = dialog.ItemAs<ui::ListBox>(IDC_LIST);
    }
};

TEST_F(ListControlsTest, ListBoxTextsSearchAndMultipleSelection) {
    // A 300-character item checks that long texts come back whole.
    const std::string longName(300, 'n');
    for (const char* name : {"alpha", "Beta", "gamma"}) list.AddString(name);
    list.AddString(longName);
    EXPECT_EQ(4, list.Count());
    EXPECT_EQ("Beta", list.ItemText(1));
    EXPECT_EQ(longName, list.ItemText(3));
    // Index 4 equals Count and -1 is below zero: both give an empty text rather than failing.
    EXPECT_EQ("", list.ItemText(4));
    EXPECT_EQ("", list.ItemText(-1));
    EXPECT_EQ(1, list.FindString("BETA"));  // letter case ignored, the whole text only
    // A prefix alone does not match, so the result is -1.
    EXPECT_EQ(-1, list.FindString("Bet"));

    list.SetSelected(0, true);
    list.SetSelected(2, true);
    // Selected indices come back in ascending order.
    EXPECT_EQ((std::vector<int>{0, 2}), list.SelectedIndices());
    EXPECT_EQ(2, list.SelectedCount());
    list.DeleteString(0);  // the selection moves with its item
    // Deleting item 0 drops its selection, and the old item 2 shifts to index 1 still selected.
    EXPECT_EQ((std::vector<int>{1}), list.SelectedIndices());
    EXPECT_TRUE(list.IsSelected(1));

    list.SetItemData(0, 42);
    EXPECT_EQ(42, list.ItemData(0));
    // InsertString returns the new item's index. The data 42 moves with its item from index 0 to
    // 1.
    EXPECT_EQ(0, list.InsertString(0, "first"));
    EXPECT_EQ(42, list.ItemData(1));
    list.Clear();
    EXPECT_EQ(0, list.Count());
    EXPECT_TRUE(list.SelectedIndices().empty());
}

TEST_F(ListControlsTest, ComboBoxSelectionAndNone) {
    // An empty combo reports -1, the "none" index.
    EXPECT_EQ(-1, combo.SelectedIndex());
    combo.AddString("one");
    combo.AddString("two");
    EXPECT_EQ(0, combo.InsertString(0, "zero"));
    EXPECT_EQ(3, combo.Count());
    // Index 3 equals Count, so it is out of range and gives an empty text.
    EXPECT_EQ("", combo.ItemText(3));

    combo.SetSelectedIndex(2);
    EXPECT_EQ(2, combo.SelectedIndex());
    EXPECT_EQ("two", combo.Text());
    // Setting -1 clears the selection, and the edit text along with it.
    combo.SetSelectedIndex(-1);
    EXPECT_EQ(-1, combo.SelectedIndex());
    EXPECT_EQ("", combo.Text());

    combo.SetItemData(1, 7);
    // Deleting item 0 shifts "one" and its data 7 from index 1 to 0.
    combo.DeleteString(0);
    EXPECT_EQ(7, combo.ItemData(0));
    EXPECT_EQ("one", combo.ItemText(0));
    combo.Clear();
    EXPECT_EQ(0, combo.Count());
}

TEST_F(ListControlsTest, CheckListKeepsTextsAndChecks) {
    // Prepare is called once, before any item is added.
    const auto checks = dialog.ItemAs<ui::CheckList>(IDC_CHECK_LIST);
    checks.Prepare();
    // A 600-character text checks that long item texts come back whole.
    const std::string longText(600, 'x');
    // Add returns the new item's index, so the items take 0, 1 and 2 in order.
    EXPECT_EQ(0, checks.Add("https", true));
    EXPECT_EQ(1, checks.Add("ftp", false));
    EXPECT_EQ(2, checks.Add(longText, true));
    EXPECT_EQ(3, checks.Count());
    EXPECT_TRUE(checks.Checked(0));
    EXPECT_FALSE(checks.Checked(1));
    EXPECT_EQ("ftp", checks.ItemText(1));
    EXPECT_EQ(longText, checks.ItemText(2));
    checks.SetChecked(0, false);
    checks.SetChecked(1, true);
    EXPECT_FALSE(checks.Checked(0));
    EXPECT_TRUE(checks.Checked(1));
    checks.Clear();
    EXPECT_EQ(0, checks.Count());
}

}  // namespace
