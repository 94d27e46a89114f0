// The column headings of a list view made elsewhere: counted, read and renamed, with
// nothing read from a column or a view that is not there.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include "ui/list_view_columns.h"

namespace {

// The common control classes are set up first so the list view class exists. The view is a hidden
// popup with no parent, because only its header is used.
TEST(ListViewColumns, CaptionsAreReadAndRenamedInPlace) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    ASSERT_TRUE(::InitCommonControlsEx(&controls));
    const HWND view = ::CreateWindowExA(0, WC_LISTVIEWA, "", WS_POPUP | LVS_REPORT, 0, 0, 300, 200, nullptr, nullptr,
                                        ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(view, nullptr);
    // The insert index 99 is past the end, and the test expects the columns in insertion order:
    // Name is 0, Size is 1.
    for (const char* caption : {"Name", "Size"}) {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 100;
        column.pszText = const_cast<char*>(caption);
        ::SendMessageA(view, LVM_INSERTCOLUMNA, 99, reinterpret_cast<LPARAM>(&column));
    }

    const ui::ListViewColumns columns(view);
    ASSERT_EQ(2, columns.Count());
    EXPECT_EQ("Size", columns.Caption(1));
    // Renaming column 0 to a longer caption leaves column 1 unchanged, and the new caption reads
    // back whole.
    columns.SetCaption(0, "Nome do arquivo");
    EXPECT_EQ("Nome do arquivo", columns.Caption(0));
    EXPECT_EQ("Size", columns.Caption(1));
    // Index 2 equals Count and -1 is below zero: both read as an empty caption.
    EXPECT_EQ("", columns.Caption(2));
    EXPECT_EQ("", columns.Caption(-1));

    const HWND label = ::CreateWindowExA(0, "STATIC", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                         ::GetModuleHandleA(nullptr), nullptr);
    // A static control has no columns, so the count is 0 rather than an error.
    EXPECT_EQ(0, ui::ListViewColumns(label).Count());
    ::DestroyWindow(label);
    ::DestroyWindow(view);
}

}  // namespace
