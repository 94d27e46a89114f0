/*
 * Wraps the shell's folder browser and can add a New Folder button and a path edit box once the
 * dialog reports it is initialised. BrowseCallback routes the dialog's notices to Initialized and
 * SelectionChanged. Initialized finds the tree and the first two buttons, hooks the dialog's
 * commands for the added controls, and opens on the nearest existing folder of Directory.
 * SelectionChanged and EditChanged keep CurrentPath, the tree and the edit in step, guarded by
 * pushingEdit_. Making a folder sets madeFolder_ and clicks OK, so Browse runs the dialog again
 * opened on the new folder.
 */
#include "install/wizard/open_folder_dialog.h"

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>

#include "install/framework/strings.h"
#include "install/wizard/nearest_folder.h"
#include "ui/application.h"
#include "ui/child_control.h"
#include "ui/handler_errors.h"
#include "ui/window.h"

namespace install {
namespace {

// The ids the command hook checks to tell the added controls' notifications apart.
constexpr int kCreateButtonId = 0x7001;
constexpr int kPathEditId = 0x7002;

// A text of a system library by number; empty when it cannot be loaded.
std::string LibraryText(const char* library, UINT id, const char* fallback) {
    // A module already in the process is used first; otherwise the library is loaded as data just
    // to read the string. A failed load or a missing id gives the fallback, not an empty text.
    char text[256] = {};
    HMODULE module = ::GetModuleHandleA(library);
    if (!module) module = ::LoadLibraryExA(library, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module && ::LoadStringA(module, id, text, sizeof text) > 0) return text;
    return fallback;
}

// False for a missing path as well as for a file, because INVALID_FILE_ATTRIBUTES is checked
// before the directory bit.
bool IsFolder(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Case-insensitive prefix test: the name's length is capped at count, so "SysTreeView32" against
// "SYSTREE", 7 compares only its first 7 characters. A shorter name compares at its own length and
// cannot match.
bool StartsWith(const char* name, const char* prefix, std::size_t count) {
    return ::CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, name, static_cast<int>(std::min(count, strlen(name))),
                            prefix, static_cast<int>(count)) == CSTR_EQUAL;
}

// Maps a child's screen rectangle into the dialog's client coordinates, so the added controls can
// be placed relative to it.
RECT RectIn(HWND dialog, HWND child) {
    RECT r{};
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int CALLBACK BrowseCallback(HWND dialog, UINT message, LPARAM lParam, LPARAM data) {
    // The browse info's lParam carries the TOpenFolderDialog set by BrowseOnce. GuardHandler wraps
    // the work with 0 as its fallback result.
    auto* self = reinterpret_cast<TOpenFolderDialog*>(data);
    return ui::GuardHandler(0, [&] {
        if (message == BFFM_INITIALIZED) {
            self->Initialized(dialog);
        } else if (message == BFFM_SELCHANGED) {
            char path[MAX_PATH] = {};
            // A selection with no file-system path gives an empty path, so CurrentPath is cleared.
            if (!::SHGetPathFromIDListA(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path)) path[0] = 0;
            self->SelectionChanged(path);
        }
        return 0;
    });
}

// A small modal question for one line of text; false when cancelled.
class TextPrompt final : public ui::Window {
public:
    // Runs its own message loop until a button or close sets done_. The owner is disabled
    // meanwhile and re-enabled only if it had been enabled before.
    bool Ask(HWND owner, const std::string& caption, const std::string& prompt, std::string& value) {
        ui::Window::RegisterClass({.className = "TOFDTextPrompt"});
        if (!Create("TOFDTextPrompt", {.title = caption,
                                       .style = WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                       .exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT,
                                       .x = (::GetSystemMetrics(SM_CXSCREEN) - 320) / 2,
                                       .y = (::GetSystemMetrics(SM_CYSCREEN) - 130) / 2,
                                       .width = 320,
                                       .height = 130,
                                       .parent = owner}))
            return false;
        ui::Application::UseDialogKeys(handle());
        Add("STATIC", prompt, SS_LEFT, {10, 10, 300, 28}, -1);
        HWND edit = Add("EDIT", value, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, {10, 30, 300, 52}, 100);
        Add("BUTTON", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, {140, 62, 215, 86}, IDOK);
        Add("BUTTON", "Cancel", WS_TABSTOP, {225, 62, 300, 86}, IDCANCEL);
        const bool ownerWasEnabled = owner && ::IsWindowEnabled(owner);
        if (ownerWasEnabled) ::EnableWindow(owner, FALSE);
        ::ShowWindow(handle(), SW_SHOW);
        ::SetFocus(edit);
        ui::Application::RunUntil([this] { return done_; });
        // value changes only on OK; Cancel or closing leaves the caller's text as it was.
        if (ok_) value = ui::WindowText(edit);
        if (ownerWasEnabled) ::EnableWindow(owner, TRUE);
        Destroy();
        return ok_;
    }

private:
    HWND Add(const char* cls, const std::string& text, DWORD style, RECT r, int id) {
        return ui::CreateChildControl(handle(), {.windowClass = cls,
                                                 .text = text,
                                                 .id = id,
                                                 .style = WS_VISIBLE | style,
                                                 .bounds = r,
                                                 .font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))});
    }
    bool OnCommand(int id, int, HWND) override {
        if (id != IDOK && id != IDCANCEL) return false;
        ok_ = id == IDOK;
        done_ = true;
        return true;
    }
    // Closing ends the loop with ok_ still false, the same as Cancel.
    bool OnClose() override {
        done_ = true;
        return true;
    }
    bool done_ = false, ok_ = false;
};

}  // namespace

