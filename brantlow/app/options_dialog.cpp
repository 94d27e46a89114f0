/*
 * Implements the options dialog as one frame over a tab control holding five generic pages. Each
 * page forwards its commands, and the colour request of its font sample, to the frame. Control(id)
 * looks up an id on the frame first and then on the pages, so Load, Store and the command handlers
 * treat all controls alike. The scheme buttons edit the caller's working copy immediately, and the
 * font and colour edits are held in `sample_`. The settings themselves change only when "OK" runs
 * Store. The pages must exist before fonts, tooltips or Load touch their controls.
 */
#include "brantlow/app/options_dialog.h"

#include <commctrl.h>

#include "brantlow/app/dialog_fonts.h"
#include "brantlow/app/list_appearance.h"
#include "brantlow/app/options_dialog_ids.h"
#include "brantlow/core/file_names.h"
#include "brantlow/core/messages.h"
#include "brantlow/core/text.h"
#include "common/scope_guard.h"
#include "ui/button_controls.h"
#include "ui/edit_control.h"
#include "ui/file_dialog.h"
#include "ui/up_down.h"

namespace brantlow {
namespace {

// Page templates in tab order; kPageCaptions gives the matching tab texts at the same indices.
constexpr int kPageTemplates[TForm_Options::kPageCount] = {IDD_OPTIONS_MAIN, IDD_OPTIONS_URLS, IDD_OPTIONS_INTERFACE,
                                                           IDD_OPTIONS_HTML, IDD_OPTIONS_MISC};
constexpr const char* kPageCaptions[TForm_Options::kPageCount] = {"Main", "URLs", "Interface", "HTML", "Misc"};
// Indices into the two tables above: 3 is the "HTML" entry and 0 the "Main" one.
constexpr int kHTMLPage = 3;
constexpr int kMainPage = 0;
// Character limits applied to edit boxes with LimitText during Load.
constexpr std::size_t kMaxSchemeText = 32;
constexpr std::size_t kMaxTagText = 255;
constexpr std::size_t kMaxURLTagText = 127;

// The check boxes that store straight into a boolean setting.
template <typename Record>
struct CheckBinding {
    int id;
    bool Record::*field;
};

// Every pair here is written to its check box in Load and read back in Store through the member
// pointer.
constexpr CheckBinding<TBrantlowURLOptions> kOptionChecks[] = {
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
    {IDC_OPT_FUZZY, &TBrantlowURLOptions::FuzzyURLScan},
    {IDC_OPT_DESCSINGLE, &TBrantlowURLOptions::DescSingle},
    {IDC_OPT_DESCMULTIPLE, &TBrantlowURLOptions::DescMultiple},
    {IDC_OPT_DESCMANUAL, &TBrantlowURLOptions::DescManual},
    {IDC_OPT_DESCPROMPT, &TBrantlowURLOptions::DescPrompt},
    {IDC_OPT_DESCPROMPTCAPTURE, &TBrantlowURLOptions::DescPromptInCaptureMode},
    {IDC_OPT_DESCSTRIPHTML, &TBrantlowURLOptions::DescStripHTML},
    {IDC_OPT_CLIPHASH, &TBrantlowURLOptions::ClipHash},
    {IDC_OPT_CLIPCGI, &TBrantlowURLOptions::ClipCGI},
    {IDC_OPT_HOTTRACK, &TBrantlowURLOptions::HotTrack},
    {IDC_OPT_HOTMOUSE, &TBrantlowURLOptions::HotMouse},
    {IDC_OPT_GRIDLINES, &TBrantlowURLOptions::Gridlines},
    {IDC_OPT_FULLROWSELECT, &TBrantlowURLOptions::FullRowSelect},
    {IDC_OPT_SHOWHINTS, &TBrantlowURLOptions::ShowHints},
    {IDC_OPT_FLATTOOLBAR, &TBrantlowURLOptions::FlatToolbar},
    {IDC_OPT_URLFIRST, &TBrantlowURLOptions::URLFirst},
    {IDC_OPT_KEEPSORTED, &TBrantlowURLOptions::KeepSorted},
    {IDC_OPT_ALERTONFAIL, &TBrantlowURLOptions::AlertonFail},
    {IDC_OPT_SAVEEMPTYFILE, &TBrantlowURLOptions::SaveEmptyFile},
    {IDC_OPT_PROMPTFILTEREDSAVE, &TBrantlowURLOptions::PromptOnFilteredSave},
    {IDC_OPT_CONFIRMEXIT, &TBrantlowURLOptions::ConfirmEdit},
    {IDC_OPT_CONFIRMREMOVE, &TBrantlowURLOptions::ConfirmRemove},
    {IDC_OPT_ALWAYSDEFAULT, &TBrantlowURLOptions::AlwaysDefault},
    {IDC_OPT_LAUNCHBROWSER, &TBrantlowURLOptions::LaunchBrowser},
};

constexpr CheckBinding<THTMLLayout> kLayoutChecks[] = {
    {IDC_OPT_SHOWURL, &THTMLLayout::ShowURL},
    {IDC_OPT_SHOWINFO, &THTMLLayout::ShowInfo},
};

// Same scheme as kOptionChecks, but the booleans live in settings_.Inject.
constexpr CheckBinding<TInsertOptions> kInjectChecks[] = {
    {IDC_OPT_INJ_BASEHREF, &TInsertOptions::BaseHREF},       {IDC_OPT_INJ_CLEANBODY, &TInsertOptions::CleanBody},
    {IDC_OPT_INJ_BACKUP, &TInsertOptions::Backup},           {IDC_OPT_INJ_ASTITLE, &TInsertOptions::AsTitle},
    {IDC_OPT_INJ_SUGGEST, &TInsertOptions::SuggestFileName}, {IDC_OPT_INJ_REMOVEURL, &TInsertOptions::RemoveURL},
};

// A tag edit box, the THTMLLayout string it loads from and stores to, and the character limit set
// on it in Load.
struct TagField {
    int id;
    std::string THTMLLayout::*field;
    std::size_t limit;
};
// The two URL tags take 127 characters and the other tags 255.
constexpr TagField kTagFields[] = {
    {IDC_OPT_TAGHEAD, &THTMLLayout::TagHEAD, kMaxTagText},
    {IDC_OPT_TAGBODY, &THTMLLayout::TagBODY, kMaxTagText},
    {IDC_OPT_TAGOTHER, &THTMLLayout::TagOther, kMaxTagText},
    {IDC_OPT_TAGURLON, &THTMLLayout::TagURLOn, kMaxURLTagText},
    {IDC_OPT_TAGURLOFF, &THTMLLayout::TagURLOff, kMaxURLTagText},
    {IDC_OPT_TAGTABLE, &THTMLLayout::TagTable, kMaxTagText},
};

struct Hint {
    int id;
    const char* text;
};
// Tooltip texts; each id is resolved through Control(), so controls on any page can have one.
constexpr Hint kHints[] = {
    {IDC_OPT_URLFILE_BROWSE, "Choose the file that stores the URLs"},
    {IDC_OPT_TPLFILE_BROWSE, "Choose the template file"},
    {IDC_OPT_BROWSER_BROWSE, "Choose the Web browser"},
    {IDC_OPT_BROWSER_LABEL, "Double click to use the system's default browser"},
    {IDC_OPT_FILENAMECHARS_RESET, "Restore the default characters"},
    {IDC_OPT_URLDELIMITERS_RESET, "Restore the default delimiters"},
    {IDC_OPT_SCHEME_ADD, "Add the scheme typed below the list"},
    {IDC_OPT_SCHEME_DELETE, "Delete the selected schemes"},
    {IDC_OPT_SCHEME_RESET, "Restore the built-in schemes"},
    {IDC_OPT_FONT, "Choose the font of the URL list"},
    {IDC_OPT_BGCOLOR, "Choose the background color of the URL list"},
    {IDC_OPT_FONT_RESET, "Restore the default font and background color"},
    {IDC_OPT_DEFAULTS, "Restore the default HTML layout"},
};

// A page whose controls the frame handles: their notifications, and the colours of the
// font sample, come from the frame.
class FramePage final : public ui::DialogPage {
public:
    using DialogPage::DialogPage;

private:
    // Every command of a page is reported as handled here and re-sent to the frame as WM_COMMAND,
    // so TForm_Options::OnCommand sees the page controls' clicks and notifications.
    bool OnPageCommand(int id, int code, HWND control) override {
        PassToFrame(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
        return true;
    }
    // Only the font sample's colour request is forwarded. The frame's answer, including the brush
    // it returns, becomes this page's result, and other statics keep their default colours.
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override {
        if (message != WM_CTLCOLORSTATIC || ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) != IDC_OPT_FONT_SAMPLE)
            return false;
        result = static_cast<INT_PTR>(PassToFrame(message, wParam, lParam));
        return true;
    }
};

}  // namespace

// `sample_` starts from the saved list font and colour and takes all font and colour edits until
// Store copies it back.
TForm_Options::TForm_Options(Settings& settings, SchemeWorkingCopy& schemes, common::MessageBoxHost& messages,
                             OptionsDialogContext context)
    : Dialog(IDD_OPTIONS),
      settings_(settings),
      schemes_(schemes),
      messages_(messages),
      context_(std::move(context)),
      sample_{settings.Options.Font, settings.Options.ListColor} {
    // Registers the tab, up-down and bar control classes (the bar group includes tooltips) before
    // the dialog template creates any of them.
    INITCOMMONCONTROLSEX init{sizeof init, ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&init);
}

TForm_Options::~TForm_Options() = default;

// Order matters here. The pages are created first, because the font, tooltip and Load calls reach
// page controls through Control(). ShowPage then shows "Main" and hides "Defaults!", and focus
// goes to the URL file field.
bool TForm_Options::OnInitDialog() {
    CreatePages();
    ApplyDialogFont(handle(), context_.font);
    for (const auto& page : pageDialogs_) ApplyDialogFont(page->handle(), context_.font);
    CreateTooltips();
    Load();
    ShowPage(kMainPage);
    ui::Control(Control(IDC_OPT_URLFILE)).Focus();
    return false;
}

// `pages_` is given references to the pages, while pageDialogs_ owns them. The scheme list is
// bound afterwards, because it lives on a page and Control() finds it only once the pages exist.
void TForm_Options::CreatePages() {
    pages_.AttachTabs(handle(), ItemAs<ui::TabControl>(IDC_OPT_TABS));
    for (int i = 0; i < kPageCount; ++i) {
        auto& page = pageDialogs_[static_cast<std::size_t>(i)];
        page = std::make_unique<FramePage>(kPageTemplates[i]);
        pages_.AddPage(*page, kPageCaptions[i]);
    }
    schemeList_ = ui::ListBox(Control(IDC_OPT_SCHEMES));
}

// "Defaults!" is on the frame, so it is both shown and enabled only while index 3 (HTML) is
// current.
void TForm_Options::ShowPage(int index) {
    pages_.ShowPage(index);
    const bool html = index == kHTMLPage;
    const auto defaults = ItemAs<ui::Control>(IDC_OPT_DEFAULTS);
    defaults.Show(html);
    defaults.Enable(html);
}

void TForm_Options::CreateTooltips() {
    hints_.Create(handle(), context_.showHints);
    for (const Hint& hint : kHints) hints_.Add(Control(hint.id), hint.text);
}

// If an id exists on both the frame and a page, the frame's control wins. Otherwise the result is
// whatever pages_.FindControl returns.
HWND TForm_Options::Control(int id) const {
    if (HWND own = Item(id)) return own;
    return pages_.FindControl(id);
}

// These accessors all go through Control(), so they work whichever page holds the control.
std::string TForm_Options::Text(int id) const { return ui::Control(Control(id)).Text(); }

void TForm_Options::SetText(int id, const std::string& text) const { ui::Control(Control(id)).SetText(text); }

bool TForm_Options::Checked(int id) const { return ui::CheckBox(Control(id)).Checked(); }

void TForm_Options::Check(int id, bool on) const { ui::CheckBox(Control(id)).SetChecked(on); }

void TForm_Options::Enable(int id, bool on) const { ui::Control(Control(id)).Enable(on); }

int TForm_Options::Selection(int id) const { return ui::ComboBox(Control(id)).SelectedIndex(); }

// Same out-of-range rule as the page helper: with five entries, a stored 7 selects the first.
void TForm_Options::FillCombo(int id, std::initializer_list<const char*> entries, int selected) const {
    const ui::ComboBox combo(Control(id));
    for (const char* entry : entries) combo.AddString(entry);
    const int count = static_cast<int>(entries.size());
    combo.SetSelectedIndex(selected >= 0 && selected < count ? selected : 0);
}

void TForm_Options::SetNumber(int id, int spinId, int value, int low, int high) const {
    ui::UpDown(Control(spinId)).SetRange(low, high);
    SetText(id, std::to_string(NumberInRange(std::to_string(value), low, high, low)));
}

// Store passes the current setting as `fallback`.
int TForm_Options::Number(int id, int low, int high, int fallback) const {
    return NumberInRange(Text(id), low, high, fallback);
}

// ---- Loading and storing -------------------------------------------------------------

void TForm_Options::Load() {
    // Fills every control from the settings. The check boxes come first, because the enable and
    // visibility updates at the end are derived from them.
    const TBrantlowURLOptions& o = settings_.Options;
    for (const auto& check : kOptionChecks) Check(check.id, o.*check.field);
    for (const auto& check : kInjectChecks) Check(check.id, settings_.Inject.*check.field);
    Check(IDC_OPT_ALLOWDUPLICATES, !o.NoDuplicates);
    Check(IDC_OPT_DESCLEFT, o.DescLeft);
    Check(IDC_OPT_DESCRIGHT, !o.DescLeft);
    // Verdana is shown checked only when it is both chosen and installed, and the box is disabled
    // when it is not installed. Store applies the same rule, so UseVerdana stays false while the
    // font is missing.
    Check(IDC_OPT_VERDANA, o.UseVerdana && context_.verdanaInstalled);
    Enable(IDC_OPT_VERDANA, context_.verdanaInstalled);

    SetText(IDC_OPT_URLFILE, o.URLFileName);
    SetText(IDC_OPT_HTMLTITLE, o.HTMLTitle);
    SetText(IDC_OPT_BROWSER, o.BrowserPath);
    SetText(IDC_OPT_FILENAMECHARS, o.FileNameChars);
    SetText(IDC_OPT_URLDELIMITERS, o.URLDelimiters);

    // Each combo's index is the stored value, and entries are listed in the order their numbers
    // mean.
    FillCombo(IDC_OPT_LISTDBLCLICK,
              {"Add URL", "Add multiple", "Manual add", "Launch URL", "Copy URL", "Copy with description",
               "Copy as HTML", "Edit URL"},
              o.ListDblClick);
    FillCombo(IDC_OPT_TRAYDBLCLICK, {"Add URL", "Add multiple", "Manual add", "Launch browser", "Restore"},
              o.TrayDblClick);
    FillCombo(IDC_OPT_DUPLICATEACTION, {"Ignore (don't add)", "Replace (if new description)", "Prompt"},
              o.DuplicateAction);
    FillCombo(IDC_OPT_LISTLAYOUT, {"Ordered list", "Bulleted list", "Paragraph flow", "Table", "External template"},
              settings_.HTMLLayout.ListLayout);

    SetNumber(IDC_OPT_MRUCOUNT, IDC_OPT_MRUCOUNT_SPIN, o.MRUCount, kMinMRUCount, kMaxMRUCount);
    SetNumber(IDC_OPT_DESCMINLEN, IDC_OPT_DESCMINLEN_SPIN, o.DescMinLen, kMinDescMinLen, kMaxDescMinLen);
    SetNumber(IDC_OPT_DESCMAXLEN, IDC_OPT_DESCMAXLEN_SPIN, o.DescMaxLen, kMinDescMaxLen, kMaxDescMaxLen);

    ui::Edit(Control(IDC_OPT_SCHEME_TEXT)).LimitText(kMaxSchemeText);
    // Limits are set before LoadHTMLLayout writes the tag texts.
    for (const TagField& tag : kTagFields) ui::Edit(Control(tag.id)).LimitText(tag.limit);
    LoadHTMLLayout(settings_.HTMLLayout);

    FillSchemes();
    UpdateDuplicateAction();
    // During loading, enabling the recent-file count does not move the focus.
    UpdateRecentFiles(false);
    UpdateSample();
}

// Also used by "Defaults!" to reload only the HTML controls. A ListLayout above kLayoutTemplate
// selects the first layout. UpdateLayoutFields runs last, so visibility follows the selection just
// set.
void TForm_Options::LoadHTMLLayout(const THTMLLayout& layout) {
    ui::ComboBox(Control(IDC_OPT_LISTLAYOUT))
        .SetSelectedIndex(layout.ListLayout <= kLayoutTemplate ? layout.ListLayout : 0);
    SetText(IDC_OPT_TPLFILE, layout.TPLFileName);
    for (const TagField& tag : kTagFields) SetText(tag.id, layout.*tag.field);
    for (const auto& check : kLayoutChecks) Check(check.id, layout.*check.field);
    UpdateLayoutFields();
}

// Writes every control back into the settings. The length check runs first, so the maximum field
// is already corrected when it is read.
void TForm_Options::Store() {
    CheckDescLengths();
    TBrantlowURLOptions& o = settings_.Options;
    // The program folder is the base NormalizePath uses for the URL file, browser and template
    // paths.
    const std::string& folder = settings_.ProgramFolder;
    for (const auto& check : kOptionChecks) o.*check.field = Checked(check.id);
    for (const auto& check : kInjectChecks) settings_.Inject.*check.field = Checked(check.id);
    o.NoDuplicates = !Checked(IDC_OPT_ALLOWDUPLICATES);
    o.DescLeft = Checked(IDC_OPT_DESCLEFT);
    o.UseVerdana = Checked(IDC_OPT_VERDANA) && context_.verdanaInstalled;

    // The field names the page: a data file name given here names its page instead.
    o.URLFileName = FixPageExtension(NormalizePath(Text(IDC_OPT_URLFILE), folder));
    o.HTMLTitle = Text(IDC_OPT_HTMLTITLE);
    o.BrowserPath = NormalizePath(Text(IDC_OPT_BROWSER), folder);
    // The field is overwritten with the text that will actually be stored.
    o.FileNameChars = StoredFileNameChars(Text(IDC_OPT_FILENAMECHARS));
    SetText(IDC_OPT_FILENAMECHARS, o.FileNameChars);
    o.URLDelimiters = StoredURLDelimiters(Text(IDC_OPT_URLDELIMITERS));

    o.ListDblClick = static_cast<std::uint8_t>(Selection(IDC_OPT_LISTDBLCLICK));
    o.TrayDblClick = static_cast<std::uint8_t>(Selection(IDC_OPT_TRAYDBLCLICK));
    o.DuplicateAction = static_cast<std::uint8_t>(Selection(IDC_OPT_DUPLICATEACTION));
    // Number fields fall back to the value already held.
    o.MRUCount = static_cast<std::uint8_t>(Number(IDC_OPT_MRUCOUNT, kMinMRUCount, kMaxMRUCount, o.MRUCount));
    o.DescMinLen = Number(IDC_OPT_DESCMINLEN, kMinDescMinLen, kMaxDescMinLen, o.DescMinLen);
    o.DescMaxLen = Number(IDC_OPT_DESCMAXLEN, kMinDescMaxLen, kMaxDescMaxLen, o.DescMaxLen);
    // The font and colour reach the settings only here, so cancelling leaves them untouched.
    o.Font = sample_.Font;
    o.ListColor = sample_.ListColor;

    THTMLLayout& layout = settings_.HTMLLayout;
    layout.ListLayout = static_cast<std::uint8_t>(Selection(IDC_OPT_LISTLAYOUT));
    layout.TPLFileName = NormalizePath(Text(IDC_OPT_TPLFILE), folder);
    for (const TagField& tag : kTagFields) layout.*tag.field = Text(tag.id);
    for (const auto& check : kLayoutChecks) layout.*check.field = Checked(check.id);
}

// ---- Commands --------------------------------------------------------------------------

bool TForm_Options::OnCommand(int id, int code, HWND) {
    // Commands from page controls arrive here through FramePage, so this catches focus loss in the
    // length fields on the URLs page.
    if (code == EN_KILLFOCUS && (id == IDC_OPT_DESCMINLEN || id == IDC_OPT_DESCMAXLEN)) {
        CheckDescLengths();
        return true;
    }
    // Double-clicking the browser label fills the browser field with the system's default. Without
    // a callback, an empty string is normalized instead.
    if (code == STN_DBLCLK && id == IDC_OPT_BROWSER_LABEL) {
        SetText(IDC_OPT_BROWSER, NormalizePath(context_.defaultBrowser ? context_.defaultBrowser() : std::string(),
                                               settings_.ProgramFolder));
        return true;
    }
    if (code == CBN_SELCHANGE && id == IDC_OPT_LISTLAYOUT) {
        UpdateLayoutFields();
        return true;
    }
    if (code != BN_CLICKED) return false;
    switch (id) {
        // "OK" is the only place Store runs. Other buttons not listed fall through as unhandled.
        case IDOK:
            Store();
            End(IDOK);
            return true;
        case IDC_OPT_SCHEME_ADD: AddScheme(); return true;
        case IDC_OPT_SCHEME_DELETE: DeleteSchemes(); return true;
        case IDC_OPT_SCHEME_RESET: ResetSchemes(); return true;
        case IDC_OPT_ALLOWDUPLICATES: UpdateDuplicateAction(); return true;
        // The count field gets focus only when the Main page is the one showing.
        case IDC_OPT_MRUUSE: UpdateRecentFiles(pages_.CurrentPage() == kMainPage); return true;
        // Tooltips follow the check box immediately, before anything is stored.
        case IDC_OPT_SHOWHINTS: hints_.SetActive(Checked(IDC_OPT_SHOWHINTS)); return true;
        case IDC_OPT_FONT: ChooseFont(); return true;
        case IDC_OPT_BGCOLOR: ChooseBackground(); return true;
        case IDC_OPT_FONT_RESET: ResetFontAndColor(); return true;
        case IDC_OPT_DEFAULTS: RestoreHTMLDefaults(); return true;
        // The default comes from a default-constructed options record.
        case IDC_OPT_FILENAMECHARS_RESET:
            SetText(IDC_OPT_FILENAMECHARS, TBrantlowURLOptions{}.FileNameChars);
            return true;
        case IDC_OPT_URLDELIMITERS_RESET:
            SetText(IDC_OPT_URLDELIMITERS, TBrantlowURLOptions{}.URLDelimiters);
            return true;
        case IDC_OPT_URLFILE_BROWSE: BrowseFile(IDC_OPT_URLFILE); return true;
        case IDC_OPT_TPLFILE_BROWSE: BrowseFile(IDC_OPT_TPLFILE); return true;
        case IDC_OPT_BROWSER_BROWSE: BrowseFile(IDC_OPT_BROWSER); return true;
        default: return false;
    }
}

// When the page host reports a tab change, ShowPage re-applies the "Defaults!" button's state. The
// result is always 0.
INT_PTR TForm_Options::OnNotify(const NMHDR& header) {
    if (pages_.OnNotify(header)) ShowPage(pages_.CurrentPage());
    return 0;
}

// Every WM_CTLCOLORSTATIC reaching the frame, its own or the sample's forwarded by a page, is
// painted in the sample's text and list colours. The returned brush stays owned by sampleBrush_.
bool TForm_Options::OnMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR& result) {
    if (message != WM_CTLCOLORSTATIC) return false;
    HDC dc = reinterpret_cast<HDC>(wParam);
    ::SetTextColor(dc, ToColorRef(sample_.Font.FColor));
    ::SetBkColor(dc, ToColorRef(sample_.ListColor));
    result = reinterpret_cast<INT_PTR>(sampleBrush_.get());
    return true;
}

