/*
 * Backs a list view that stores no text: rows_ holds one entry pointer per row, and the view asks
 * CellText and RowImage for a row only when it paints it. BeginUpdate and EndUpdate nest through
 * locks_. While the count is above zero, row-count syncs, single-row redraws and repaints are held
 * back. The outermost EndUpdate sets the count once and repaints the whole view. DeleteSelected
 * and Sort rebuild rows_ and then restore focus, and for Sort the selection, at the entries' new
 * positions.
 */
#include "brantlow/app/main_window/bookmark_list_view.h"

#include <algorithm>

namespace brantlow {

bool BookmarkListView::Create(HWND parent, int id) {
    // The main window owns the scheme icons it gives the control: the control must not free them.
    return view_.Create(parent, id, *this, LVS_EDITLABELS | LVS_SHAREIMAGELISTS);
}

void BookmarkListView::SyncCount() {
    if (locks_ == 0) view_.SetRowCount(Count());
}

void BookmarkListView::BeginUpdate() {
    // Only the outermost BeginUpdate turns drawing off.
    if (locks_++ == 0) view_.SetRedraw(false);
}

void BookmarkListView::EndUpdate() {
    // An EndUpdate with no matching BeginUpdate does nothing.
    if (locks_ == 0 || --locks_ > 0) return;
    view_.SetRowCount(Count());
    view_.SetRedraw(true);
    ::InvalidateRect(view_.handle(), nullptr, TRUE);
}

void BookmarkListView::Clear() {
    rows_.clear();
    // Selection is kept by position, so it would otherwise stay on rows that now hold different
    // entries or no longer exist.
    view_.SelectAll(false);
    SyncCount();
}

const void* BookmarkListView::Append(TURLInfo* entry) {
    rows_.push_back(entry);
    SyncCount();
    return entry;
}

void BookmarkListView::DeleteSelected() {
    // The focus moves as the view moves it when rows above it go: to the first row left at
    // or after the focused one.
    const int focused = view_.FocusedRow();
    int focusedAfter = -1;
    std::size_t kept = 0;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (static_cast<int>(row) == focused) focusedAfter = static_cast<int>(kept);
        // Example: five rows with row 2 focused and rows 1 and 2 selected. Rows 0, 3 and 4 are
        // kept, focusedAfter is 1, and focus lands on row 1, the old row 3.
        if (!view_.IsSelected(static_cast<int>(row))) rows_[kept++] = rows_[row];
    }
    rows_.resize(kept);
    view_.SelectAll(false);
    SyncCount();
    // When the focused row was the last one and was deleted, focusedAfter equals the new count, so
    // it is clamped to the last row left.
    if (focused >= 0) view_.SetFocusedRow(std::min(focusedAfter, Count() - 1));
}

void BookmarkListView::Refresh(int row) {
    if (locks_ == 0) view_.RedrawRows(row, row);
}

int BookmarkListView::RowOf(const TURLInfo* entry) const {
    const auto found = std::find(rows_.begin(), rows_.end(), entry);
    return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

void BookmarkListView::Sort(const std::function<bool(const TURLInfo&, const TURLInfo&)>& less) {
    // The view keeps selection by position: carry it over to the entries' new positions.
    std::vector<TURLInfo*> selected;
    for (int row : view_.SelectedRows()) selected.push_back(rows_[static_cast<std::size_t>(row)]);
    const int focused = view_.FocusedRow();
    TURLInfo* focusedEntry = focused >= 0 && focused < Count() ? rows_[static_cast<std::size_t>(focused)] : nullptr;
    // A stable sort keeps entries that compare equal in their previous order.
    std::stable_sort(rows_.begin(), rows_.end(), [&](const TURLInfo* a, const TURLInfo* b) { return less(*a, *b); });
    view_.SelectAll(false);
    for (TURLInfo* entry : selected) view_.Select(RowOf(entry), true);
    if (focusedEntry) view_.SetFocusedRow(RowOf(focusedEntry));
    if (locks_ == 0) ::InvalidateRect(view_.handle(), nullptr, TRUE);
}

std::string BookmarkListView::CellText(int row, int column) const {
    if (row < 0 || row >= Count()) return {};
    // Column 3 comes from the extra function and stays empty until one is set.
    if (column == 3) return extraOf_ ? extraOf_(*rows_[static_cast<std::size_t>(row)]) : std::string();
    const RowTexts texts = textsOf_(*rows_[static_cast<std::size_t>(row)]);
    switch (column) {
        case 0: return texts.Caption;
        case 1: return texts.SubItem1;
        // Any column other than 0, 1 or 3 shows SubItem2.
        default: return texts.SubItem2;
    }
}

int BookmarkListView::RowImage(int row) const {
    if (row < 0 || row >= Count()) return 0;
    return SchemeIndexOf(rows_[static_cast<std::size_t>(row)]->URL);
}

}  // namespace brantlow
