#pragma once
// The main window's commands in one table. A row ties a command identifier of the menus and
// the toolbar to what it runs, its shortcut key, the letter that runs it with SingleKey on,
// the list and tray double-click actions it serves, and how the tray menu treats it; a key
// of the window that no menu shows is a row without an identifier. Adding a command is
// adding a row.
#include <windows.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "brantlow/app/main_window/main_window_actions.h"

namespace brantlow {

class TForm_Main;

// A shortcut: the virtual key and whether Ctrl is held. A key that wants Shift runs only
// with Shift held; the others run with or without it.
struct ShortcutKey {
    UINT key = 0;  // 0: none
    bool control = false;
    bool shift = false;
};
constexpr ShortcutKey CtrlKey(UINT key) { return {key, true, false}; }
constexpr ShortcutKey PlainKey(UINT key) { return {key, false, false}; }
constexpr ShortcutKey ShiftKey(UINT key) { return {key, false, true}; }

// The name the menus show for a shortcut: "Ctrl+N", "F9", "Del".
[[nodiscard]] std::string ShortcutText(ShortcutKey key);

struct MainCommand {
    int id = 0;  // 0: a key of the window only
    void (*run)(TForm_Main&) = nullptr;
    ShortcutKey key;
    char singleKey = 0;  // the upper-case letter, 0: none
    std::optional<ListAction> list;
    std::optional<TrayAction> tray;
    bool grayedWhileDialogOpen = false;  // in the tray menu, so that no second dialog opens
};

// The command identifier the row answers to: its own, or for a key that no menu shows one
// of IDM_KEY_FIRST on.
[[nodiscard]] int CommandIdOf(const MainCommand& row);

// The rows' keys as an accelerator table's entries, each sending its row's CommandIdOf. A key
// that does not want Shift runs also with Shift held; where rows share a key the first
// takes it.
[[nodiscard]] std::vector<ACCEL> CommandKeys();

// The rows; the table itself is TForm_Main::Commands().
[[nodiscard]] const MainCommand* CommandOf(int id);
[[nodiscard]] const MainCommand* CommandOf(ListAction action);
[[nodiscard]] const MainCommand* CommandOf(TrayAction action);
[[nodiscard]] const MainCommand* CommandOfKey(UINT key, bool control, bool shift);
[[nodiscard]] const MainCommand* CommandOfSingleKey(UINT key);

}  // namespace brantlow