// Rebuilds the list box in the working copy's order.
void TForm_Options::FillSchemes() {
    schemeList_.Clear();
    for (const std::string& scheme : schemes_.Items()) schemeList_.AddString(scheme);
}

// An Empty result leaves the text as it is, and Full warns and keeps it. Added inserts the row
// where the working copy placed the scheme, found by the field's trimmed lower-case text, which is
// still in place at that point. Any other result just clears and refocuses the field.
void TForm_Options::AddScheme() {
    const SchemeAddResult result = schemes_.Add(Text(IDC_OPT_SCHEME_TEXT));
    if (result == SchemeAddResult::Empty) return;
    if (result == SchemeAddResult::Full) {
        messages_.Inform("The list of URL schemes is full. Delete a scheme before adding another one.",
                         std::string(kAppTitle), common::MessageIcon::Warning);
        return;
    }
    if (result == SchemeAddResult::Added) {
        const int at = schemes_.IndexOf(LowerCase(Trim(Text(IDC_OPT_SCHEME_TEXT))));
        schemeList_.InsertString(at, schemes_.Items()[static_cast<std::size_t>(at)]);
    }
    SetText(IDC_OPT_SCHEME_TEXT, "");
    ui::Control(Control(IDC_OPT_SCHEME_TEXT)).Focus();
}

