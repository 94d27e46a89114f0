/*
 * Shows the shell folder browser, preselecting the starting folder through its callback, and turns
 * the chosen item list into a file-system path.
 */
#include "ui/folder_dialog.h"

#include <shlobj.h>

namespace ui {
namespace {

int CALLBACK SelectStartFolder(HWND browser, UINT message, LPARAM, LPARAM start) {
    // Once the browser reports it is ready, wParam TRUE tells BFFM_SETSELECTIONA that lParam is a
    // path string rather than an item list.
    if (message == BFFM_INITIALIZED && start) ::SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, start);
    return 0;
}

}  // namespace

std::optional<std::string> ShowFolderDialog(HWND owner, const std::string& title, const std::string& startFolder) {
    char display[MAX_PATH] = {};
    BROWSEINFOA browse{};
    browse.hwndOwner = owner;
    browse.pszDisplayName = display;
    browse.lpszTitle = title.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    browse.lpfn = &SelectStartFolder;
    // The pointer into startFolder stays valid because the browser has closed before this function
    // returns.
    browse.lParam = startFolder.empty() ? 0 : reinterpret_cast<LPARAM>(startFolder.c_str());
    PIDLIST_ABSOLUTE chosen = ::SHBrowseForFolderA(&browse);
    if (!chosen) return std::nullopt;
    char path[MAX_PATH] = {};
    const bool found = ::SHGetPathFromIDListA(chosen, path);
    ::CoTaskMemFree(chosen);
    if (!found) return std::nullopt;
    return std::string(path);
}

}  // namespace ui
