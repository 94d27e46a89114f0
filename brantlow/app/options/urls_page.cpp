/*
 * Implements the "URLs" page. Load fills the check boxes listed in kChecks, the paired and
 * inverted options, the duplicate combo and the two length fields, and mirrors the scheme working
 * copy into the list box. Commit corrects the description lengths and then writes every control
 * back into the settings. The scheme buttons change the working copy at once and patch the list
 * box to match it. Either length field losing focus re-runs the min/max check, and a flag guards
 * that check against re-entry.
 */
#include "brantlow/app/options/urls_page.h"

#include "brantlow/app/options/options_dialog_ids.h"
#include "brantlow/core/messages.h"
#include "brantlow/core/text.h"
#include "brantlow/options/option_rules.h"
#include "common/scope_guard.h"
#include "ui/edit_control.h"

namespace brantlow {
namespace {

// Maximum number of characters the scheme text box accepts.
constexpr std::size_t kMaxSchemeText = 32;

// Each pair is both loaded and stored through LoadChecks and StoreChecks, so a check box added
// here is handled in both directions.
constexpr CheckBinding<TBrantlowURLOptions> kChecks[] = {
    {IDC_OPT_FUZZY, &TBrantlowURLOptions::FuzzyURLScan},
    {IDC_OPT_DESCSINGLE, &TBrantlowURLOptions::DescSingle},
    {IDC_OPT_DESCMULTIPLE, &TBrantlowURLOptions::DescMultiple},
    {IDC_OPT_DESCMANUAL, &TBrantlowURLOptions::DescManual},
    {IDC_OPT_DESCPROMPT, &TBrantlowURLOptions::DescPrompt},
    {IDC_OPT_DESCPROMPTCAPTURE, &TBrantlowURLOptions::DescPromptInCaptureMode},
    {IDC_OPT_DESCSTRIPHTML, &TBrantlowURLOptions::DescStripHTML},
    {IDC_OPT_CLIPHASH, &TBrantlowURLOptions::ClipHash},
    {IDC_OPT_CLIPCGI, &TBrantlowURLOptions::ClipCGI},
};

}  // namespace

// Only references are kept, so the settings, working copy and message host must outlive the page.
URLOptionsPage::URLOptionsPage(Settings& settings, SchemeWorkingCopy& schemes, common::MessageBoxHost& messages,
                               HFONT font)
    : OptionsPage(IDD_OPTIONS_URLS, font), settings_(settings), schemes_(schemes), messages_(messages) {}

void URLOptionsPage::Load() {
    const TBrantlowURLOptions& o = settings_.Options;
    LoadChecks(kChecks, o);
    // The box says "allow", while the setting says "no duplicates", so the value is inverted here
    // and again in Commit.
    SetChecked(IDC_OPT_ALLOWDUPLICATES, !o.NoDuplicates);
    // One boolean drives the two radio buttons: exactly one of them is checked.
    SetChecked(IDC_OPT_DESCLEFT, o.DescLeft);
    SetChecked(IDC_OPT_DESCRIGHT, !o.DescLeft);
    FillCombo(IDC_OPT_DUPLICATEACTION, {"Ignore (don't add)", "Replace (if new description)", "Prompt"},
              o.DuplicateAction);
    SetNumber(IDC_OPT_DESCMINLEN, IDC_OPT_DESCMINLEN_SPIN, o.DescMinLen, kMinDescMinLen, kMaxDescMinLen);
    SetNumber(IDC_OPT_DESCMAXLEN, IDC_OPT_DESCMAXLEN_SPIN, o.DescMaxLen, kMinDescMaxLen, kMaxDescMaxLen);
    ItemAs<ui::Edit>(IDC_OPT_SCHEME_TEXT).LimitText(kMaxSchemeText);
    // The list box is bound here because its window exists only once the page's dialog is created,
    // and FillSchemes needs it.
    schemeList_ = ItemAs<ui::ListBox>(IDC_OPT_SCHEMES);
    FillSchemes();
    // Runs after the "allow duplicates" box is set, because the combo's enabled state is derived
    // from it.
    UpdateDuplicateAction();
}

// The length check runs first, so a maximum below the minimum is corrected in its field before it
// is read. This always returns true.
bool URLOptionsPage::Commit() {
    CheckDescLengths();
    TBrantlowURLOptions& o = settings_.Options;
    StoreChecks(kChecks, o);
    o.NoDuplicates = !IsChecked(IDC_OPT_ALLOWDUPLICATES);
    o.DescLeft = IsChecked(IDC_OPT_DESCLEFT);
    // The combo index is stored directly as the setting, in the order FillCombo listed the
    // entries.
    o.DuplicateAction = static_cast<std::uint8_t>(Selection(IDC_OPT_DUPLICATEACTION));
    o.DescMinLen = Number(IDC_OPT_DESCMINLEN, kMinDescMinLen, kMaxDescMinLen, o.DescMinLen);
    o.DescMaxLen = Number(IDC_OPT_DESCMAXLEN, kMinDescMaxLen, kMaxDescMaxLen, o.DescMaxLen);
    return true;
}

void URLOptionsPage::AddHints(const ui::DialogHints& hints) const {
    hints.Add(Item(IDC_OPT_SCHEME_ADD), "Add the scheme typed below the list");
    hints.Add(Item(IDC_OPT_SCHEME_DELETE), "Delete the selected schemes");
    hints.Add(Item(IDC_OPT_SCHEME_RESET), "Restore the built-in schemes");
}

// Losing focus on either length field triggers the check. Among other notifications, only button
// clicks are handled; everything else is reported as unhandled.
bool URLOptionsPage::OnPageCommand(int id, int code, HWND) {
    if (code == EN_KILLFOCUS && (id == IDC_OPT_DESCMINLEN || id == IDC_OPT_DESCMAXLEN)) {
        CheckDescLengths();
        return true;
    }
    if (code != BN_CLICKED) return false;
    switch (id) {
        case IDC_OPT_SCHEME_ADD: AddScheme(); return true;
        case IDC_OPT_SCHEME_DELETE: DeleteSchemes(); return true;
        case IDC_OPT_SCHEME_RESET: ResetSchemes(); return true;
        case IDC_OPT_ALLOWDUPLICATES: UpdateDuplicateAction(); return true;
        default: return false;
    }
}

// Rebuilds the list box in the working copy's order.
void URLOptionsPage::FillSchemes() const {
    schemeList_.Clear();
    for (const std::string& scheme : schemes_.Items()) schemeList_.AddString(scheme);
}

// An Empty result leaves the typed text as it is. Full warns and also keeps the text. Added
// inserts the row at the index the working copy gave the scheme, found by its trimmed lower-case
// form, so both lists keep the same order. Any other result still clears and refocuses the field,
// but inserts nothing.
void URLOptionsPage::AddScheme() const {
    const std::string typed = ItemText(IDC_OPT_SCHEME_TEXT);
    const SchemeAddResult result = schemes_.Add(typed);
    if (result == SchemeAddResult::Empty) return;
    if (result == SchemeAddResult::Full) {
        messages_.Inform("The list of URL schemes is full. Delete a scheme before adding another one.",
                         std::string(kAppTitle), common::MessageIcon::Warning);
        return;
    }
    if (result == SchemeAddResult::Added) {
        const int at = schemes_.IndexOf(LowerCase(Trim(typed)));
        schemeList_.InsertString(at, schemes_.Items()[static_cast<std::size_t>(at)]);
    }
    SetItemText(IDC_OPT_SCHEME_TEXT, "");
    ui::Control(Item(IDC_OPT_SCHEME_TEXT)).Focus();
}

// Rows are deleted from the end of the selection backwards. With selected indices in ascending
// order, each deletion leaves the indices still to be read unchanged. The collected texts are then
// removed from the working copy in one call.
void URLOptionsPage::DeleteSchemes() const {
    std::vector<std::string> chosen;
    const std::vector<int> selected = schemeList_.SelectedIndices();
    for (auto row = selected.rbegin(); row != selected.rend(); ++row) {
        chosen.push_back(schemeList_.ItemText(*row));
        schemeList_.DeleteString(*row);
    }
    schemes_.Remove(chosen);
}

// Resetting needs confirmation. The list box is then rebuilt from the restored working copy.
void URLOptionsPage::ResetSchemes() const {
    if (!messages_.Confirm("Really reset URL schemes list to factory defaults?", std::string(kAppTitle))) return;
    schemes_.Reset();
    FillSchemes();
}

// Fields that cannot be read fall back to the stored lengths. The flag, which is reset when
// `checking` goes out of scope, makes the focus loss caused by the message box return at once
// instead of warning a second time.
void URLOptionsPage::CheckDescLengths() {
    if (checkingLengths_) return;
    const int minLen = Number(IDC_OPT_DESCMINLEN, kMinDescMinLen, kMaxDescMinLen, settings_.Options.DescMinLen);
    const int maxLen = Number(IDC_OPT_DESCMAXLEN, kMinDescMaxLen, kMaxDescMaxLen, settings_.Options.DescMaxLen);
    const std::optional<int> corrected = CorrectedMaxDescLen(minLen, maxLen);
    if (!corrected) return;
    // The message box takes the focus from the field again.
    const common::ValueRestore checking(checkingLengths_, true);
    messages_.Inform(kDescLengthCorrected, std::string(kAppTitle), common::MessageIcon::Warning);
    SetItemText(IDC_OPT_DESCMAXLEN, std::to_string(*corrected));
}

void URLOptionsPage::UpdateDuplicateAction() const {
    // The duplicate action combo applies only when duplicates are refused, so it is disabled while
    // "allow duplicates" is checked.
    EnableItem(IDC_OPT_DUPLICATEACTION, !IsChecked(IDC_OPT_ALLOWDUPLICATES));
}

}  // namespace brantlow
