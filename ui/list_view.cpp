/*
 * Wraps a list view in virtual report mode: the control stores only a row count, and each time it
 * paints a cell it sends LVN_GETDISPINFO to the parent, which must pass it on to HandleNotify so
 * the text and image come from the attached RowSource. Create or Attach must run before the other
 * methods, because they send messages to hwnd_ and HandleNotify dereferences source_. Columns,
 * selection, focus and styles are thin wrappers over the control's own messages, with rows and
 * columns addressed by index.
 */
#include "ui/list_view.h"

#include <algorithm>

#include "ui/application.h"

namespace ui {

bool ListView::Create(HWND parent, int id, const RowSource& source, DWORD extraStyle) {
    // Registers the list view window class, which has to exist before CreateWindowExA can make a
    // WC_LISTVIEWA control.
    INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&init);
    // LVS_OWNERDATA makes the control ask for every cell instead of storing items, and the id
    // passed in the HMENU slot becomes the control id in its notifications.
    HWND control = ::CreateWindowExA(
        WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | extraStyle, 0, 0, 100,
        100, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Application::Instance(), nullptr);
    // On failure nothing is attached, and hwnd_ and source_ keep whatever they held before.
    if (!control) return false;
    Attach(control, source);
    return true;
}

// Only a pointer to the source is kept, and nothing checks that the control was made with
// LVS_OWNERDATA.
void ListView::Attach(HWND control, const RowSource& source) {
    hwnd_ = control;
    source_ = &source;
}

