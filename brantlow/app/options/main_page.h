#pragma once
// "Main": the collection's file and page title, the window's behaviour, the double-click
// actions and the recent-files list.
#include "brantlow/app/options/options_page.h"
#include "brantlow/core/settings.h"

namespace brantlow {

class MainOptionsPage final : public OptionsPage {
public:
    MainOptionsPage(Settings& settings, HFONT font);

    bool Commit() override;
    void AddHints(const ui::DialogHints& hints) const override;

private:
    void Load() override;
    bool OnPageCommand(int id, int code, HWND control) override;
    void UpdateRecentFiles(bool focusCount) const;
    void BrowseCollectionFile() const;

    Settings& settings_;
};

}  // namespace brantlow
