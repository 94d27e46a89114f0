#pragma once
// "Interface": the list's looks and the confirmations, and the list's font and background
// shown on a sample in its own colours.
#include "brantlow/app/options/options_page.h"
#include "brantlow/core/settings.h"
#include "brantlow/options/option_rules.h"
#include "common/message_box.h"
#include "platform/gdi_objects.h"
#include "platform/handles.h"

namespace brantlow {

class InterfaceOptionsPage final : public OptionsPage {
public:
    // "Show tooltip hints" turns `hints`, the dialog's tooltips, on and off at once.
    // `verdanaInstalled`: "Dialogs use Verdana" is offered only then.
    InterfaceOptionsPage(Settings& settings, common::MessageBoxHost& messages, const ui::DialogHints& hints,
                         bool verdanaInstalled, HFONT font);

    bool Commit() override;
    void AddHints(const ui::DialogHints& hints) const override;

private:
    void Load() override;
    bool OnPageCommand(int id, int code, HWND control) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void UpdateSample();
    void ChooseFont();
    void ChooseBackground();
    void ResetFontAndColor();

    Settings& settings_;
    common::MessageBoxHost& messages_;
    const ui::DialogHints& hints_;
    bool verdanaInstalled_;
    ListAppearance sample_;
    platform::FontHandle sampleFont_;
    platform::BrushHandle sampleBrush_;
    COLORREF customColors_[16] = {};
};

}  // namespace brantlow