// Rows are deleted from the end of the selection backwards, so with ascending indices each
// deletion leaves the indices still to be read valid. The collected texts are then removed from
// the working copy together.
void TForm_Options::DeleteSchemes() {
    std::vector<std::string> chosen;
    const std::vector<int> selected = schemeList_.SelectedIndices();
    for (auto row = selected.rbegin(); row != selected.rend(); ++row) {
        chosen.push_back(schemeList_.ItemText(*row));
        schemeList_.DeleteString(*row);
    }
    schemes_.Remove(chosen);
}

void TForm_Options::ResetSchemes() {
    if (!messages_.Confirm("Really reset URL schemes list to factory defaults?", std::string(kAppTitle))) return;
    schemes_.Reset();
    FillSchemes();
}

// Unreadable fields fall back to the stored lengths. The flag is restored when `checking` is
// destroyed, so the focus loss caused by the message box returns here at once.
void TForm_Options::CheckDescLengths() {
    if (checkingLengths_) return;
    const int minLen = Number(IDC_OPT_DESCMINLEN, kMinDescMinLen, kMaxDescMinLen, settings_.Options.DescMinLen);
    const int maxLen = Number(IDC_OPT_DESCMAXLEN, kMinDescMaxLen, kMaxDescMaxLen, settings_.Options.DescMaxLen);
    const std::optional<int> corrected = CorrectedMaxDescLen(minLen, maxLen);
    if (!corrected) return;
    // The message box takes the focus from the field again.
    const common::ValueRestore checking(checkingLengths_, true);
    messages_.Inform(kDescLengthCorrected, std::string(kAppTitle), common::MessageIcon::Warning);
    SetText(IDC_OPT_DESCMAXLEN, std::to_string(*corrected));
}

