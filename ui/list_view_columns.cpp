/*
 * Reads and writes the column headings of any list view by sending list view messages through
 * Send; the count comes from the view's header control, and captions are read through a fixed
 * 256-byte buffer.
 */
#include "ui/list_view_columns.h"

#include <commctrl.h>

namespace ui {

int ListViewColumns::Count() const {
    const HWND header = reinterpret_cast<HWND>(Send(LVM_GETHEADER));
    const int count = header ? Header_GetItemCount(header) : 0;
    // A negative answer from the header is reported as no columns.
    return count > 0 ? count : 0;
}

std::string ListViewColumns::Caption(int column) const {
    char text[256] = {};
    LVCOLUMNA heading{};
    heading.mask = LVCF_TEXT;
    heading.pszText = text;
    // The control writes at most 255 characters and a terminator into the 256-byte buffer.
    heading.cchTextMax = sizeof text;
    if (!Send(LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&heading))) return {};
    return text;
}

void ListViewColumns::SetCaption(int column, const std::string& caption) const {
    LVCOLUMNA heading{};
    heading.mask = LVCF_TEXT;
    heading.pszText = const_cast<char*>(caption.c_str());
    Send(LVM_SETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&heading));
}

}  // namespace ui
