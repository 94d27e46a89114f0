/*
 * Hosts the five option pages on one tab control, along with their shared context, the tooltips
 * and the HTML page's restore-defaults button. The pages are built in the constructor on the same
 * Settings, then get their tabs and hints in OnInitDialog. OK commits every page and closes the
 * dialog only when all commits succeed. The restore button belongs to the dialog, not to a page,
 * so it is shown and enabled only while the HTML tab is current.
 */
#include "brantlow/app/options/options_dialog.h"

#include <commctrl.h>

#include "brantlow/app/dialog_fonts.h"
#include "brantlow/app/options/options_dialog_ids.h"

namespace brantlow {
namespace {

// Tab indexes follow the order of the pages array in OnInitDialog: Main is 0 and HTML is 3.
constexpr int kMainPage = 0;
constexpr int kHTMLPage = 3;

}  // namespace

// The pages read context_'s fields, so context_ must be declared before them in the class to be
// built first.
TForm_Options::TForm_Options(Settings& settings, SchemeWorkingCopy& schemes, common::MessageBoxHost& messages,
                             OptionsDialogContext context)
    : Dialog(IDD_OPTIONS),
      context_(std::move(context)),
      main_(settings, context_.font),
      urls_(settings, schemes, messages, context_.font),
      interface_(settings, messages, hints_, context_.verdanaInstalled, context_.font),
      html_(settings, messages, context_.font),
      misc_(settings, context_.defaultBrowser, context_.font) {
    // Registers tab, up-down and bar classes, the latter covering tooltips, before any dialog
    // controls are created.
    INITCOMMONCONTROLSEX init{sizeof init, ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&init);
}

bool TForm_Options::OnInitDialog() {
    ApplyDialogFont(handle(), context_.font);
    hints_.Create(handle(), context_.showHints);
    hints_.Add(IDC_OPT_DEFAULTS, "Restore the default HTML layout");

    pages_.AttachTabs(handle(), ItemAs<ui::TabControl>(IDC_OPT_TABS));
    const std::pair<OptionsPage*, const char*> pages[] = {
        {&main_, "Main"}, {&urls_, "URLs"}, {&interface_, "Interface"}, {&html_, "HTML"}, {&misc_, "Misc"}};
    for (const auto& [page, caption] : pages) {
        pages_.AddPage(*page, caption);
        page->AddHints(hints_);
    }

    ShowPage(kMainPage);
    ui::Control(main_.Item(IDC_OPT_URLFILE)).Focus();
    // Returning false stops Windows from setting the default focus, which would undo the focus on
    // the file field above.
    return false;
}

void TForm_Options::ShowPage(int index) {
    pages_.ShowPage(index);
    const bool html = index == kHTMLPage;
    const auto defaults = ItemAs<ui::Control>(IDC_OPT_DEFAULTS);
    defaults.Show(html);
    defaults.Enable(html);
}

bool TForm_Options::OnCommand(int id, int code, HWND) {
    if (code != BN_CLICKED) return false;
    switch (id) {
        case IDOK:
            // A page whose Commit fails keeps the dialog open.
            if (pages_.CommitAll()) End(IDOK);
            return true;
        case IDC_OPT_DEFAULTS: html_.RestoreDefaults(); return true;
        default: return false;
    }
}

INT_PTR TForm_Options::OnNotify(const NMHDR& header) {
    // After a tab change the restore button follows the newly current page.
    if (pages_.OnNotify(header)) ShowPage(pages_.CurrentPage());
    return 0;
}

}  // namespace brantlow
