/*
 * Edits the list's looks, the confirmations, and the list's font and background. Checks map to
 * options through a table. The font and colour live in sample_, a working copy taken from the
 * settings in the constructor; the font and colour dialogs and the reset change only sample_,
 * which reaches the settings at Commit. Each change to sample_ runs UpdateSample, which rebuilds
 * the sample's GDI font and brush, and OnMessage then paints the sample in the list's text and
 * background colours with that brush. The Verdana check stays off and disabled when Verdana is not
 * installed.
 */
#include "brantlow/app/options/interface_page.h"

#include <commdlg.h>

#include "brantlow/app/list_appearance.h"
#include "brantlow/app/options/options_dialog_ids.h"
#include "brantlow/core/messages.h"

namespace brantlow {
namespace {

constexpr CheckBinding<TBrantlowURLOptions> kChecks[] = {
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
};

}  // namespace

// sample_ is seeded here rather than in Load, so it holds the stored font and colour until a
// dialog or the reset changes it.
InterfaceOptionsPage::InterfaceOptionsPage(Settings& settings, common::MessageBoxHost& messages,
                                           const ui::DialogHints& hints, bool verdanaInstalled, HFONT font)
    : OptionsPage(IDD_OPTIONS_INTERFACE, font),
      settings_(settings),
      messages_(messages),
      hints_(hints),
      verdanaInstalled_(verdanaInstalled),
      sample_{settings.Options.Font, settings.Options.ListColor} {}

void InterfaceOptionsPage::Load() {
    const TBrantlowURLOptions& o = settings_.Options;
    LoadChecks(kChecks, o);
    // A stored Verdana choice shows unchecked where the font is missing, and Commit then stores it
    // as off.
    SetChecked(IDC_OPT_VERDANA, o.UseVerdana && verdanaInstalled_);
    EnableItem(IDC_OPT_VERDANA, verdanaInstalled_);
    UpdateSample();
}

bool InterfaceOptionsPage::Commit() {
    TBrantlowURLOptions& o = settings_.Options;
    StoreChecks(kChecks, o);
    o.UseVerdana = IsChecked(IDC_OPT_VERDANA) && verdanaInstalled_;
    o.Font = sample_.Font;
    o.ListColor = sample_.ListColor;
    return true;
}

void InterfaceOptionsPage::AddHints(const ui::DialogHints& hints) const {
    hints.Add(Item(IDC_OPT_FONT), "Choose the font of the URL list");
    hints.Add(Item(IDC_OPT_BGCOLOR), "Choose the background color of the URL list");
    hints.Add(Item(IDC_OPT_FONT_RESET), "Restore the default font and background color");
}

bool InterfaceOptionsPage::OnPageCommand(int id, int code, HWND) {
    if (code != BN_CLICKED) return false;
    switch (id) {
        // The tooltips follow the check at once; the option itself is stored only by Commit
        // through kChecks.
        case IDC_OPT_SHOWHINTS: hints_.SetActive(IsChecked(IDC_OPT_SHOWHINTS)); return true;
        case IDC_OPT_FONT: ChooseFont(); return true;
        case IDC_OPT_BGCOLOR: ChooseBackground(); return true;
        case IDC_OPT_FONT_RESET: ResetFontAndColor(); return true;
        default: return false;
    }
}

bool InterfaceOptionsPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    // The sample is drawn in the list's colours.
    if (message != WM_CTLCOLORSTATIC || reinterpret_cast<HWND>(lParam) != Item(IDC_OPT_FONT_SAMPLE)) return false;
    HDC dc = reinterpret_cast<HDC>(wParam);
    ::SetTextColor(dc, ToColorRef(sample_.Font.FColor));
    ::SetBkColor(dc, ToColorRef(sample_.ListColor));
    // The brush must outlive the painting, which is why it is owned by sampleBrush_ and not
    // created here.
    result = reinterpret_cast<INT_PTR>(sampleBrush_.get());
    return true;
}

void InterfaceOptionsPage::UpdateSample() {
    const TFontProperties& f = sample_.Font;
    const LOGFONTA font = ListLogFont(f);
    // The control gets the new font before sampleFont_ gives up the old one, so the sample never
    // refers to a released font.
    platform::FontHandle newFont(::CreateFontIndirectA(&font));
    const auto sample = ItemAs<ui::Control>(IDC_OPT_FONT_SAMPLE);
    sample.SetFont(newFont.get());
    sampleFont_ = std::move(newFont);
    sampleBrush_.reset(::CreateSolidBrush(ToColorRef(sample_.ListColor)));
    sample.SetText(FontSampleText(f));
    sample.Invalidate();
}

void InterfaceOptionsPage::ChooseFont() {
    TFontProperties& f = sample_.Font;
    LOGFONTA font = ListLogFont(f);
    CHOOSEFONTA choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = Frame();
    choose.lpLogFont = &font;
    choose.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST;
    choose.rgbColors = ToColorRef(f.FColor);
    if (!::ChooseFontA(&choose)) return;
    f.FName = font.lfFaceName;
    // iPointSize is in tenths of a point and is rounded to the nearest point: 105 gives (105 + 5)
    // / 10 = 11, 104 gives 10; a size of 0 keeps the old one.
    f.FSize = choose.iPointSize > 0 ? (choose.iPointSize + 5) / 10 : f.FSize;
    // Only FW_BOLD or heavier counts as bold, so a weight of 600 is stored as not bold.
    f.Bold = font.lfWeight >= FW_BOLD;
    f.Italic = font.lfItalic != 0;
    f.Underline = font.lfUnderline != 0;
    f.StrikeOut = font.lfStrikeOut != 0;
    f.FCharset = font.lfCharSet;
    // The low two bits hold the pitch: VARIABLE_PITCH maps to 1, FIXED_PITCH to 2, and
    // DEFAULT_PITCH or anything else to 0.
    const int pitch = font.lfPitchAndFamily & 3;
    f.FPitch = pitch == VARIABLE_PITCH ? 1 : pitch == FIXED_PITCH ? 2 : 0;
    // CF_EFFECTS makes the dialog offer a text colour, which is returned in rgbColors.
    f.FColor = static_cast<std::int32_t>(choose.rgbColors);
    UpdateSample();
}

void InterfaceOptionsPage::ChooseBackground() {
    CHOOSECOLORA choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = Frame();
    choose.rgbResult = ToColorRef(sample_.ListColor);
    // Kept in a member so custom colours made in the dialog are offered again while the page
    // lives.
    choose.lpCustColors = customColors_;
    choose.Flags = CC_ANYCOLOR | CC_RGBINIT;
    if (!::ChooseColorA(&choose)) return;
    sample_.ListColor = static_cast<std::int32_t>(choose.rgbResult);
    UpdateSample();
}

void InterfaceOptionsPage::ResetFontAndColor() {
    if (!messages_.Confirm("Reset font settings and background color to factory defaults?", std::string(kAppTitle)))
        return;
    // Only the working copy is reset; the settings change at Commit.
    sample_ = FactoryListAppearance();
    UpdateSample();
}

}  // namespace brantlow
