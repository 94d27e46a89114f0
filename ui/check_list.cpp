/*
 * Wraps a report-style list view as a list of checkable texts by sending it list-view messages.
 * Prepare must run first: it turns on the check boxes and adds the one column that every item's
 * text goes in. Each item's check state lives in its state image, with index 1 for unchecked and 2
 * for checked, and both Checked and SetChecked use that mapping.
 */
#include "ui/check_list.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace ui {

void CheckList::Prepare() const {
    Send(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
         LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    RECT area{};
    ::GetClientRect(handle(), &area);
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    // The column spans the client width less the width of a vertical scroll bar.
    column.cx = area.right - ::GetSystemMetrics(SM_CXVSCROLL);
    Send(LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
}

int CheckList::Add(const std::string& text, bool checked) const {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    // Items are appended after the last row, but the control may place them elsewhere, so the row
    // it returns is the one that gets checked.
    item.iItem = Count();
    item.pszText = const_cast<char*>(text.c_str());
    const int row = static_cast<int>(Send(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    if (row >= 0) SetChecked(row, checked);
    return row;
}

void CheckList::Clear() const { Send(LVM_DELETEALLITEMS); }

int CheckList::Count() const { return static_cast<int>(Send(LVM_GETITEMCOUNT)); }

std::string CheckList::ItemText(int row) const {
    // The control copies at most the buffer's size; a longer text gets a larger buffer.
    for (std::size_t size = 256;; size *= 4) {
        std::vector<char> text(size, '\0');
        LVITEMA item{};
        item.iSubItem = 0;
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(size);
        const auto copied =
            static_cast<std::size_t>(Send(LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
        // If the copy leaves a character to spare, the text is whole; otherwise the buffer grows
        // 256, 1024, 4096, 16384, 65536, and at 65536 it keeps whatever fit.
        if (copied + 1 < size || size >= 65536) return std::string(text.data(), std::min(copied, size - 1));
    }
}

bool CheckList::Checked(int row) const {
    const auto state = static_cast<UINT>(Send(LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK));
    // Masking keeps only the state-image bits, so selection and focus bits don't change the
    // result.
    return (state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
}

void CheckList::SetChecked(int row, bool checked) const {
    LVITEMA item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    Send(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace ui