void TForm_Options::UpdateDuplicateAction() { Enable(IDC_OPT_DUPLICATEACTION, !Checked(IDC_OPT_ALLOWDUPLICATES)); }

// The count field and its spin are enabled only while the recent-files box is checked.
void TForm_Options::UpdateRecentFiles(bool focusCount) {
    const bool on = Checked(IDC_OPT_MRUUSE);
    Enable(IDC_OPT_MRUCOUNT, on);
    Enable(IDC_OPT_MRUCOUNT_SPIN, on);
    if (on && focusCount) ui::Control(Control(IDC_OPT_MRUCOUNT)).Focus();
}

// Choosing the template layout shows the template file controls and hides the tag edits, the
// ShowURL/ShowInfo boxes and the tag labels. Any other layout does the reverse. The tag labels are
// taken as the contiguous id range from IDC_OPT_TAG_LABEL_FIRST to IDC_OPT_TAG_LABEL_LAST.
void TForm_Options::UpdateLayoutFields() {
    const bool usesTemplate = Selection(IDC_OPT_LISTLAYOUT) == kLayoutTemplate;
    for (int id : {IDC_OPT_TPLFILE_LABEL, IDC_OPT_TPLFILE, IDC_OPT_TPLFILE_BROWSE})
        ui::Control(Control(id)).Show(usesTemplate);
    std::vector<int> tagControls = {IDC_OPT_SHOWURL, IDC_OPT_SHOWINFO};
    for (const TagField& tag : kTagFields) tagControls.push_back(tag.id);
    for (int id = IDC_OPT_TAG_LABEL_FIRST; id <= IDC_OPT_TAG_LABEL_LAST; ++id) tagControls.push_back(id);
    for (int id : tagControls) ui::Control(Control(id)).Show(!usesTemplate);
}

