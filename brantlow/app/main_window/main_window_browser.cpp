// TForm_Main: getting the page a running browser shows, and importing Favorites.
#include <windows.h>

#include "brantlow/app/favorites_dialog/favorites_dialog.h"
#include "brantlow/app/favorites_dialog/favorites_dialog_ids.h"
#include "brantlow/app/main_window/main_window.h"
#include "brantlow/win32/system_folder_lister.h"
#include "platform/handles.h"
#include "platform/shell_folder.h"
#include "ui/menu.h"

namespace brantlow {

// Builds the DDE link, the browser set and the capture on the first call, in that order because
// each one holds a reference to the one built before it; every later call returns the same
// capture. The menu callback captures this, so the window has to outlive all three.
BrowserCapture& TForm_Main::Browsers() {
    if (!browserCapture_) {
        WwwDDE_ = std::make_unique<TWwwDde>(messages_);
        browsers_ = std::make_unique<SystemBrowsers>(*WwwDDE_, [this] { return ShowBrowserMenu(); });
        browserCapture_ = std::make_unique<BrowserCapture>(*manager_, clock_, *browsers_);
    }
    return *browserCapture_;
}

// Shows a grayed heading, the two browsers and Cancel at the window. Only the two browser items
// map to a browser, and any other result, such as Cancel or the heading, maps to Cancel. If no
// menu can be created, it returns Cancel without showing anything.
BrowserChoice TForm_Main::ShowBrowserMenu() {
    const platform::Menu menu(::CreatePopupMenu());
    if (!menu) return BrowserChoice::Cancel;
    ::AppendMenuA(menu.get(), MF_STRING | MF_GRAYED, IDM_BROWSER_HEADING, "Get URL from which browser?");
    ::AppendMenuA(menu.get(), MF_STRING, IDM_BROWSER_NETSCAPE, "&Netscape");
    ::AppendMenuA(menu.get(), MF_STRING, IDM_BROWSER_EXPLORER, "&Internet Explorer");
    ::AppendMenuA(menu.get(), MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(menu.get(), MF_STRING, IDM_BROWSER_CANCEL, "&Cancel");
    const int chosen = ui::TrackPopup(menu.get(), handle());
    switch (chosen) {
        case IDM_BROWSER_NETSCAPE: return BrowserChoice::Netscape;
        case IDM_BROWSER_EXPLORER: return BrowserChoice::InternetExplorer;
        default: return BrowserChoice::Cancel;
    }
}

// Whatever failure the capture reports is passed to the adder to show.
void TForm_Main::GetFromBrowser() { adder_->ShowAddFailure(Browsers().GetFromBrowser()); }

std::optional<BrowserPage> TForm_Main::AskBrowserForPage() {
    // The failure is shown even when a page came back; the page is then moved out to the caller.
    BrowserAnswer answer = Browsers().AskBrowserForPage();
    adder_->ShowAddFailure(answer.failure);
    return std::move(answer.page);
}

void TForm_Main::ImportFavorites() {
    // Re-armed as it was before when the command ends.
    const DisarmedCapture disarmed(capture_);
    SystemFolderLister folders;
    FavoritesRequest request;
    request.Folder = platform::ShellFolder("FAVORITES");
    // The tray's dialog commands are grayed while the modal dialog is open, so the tray menu
    // cannot open a second dialog.
    EnableTrayCommands(false);
    TForm_Favorites dialog(request, messages_, folders, DialogFont());
    const bool accepted = dialog.ShowModal(handle()) == IDOK;
    EnableTrayCommands(true);
    // Only an accepted dialog imports. The import reads the folder and the SubFolders choice from
    // the request, and its result is discarded.
    if (!accepted) return;
    (void)brantlow::ImportFavorites({*manager_, list_, *this, files_, folders, messages_, clock_}, request.Folder,
                                    request.SubFolders);
}

}  // namespace brantlow
