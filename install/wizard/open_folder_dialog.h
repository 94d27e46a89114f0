#pragma once
// The system's folder browser, extended on request with a button that makes a new folder and
// an edit line where a path can be typed; both are placed into the system dialog as it opens.
#include <windows.h>

#include <functional>
#include <string>

#include "ui/subclass.h"

namespace install {

class TOpenFolderDialog {
public:
    using CreateFolderEvent = std::function<void(TOpenFolderDialog& sender, bool& Continue)>;

    std::string Directory;  // on entry the folder to open on; on return the chosen one
    std::string CurrentPath;
    bool ShowCreateButton = true;
    bool ShowPathEdit = true;
    CreateFolderEvent OnCreateFolder;

    // Shows the browser over `owner`; true when a folder was chosen (then in Directory). A
    // folder made with the new-folder button reopens the browser on it.
    bool Browse(HWND owner);

    // The parts the browser's callback reaches.
    void Initialized(HWND dialog);
    void SelectionChanged(const std::string& path);
    void EditChanged();
    void CreateFolderPressed();

private:
    bool BrowseOnce(HWND owner);

    HWND dialog_ = nullptr, ok_ = nullptr, cancel_ = nullptr, tree_ = nullptr;
    HWND createButton_ = nullptr, pathEdit_ = nullptr;
    bool madeFolder_ = false;
    bool pushingEdit_ = false;
    ui::Subclass dialogCommands_;
};

}  // namespace install