// ---- The font sample, the system's font and colour dialogs, and the file fields ----------

void TForm_Options::UpdateSample() {
    // The new font is given to the control before sampleFont_ replaces, and so releases, the
    // previous one, so the control never holds a released font. The brush is rebuilt for
    // OnMessage, and Invalidate repaints the sample with it.
    const TFontProperties& f = sample_.Font;
    const LOGFONTA font = ListLogFont(f);
    platform::GdiObject newFont(::CreateFontIndirectA(&font));
    const ui::Control sample(Control(IDC_OPT_FONT_SAMPLE));
    sample.SetFont(static_cast<HFONT>(newFont.get()));
    sampleFont_ = std::move(newFont);
    sampleBrush_.reset(::CreateSolidBrush(ToColorRef(sample_.ListColor)));
    sample.SetText(FontSampleText(f));
    sample.Invalidate();
}

// The dialog starts from the sample's current font and colour, and cancelling changes nothing.
// iPointSize is in tenths of a point and rounds to the nearest point: 105 gives 11 and 104 gives
// 10. A size of 0 keeps the old one. The low two pitch bits map VARIABLE_PITCH to 1, FIXED_PITCH
// to 2 and anything else to 0.
void TForm_Options::ChooseFont() {
    TFontProperties& f = sample_.Font;
    LOGFONTA font = ListLogFont(f);
    CHOOSEFONTA choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = handle();
    choose.lpLogFont = &font;
    choose.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST;
    choose.rgbColors = ToColorRef(f.FColor);
    if (!::ChooseFontA(&choose)) return;
    f.FName = font.lfFaceName;
    f.FSize = choose.iPointSize > 0 ? (choose.iPointSize + 5) / 10 : f.FSize;
    f.Bold = font.lfWeight >= FW_BOLD;
    f.Italic = font.lfItalic != 0;
    f.Underline = font.lfUnderline != 0;
    f.StrikeOut = font.lfStrikeOut != 0;
    f.FCharset = font.lfCharSet;
    const int pitch = font.lfPitchAndFamily & 3;
    f.FPitch = pitch == VARIABLE_PITCH ? 1 : pitch == FIXED_PITCH ? 2 : 0;
    f.FColor = static_cast<std::int32_t>(choose.rgbColors);
    UpdateSample();
}

