/*
 * Edits the browser path, the file-name characters, the URL delimiters and two sets of checks:
 * browser options in TBrantlowURLOptions and injection options in TInsertOptions, each with its
 * own table. Commit normalises the browser path and passes both character fields through their
 * Stored functions. Double-clicking the browser label fills in the system's browser from the
 * callback given to the constructor, and the reset buttons fill in the values of a
 * default-constructed TBrantlowURLOptions. All of these change only the controls until Commit.
 */
#include "brantlow/app/options/misc_page.h"

#include "brantlow/app/options/options_dialog_ids.h"
#include "brantlow/core/file_names.h"
#include "brantlow/options/option_rules.h"
#include "ui/file_dialog.h"

namespace brantlow {
namespace {

constexpr CheckBinding<TBrantlowURLOptions> kChecks[] = {
    {IDC_OPT_ALWAYSDEFAULT, &TBrantlowURLOptions::AlwaysDefault},
    {IDC_OPT_LAUNCHBROWSER, &TBrantlowURLOptions::LaunchBrowser},
};

// Injection checks are stored in settings_.Inject, not in the main options.
constexpr CheckBinding<TInsertOptions> kInjectChecks[] = {
    {IDC_OPT_INJ_BASEHREF, &TInsertOptions::BaseHREF},       {IDC_OPT_INJ_CLEANBODY, &TInsertOptions::CleanBody},
    {IDC_OPT_INJ_BACKUP, &TInsertOptions::Backup},           {IDC_OPT_INJ_ASTITLE, &TInsertOptions::AsTitle},
    {IDC_OPT_INJ_SUGGEST, &TInsertOptions::SuggestFileName}, {IDC_OPT_INJ_REMOVEURL, &TInsertOptions::RemoveURL},
};

}  // namespace

MiscOptionsPage::MiscOptionsPage(Settings& settings, std::function<std::string()> defaultBrowser, HFONT font)
    : OptionsPage(IDD_OPTIONS_MISC, font), settings_(settings), defaultBrowser_(std::move(defaultBrowser)) {}

void MiscOptionsPage::Load() {
    const TBrantlowURLOptions& o = settings_.Options;
    LoadChecks(kChecks, o);
    LoadChecks(kInjectChecks, settings_.Inject);
    SetItemText(IDC_OPT_BROWSER, o.BrowserPath);
    SetItemText(IDC_OPT_FILENAMECHARS, o.FileNameChars);
    SetItemText(IDC_OPT_URLDELIMITERS, o.URLDelimiters);
}

bool MiscOptionsPage::Commit() {
    TBrantlowURLOptions& o = settings_.Options;
    StoreChecks(kChecks, o);
    StoreChecks(kInjectChecks, settings_.Inject);
    o.BrowserPath = NormalizePath(ItemText(IDC_OPT_BROWSER), settings_.ProgramFolder);
    o.FileNameChars = StoredFileNameChars(ItemText(IDC_OPT_FILENAMECHARS));
    // The field is rewritten with the stored value, so the page shows the characters that were
    // actually kept.
    SetItemText(IDC_OPT_FILENAMECHARS, o.FileNameChars);
    o.URLDelimiters = StoredURLDelimiters(ItemText(IDC_OPT_URLDELIMITERS));
    return true;
}

void MiscOptionsPage::AddHints(const ui::DialogHints& hints) const {
    hints.Add(Item(IDC_OPT_BROWSER_BROWSE), "Choose the Web browser");
    hints.Add(Item(IDC_OPT_BROWSER_LABEL), "Double click to use the system's default browser");
    hints.Add(Item(IDC_OPT_FILENAMECHARS_RESET), "Restore the default characters");
    hints.Add(Item(IDC_OPT_URLDELIMITERS_RESET), "Restore the default delimiters");
}

bool MiscOptionsPage::OnPageCommand(int id, int code, HWND) {
    // A static control sends STN_DBLCLK only if it has the SS_NOTIFY style.
    if (id == IDC_OPT_BROWSER_LABEL && code == STN_DBLCLK) {
        SetItemText(IDC_OPT_BROWSER,
                    NormalizePath(defaultBrowser_ ? defaultBrowser_() : std::string(), settings_.ProgramFolder));
        return true;
    }
    if (code != BN_CLICKED) return false;
    switch (id) {
        case IDC_OPT_FILENAMECHARS_RESET:
            // Defaults come from a value-initialized options struct, so each default is defined in
            // one place; nothing is stored until Commit.
            SetItemText(IDC_OPT_FILENAMECHARS, TBrantlowURLOptions{}.FileNameChars);
            return true;
        case IDC_OPT_URLDELIMITERS_RESET:
            SetItemText(IDC_OPT_URLDELIMITERS, TBrantlowURLOptions{}.URLDelimiters);
            return true;
        case IDC_OPT_BROWSER_BROWSE: BrowseBrowser(); return true;
        default: return false;
    }
}

void MiscOptionsPage::BrowseBrowser() const {
    ui::FileDialogOptions options;
    options.fileName = ItemText(IDC_OPT_BROWSER);
    options.title = "Select Web browser";
    options.defaultExtension = "exe";
    options.filter = "Programs|*.exe|All files (*.*)|*.*";
    options.flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    // A cancelled dialog leaves the browser field as it was.
    if (const auto chosen = ui::ShowOpenDialog(Frame(), options)) SetItemText(IDC_OPT_BROWSER, *chosen);
}

}  // namespace brantlow
