// TForm_Main: running the commands of the table from the menus, the toolbar, the pop-ups,
// the tray and the keys, and keeping the menus in step with the settings.
#include <windows.h>
#include <commctrl.h>

#include "brantlow/app/about_dialog/about_dialog.h"
#include "brantlow/app/list_appearance.h"
#include "brantlow/app/main_window/main_window.h"
#include "brantlow/app/main_window/main_window_ids.h"
#include "brantlow/core/file_names.h"

namespace brantlow {
namespace {

// The high bit of GetKeyState is set while the key is down, as of the message now being handled.
bool ShiftHeld() { return (::GetKeyState(VK_SHIFT) & 0x8000) != 0; }
bool ControlHeld() { return (::GetKeyState(VK_CONTROL) & 0x8000) != 0; }
bool AltHeld() { return (::GetKeyState(VK_MENU) & 0x8000) != 0; }

// The pop-up of `menu`, at any depth, that holds `command`.
HMENU SubMenuHolding(HMENU menu, int command) {
    // A depth-first search. GetMenuState by command searches nested menus too, so a match in sub
    // is followed deeper until the innermost pop-up holding the command is found. Null means no
    // pop-up holds it.
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const HMENU sub = ::GetSubMenu(menu, i);
        if (!sub) continue;
        if (::GetMenuState(sub, static_cast<UINT>(command), MF_BYCOMMAND) != static_cast<UINT>(-1)) {
            if (const HMENU deeper = SubMenuHolding(sub, command)) return deeper;
            return sub;
        }
    }
    return nullptr;
}

}  // namespace

void TForm_Main::RunCommand(int id) {
    // The recent-file items use nine consecutive ids. For example, IDM_MRU_FIRST + 2 opens the
    // third name. An index past the list opens nothing, but the menu is still rebuilt.
    if (id >= IDM_MRU_FIRST && id < IDM_MRU_FIRST + 9) {
        const std::size_t index = static_cast<std::size_t>(id - IDM_MRU_FIRST);
        if (index < recent_.Names().size()) manager_->OpenFile(recent_.Names()[index]);
        UpdateRecentFilesMenu();
        return;
    }
    // An unknown id, or a row without run such as the Help rows, does nothing.
    if (const MainCommand* command = CommandOf(id); command && command->run) command->run(*this);
}

void TForm_Main::RunListAction(ListAction action) {
    if (const MainCommand* command = CommandOf(action)) command->run(*this);
}

void TForm_Main::RunTrayAction(TrayAction action) {
    if (const MainCommand* command = CommandOf(action)) command->run(*this);
}

bool TForm_Main::OnCommand(int id, int code, HWND control) {
    // A double-click on the description label edits the selection; every other notification from
    // the label is swallowed.
    if (control == desc_) {
        if (code == STN_DBLCLK) bookmarks_->EditSelected();
        return true;
    }
    // Notifications from controls other than the toolbar are left to the caller. Menu and
    // accelerator commands, which have no control, run here.
    if (control && control != toolbar_.handle()) return false;
    RunCommand(id);
    return true;
}

bool TForm_Main::HandleSingleKey(UINT key) {
    // Keys with Alt held belong to the menus and the system (Alt+F4, Alt+E ...).
    if (AltHeld() || ControlHeld() || !settings_.Options.SingleKey || list_.View().IsEditingLabel()) return false;
    if (const MainCommand* command = CommandOfSingleKey(key)) {
        command->run(*this);
        return true;
    }
    return false;
}

// A single click starts a timer for the double-click time. A double click stops it and sets a
// flag, so the release that follows it starts no new timer.
void TForm_Main::OnTrayMessage(LPARAM mouseMessage) {
    switch (mouseMessage) {
        case WM_LBUTTONDBLCLK:
            // The click that began it does not count, nor does the release that ends it.
            trayClick_.Stop();
            trayDoubleClicked_ = true;
            RunTrayAction(TrayActionOf(settings_.Options.TrayDblClick));
            break;
        case WM_LBUTTONUP:
            if (trayDoubleClicked_) {
                trayDoubleClicked_ = false;
                break;
            }
            if (settings_.Options.SingleClick) trayClick_.Start(handle(), kTrayClickTimer, ::GetDoubleClickTime());
            break;
        case WM_RBUTTONUP: ShowPopup(PopupMenu::Tray, nullptr); break;
        default: break;
    }
}

void TForm_Main::ShowPopup(PopupMenu menu, const POINT* at) {
    HMENU popup = Popup(menu);
    // The toolbar menu's checks are set each time it opens, since other commands, such as the View
    // menu's hints, change the same options.
    if (menu == PopupMenu::Toolbar) {
        ui::CheckMenuCommand(popup, IDM_TOOLBAR_FLAT, settings_.Options.FlatToolbar);
        ui::CheckMenuCommand(popup, IDM_TOOLBAR_TIPS, settings_.Options.ShowHints);
    }
    // A result of 0 runs nothing.
    if (const int chosen = ui::TrackPopup(popup, handle(), at)) RunCommand(chosen);
}

