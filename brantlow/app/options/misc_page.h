#pragma once
// "Misc": the characters of file names and the delimiters of URLs, the browser, and how URLs
// are injected into documents.
#include <functional>
#include <string>

#include "brantlow/app/options/options_page.h"
#include "brantlow/core/settings.h"

namespace brantlow {

class MiscOptionsPage final : public OptionsPage {
public:
    // `defaultBrowser`: the system's browser, offered by a double click on the label.
    MiscOptionsPage(Settings& settings, std::function<std::string()> defaultBrowser, HFONT font);

    bool Commit() override;
    void AddHints(const ui::DialogHints& hints) const override;

private:
    void Load() override;
    bool OnPageCommand(int id, int code, HWND control) override;
    void BrowseBrowser() const;

    Settings& settings_;
    std::function<std::string()> defaultBrowser_;
};

}  // namespace brantlow