// customColors_ keeps the user's custom colours between calls. CC_RGBINIT opens the dialog on the
// current list colour.
void TForm_Options::ChooseBackground() {
    CHOOSECOLORA choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = handle();
    choose.rgbResult = ToColorRef(sample_.ListColor);
    choose.lpCustColors = customColors_;
    choose.Flags = CC_ANYCOLOR | CC_RGBINIT;
    if (!::ChooseColorA(&choose)) return;
    sample_.ListColor = static_cast<std::int32_t>(choose.rgbResult);
    UpdateSample();
}

// After confirmation, only the sample is reset; the settings follow at Store.
void TForm_Options::ResetFontAndColor() {
    if (!messages_.Confirm("Reset font settings and background color to factory defaults?", std::string(kAppTitle)))
        return;
    sample_ = FactoryListAppearance();
    UpdateSample();
}

// A fresh Settings gets the real program folder because DefaultHTMLLayout receives the whole
// record. Only the HTML controls are reloaded, and nothing is stored until "OK".
void TForm_Options::RestoreHTMLDefaults() {
    if (!messages_.Confirm("This will revert HTML layout options to factory default settings.\rContinue?",
                           std::string(kAppTitle)))
        return;
    Settings defaults;
    defaults.ProgramFolder = settings_.ProgramFolder;
    DefaultHTMLLayout(defaults);
    LoadHTMLLayout(defaults.HTMLLayout);
}

