/*
 * Keeps the bookmark list and its rows in step. Adding an entry gives it a row, and edits and
 * removals change both. Afterwards AfterChange marks the list unsaved, then saves or refreshes the
 * status. Duplicate checks decide whether a URL is added, ignored, or replaces an existing
 * description. A filter hides entries by their Shown flag, and RebuildView makes rows only for
 * shown entries. Resort sorts the rows by the chosen column, and the change epilogues call it when
 * KeepSorted is set.
 */
#include "brantlow/core/bookmark_manager.h"

#include "brantlow/core/file_names.h"
#include "brantlow/core/messages.h"
#include "brantlow/core/text.h"

namespace brantlow {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;

namespace {

// The ListItem of an entry whose row is being removed with it.
const char kRemovedRowMark = 0;
// Entries being removed get this byte's address in ListItem. It is a marker only, and is never
// nullptr.
const void* const kRemovedRow = &kRemovedRowMark;

}  // namespace

// The page writer gets its own services, and the list starts empty.
BookmarkManager::BookmarkManager(const BookmarkManagerServices& services)
    : s_(services),
      options_(services.settings.Options),
      pages_(services.settings, services.rows, services.clock, services.files, services.messages),
      urlList_(std::make_unique<TURLInfoList>()) {}

BookmarkManager::~BookmarkManager() = default;

void BookmarkManager::Inform(const std::string& text) {
    s_.messages.Inform(text, std::string(kAppTitle), MessageIcon::Information);
}

void BookmarkManager::Error(const std::string& text) {
    s_.messages.Inform(text, std::string(kAppTitle), MessageIcon::Error);
}

// URLFirst swaps the two text columns: when it is true, Caption is the URL and SubItem1 the
// description. The image index comes from the URL's scheme.
RowTexts BookmarkManager::RowTextsOf(const TURLInfo& entry) const {
    RowTexts texts;
    texts.Caption = options_.URLFirst ? entry.URL : entry.Description;
    texts.SubItem1 = options_.URLFirst ? entry.Description : entry.URL;
    texts.SubItem2 = s_.clock.DateTime(entry.DateAdded());
    texts.ImageIndex = SchemeIndexOf(entry.URL);
    return texts;
}

// The date is turned into a state by MakeState; the rest follows AddBookmarkState.
TURLInfo* BookmarkManager::AddBookmark(std::string_view url, std::string_view description, TDateTime date) {
    return AddBookmarkState(url, description, MakeState(date));
}

TURLInfo* BookmarkManager::AddBookmarkState(std::string_view url, std::string_view description,
                                            const TURLState& state) {
    TURLInfo* entry = urlList_->Add(url, description, state);
    ShowEntry(entry);
    return entry;
}

// A new entry of the list gets its row.
void BookmarkManager::ShowEntry(TURLInfo* entry) {
    // Shown is set before the row is made, so a later rebuild keeps the entry. ListItem stores the
    // handle that Append returns.
    entry->SetShown(true);
    entry->ListItem = s_.rows.Append(entry);
}

// With AutoSave on, Save also refreshes the status. Without it, UpdateStatus shows "MOD". The
// description panel is updated in both cases.
void BookmarkManager::AfterChange() {
    saved_ = false;
    if (options_.AutoSave)
        (void)Save();  // Save reports its own failures
    else
        UpdateStatus();
    s_.window.UpdateDescPanel();
}

void BookmarkManager::ChangeEpilogue() {
    if (options_.KeepSorted) Resort();
    AfterChange();
}

// A batch is resorted in any case. It is marked unsaved, or saved, only when something was added;
// otherwise only the panel is refreshed.
void BookmarkManager::BatchEpilogue(int added) {
    if (options_.KeepSorted) Resort();
    if (added > 0) {
        AfterChange();
    } else {
        s_.window.UpdateDescPanel();
    }
}

// When asked, the dialog opens in its ReplaceDuplicate form with the new description, and a cancel
// returns before anything changes. Only an entry that has a row is refreshed and resorted; a
// filtered-out entry has none.
void BookmarkManager::ReplaceDescription(int position, const std::string& description, bool ask) {
    TURLInfo& entry = *urlList_->Items(position);
    std::string replacement = description;
    if (ask) {
        URLDialogRequest request;
        request.URL = entry.URL;
        request.Description = description;
        request.Form = URLDialogForm::ReplaceDuplicate;
        if (!s_.urlDialog.Run(request)) return;
        replacement = request.Description;
    }
    entry.Description = replacement;
    if (const int row = s_.rows.RowOf(&entry); row >= 0) {
        s_.rows.Refresh(row);
        if (options_.KeepSorted) Resort();
    }
    AfterChange();
}

DuplicateOutcome BookmarkManager::CheckSingleDuplicate(const std::string& url, const std::string& description) {
    if (!options_.NoDuplicates) return DuplicateOutcome::Add;
    const int position = urlList_->IndexOfURL(url);
    if (position < 0) return DuplicateOutcome::Add;
    // Action 1 keeps the longer description: "ab" is replaced by "abc", but not by another
    // two-character text. Action 2 asks only when the new description is not empty. Any other
    // value ignores the duplicate.
    switch (options_.DuplicateAction) {
        case 1:
            if (description.size() > urlList_->Items(position)->Description.size()) {
                ReplaceDescription(position, description, false);
                return DuplicateOutcome::Handled;
            }
            return DuplicateOutcome::Ignored;
        case 2:
            if (!description.empty()) {
                ReplaceDescription(position, description, true);
                return DuplicateOutcome::Handled;
            }
            return DuplicateOutcome::Ignored;
        default: return DuplicateOutcome::Ignored;
    }
}

DuplicateOutcome BookmarkManager::CheckManualDuplicate(const std::string& url, const std::string& description) {
    if (!options_.NoDuplicates) return DuplicateOutcome::Add;
    const int position = urlList_->IndexOfURL(url);
    if (position < 0) return DuplicateOutcome::Add;
    const MessageAnswer answer = s_.messages.Show(
        {"This URL already exists in the list. Add it anyway?\r\rClick Yes to add. Click No to replace the "
         "existing URL. Click Cancel to abort.",
         std::string(kAppTitle), MessageButtons::YesNoCancel, MessageIcon::Question, 1});
    // Yes adds a second entry. No replaces the description, asking first under action 2. Any other
    // answer cancels.
    if (answer == MessageAnswer::Yes) return DuplicateOutcome::Add;
    if (answer == MessageAnswer::No) {
        // Looked up again: the list may have changed while the question was open.
        const int current = urlList_->IndexOfURL(url);
        if (current < 0) return DuplicateOutcome::Add;
        ReplaceDescription(current, description, options_.DuplicateAction == 2);
        return DuplicateOutcome::Handled;
    }
    return DuplicateOutcome::Cancelled;
}

// Answers without asking or changing anything, for callers that skip duplicates silently.
bool BookmarkManager::IsSkippedDuplicate(const std::string& url) const {
    return options_.NoDuplicates && urlList_->IndexOfURL(url) >= 0;
}

void BookmarkManager::RemoveSelected(bool descriptionsOnly) {
    bool anySelected = false;
    for (int row = 0; row < s_.rows.Count() && !anySelected; ++row) anySelected = s_.rows.IsSelected(row);
    // Nothing to remove when the list is empty or no row is selected; only a message is shown.
    if (urlList_->Count() == 0 || !anySelected) {
        Inform("No URLs selected: nothing to remove.");
        return;
    }
    if (options_.ConfirmRemove &&
        !s_.messages.Confirm(descriptionsOnly ? "Delete description for the selected URL?" : "Delete selected URL(s)?",
                             std::string(kAppTitle)))
        return;
    s_.rows.BeginUpdate();
    if (descriptionsOnly) {
        // Descriptions only: each selected row is cleared, deselected and redrawn, and the rows
        // themselves stay.
        for (int row = 0; row < s_.rows.Count(); ++row) {
            if (!s_.rows.IsSelected(row)) continue;
            s_.rows.Entry(row)->Description.clear();
            s_.rows.SetSelected(row, false);
            s_.rows.Refresh(row);
        }
    } else {
        // The entries of the selected rows are marked, then the rows and the entries go in
        // one pass each: removing every row of a long list takes as long as reading it.
        for (int row = 0; row < s_.rows.Count(); ++row)
            if (s_.rows.IsSelected(row)) s_.rows.Entry(row)->ListItem = kRemovedRow;
        // The entries are marked before their rows are deleted, because Entry(row) is no longer
        // reachable afterwards.
        s_.rows.DeleteSelected();
        urlList_->DeleteIf([](const TURLInfo& entry) { return entry.ListItem == kRemovedRow; });
    }
    s_.rows.EndUpdate();
    AfterChange();
}

void BookmarkManager::RemoveAll() {
    // This asks whatever ConfirmRemove says. Without AutoSave the file keeps the old entries until
    // the next save.
    if (!s_.messages.Confirm("Are you sure you want to remove all URLs from the Brantlow file?",
                             std::string(kAppTitle)))
        return;
    s_.rows.Clear();
    urlList_->Clear();
    saved_ = false;
    UpdateStatus();
    if (options_.AutoSave)
        (void)Save();
    else
        Inform(
            "Auto save feature is OFF. You may still recover the deleted bookmarks by exiting the program "
            "without saving the file manually.");
}

void BookmarkManager::SelectAll() {
    for (int row = 0; row < s_.rows.Count(); ++row) s_.rows.SetSelected(row, true);
}

void BookmarkManager::RebuildView() {
    s_.window.SetBusyCursor(true);
    s_.rows.BeginUpdate();
    s_.rows.Clear();
    for (int i = 0; i < urlList_->Count(); ++i) {
        TURLInfo* entry = urlList_->Items(i);
        // ListItem is rewritten for every entry; a hidden entry gets nullptr.
        entry->ListItem = entry->Shown() ? s_.rows.Append(entry) : nullptr;
    }
    s_.rows.EndUpdate();
    s_.window.SetBusyCursor(false);
}

// The filter flag and status are updated first. With rebuild false the rows stay as they are.
void BookmarkManager::ClearFilter(bool rebuild) {
    SetFilterActive(false);
    UpdateStatus();
    for (int i = 0; i < urlList_->Count(); ++i) urlList_->Items(i)->SetShown(true);
    if (rebuild) {
        RebuildView();
        UpdateStatus();  // the count of rows changed with the rebuild
    }
}

void BookmarkManager::SetFilterActive(bool active) {
    filterActive_ = active;
    s_.window.EnableClearFilter(active);
}

void BookmarkManager::UpdateStatus() {
    StatusTexts texts;
    const std::string total = std::to_string(urlList_->Count());
    // While filtered, Count reads rows/total, e.g. "URLs: 2/4", and the file name is shown in
    // brackets.
    texts.Count = "URLs: " + std::to_string(s_.rows.Count());
    if (filterActive_) texts.Count += "/" + total;
    texts.Modified = saved_ ? "auto" : "MOD";
    texts.FileName = ExtractFileName(options_.URLFileName);
    if (filterActive_) texts.FileName = "[" + texts.FileName + "]";
    texts.StatusHint = options_.URLFileName;
    texts.TrayHint = "Brantlow (" + total + " URLs)";
    s_.window.ShowStatus(texts);
}

void BookmarkManager::SwapColumns() {
    s_.rows.BeginUpdate();
    // Each row is redrawn so that its columns take the current URLFirst.
    for (int row = 0; row < s_.rows.Count(); ++row) s_.rows.Refresh(row);
    s_.rows.EndUpdate();
}

void BookmarkManager::ColumnClick(int column) {
    // Clicking the same column again flips the direction; a new column starts ascending. The list
    // is marked unsaved only when there are rows.
    sortAscending_ = column == sortColumn_ ? !sortAscending_ : true;
    sortColumn_ = column;
    Resort();
    s_.window.SetSortArrow(sortColumn_, sortAscending_);
    if (s_.rows.Count() > 0) {
        saved_ = false;
        UpdateStatus();
    }
}

void BookmarkManager::Resort() {
    // A negative column means no sort has been chosen, and the rows are left in their order.
    if (sortColumn_ < 0) return;
    const int column = sortColumn_;
    const bool ascending = sortAscending_;
    const bool urlFirst = options_.URLFirst;
    auto textOf = [column, urlFirst](const TURLInfo& entry) -> const BookmarkText& {
        // Column 0 sorts by the URL when URLFirst is true, column 1 by the description; URLFirst
        // false swaps them. Column 2 sorts by the date added.
        return (column == 0) == urlFirst ? entry.URL : entry.Description;
    };
    auto compare = [&](const TURLInfo& a, const TURLInfo& b) {
        if (column == 2) return a.DateAdded() < b.DateAdded() ? -1 : (b.DateAdded() < a.DateAdded() ? 1 : 0);
        const std::string_view x = textOf(a);
        const std::string_view y = textOf(b);
        const std::size_t n = std::min(x.size(), y.size());
        // Compares lowercased bytes as unsigned. When one text is a prefix of the other, the
        // shorter sorts first, so "ab" comes before "abc".
        for (std::size_t i = 0; i < n; ++i) {
            const char cx = LowerChar(x[i]), cy = LowerChar(y[i]);
            if (cx != cy) return static_cast<unsigned char>(cx) < static_cast<unsigned char>(cy) ? -1 : 1;
        }
        return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
    };
    // Descending swaps the arguments, so equal keys compare as not less in either direction.
    s_.rows.Sort(
        [&](const TURLInfo& a, const TURLInfo& b) { return ascending ? compare(a, b) < 0 : compare(b, a) < 0; });
}

}  // namespace brantlow