void ListView::SetColumns(const std::vector<ListColumn>& columns) {
    // Deletes column 0 until the call fails, which removes the columns of any earlier call.
    while (ListView_DeleteColumn(hwnd_, 0)) {
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        // LVCOLUMNA's pszText is not const, and the control copies the caption during the message,
        // so the string only needs to live for the call.
        column.pszText = const_cast<char*>(columns[i].caption.c_str());
        column.cx = columns[i].width;
        // Column i asks the source for sub-item i, so the third caption's cells come from
        // CellText(row, 2).
        column.iSubItem = static_cast<int>(i);
        ::SendMessageA(hwnd_, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
}

int ListView::AddColumn(const ListColumn& column) {
    // The index is the current header count, so the new column goes after the others; the return
    // value is what LVM_INSERTCOLUMNA reports, -1 on failure.
    const int index = ColumnCount();
    LVCOLUMNA info{};
    info.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    info.pszText = const_cast<char*>(column.caption.c_str());
    info.cx = column.width;
    info.iSubItem = index;
    return static_cast<int>(::SendMessageA(hwnd_, LVM_INSERTCOLUMNA, static_cast<WPARAM>(index),
                                           reinterpret_cast<LPARAM>(&info)));
}

int ListView::ColumnCount() const {
    // The list view has no column count of its own, so the count comes from its header control,
    // and it is 0 when there is no header.
    const HWND header = reinterpret_cast<HWND>(::SendMessageA(hwnd_, LVM_GETHEADER, 0, 0));
    return header ? static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

void ListView::SetColumnCaption(int column, const std::string& caption) {
    LVCOLUMNA info{};
    info.mask = LVCF_TEXT;
    info.pszText = const_cast<char*>(caption.c_str());
    ::SendMessageA(hwnd_, LVM_SETCOLUMNA, column, reinterpret_cast<LPARAM>(&info));
}

int ListView::ColumnWidth(int column) const { return ListView_GetColumnWidth(hwnd_, column); }

void ListView::SetColumnWidth(int column, int width) { ListView_SetColumnWidth(hwnd_, column, width); }

// Clears both arrows on every header item and sets one only on `column`, so at most one arrow
// shows; SortArrow::None or an out-of-range column leaves them all clear.
void ListView::SetSortArrow(int column, SortArrow arrow) {
    HWND header = ListView_GetHeader(hwnd_);
    const int count = Header_GetItemCount(header);
    for (int i = 0; i < count; ++i) {
        // The format is read before it is written so the header's other format bits, such as
        // alignment, survive.
        HDITEMA item{};
        item.mask = HDI_FORMAT;
        ::SendMessageA(header, HDM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (i == column && arrow == SortArrow::Up) item.fmt |= HDF_SORTUP;
        if (i == column && arrow == SortArrow::Down) item.fmt |= HDF_SORTDOWN;
        ::SendMessageA(header, HDM_SETITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
}

void ListView::SetRowCount(int count) {
    // NOSCROLL keeps the scroll position, and the full invalidate that follows makes every visible
    // row ask the source again, since texts may change while the count does not.
    ListView_SetItemCountEx(hwnd_, count, LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
    ::InvalidateRect(hwnd_, nullptr, TRUE);
}

int ListView::RowCount() const { return ListView_GetItemCount(hwnd_); }

void ListView::RedrawRows(int first, int last) { ListView_RedrawItems(hwnd_, first, last); }

void ListView::SetExtendedStyle(DWORD mask, DWORD style) { ListView_SetExtendedListViewStyleEx(hwnd_, mask, style); }

void ListView::SetImageList(HIMAGELIST images, int which) { ListView_SetImageList(hwnd_, images, which); }

void ListView::SetColors(COLORREF text, COLORREF background) {
    ListView_SetTextColor(hwnd_, text);
    ListView_SetBkColor(hwnd_, background);
    // The text background is set as well, so the cells show no second colour behind their text.
    ListView_SetTextBkColor(hwnd_, background);
}

void ListView::SetRedraw(bool on) { ::SendMessageA(hwnd_, WM_SETREDRAW, on ? TRUE : FALSE, 0); }

void ListView::EditLabel(int row) { ListView_EditLabel(hwnd_, row); }

// The view has an edit control only while a label is being edited.
bool ListView::IsEditingLabel() const { return ListView_GetEditControl(hwnd_) != nullptr; }

std::vector<int> ListView::ColumnOrder() const {
    const HWND header = ListView_GetHeader(hwnd_);
    const int count = header ? Header_GetItemCount(header) : 0;
    // One slot per header item; after the user drags the last of 3 columns to the front this holds
    // {2, 0, 1}, and it is empty when there is no header or the message fails.
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    if (!order.empty() && !ListView_GetColumnOrderArray(hwnd_, count, order.data())) order.clear();
    return order;
}

void ListView::SetColumnOrder(const std::vector<int>& order) {
    std::vector<int> copy = order;  // the message takes a writable array
    ListView_SetColumnOrderArray(hwnd_, static_cast<int>(copy.size()), copy.data());
}

void ListView::SetViewStyle(ListViewStyle style) {
    // Indexed by the enum's value, so LargeIcons (0) selects LVS_ICON and Details (3) selects
    // LVS_REPORT; clearing LVS_TYPEMASK first leaves exactly one view bit set.
    static const DWORD kViews[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    const LONG_PTR current = ::GetWindowLongPtrA(hwnd_, GWL_STYLE);
    ::SetWindowLongPtrA(hwnd_, GWL_STYLE, (current & ~LVS_TYPEMASK) | kViews[static_cast<int>(style)]);
}

void ListView::SetReadOnly(bool readOnly) {
    // Clearing LVS_EDITLABELS stops the user from starting label edits.
    const LONG_PTR current = ::GetWindowLongPtrA(hwnd_, GWL_STYLE);
    ::SetWindowLongPtrA(hwnd_, GWL_STYLE, readOnly ? current & ~LVS_EDITLABELS : current | LVS_EDITLABELS);
}

// Starting at -1 searches from the first row; the result is -1 when no row has the focus.
int ListView::FocusedRow() const { return ListView_GetNextItem(hwnd_, -1, LVNI_FOCUSED); }

void ListView::SetFocusedRow(int row) {
    // The old row loses its focus state first, and a negative `row` only removes the focus.
    const int previous = FocusedRow();
    if (previous >= 0) ListView_SetItemState(hwnd_, previous, 0, LVIS_FOCUSED);
    if (row >= 0) ListView_SetItemState(hwnd_, row, LVIS_FOCUSED, LVIS_FOCUSED);
}

std::vector<int> ListView::SelectedRows() const {
    std::vector<int> rows;
    // Each call searches after the previous hit, so with rows 2 and 5 selected the loop collects
    // 2, then 5, then stops at -1.
    for (int row = ListView_GetNextItem(hwnd_, -1, LVNI_SELECTED); row >= 0;
         row = ListView_GetNextItem(hwnd_, row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

int ListView::SelectedCount() const { return ListView_GetSelectedCount(hwnd_); }

bool ListView::IsSelected(int row) const { return ListView_GetItemState(hwnd_, row, LVIS_SELECTED) != 0; }

void ListView::Select(int row, bool selected) {
    // The state mask limits the change to the selection bit, leaving the focus and other states as
    // they are.
    ListView_SetItemState(hwnd_, row, selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

// Row -1 applies the state to every row of the view.
void ListView::SelectAll(bool selected) { Select(-1, selected); }

// FALSE asks for the row to be scrolled fully into view, not partly.
void ListView::EnsureVisible(int row) { ListView_EnsureVisible(hwnd_, row, FALSE); }

bool ListView::HandleNotify(const NMHDR& header) const {
    // Any other sender or code returns false, so the parent can offer the notification to other
    // handlers.
    if (header.hwndFrom != hwnd_ || header.code != LVN_GETDISPINFOA) return false;
    // NMLVDISPINFOA begins with its NMHDR, and the control reads the item back after the parent
    // answers, so it is written through a cast-away const.
    LVITEMA& item = const_cast<NMLVDISPINFOA&>(reinterpret_cast<const NMLVDISPINFOA&>(header)).item;
    if (item.mask & LVIF_TEXT && item.pszText && item.cchTextMax > 0) {
        const std::string text = source_->CellText(item.iItem, item.iSubItem);
        // cchTextMax counts the terminator: with 260 and a 300-character text, 259 characters are
        // copied and then a '\0'.
        const std::size_t length = std::min<std::size_t>(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
        text.copy(item.pszText, length);
        item.pszText[length] = '\0';
    }
    if (item.mask & LVIF_IMAGE) item.iImage = source_->RowImage(item.iItem);
    return true;
}

}  // namespace ui