// The dialog opens on the field's current text. The URL file uses a save dialog without an
// overwrite prompt, while the template and the browser must be existing files. The chosen path
// goes into the field as returned; Store normalizes it. Cancelling leaves the field unchanged.
void TForm_Options::BrowseFile(int editId) {
    ui::FileDialogOptions options;
    options.fileName = Text(editId);
    std::optional<std::string> chosen;
    if (editId == IDC_OPT_URLFILE) {
        options.title = "Select file to store URLs";
        options.defaultExtension = "html";
        options.filter = "HTML files|*.htm*;*?htm*|BrantlowURL files|*.btw|All files (*.*)|*.*";
        options.flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
        // Choosing the collection in use, or another existing one, overwrites nothing.
        options.overwritePrompt = false;
        chosen = ui::ShowSaveDialog(handle(), options);
    } else if (editId == IDC_OPT_TPLFILE) {
        options.title = "Select template file";
        options.filter = "Brantlow templates (*.tpl)|*.tpl|All files (*.*)|*.*";
        options.flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
        chosen = ui::ShowOpenDialog(handle(), options);
    } else {
        options.title = "Select Web browser";
        options.defaultExtension = "exe";
        options.filter = "Programs|*.exe|All files (*.*)|*.*";
        options.flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
        chosen = ui::ShowOpenDialog(handle(), options);
    }
    if (chosen) SetText(editId, *chosen);
}

}  // namespace brantlow