// Each pass that made a folder reopens the browser on it. The result returned is that of the first
// pass that ends without making one.
bool TOpenFolderDialog::Browse(HWND owner) {
    for (;;) {
        const bool chosen = BrowseOnce(owner);
        if (!madeFolder_) return chosen;
        Directory = CurrentPath;  // reopen on the folder just made
    }
}

bool TOpenFolderDialog::BrowseOnce(HWND owner) {
    madeFolder_ = false;
    // Reset each pass, because the callback fills these handles in for the new dialog window.
    dialog_ = ok_ = cancel_ = tree_ = createButton_ = pathEdit_ = nullptr;
    const std::string title = LibraryText("shell32.dll", 9248, "Select a folder:");
    char display[MAX_PATH] = {};
    BROWSEINFOA browse{};
    browse.hwndOwner = owner;
    browse.pszDisplayName = display;
    browse.lpszTitle = title.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    browse.lpfn = &BrowseCallback;
    browse.lParam = reinterpret_cast<LPARAM>(this);
    PIDLIST_ABSOLUTE chosen = ::SHBrowseForFolderA(&browse);
    std::string path;
    if (chosen) {
        char buffer[MAX_PATH] = {};
        if (::SHGetPathFromIDListA(chosen, buffer)) path = buffer;
        ::CoTaskMemFree(chosen);
    }
    // With the path edit shown, OK counts even when the selection has no file-system path, because
    // CurrentPath, which the typed text sets, decides instead.
    const bool picked = chosen != nullptr && (!path.empty() || ShowPathEdit);
    if (picked && ShowPathEdit) {
        // Nothing chosen or typed is no folder: the caller must not take an empty path.
        if (CurrentPath.empty()) return false;
        // A typed folder that does not yet exist is made here. If that fails, nothing counts as
        // chosen and Directory keeps its old value.
        if (!IsFolder(CurrentPath) && ::SHCreateDirectoryExA(nullptr, CurrentPath.c_str(), nullptr) != ERROR_SUCCESS)
            return false;
        Directory = CurrentPath;
    } else if (picked) {
        Directory = path;
    }
    return picked;
}

