#pragma once
// The choices of the main window that the configuration file stores by number, and the
// positions of its pop-up menus in the resources. The numbers are those of the stored
// settings and of the resource: they never change.
#include <cstdint>

namespace brantlow {

// What a double click or Enter in the list runs (ListDblClick).
enum class ListAction : std::uint8_t {
    AddSingle = 0,
    AddMultiple = 1,
    ManualAdd = 2,
    LaunchURL = 3,
    CopyURL = 4,
    CopyWithDescription = 5,
    CopyAsHTML = 6,
    EditURL = 7,
};
inline constexpr int kListActionCount = 8;

// What a double click on the tray icon runs (TrayDblClick).
enum class TrayAction : std::uint8_t {
    AddSingle = 0,
    AddMultiple = 1,
    ManualAdd = 2,
    BrowsePage = 3,
    Restore = 4,
};
inline constexpr int kTrayActionCount = 5;

// The sub-menus of the pop-up menu resource, by position.
enum class PopupMenu : int {
    List = 0,
    Description = 1,
    Toolbar = 2,
    Tray = 3,
};

// The list's hint names its double-click action.
constexpr const char* ListActionHint(ListAction action) {
    switch (action) {
        case ListAction::AddSingle: return "Add an URL from clipboard";
        case ListAction::AddMultiple: return "Add multiple URLs from clipboard";
        case ListAction::ManualAdd: return "Add an URL manually";
        case ListAction::LaunchURL: return "Launch selected URL";
        case ListAction::CopyURL:
        case ListAction::CopyWithDescription:
        case ListAction::CopyAsHTML: return "Copy selected URL(s) to clipboard";
        case ListAction::EditURL: return "Edit selected URL";
    }
    return "Edit selected URL";
}

// A stored number names its action; one out of range (the file is clamped on load, so only
// a setting changed in memory can be) runs the default action, as before.
constexpr ListAction ListActionOf(int stored) {
    return stored >= 0 && stored < kListActionCount ? static_cast<ListAction>(stored) : ListAction::EditURL;
}
constexpr TrayAction TrayActionOf(int stored) {
    return stored >= 0 && stored < kTrayActionCount ? static_cast<TrayAction>(stored) : TrayAction::Restore;
}

}  // namespace brantlow
