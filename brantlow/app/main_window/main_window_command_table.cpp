// The main window's command table and its look-ups.
#include "brantlow/app/main_window/main_window_command_table.h"

#include <algorithm>

#include "brantlow/app/main_window/main_window.h"
#include "brantlow/app/main_window/main_window_ids.h"

namespace brantlow {

// A row names only the fields it uses; the others keep their defaults, which this warning
// of some compilers does not see for designated initializers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
std::span<const MainCommand> TForm_Main::Commands() {
    using F = TForm_Main;
    // The order of the rows matters. Every look-up returns the first row that matches. A key-only
    // row (id 0) takes its command id from its index, so moving rows changes those ids. Each
    // ListAction and each TrayAction has exactly one row here, and each of those rows has a run
    // function. The Help Contents, Keyword and Keyboard rows have none.
    static constexpr MainCommand kCommands[] = {
        // File
        {.id = IDM_FILE_NEW,
         .run =
             [](F& f) {
                 f.manager_->NewFile();
                 // The description panel is refreshed after the collection is replaced, as it is
                 // after every row here that changes the rows.
                 f.UpdateDescPanel();
             },
         .key = CtrlKey('N')},
        {.id = IDM_FILE_OPEN, .run = [](F& f) { f.manager_->OpenFile(); }, .key = CtrlKey('O')},
        {.id = IDM_FILE_SAVE, .run = [](F& f) { (void)f.manager_->Save(); }, .key = CtrlKey('S')},
        {.id = IDM_FILE_SAVE_AS, .run = [](F& f) { f.manager_->SaveAs(); }, .key = PlainKey(VK_F9)},
        {.id = IDM_FILE_AUTO_SAVE,
         .run =
             [](F& f) {
                 f.Toggle(&TBrantlowURLOptions::AutoSave);
                 // Toggle only flips the stored option; ApplySettings is what makes the window
                 // follow it.
                 f.ApplySettings();
             }},
        {.id = IDM_MRU_CLEAR,
         .run =
             [](F& f) {
                 f.recent_.Clear();
                 // The menu is rebuilt at once so that the numbered file items disappear with the
                 // list.
                 f.UpdateRecentFilesMenu();
             }},
        {.id = IDM_MRU_OBSOLETE, .run = [](F& f) { f.RemoveObsoleteRecentFiles(); }},
        {.id = IDM_IMPORT_FAVORITES, .run = [](F& f) { f.ImportFavorites(); }},
        {.id = IDM_IMPORT_FILES, .run = [](F& f) { f.ImportFromFiles(); }},
        {.id = IDM_FILE_EXPORT, .run = [](F& f) { f.ExportDialog(); }},
        {.id = IDM_FILE_EXIT, .run = [](F& f) { f.PostClose(); }},
        // Edit
        {.id = IDM_EDIT_EDIT,
         .run = [](F& f) { f.bookmarks_->EditSelected(); },
         .key = CtrlKey('E'),
         .singleKey = 'E',
         .list = ListAction::EditURL},
        {.id = IDM_EDIT_COPY,
         .run = [](F& f) { (void)f.bookmarks_->CopySelected(CopyMode::URL); },
         .key = CtrlKey('C'),
         .list = ListAction::CopyURL},
        {.id = IDM_EDIT_COPY_DESC,
         .run = [](F& f) { (void)f.bookmarks_->CopySelected(CopyMode::URLWithDescription); },
         .key = CtrlKey('D'),
         .list = ListAction::CopyWithDescription},
        {.id = IDM_EDIT_COPY_HTML,
         .run = [](F& f) { (void)f.bookmarks_->CopySelected(CopyMode::HTML); },
         .key = CtrlKey('H'),
         .list = ListAction::CopyAsHTML},
        {.id = IDM_EDIT_REMOVE, .run = [](F& f) { f.manager_->RemoveSelected(false); }, .key = PlainKey(VK_DELETE)},
        {.id = IDM_EDIT_REMOVE_ALL,
         .run =
             [](F& f) {
                 f.manager_->RemoveAll();
                 f.UpdateDescPanel();
             }},
        {.id = IDM_EDIT_SELECT_ALL, .run = [](F& f) { f.manager_->SelectAll(); }, .key = CtrlKey('L')},
        {.id = IDM_EDIT_FIND,
         .run =
             [](F& f) {
                 f.finder_->FindDialog();
                 // The search can move the selection, so the panel is refreshed after it, whether
                 // or not anything was found.
                 f.UpdateDescPanel();
             },
         .key = CtrlKey('F')},
        {.id = IDM_EDIT_FIND_AGAIN,
         .run =
             [](F& f) {
                 f.finder_->FindAgain();
                 f.UpdateDescPanel();
             },
         .key = PlainKey(VK_F3)},
        {.id = IDM_EDIT_OPTIONS, .run = [](F& f) { f.ShowOptions(); }, .key = PlainKey(VK_F5)},
        // URL
        {.id = IDM_URL_ADD_SINGLE,
         .run = [](F& f) { f.AddSingle(); },
         .key = CtrlKey('A'),
         .singleKey = 'A',
         .list = ListAction::AddSingle,
         .tray = TrayAction::AddSingle,
         .grayedWhileDialogOpen = true},
        {.id = IDM_URL_ADD_MULTIPLE,
         .run = [](F& f) { f.adder_->ShowAddFailure(f.adder_->AddMultiple()); },
         .key = CtrlKey('U'),
         .singleKey = 'U',
         .list = ListAction::AddMultiple,
         .tray = TrayAction::AddMultiple,
         .grayedWhileDialogOpen = true},
        {.id = IDM_URL_MANUAL_ADD,
         .run = [](F& f) { f.adder_->ManualAdd(); },
         .key = CtrlKey('M'),
         .singleKey = 'M',
         .list = ListAction::ManualAdd,
         .tray = TrayAction::ManualAdd,
         .grayedWhileDialogOpen = true},
        {.id = IDM_URL_GET_BROWSER,
         .run = [](F& f) { f.GetFromBrowser(); },
         .key = CtrlKey('B'),
         .grayedWhileDialogOpen = true},
        {.id = IDM_URL_INJECT, .run = [](F& f) { f.InjectUrl(); }, .key = PlainKey(VK_F4)},
        {.id = IDM_URL_BROWSE_PAGE,
         .run = [](F& f) { f.bookmarks_->BrowsePage(); },
         .key = PlainKey(VK_F11),
         .tray = TrayAction::BrowsePage,
         .grayedWhileDialogOpen = true},
        {.id = IDM_URL_LAUNCH,
         .run = [](F& f) { f.bookmarks_->LaunchURL(); },
         .key = PlainKey(VK_F12),
         .list = ListAction::LaunchURL},
        // Starts the check of the selected bookmarks' links, or cancels the one under way.
        {.id = IDM_URL_CHECK_LINKS, .run = [](F& f) { f.CheckLinks(); }, .key = CtrlKey('K')},
        // View
        {.id = IDM_VIEW_GRIDLINES,
         .run =
             [](F& f) {
                 f.Toggle(&TBrantlowURLOptions::Gridlines);
                 f.ApplyListView();
             }},
        {.id = IDM_VIEW_HOT_TRACK,
         .run =
             [](F& f) {
                 f.Toggle(&TBrantlowURLOptions::HotTrack);
                 f.ApplyListView();
             }},
        {.id = IDM_VIEW_FULL_ROW,
         .run =
             [](F& f) {
                 f.Toggle(&TBrantlowURLOptions::FullRowSelect);
                 f.ApplyListView();
             }},
        {.id = IDM_VIEW_HINTS,
         .run =
             [](F& f) {
                 f.Toggle(&TBrantlowURLOptions::ShowHints);
                 f.ApplyToolbar();
             }},
        {.id = IDM_VIEW_DESC_PANEL,
         .run =
             [](F& f) {
                 f.Toggle(&TBrantlowURLOptions::ShowDescPanel);
                 f.ApplySettings();
             }},
        {.id = IDM_VIEW_TOOLBAR,
         .run =
             [](F& f) {
                 f.Toggle(&TBrantlowURLOptions::ShowToolbar);
                 f.ApplySettings();
             }},
        {.id = IDM_VIEW_LARGE_ICONS, .run = [](F& f) { f.SetViewStyle(ui::ListViewStyle::LargeIcons); }},
        {.id = IDM_VIEW_SMALL_ICONS, .run = [](F& f) { f.SetViewStyle(ui::ListViewStyle::SmallIcons); }},
        {.id = IDM_VIEW_LIST, .run = [](F& f) { f.SetViewStyle(ui::ListViewStyle::List); }},
        {.id = IDM_VIEW_DETAILS, .run = [](F& f) { f.SetViewStyle(ui::ListViewStyle::Details); }},
        {.id = IDM_VIEW_CLEAR_FILTER, .run = [](F& f) { f.ClearFilter(); }, .key = CtrlKey(VK_BACK)},
        {.id = IDM_VIEW_MONITOR,
         .run = [](F& f) { f.SetMonitoring(f.Toggle(&TBrantlowURLOptions::MonitorClip)); },
         .key = PlainKey(VK_F7)},
        {.id = IDM_VIEW_ON_TOP,
         .run =
             [](F& f) {
                 // Toggle returns the new value, which goes straight to the window. For example,
                 // OnTop false becomes true and the window is set always on top.
                 f.topMost_->SetAlwaysOnTop(f.Toggle(&TBrantlowURLOptions::OnTop));
                 f.ApplySettings();
             },
         .key = PlainKey(VK_F8)},
        // Help: there is no help file, so its commands are shown disabled and run nothing.
        {.id = IDM_HELP_CONTENTS},
        {.id = IDM_HELP_KEYWORD},
        {.id = IDM_HELP_KEYBOARD},
        {.id = IDM_HELP_INSTALL, .run = [](F& f) { f.ShowInstall(); }},
        {.id = IDM_HELP_UNINSTALL, .run = [](F& f) { f.Uninstall(); }},
        {.id = IDM_HELP_ABOUT, .run = [](F& f) { f.ShowAbout(); }},
        // The description panel's menu
        {.id = IDM_DESC_COPY, .run = [](F& f) { (void)f.bookmarks_->CopySelected(CopyMode::Description); }},
        {.id = IDM_DESC_REMOVE, .run = [](F& f) { f.manager_->RemoveSelected(true); }},
        {.id = IDM_DESC_HIDE,
         .run =
             [](F& f) {
                 // This sets the option to false rather than toggling it, so running it twice
                 // still leaves the panel hidden.
                 f.settings_.Options.ShowDescPanel = false;
                 f.ApplySettings();
             }},
        // The toolbar's menu
        {.id = IDM_TOOLBAR_FLAT,
         .run =
             [](F& f) {
                 f.Toggle(&TBrantlowURLOptions::FlatToolbar);
                 f.ApplyToolbar();
             }},
        {.id = IDM_TOOLBAR_TIPS,
         .run =
             [](F& f) {
                 f.Toggle(&TBrantlowURLOptions::ShowHints);
                 f.ApplyToolbar();
             }},
        {.id = IDM_TOOLBAR_HIDE,
         .run =
             [](F& f) {
                 f.settings_.Options.ShowToolbar = false;
                 f.ApplySettings();
             }},
        // The tray menu
        {.id = IDM_TRAY_RESTORE, .run = [](F& f) { f.Restore(); }, .tray = TrayAction::Restore},
        // Keys of the window alone
        // Esc cancels a link check under way before it minimizes or closes.
        {.run =
             [](F& f) {
                 // During a link check, Esc only cancels the check. Otherwise ESCMinimizes chooses
                 // between minimizing the window and posting a close.
                 if (f.CheckingLinks())
                     f.linkCheck_->Cancel();
                 else
                     f.settings_.Options.ESCMinimizes ? f.Minimize() : f.PostClose();
             },
         .key = PlainKey(VK_ESCAPE)},
        {.run = [](F& f) { f.EditFocusedRow(); }, .key = PlainKey(VK_F2)},
        {.run = [](F& f) { f.ShowPopup(PopupMenu::List, nullptr); }, .key = ShiftKey(VK_F10)},
    };
    // The array is static, so the span the callers keep stays valid for the whole run.
    return kCommands;
}
#pragma GCC diagnostic pop

namespace {

// A linear search of the table in row order, returning the first match or null.
template <typename Matches>
const MainCommand* FindCommand(Matches matches) {
    const auto rows = TForm_Main::Commands();
    const auto found = std::find_if(rows.begin(), rows.end(), matches);
    return found == rows.end() ? nullptr : &*found;
}

}  // namespace

// Builds the name from the key, then adds the modifiers. For example, CtrlKey('N') gives "Ctrl+N",
// PlainKey(VK_F9) gives "F9" and ShiftKey(VK_F10) gives "Shift+F10". A key with no name here shows
// as "Key " followed by its number.
std::string ShortcutText(ShortcutKey key) {
    std::string name;
    switch (key.key) {
        case VK_DELETE: name = "Del"; break;
        case VK_BACK: name = "Backspace"; break;
        case VK_ESCAPE: name = "Esc"; break;
        default:
            // The function keys are consecutive codes, so VK_F9 - VK_F1 + 1 = 9 gives "F9".
            if (key.key >= VK_F1 && key.key <= VK_F24)
                name = "F" + std::to_string(key.key - VK_F1 + 1);
            else if ((key.key >= 'A' && key.key <= 'Z') || (key.key >= '0' && key.key <= '9'))
                name = std::string(1, static_cast<char>(key.key));
            else
                name = "Key " + std::to_string(key.key);
            break;
    }
    // Shift is prefixed before Ctrl, so a key with both reads "Ctrl+Shift+X".
    if (key.shift) name = "Shift+" + name;
    if (key.control) name = "Ctrl+" + name;
    return name;
}

int CommandIdOf(const MainCommand& row) {
    if (row.id != 0) return row.id;
    // A key-only row gets IDM_KEY_FIRST plus its index in the table. For example, a row at index
    // 60 answers to IDM_KEY_FIRST + 60. The pointer difference only holds for a row that lies
    // inside this table.
    return IDM_KEY_FIRST + static_cast<int>(&row - TForm_Main::Commands().data());
}

std::vector<ACCEL> CommandKeys() {
    std::vector<ACCEL> keys;
    for (const MainCommand& row : TForm_Main::Commands()) {
        if (!row.key.key) continue;
        // Each key is tried without and with Shift. An entry is added only where CommandOfKey maps
        // that combination back to this row. This makes Ctrl+C and Ctrl+Shift+C both copy, and
        // makes Shift+F10 alone open the list menu: F10 without Shift finds no row.
        for (const bool shift : {false, true}) {
            if (CommandOfKey(row.key.key, row.key.control, shift) != &row) continue;
            const auto flags = static_cast<BYTE>(FVIRTKEY | (row.key.control ? FCONTROL : 0) | (shift ? FSHIFT : 0));
            keys.push_back({flags, static_cast<WORD>(row.key.key), static_cast<WORD>(CommandIdOf(row))});
        }
    }
    return keys;
}

const MainCommand* CommandOf(int id) {
    // Id 0 would match every key-only row, so it matches none.
    if (id == 0) return nullptr;
    const auto rows = TForm_Main::Commands();
    // An id in the key-only range resolves by index, but only to a row that really has no id of
    // its own. A menu row at that index yields null.
    if (id >= IDM_KEY_FIRST && id < IDM_KEY_FIRST + static_cast<int>(rows.size())) {
        const MainCommand& row = rows[static_cast<std::size_t>(id - IDM_KEY_FIRST)];
        return row.id == 0 ? &row : nullptr;
    }
    return FindCommand([id](const MainCommand& row) { return row.id == id; });
}

const MainCommand* CommandOf(ListAction action) {
    // Every ListAction has a row, so with a valid action this does not return null.
    return FindCommand([action](const MainCommand& row) { return row.list == action; });
}

const MainCommand* CommandOf(TrayAction action) {
    return FindCommand([action](const MainCommand& row) { return row.tray == action; });
}

const MainCommand* CommandOfKey(UINT key, bool control, bool shift) {
    // A key of 0 would match every row without a shortcut.
    if (key == 0) return nullptr;
    return FindCommand([&](const MainCommand& row) {
        // Ctrl must match exactly. A row that wants Shift needs Shift held, while a row that does
        // not want it matches with or without Shift.
        return row.key.key == key && row.key.control == control && (!row.key.shift || shift);
    });
}

const MainCommand* CommandOfSingleKey(UINT key) {
    if (key == 0) return nullptr;
    // Rows without a letter are skipped, so key 0 can never match. The key is compared with the
    // upper-case letter, so 'E' runs Edit.
    return FindCommand([key](const MainCommand& row) { return row.singleKey != 0 && UINT(row.singleKey) == key; });
}

}  // namespace brantlow
