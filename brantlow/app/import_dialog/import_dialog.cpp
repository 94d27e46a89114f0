/*
 * Runs the resizable import dialog: a list of files to read, options for HTML and links, a set of
 * file extensions and a checked list of URL schemes. OnInitDialog anchors the controls and fills
 * the extension-set combo once slot 0 holds the user's extensions; LoadOptions then copies the
 * settings into the controls. ImportNow gathers every control into an ImportDialogState for
 * AcceptImportDialog, and only a result ends the dialog with IDOK, leaving the choices in
 * choices_. A right click on the scheme list switches between the built-in schemes and the user's
 * own list, and refills it with every scheme checked.
 */
#include "brantlow/app/import_dialog/import_dialog.h"

#include <commctrl.h>
#include <windowsx.h>

#include "brantlow/app/dialog_fonts.h"
#include "brantlow/app/import_dialog/import_dialog_ids.h"
#include "brantlow/core/file_names.h"
#include "brantlow/core/messages.h"
#include "brantlow/core/url_info.h"
#include "ui/file_dialog.h"

namespace brantlow {

TForm_Import::TForm_Import(ImportDialogContext context)
    : Dialog(IDD_IMPORT), c_(std::move(context)), schemesMenu_(IDR_IMPORT_SCHEMES_MENU) {}

bool TForm_Import::OnInitDialog() {
    messages_.SetOwner(handle());
    sbar_.Create(handle(), IDC_IMPORT_SBAR, {120, -1});
    // The status bar is made before ApplyDialogFont, so the font reaches it as a child window.
    ApplyDialogFont(handle(), c_.font);

    layout_.Attach(handle());
    layout_.Anchor(IDC_IMPORT_FILES, ui::kStretchRight | ui::kStretchDown);
    for (int id : {IDC_IMPORT_NOW, IDC_IMPORT_ADD, IDC_IMPORT_CLEAR, IDC_IMPORT_HELP, IDC_IMPORT_CLOSE})
        layout_.Anchor(id, ui::kMoveRight);
    // The option groups stay below the file list.
    for (int id : {IDC_IMPORT_GROUP_HTML, IDC_IMPORT_BASE_HREF, IDC_IMPORT_ANCHORS_ONLY, IDC_IMPORT_AS_BROWSER,
                   IDC_IMPORT_GROUP_OTHER, IDC_IMPORT_DESC, IDC_IMPORT_FUZZY, IDC_IMPORT_GROUP_LINKS,
                   IDC_IMPORT_DOMAINS, IDC_IMPORT_ALL_FILES, IDC_IMPORT_LINKS_TO, IDC_IMPORT_COMBO_EXT,
                   IDC_IMPORT_LABEL_EXT, IDC_IMPORT_EDIT_EXT, IDC_IMPORT_GROUP_URL, IDC_IMPORT_CLIP_HASH,
                   IDC_IMPORT_CLIP_CGI, IDC_IMPORT_SCHEMES_LABEL, IDC_IMPORT_SCHEMES})
        layout_.Anchor(id, ui::kMoveDown);

    schemes_ = ItemAs<ui::CheckList>(IDC_IMPORT_SCHEMES);
    schemes_.Prepare();

    // The six sets; slot 0 is the user's own list as the settings hold it now.
    c_.sets.SetUserDefined(c_.settings.Import.Extensions);
    fileTypes_ = ItemAs<ui::ComboBox>(IDC_IMPORT_COMBO_EXT);
    files_ = ItemAs<ui::ListBox>(IDC_IMPORT_FILES);
    for (const ExtensionSet& set : kExtensionSets) fileTypes_.AddString(std::string(set.Name));
    // Selects set 0 for now; LoadOptions then selects the saved set.
    fileTypes_.SetSelectedIndex(0);

    CreateHints();
    LoadOptions();
    ::SetFocus(Item(IDC_IMPORT_ADD));
    // Returns false because focus was set to Add explicitly.
    return false;
}

void TForm_Import::CreateHints() {
    hints_.Create(handle(), c_.showHints);
    hints_.Add(IDC_IMPORT_FILES, "The files to read URLs from");
    hints_.Add(IDC_IMPORT_NOW, "Read the files and add the URLs found to the list");
    hints_.Add(IDC_IMPORT_ADD, "Add files to the list");
    hints_.Add(IDC_IMPORT_CLEAR, "Remove the selected files, or all files, from the list");
    hints_.Add(IDC_IMPORT_BASE_HREF, "Resolve relative links against the page's base address");
    hints_.Add(IDC_IMPORT_AS_BROWSER,
               "Take every link of a page in any quoting, as a browser does, and none inside comments or scripts");
    hints_.Add(IDC_IMPORT_FUZZY, "Also take addresses that begin with www. or ftp.");
    hints_.Add(IDC_IMPORT_ALL_FILES, "Take links to files of every kind");
    hints_.Add(IDC_IMPORT_EDIT_EXT, "The extensions of the files links may point to, separated by ;");
    hints_.Add(IDC_IMPORT_LABEL_EXT, "Double click to restore the user defined extensions");
    hints_.Add(IDC_IMPORT_SCHEMES, "Only URLs of the checked schemes are imported; right click to choose the list");
}

// The check boxes, the extensions and the scheme list as ImportOptions holds them.
void TForm_Import::LoadOptions() {
    const TImportOptions& o = c_.settings.Import;
    SetChecked(IDC_IMPORT_DESC, o.Desc);
    SetChecked(IDC_IMPORT_ANCHORS_ONLY, o.HrefOnly);
    SetChecked(IDC_IMPORT_BASE_HREF, o.BaseHREF);
    // The read-as-browser choice comes from the extension sets, not from ImportOptions.
    SetChecked(IDC_IMPORT_AS_BROWSER, c_.sets.ReadAsBrowser);
    SetChecked(IDC_IMPORT_FUZZY, o.Fuzzy);
    SetChecked(IDC_IMPORT_DOMAINS, o.Domains);
    SetChecked(IDC_IMPORT_CLIP_HASH, o.ClipHash);
    SetChecked(IDC_IMPORT_CLIP_CGI, o.ClipCGI);
    SetItemText(IDC_IMPORT_EDIT_EXT, o.Extensions);
    const bool known = o.FileTypes >= 0 && o.FileTypes < ExtensionSets::Count();
    // A saved index outside the sets clears the selection.
    fileTypes_.SetSelectedIndex(known ? o.FileTypes : -1);
    allSchemes_ = o.AllSchemes;
    ::CheckMenuRadioItem(schemesMenu_.SubMenu(0), IDM_IMPORT_ALL_SCHEMES, IDM_IMPORT_OWN_SCHEMES,
                         allSchemes_ ? IDM_IMPORT_ALL_SCHEMES : IDM_IMPORT_OWN_SCHEMES, MF_BYCOMMAND);
    FillSchemes();
    SetChecked(IDC_IMPORT_ALL_FILES, o.AllFiles);
    // Runs after the All files box is set, so the extension controls follow it.
    UpdateLinksTo();
    ShowFileCount();
}

// Every scheme of the chosen list, checked.
void TForm_Import::FillSchemes() {
    // The list is cleared and every entry is checked, so any switch of list discards the user's
    // earlier checks.
    schemes_.Clear();
    std::vector<std::string> schemes;
    if (allSchemes_)
        for (std::string_view scheme : kBuiltInSchemes) schemes.emplace_back(scheme);
    else
        schemes = c_.settings.Schemes;
    for (const std::string& scheme : schemes) schemes_.Add(scheme, true);
}

void TForm_Import::ChooseSchemeList(bool all) {
    // Choosing the list already shown keeps its checks as they are.
    if (all == allSchemes_) return;
    allSchemes_ = all;
    ::CheckMenuRadioItem(schemesMenu_.SubMenu(0), IDM_IMPORT_ALL_SCHEMES, IDM_IMPORT_OWN_SCHEMES,
                         all ? IDM_IMPORT_ALL_SCHEMES : IDM_IMPORT_OWN_SCHEMES, MF_BYCOMMAND);
    FillSchemes();
}

void TForm_Import::ShowSchemesMenu(LPARAM at) {
    // GET_X_LPARAM keeps the negative coordinates of monitors left of or above the primary one.
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    // WM_CONTEXTMENU gives (-1, -1) when the keyboard raised it; the menu then opens 8 pixels
    // inside the list's top-left corner, in screen coordinates as in the mouse case.
    const bool fromKeyboard = point.x == -1 && point.y == -1;
    if (fromKeyboard) {
        RECT rect{};
        ::GetWindowRect(Item(IDC_IMPORT_SCHEMES), &rect);
        point = {rect.left + 8, rect.top + 8};
    }
    const int chosen = ui::TrackPopup(schemesMenu_.SubMenu(0), handle(), &point);
    // Any other choice, or none, leaves the list alone.
    if (chosen == IDM_IMPORT_ALL_SCHEMES || chosen == IDM_IMPORT_OWN_SCHEMES)
        ChooseSchemeList(chosen == IDM_IMPORT_ALL_SCHEMES);
}

void TForm_Import::UpdateLinksTo() {
    // The extension controls are usable only while All files is off.
    const bool choose = !IsChecked(IDC_IMPORT_ALL_FILES);
    for (int id : {IDC_IMPORT_LINKS_TO, IDC_IMPORT_COMBO_EXT, IDC_IMPORT_LABEL_EXT, IDC_IMPORT_EDIT_EXT})
        EnableItem(id, choose);
}

void TForm_Import::ShowFileCount() { sbar_.SetText(0, std::to_string(files_.Count()) + " files"); }

void TForm_Import::AddFiles() {
    ui::FileDialogOptions options;
    options.title = kImportFileTitle;
    options.filter = kImportFileFilter;
    options.initialFolder = c_.initialFolder;
    const std::vector<std::string> chosen = ui::ShowOpenFilesDialog(handle(), options);
    if (chosen.empty()) return;
    // A file already listed, in any letter case, is not listed twice.
    for (const std::string& name : chosen)
        if (files_.FindString(name) < 0) files_.AddString(name);
    // The next Add opens in the folder of the first chosen file.
    c_.initialFolder = ExtractFilePath(chosen.front());
    ShowFileCount();
    FocusItem(IDC_IMPORT_NOW);
}

void TForm_Import::ClearFiles() {
    const std::vector<int> selected = files_.SelectedIndices();
    if (!selected.empty()) {
        // Deletes in the reverse of SelectedIndices' order, so with ascending indices each
        // deletion leaves the lower indices still to come valid.
        for (auto row = selected.rbegin(); row != selected.rend(); ++row) files_.DeleteString(*row);
    } else if (files_.Count() > 0 && messages_.Confirm("Remove all files from the list?", std::string(kAppTitle))) {
        files_.Clear();
    }
    ShowFileCount();
}

std::vector<std::string> TForm_Import::FileNames() const {
    std::vector<std::string> names;
    const int count = files_.Count();
    for (int row = 0; row < count; ++row) names.push_back(files_.ItemText(row));
    return names;
}

std::vector<std::string> TForm_Import::CheckedSchemes() const {
    std::vector<std::string> schemes;
    const int count = schemes_.Count();
    for (int row = 0; row < count; ++row)
        if (schemes_.Checked(row)) schemes.push_back(schemes_.ItemText(row));
    return schemes;
}

void TForm_Import::ImportNow() {
    ImportDialogState state;
    // Files and checked schemes are read in list order.
    state.Files = FileNames();
    state.CheckedSchemes = CheckedSchemes();
    state.Options.Desc = IsChecked(IDC_IMPORT_DESC);
    state.Options.HrefOnly = IsChecked(IDC_IMPORT_ANCHORS_ONLY);
    state.Options.BaseHREF = IsChecked(IDC_IMPORT_BASE_HREF);
    state.Options.Fuzzy = IsChecked(IDC_IMPORT_FUZZY);
    state.Options.Domains = IsChecked(IDC_IMPORT_DOMAINS);
    state.Options.AllFiles = IsChecked(IDC_IMPORT_ALL_FILES);
    state.Options.ClipHash = IsChecked(IDC_IMPORT_CLIP_HASH);
    state.Options.ClipCGI = IsChecked(IDC_IMPORT_CLIP_CGI);
    state.Options.Extensions = ItemText(IDC_IMPORT_EDIT_EXT);
    state.ReadAsBrowser = IsChecked(IDC_IMPORT_AS_BROWSER);
    state.ChosenSet = fileTypes_.SelectedIndex();
    state.AllSchemes = allSchemes_;
    // AcceptImportDialog receives messages_ for its boxes; when it returns no choices, the dialog
    // stays open with its controls as they are.
    choices_ = AcceptImportDialog(state, c_.sets, c_.settings, messages_);
    if (choices_) End(IDOK);
}

bool TForm_Import::OnCommand(int id, int code, HWND) {
    switch (id) {
        case IDC_IMPORT_NOW:
        case IDOK:  // Enter
            if (code == BN_CLICKED) ImportNow();
            return true;
        case IDC_IMPORT_ADD:
            if (code == BN_CLICKED) AddFiles();
            return true;
        case IDC_IMPORT_CLEAR:
            if (code == BN_CLICKED) ClearFiles();
            return true;
        case IDC_IMPORT_CLOSE:
            if (code != BN_CLICKED) return true;
            // Close empties the file list before ending; Esc ends through the base dialog without
            // touching the list.
            files_.Clear();
            End(IDCANCEL);
            return true;
        case IDC_IMPORT_ALL_FILES:
            if (code == BN_CLICKED) UpdateLinksTo();
            return true;
        case IDC_IMPORT_COMBO_EXT:
            if (code == CBN_SELCHANGE) {
                const int index = fileTypes_.SelectedIndex();
                // Picking a set replaces the extensions box with that set's list.
                if (index >= 0 && index < ExtensionSets::Count()) SetItemText(IDC_IMPORT_EDIT_EXT, c_.sets.List(index));
            }
            return true;
        case IDC_IMPORT_LABEL_EXT:
            if (code == STN_DBLCLK) {
                // Double clicking the label restores the user's own extensions into slot 0 and
                // shows them.
                c_.sets.RestoreUserDefined();
                fileTypes_.SetSelectedIndex(0);
                SetItemText(IDC_IMPORT_EDIT_EXT, c_.sets.List(0));
            }
            return true;
        case IDC_IMPORT_FILES:
            if (code == LBN_SELCHANGE) ShowFileCount();
            return true;
        default: return false;  // IDCANCEL (Esc) closes without importing
    }
}

bool TForm_Import::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case WM_SIZE:
            layout_.Resize();
            sbar_.Resize();
            // Returns false, which leaves the message to default handling as well.
            return false;
        case WM_GETMINMAXINFO:
            // The layout adjusts the size limits; zero tells the system the message was handled.
            layout_.LimitSize(*reinterpret_cast<MINMAXINFO*>(lParam));
            result = 0;
            return true;
        case WM_CONTEXTMENU:
            // Only the scheme list has its own context menu.
            if (reinterpret_cast<HWND>(wParam) != Item(IDC_IMPORT_SCHEMES)) return false;
            ShowSchemesMenu(lParam);
            result = TRUE;
            return true;
        default: return false;
    }
}

}  // namespace brantlow
