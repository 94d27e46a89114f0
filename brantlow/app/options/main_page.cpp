/*
 * Edits the collection's file and page title, the window's behaviour, the two double-click actions
 * and the recent-files count. Load copies TBrantlowURLOptions into the controls and Commit copies
 * them back; checks go through a table, and each combo's index is stored as its action number. The
 * count's edit and spin are enabled only while the recent-files check is on, both after loading
 * and whenever the check is clicked.
 */
#include "brantlow/app/options/main_page.h"

#include "brantlow/app/options/options_dialog_ids.h"
#include "brantlow/core/file_names.h"
#include "brantlow/options/option_rules.h"
#include "ui/file_dialog.h"

namespace brantlow {
namespace {

constexpr CheckBinding<TBrantlowURLOptions> kChecks[] = {
    {IDC_OPT_AUTOSAVE, &TBrantlowURLOptions::AutoSave},
    {IDC_OPT_KEEPBACKUP, &TBrantlowURLOptions::KeepBackup},
    {IDC_OPT_ONTOP, &TBrantlowURLOptions::OnTop},
    {IDC_OPT_ICONINTRAY, &TBrantlowURLOptions::IconInTray},
    {IDC_OPT_ESCMINIMIZES, &TBrantlowURLOptions::ESCMinimizes},
    {IDC_OPT_STARTMINIMIZED, &TBrantlowURLOptions::StartMinimized},
    {IDC_OPT_MONITOR, &TBrantlowURLOptions::MonitorClip},
    {IDC_OPT_SINGLECLICK, &TBrantlowURLOptions::SingleClick},
    {IDC_OPT_SINGLEKEY, &TBrantlowURLOptions::SingleKey},
    {IDC_OPT_EDITINPLACE, &TBrantlowURLOptions::EditInPlace},
    {IDC_OPT_MRUUSE, &TBrantlowURLOptions::MRUUse},
};

}  // namespace

MainOptionsPage::MainOptionsPage(Settings& settings, HFONT font)
    : OptionsPage(IDD_OPTIONS_MAIN, font), settings_(settings) {}

void MainOptionsPage::Load() {
    const TBrantlowURLOptions& o = settings_.Options;
    LoadChecks(kChecks, o);
    SetItemText(IDC_OPT_URLFILE, o.URLFileName);
    SetItemText(IDC_OPT_HTMLTITLE, o.HTMLTitle);
    // Each list's entries must stay in action-number order, because Commit stores the selected
    // index as the action.
    FillCombo(IDC_OPT_LISTDBLCLICK,
              {"Add URL", "Add multiple", "Manual add", "Launch URL", "Copy URL", "Copy with description",
               "Copy as HTML", "Edit URL"},
              o.ListDblClick);
    FillCombo(IDC_OPT_TRAYDBLCLICK, {"Add URL", "Add multiple", "Manual add", "Launch browser", "Restore"},
              o.TrayDblClick);
    // The spin works within kMinMRUCount to kMaxMRUCount, and Commit reads the count back with the
    // same bounds.
    SetNumber(IDC_OPT_MRUCOUNT, IDC_OPT_MRUCOUNT_SPIN, o.MRUCount, kMinMRUCount, kMaxMRUCount);
    // No focus change on load: the dialog gives the first focus to the file field.
    UpdateRecentFiles(false);
}

bool MainOptionsPage::Commit() {
    TBrantlowURLOptions& o = settings_.Options;
    StoreChecks(kChecks, o);
    // The field names the page: a data file name given here names its page instead.
    o.URLFileName = FixPageExtension(NormalizePath(ItemText(IDC_OPT_URLFILE), settings_.ProgramFolder));
    o.HTMLTitle = ItemText(IDC_OPT_HTMLTITLE);
    o.ListDblClick = static_cast<std::uint8_t>(Selection(IDC_OPT_LISTDBLCLICK));
    o.TrayDblClick = static_cast<std::uint8_t>(Selection(IDC_OPT_TRAYDBLCLICK));
    // Number gets the same bounds as the spin, with the stored count as its last argument.
    o.MRUCount = static_cast<std::uint8_t>(Number(IDC_OPT_MRUCOUNT, kMinMRUCount, kMaxMRUCount, o.MRUCount));
    return true;
}

void MainOptionsPage::AddHints(const ui::DialogHints& hints) const {
    hints.Add(Item(IDC_OPT_URLFILE_BROWSE), "Choose the file that stores the URLs");
}

bool MainOptionsPage::OnPageCommand(int id, int code, HWND) {
    if (code != BN_CLICKED) return false;
    switch (id) {
        // Turned on by the user on the shown page, the count is the next thing to set.
        case IDC_OPT_MRUUSE: UpdateRecentFiles(::IsWindowVisible(handle()) != FALSE); return true;
        case IDC_OPT_URLFILE_BROWSE: BrowseCollectionFile(); return true;
        default: return false;
    }
}

// The count takes focus only when the check turns on and focusCount is set; turning it off only
// disables.
void MainOptionsPage::UpdateRecentFiles(bool focusCount) const {
    const bool on = IsChecked(IDC_OPT_MRUUSE);
    EnableItem(IDC_OPT_MRUCOUNT, on);
    EnableItem(IDC_OPT_MRUCOUNT_SPIN, on);
    if (on && focusCount) ui::Control(Item(IDC_OPT_MRUCOUNT)).Focus();
}

void MainOptionsPage::BrowseCollectionFile() const {
    ui::FileDialogOptions options;
    options.fileName = ItemText(IDC_OPT_URLFILE);
    options.title = "Select file to store URLs";
    // The save dialog appends this extension to a name typed without one.
    options.defaultExtension = "html";
    options.filter = "HTML files|*.htm*;*?htm*|BrantlowURL files|*.btw|All files (*.*)|*.*";
    options.flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    // Choosing the collection in use, or another existing one, overwrites nothing.
    options.overwritePrompt = false;
    // A save dialog is used so that a file that does not exist yet can be named; a cancelled
    // dialog leaves the field unchanged.
    if (const auto chosen = ui::ShowSaveDialog(Frame(), options)) SetItemText(IDC_OPT_URLFILE, *chosen);
}

}  // namespace brantlow