void TOpenFolderDialog::Initialized(HWND dialog) {
    dialog_ = dialog;
    // The tree is the first SYSTREE child, and the first two buttons in child order are taken as
    // OK and Cancel.
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char name[64] = {};
        ::GetClassNameA(child, name, sizeof name);
        if (!tree_ && StartsWith(name, "SYSTREE", 7))
            tree_ = child;
        else if (StartsWith(name, "BUTTON", 6) && !ok_)
            ok_ = child;
        else if (StartsWith(name, "BUTTON", 6) && !cancel_)
            cancel_ = child;
    }
    // The new controls' commands are taken before the system dialog's procedure sees them.
    dialogCommands_.Install(dialog, [this](const ui::ControlMessage& seen) -> LRESULT {
        if (seen.message == WM_COMMAND) {
            const int id = LOWORD(seen.wParam), code = HIWORD(seen.wParam);
            if (id == kCreateButtonId && code == BN_CLICKED) {
                CreateFolderPressed();
                return 0;
            }
            if (id == kPathEditId && code == EN_CHANGE) {
                EditChanged();
                return 0;
            }
        }
        // Every other message goes on to the system dialog's own procedure.
        return seen.Default();
    });
    // The added controls take the dialog's font, and only the edit gets a sunken edge.
    const HFONT font = reinterpret_cast<HFONT>(::SendMessageA(dialog, WM_GETFONT, 0, 0));
    auto make = [&](const char* cls, const std::string& text, DWORD style, RECT r, int id) {
        return ui::CreateChildControl(dialog, {.windowClass = cls,
                                               .text = text,
                                               .id = id,
                                               .style = WS_VISIBLE | WS_TABSTOP | style,
                                               .exStyle = DWORD{cls[0] == 'E' ? WS_EX_CLIENTEDGE : 0u},
                                               .bounds = r,
                                               .font = font});
    };
    const RECT treeRect = tree_ ? RectIn(dialog, tree_) : RECT{};
    if (ShowCreateButton) {
        // Fallback place when OK and Cancel are not found.
        RECT r{20, 230, 140, 253};
        if (ok_ && cancel_) {
            const RECT ok = RectIn(dialog, ok_), cancel = RectIn(dialog, cancel_);
            // The button sits one button step left of OK and 22 pixels higher. With OK at left 200
            // and Cancel at 280, the step is 80 and the button starts at 120, then its left edge
            // is aligned with the tree.
            const int step = cancel.left - ok.left;
            r = {ok.left - step, ok.top - 22, ok.right - step, ok.bottom - 22};
            if (tree_) r.left = treeRect.left;
        }
        createButton_ =
            make("BUTTON", LibraryText("comdlg32.dll", 703, "New Folder"), BS_PUSHBUTTON, r, kCreateButtonId);
    }
    if (ShowPathEdit) {
        RECT r{20, 230, 140, 253};
        if (tree_) {
            // The tree loses 60 pixels of height. The edit goes in the freed strip, 15 pixels
            // below the tree's new bottom, 21 pixels tall and as wide as the tree.
            const int bottom = treeRect.bottom - 60;
            ::SetWindowPos(tree_, nullptr, 0, 0, treeRect.right - treeRect.left, bottom - treeRect.top,
                           SWP_NOMOVE | SWP_NOZORDER);
            r = {treeRect.left, bottom + 15, treeRect.right, bottom + 28 + 8};
        }
        pathEdit_ = make("EDIT", "", ES_AUTOHSCROLL, r, kPathEditId);
    }
    if (tree_) ::SetWindowLongPtrA(tree_, GWL_STYLE, ::GetWindowLongPtrA(tree_, GWL_STYLE) | TVS_SHOWSELALWAYS);
    std::string start = NearestExistingFolder(StripBackslash(Directory), &IsFolder);
    // The walk up can stop at a bare drive such as "C:", so short results are made to end in
    // exactly one backslash before selecting.
    if (!start.empty() && start.size() <= 3) start = StripBackslash(start) + "\\";  // "C:\"
    if (!start.empty()) ::SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(start.c_str()));
}

void TOpenFolderDialog::SelectionChanged(const std::string& path) {
    CurrentPath = path;
    // The edit follows the tree unless the change came from the edit itself, which would overwrite
    // what is being typed. The create button shows only while the shell keeps OK enabled.
    if (pathEdit_ && !pushingEdit_) ::SetWindowTextA(pathEdit_, CurrentPath.c_str());
    if (createButton_) ::ShowWindow(createButton_, ok_ && ::IsWindowEnabled(ok_) ? SW_SHOW : SW_HIDE);
}

void TOpenFolderDialog::EditChanged() {
    if (pushingEdit_ || !pathEdit_ || !dialog_) return;
    CurrentPath = ui::WindowText(pathEdit_);
    // If the shell reports a selection change during this send, SelectionChanged sees pushingEdit_
    // and leaves the edit text alone.
    pushingEdit_ = true;
    ::SendMessageA(dialog_, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(CurrentPath.c_str()));
    pushingEdit_ = false;
}

void TOpenFolderDialog::CreateFolderPressed() {
    bool proceed = true;
    // OnCreateFolder can veto by clearing proceed. A typed path that is not yet a folder is made
    // as typed; otherwise a prompted name is appended, so "C:\Work" and "New" give "C:\Work\New".
    if (OnCreateFolder) OnCreateFolder(*this, proceed);
    if (!proceed) return;
    if (pathEdit_ && !IsFolder(ui::WindowText(pathEdit_))) {
        CurrentPath = ui::WindowText(pathEdit_);  // the typed folder is the one to make
    } else {
        std::string name;
        const std::string caption = LibraryText("comdlg32.dll", 703, "New Folder");
        if (!TextPrompt().Ask(dialog_, caption, LibraryText("shell32.dll", 8977, "Folder name:"), name) || name.empty())
            return;
        CurrentPath = StripBackslash(CurrentPath) + "\\" + name;
    }
    // A folder that already exists counts as made. The OK click then closes the browser with
    // madeFolder_ set, and Browse reopens it on CurrentPath.
    if (::SHCreateDirectoryExA(dialog_, CurrentPath.c_str(), nullptr) != ERROR_SUCCESS && !IsFolder(CurrentPath))
        return;
    madeFolder_ = true;
    if (ok_) ::SendMessageA(ok_, BM_CLICK, 0, 0);
}

}  // namespace install
