#pragma once
// "HTML": how the collection's page lays out its list, by the tags of each part or by an
// external template.
#include "brantlow/app/options/options_page.h"
#include "brantlow/core/settings.h"
#include "common/message_box.h"

namespace brantlow {

class HTMLOptionsPage final : public OptionsPage {
public:
    HTMLOptionsPage(Settings& settings, common::MessageBoxHost& messages, HFONT font);

    bool Commit() override;
    void AddHints(const ui::DialogHints& hints) const override;

    // Puts the factory layout in the controls, when the user confirms it.
    void RestoreDefaults() const;

private:
    void Load() override;
    bool OnPageCommand(int id, int code, HWND control) override;
    void LoadLayout(const THTMLLayout& layout) const;
    // A template hides the tag fields, and the tags hide the template's file.
    void UpdateLayoutFields() const;
    void BrowseTemplateFile() const;

    Settings& settings_;
    common::MessageBoxHost& messages_;
};

}  // namespace brantlow
