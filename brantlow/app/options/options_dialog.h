#pragma once
// The options dialog (TForm_Options): five pages of controls over every persistent setting.
// Each page loads its own settings and keeps the edits in its controls; the settings change
// only when "OK" has every page commit them, and the scheme list changes only in the working
// copy the caller hands in.
#include <windows.h>

#include <functional>
#include <string>

#include "brantlow/app/options/html_page.h"
#include "brantlow/app/options/interface_page.h"
#include "brantlow/app/options/main_page.h"
#include "brantlow/app/options/misc_page.h"
#include "brantlow/app/options/urls_page.h"
#include "brantlow/core/settings.h"
#include "brantlow/options/scheme_list.h"
#include "common/message_box.h"
#include "ui/dialog.h"
#include "ui/dialog_hints.h"
#include "ui/page_host.h"

namespace brantlow {

inline constexpr const char* kOptionsCaption = "BrantlowURL: Options";

struct OptionsDialogContext {
    HFONT font = nullptr;                         // "Verdana" when UseVerdana is on, otherwise the template's
    bool showHints = true;                        // the dialog's own tooltips
    bool verdanaInstalled = false;                // "Dialogs use &Verdana" is offered only then
    std::function<std::string()> defaultBrowser;  // the system's browser for ".html"
};

class TForm_Options final : public ui::Dialog {
public:
    TForm_Options(Settings& settings, SchemeWorkingCopy& schemes, common::MessageBoxHost& messages,
                  OptionsDialogContext context);

private:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    INT_PTR OnNotify(const NMHDR& header) override;

    // "Defaults!" belongs to the HTML page and shows only with it.
    void ShowPage(int index);

    OptionsDialogContext context_;
    ui::DialogHints hints_;
    // In tab order.
    MainOptionsPage main_;
    URLOptionsPage urls_;
    InterfaceOptionsPage interface_;
    HTMLOptionsPage html_;
    MiscOptionsPage misc_;
    ui::PageHost pages_;
};

}  // namespace brantlow