// What the commands of the table run besides the collection's own operations.

void TForm_Main::AddSingle() { adder_->ShowAddFailure(adder_->AddSingle(ShiftHeld())); }

// Flips the option that the member pointer names and returns its new value, so a caller can pass
// the value on at once.
bool TForm_Main::Toggle(bool TBrantlowURLOptions::*option) {
    bool& value = settings_.Options.*option;
    value = !value;
    return value;
}

void TForm_Main::EditFocusedRow() {
    const int row = list_.FocusedRow();
    // Does nothing when there is no focused row (-1). Otherwise the row is selected first, so that
    // EditSelected includes it.
    if (row < 0) return;
    list_.SetSelected(row, true);
    if (settings_.Options.EditInPlace) {
        ::SetFocus(list_.handle());
        list_.View().EditLabel(row);
    } else {
        bookmarks_->EditSelected();
    }
}

void TForm_Main::ClearFilter() {
    // Returns early when no filter is active, so an idle Ctrl+Backspace changes nothing.
    if (!manager_->FilterActive()) return;
    manager_->ClearFilter(true);
    UpdateDescPanel();
}

void TForm_Main::SetViewStyle(ui::ListViewStyle style) {
    settings_.Options.ViewStyle = StoredViewStyle(style);
    ApplyListView();
}

void TForm_Main::RemoveObsoleteRecentFiles() {
    recent_.RemoveObsolete(
        [this](const std::string& name) { return files_.Exists(ChangeFileExt(name, kDataFileExtension)); });
    UpdateRecentFilesMenu();
}

// WM_CLOSE is posted rather than sent, so it is handled only after the running command has
// returned.
void TForm_Main::PostClose() { ::PostMessageA(handle(), WM_CLOSE, 0, 0); }

void TForm_Main::ShowAbout() {
    EnableTrayCommands(false);
    TForm_About about([this](const std::string& link) { (void)shell_.OpenDocument(link); },
                      [this](const std::string& text) {
                          // The capture is disarmed while the About box writes to the clipboard
                          // and re-armed when copying goes out of scope.
                          DisarmedCapture copying(capture_);
                          (void)clipboard_.WriteText(text);
                      });
    (void)about.ShowModal(handle());
    EnableTrayCommands(true);
}

void TForm_Main::EnableTrayCommands(bool enabled) {
    // Only rows marked grayedWhileDialogOpen are enabled or grayed, and only in the tray pop-up.
    for (const MainCommand& command : Commands())
        if (command.grayedWhileDialogOpen) ui::EnableMenuCommand(Popup(PopupMenu::Tray), command.id, enabled);
}

void TForm_Main::SetMonitoring(bool on) {
    viewer_.SetMonitoring(handle(), on);
    // icons_[1] is shown while monitoring and icons_[0] otherwise; without a tray icon, only the
    // checks change.
    if (tray_) (void)tray_->SetIcon(icons_[on ? 1 : 0].get());
    UpdateMonitorChecks();
}

void TForm_Main::UpdateMonitorChecks() {
    // The menu bar, the tray pop-up and the toolbar button all read the stored option, so they
    // agree.
    const bool on = settings_.Options.MonitorClip;
    ui::CheckMenuCommand(menu_, IDM_VIEW_MONITOR, on);
    ui::CheckMenuCommand(Popup(PopupMenu::Tray), IDM_VIEW_MONITOR, on);
    toolbar_.SetChecked(IDM_VIEW_MONITOR, on);
}

void TForm_Main::UpdateRecentFilesMenu() {
    // The recent files go above the "&Recent files" menu's own two items.
    HMENU recentMenu = SubMenuHolding(menu_, IDM_MRU_CLEAR);
    if (!recentMenu) return;
    while (::GetMenuItemCount(recentMenu) > 2) ::DeleteMenu(recentMenu, 0, MF_BYPOSITION);
    const auto& names = recent_.Names();
    for (std::size_t i = 0; i < names.size() && i < 9; ++i) {
        // For example, with three names the items "&1 name" through "&3 name" go to positions 0 to
        // 2, the separator goes to position 3, and the two fixed items follow. With no names, no
        // separator is added.
        const std::string text = "&" + std::to_string(i + 1) + " " + names[i];
        ::InsertMenuA(recentMenu, static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, IDM_MRU_FIRST + static_cast<UINT>(i),
                      text.c_str());
    }
    if (!names.empty())
        ::InsertMenuA(recentMenu, static_cast<UINT>(std::min<std::size_t>(names.size(), 9)),
                      MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

}  // namespace brantlow
