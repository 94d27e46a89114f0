/*
 * Drives the export dialog. The chosen format decides, through brantlow::ApplyFormat, whether the
 * file-name box or the folder box is shown, which options are enabled and whether Export may run.
 * RunExport reads every control into ExportChoices and hands them to the Exporter, then acts on
 * its answer: it may check the Other delimiter, and it focuses the control the answer names. Edits
 * in the file or folder box only recompute the Export button, while a change of format reapplies
 * the whole view.
 */
#include "brantlow/app/export_dialog/export_dialog.h"

#include <commdlg.h>

#include <optional>
#include <vector>

#include "brantlow/app/dialog_fonts.h"
#include "brantlow/app/export_dialog/export_dialog_ids.h"
#include "brantlow/core/file_names.h"
#include "ui/edit_control.h"
#include "ui/file_dialog.h"
#include "ui/folder_dialog.h"

namespace brantlow {
namespace {

// Listed in ExportFormat order, because Format casts the combo index straight to the enum.
constexpr const char* kFormatNames[] = {"Plain text", "Plain text with delimiter (.CSV)", "Netscape bookmarks",
                                        "Explorer's Favorites"};

// The save dialog without its own overwrite question: the export asks whether to append.
std::optional<std::string> ChooseExportFile(HWND owner, const std::string& current, int filterIndex) {
    const std::string filter = ui::DialogFilter(std::string(kExportFileFilter));
    // A buffer of MAX_PATH * 4 chars; the current name is copied in cut to one char less, so the
    // zero fill leaves it terminated.
    std::vector<char> name(MAX_PATH * 4, '\0');
    current.copy(name.data(), std::min(current.size(), name.size() - 1));
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = static_cast<DWORD>(filterIndex);
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    // Cancel or a failure of the dialog gives nullopt.
    if (!::GetSaveFileNameA(&dialog)) return std::nullopt;
    return std::string(name.data());
}

}  // namespace

// messages_, c_ and exporter_ are declared in that order, so the Exporter is built from a ready c_
// and messages_. It takes the rows out of c_ by move.
TForm_Export::TForm_Export(ExportDialogContext context)
    : Dialog(IDD_EXPORT),
      c_(std::move(context)),
      exporter_(ExportServices{c_.settings, messages_, c_.files, c_.clock}, std::move(c_.rows)) {}

bool TForm_Export::OnInitDialog() {
    // Set first, so any box raised from here on has the dialog as its owner.
    messages_.SetOwner(handle());
    ApplyDialogFont(handle(), c_.font);
    format_ = ItemAs<ui::ComboBox>(IDC_EXPORT_FORMAT);
    for (const char* name : kFormatNames) format_.AddString(name);
    format_.SetSelectedIndex(0);
    // Both boxes hold at most two characters, which fits a delimiter of one or two characters and
    // a pair of quotes.
    ItemAs<ui::Edit>(IDC_EXPORT_DELIMITER).LimitText(2);
    ItemAs<ui::Edit>(IDC_EXPORT_QUOTE_CHARS).LimitText(2);
    SetItemText(IDC_EXPORT_DELIMITER, ";");
    SetItemText(IDC_EXPORT_QUOTE_CHARS, "\"\"");
    SetItemText(IDC_EXPORT_PATH_NAME, c_.favoritesFolder);
    ::CheckRadioButton(handle(), IDC_EXPORT_COMMA, IDC_EXPORT_OTHER, IDC_EXPORT_COMMA);
    CreateHints();
    // Runs after the defaults are in place, so the shown controls match format 0.
    ApplyFormat();
    ::SetFocus(Item(IDC_EXPORT_FILE_NAME));
    // Returns false because focus was set to the file-name box explicitly.
    return false;
}

void TForm_Export::CreateHints() {
    hints_.Create(handle(), c_.showHints);
    hints_.Add(IDC_EXPORT_FORMAT, "The format to export the bookmarks shown in the list to");
    hints_.Add(IDC_EXPORT_FILE_NAME, "The file to write; a Netscape bookmark file must exist");
    hints_.Add(IDC_EXPORT_PATH_NAME, "The existing folder to write one Internet shortcut per bookmark to");
    hints_.Add(IDC_EXPORT_DELIMITER, "One or two characters between URL and description");
    hints_.Add(IDC_EXPORT_QUOTE_CHARS, "The opening and the closing quote; one character serves as both");
    hints_.Add(IDC_EXPORT_RUN, "Export the bookmarks shown in the list");
}

ExportFormat TForm_Export::Format() const {
    const int index = format_.SelectedIndex();
    // An index outside 0 to 3, such as -1 when nothing is selected, falls back to Text.
    return index >= 0 && index <= 3 ? static_cast<ExportFormat>(index) : ExportFormat::Text;
}

void TForm_Export::ApplyFormat() {
    const FormatView view = brantlow::ApplyFormat(Format(), ItemText(IDC_EXPORT_FILE_NAME),
                                                  ItemText(IDC_EXPORT_PATH_NAME), c_.settings.ProgramFolder);
    ItemAs<ui::Control>(IDC_EXPORT_FILE_NAME).Show(view.FileNameShown);
    ItemAs<ui::Control>(IDC_EXPORT_BROWSE_FILE).Show(view.FileNameShown);
    EnableItem(IDC_EXPORT_FILE_NAME, view.FileNameShown);
    ItemAs<ui::Control>(IDC_EXPORT_PATH_NAME).Show(!view.FileNameShown);
    ItemAs<ui::Control>(IDC_EXPORT_BROWSE_FOLDER).Show(!view.FileNameShown);
    // The label's mnemonic leads to the next visible box in the tab order, the one shown.
    SetItemText(IDC_EXPORT_LABEL_WHAT, view.Label);
    for (int id : {IDC_EXPORT_DELIMITER_GROUP, IDC_EXPORT_COMMA, IDC_EXPORT_TAB, IDC_EXPORT_LINE_BREAK,
                   IDC_EXPORT_OTHER, IDC_EXPORT_DELIMITER})
        EnableItem(id, view.DelimiterEnabled);
    EnableItem(IDC_EXPORT_QUOTE, view.QuoteEnabled);
    EnableItem(IDC_EXPORT_QUOTE_CHARS, view.QuoteEnabled);
    EnableItem(IDC_EXPORT_SUMMARY, view.SummaryEnabled);
    // The box is rewritten only when the view proposes a different, non-empty name, which spares a
    // needless EN_CHANGE.
    if (view.FileNameShown && !view.FileName.empty() && view.FileName != ItemText(IDC_EXPORT_FILE_NAME))
        SetItemText(IDC_EXPORT_FILE_NAME, view.FileName);
    EnableItem(IDC_EXPORT_RUN, view.ExportEnabled);
}

void TForm_Export::UpdateExportButton() {
    EnableItem(IDC_EXPORT_RUN, ExportEnabled(Format(), ItemText(IDC_EXPORT_FILE_NAME), ItemText(IDC_EXPORT_PATH_NAME)));
}

void TForm_Export::FocusControl(ExportControl control) {
    int id = 0;
    switch (control) {
        case ExportControl::FileName: id = IDC_EXPORT_FILE_NAME; break;
        case ExportControl::Folder: id = IDC_EXPORT_PATH_NAME; break;
        case ExportControl::OtherDelimiter: id = IDC_EXPORT_DELIMITER; break;
        case ExportControl::Close: id = IDC_EXPORT_CLOSE; break;
        // None leaves focus where it is.
        case ExportControl::None: return;
    }
    FocusItem(id);
}

void TForm_Export::RunExport() {
    ExportChoices choices;
    choices.Format = Format();
    choices.FileName = ItemText(IDC_EXPORT_FILE_NAME);
    choices.Folder = ItemText(IDC_EXPORT_PATH_NAME);
    // Comma is used when none of Tab, Line break and Other is checked.
    choices.Delimiter = IsChecked(IDC_EXPORT_TAB)          ? DelimiterKind::Tab
                        : IsChecked(IDC_EXPORT_LINE_BREAK) ? DelimiterKind::LineBreak
                        : IsChecked(IDC_EXPORT_OTHER)      ? DelimiterKind::Other
                                                           : DelimiterKind::Comma;
    choices.OtherDelimiter = ItemText(IDC_EXPORT_DELIMITER);
    choices.Quote = IsChecked(IDC_EXPORT_QUOTE);
    choices.QuoteChars = ItemText(IDC_EXPORT_QUOTE_CHARS);
    choices.Summary = IsChecked(IDC_EXPORT_SUMMARY);
    const ExportResult result = exporter_.RunExport(choices);
    if (result.SelectOtherDelimiter) ::CheckRadioButton(handle(), IDC_EXPORT_COMMA, IDC_EXPORT_OTHER, IDC_EXPORT_OTHER);
    FocusControl(result.Focus);
}

void TForm_Export::BrowseFile() {
    // The view is asked for with an empty folder, only to get the proposed file name and the
    // filter index for the save dialog.
    const FormatView view =
        brantlow::ApplyFormat(Format(), ItemText(IDC_EXPORT_FILE_NAME), {}, c_.settings.ProgramFolder);
    if (const auto chosen = ChooseExportFile(handle(), view.FileName, view.FilterIndex)) {
        SetItemText(IDC_EXPORT_FILE_NAME, *chosen);
        // Reapplied because the view depends on the file name.
        ApplyFormat();
    }
}

void TForm_Export::BrowseFolder() {
    if (const auto chosen =
            ui::ShowFolderDialog(handle(), "Folder to export bookmarks to:", ItemText(IDC_EXPORT_PATH_NAME)))
        SetItemText(IDC_EXPORT_PATH_NAME, *chosen);
}

bool TForm_Export::OnCommand(int id, int code, HWND) {
    switch (id) {
        case IDC_EXPORT_FORMAT:
            if (code == CBN_SELCHANGE) ApplyFormat();
            return true;
        case IDC_EXPORT_FILE_NAME:
        case IDC_EXPORT_PATH_NAME:
            if (code == EN_CHANGE) UpdateExportButton();
            return true;
        case IDC_EXPORT_RUN:
        case IDOK:  // Enter
            // Enter runs the export only while the Export button is enabled, the same rule as for
            // a click.
            if (code == BN_CLICKED && ::IsWindowEnabled(Item(IDC_EXPORT_RUN))) RunExport();
            return true;
        case IDC_EXPORT_BROWSE_FILE:
            if (code == BN_CLICKED) BrowseFile();
            return true;
        case IDC_EXPORT_BROWSE_FOLDER:
            if (code == BN_CLICKED) BrowseFolder();
            return true;
        case IDC_EXPORT_CLOSE:
            if (code == BN_CLICKED) End(IDCANCEL);
            return true;
        default: return false;  // IDCANCEL (Esc) closes
    }
}

}  // namespace brantlow
