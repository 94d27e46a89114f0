// TForm_Main: ApplySettings and the parts of it that the commands re-apply.
#include <windows.h>
#include <commctrl.h>

#include "brantlow/app/list_appearance.h"
#include "brantlow/app/main_window/main_window.h"
#include "brantlow/app/main_window/main_window_ids.h"
#include "ui/font.h"

namespace brantlow {

// Dialogs get the window font only when Verdana is in use; otherwise they receive nullptr.
HFONT TForm_Main::DialogFont() const { return settings_.Options.UseVerdana ? windowFont_.get() : nullptr; }

void TForm_Main::ApplyFonts() {
    TBrantlowURLOptions& o = settings_.Options;
    // A missing Verdana turns the option off in the settings themselves, so DialogFont also sees
    // it off.
    if (!verdanaInstalled_) o.UseVerdana = false;
    LOGFONTA window{};
    // A negative height asks for a character height of 11 logical units rather than a cell height.
    window.lfHeight = -11;
    window.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(window.lfFaceName, o.UseVerdana ? "Verdana" : "MS Sans Serif", LF_FACESIZE);
    windowFont_.reset(::CreateFontIndirectA(&window));
    ui::SetControlFont(status_.handle(), windowFont_);

    const TFontProperties& f = o.Font;
    // The list and the description panel share one font built from the user's font settings; the
    // status bar alone gets the window font.
    const LOGFONTA list = ListLogFont(f);
    listFont_.reset(::CreateFontIndirectA(&list));
    ui::SetControlFont(list_.handle(), listFont_);
    ui::SetControlFont(desc_, listFont_);
    list_.View().SetColors(ToColorRef(f.FColor), ToColorRef(o.ListColor));
}

void TForm_Main::ApplyToolbar() {
    const TBrantlowURLOptions& o = settings_.Options;
    toolbar_.SetFlat(o.FlatToolbar);
    // Zero text rows hide the button captions. AutoSize then refits the toolbar, and Layout below
    // repositions the other controls for its new height.
    toolbar_.SetTextRows(o.ShowCaptions ? 1 : 0);
    toolbar_.AutoSize();
    ::InvalidateRect(toolbar_.handle(), nullptr, TRUE);
    ui::CheckMenuCommand(Popup(PopupMenu::Toolbar), IDM_TOOLBAR_FLAT, o.FlatToolbar);
    ui::CheckMenuCommand(Popup(PopupMenu::Toolbar), IDM_TOOLBAR_TIPS, o.ShowHints);
    ui::CheckMenuCommand(menu_, IDM_VIEW_HINTS, o.ShowHints);
    Layout();
}

void TForm_Main::ApplyListView() {
    const TBrantlowURLOptions& o = settings_.Options;
    list_.View().SetReadOnly(!o.EditInPlace);
    DWORD style = LVS_EX_HEADERDRAGDROP;
    if (o.Gridlines) style |= LVS_EX_GRIDLINES;
    if (o.FullRowSelect) style |= LVS_EX_FULLROWSELECT;
    if (o.HotTrack) style |= LVS_EX_TRACKSELECT;
    if (o.HotMouse) style |= LVS_EX_UNDERLINEHOT | LVS_EX_ONECLICKACTIVATE;
    // The mask names all six managed styles, so each one left out of style is cleared while any
    // other extended style is kept as it is.
    list_.View().SetExtendedStyle(LVS_EX_HEADERDRAGDROP | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_TRACKSELECT |
                                      LVS_EX_UNDERLINEHOT | LVS_EX_ONECLICKACTIVATE,
                                  style);
    // The radio check below takes the style as an offset from IDM_VIEW_LARGE_ICONS, so style n
    // checks command 1307 + n.
    const ui::ListViewStyle view = ListViewStyleOf(o.ViewStyle);
    list_.View().SetViewStyle(view);
    ui::CheckMenuCommand(menu_, IDM_VIEW_GRIDLINES, o.Gridlines);
    ui::CheckMenuCommand(menu_, IDM_VIEW_FULL_ROW, o.FullRowSelect);
    ui::CheckMenuCommand(menu_, IDM_VIEW_HOT_TRACK, o.HotTrack);
    ::CheckMenuRadioItem(menu_, IDM_VIEW_LARGE_ICONS, IDM_VIEW_DETAILS, IDM_VIEW_LARGE_ICONS + static_cast<int>(view),
                         MF_BYCOMMAND);
}

// Re-applies every option to the window, toolbar, menus and tray in a fixed order, ending with
// Layout once the panels have been shown or hidden. Example: with IconInTray set, MonitorClip on
// and 12 entries, the tray shows icon 1 with the tip "Brantlow (12 URLs)".
void TForm_Main::ApplySettings() {
    TBrantlowURLOptions& o = settings_.Options;
    // 1. Column captions
    list_.View().SetColumnCaption(0, o.URLFirst ? "URL" : "Description");
    list_.View().SetColumnCaption(1, o.URLFirst ? "Description" : "URL");
    // 2. Tray icon
    if (o.IconInTray)
        (void)tray_->Show(icons_[o.MonitorClip ? 1 : 0].get(),
                          "Brantlow (" + std::to_string(manager_->URLList().Count()) + " URLs)");
    else
        tray_->Hide();
    // 3. Recent files
    recent_.SetCapacity(o.MRUUse ? o.MRUCount : 0);
    // With recent files turned off the capacity is zero, and the menu is rebuilt right after.
    UpdateRecentFilesMenu();
    // 4. The list's hint
    ::SetWindowTextA(
        list_.handle(),
        (std::string("Double click this area to ") + ListActionHint(ListActionOf(o.ListDblClick))).c_str());
    // 5. Fonts and colours
    ApplyFonts();
    // 6. Auto save
    ui::CheckMenuCommand(menu_, IDM_FILE_AUTO_SAVE, o.AutoSave);
    ui::CheckMenuCommand(Popup(PopupMenu::Tray), IDM_FILE_AUTO_SAVE, o.AutoSave);
    // 7. Clipboard monitor
    SetMonitoring(o.MonitorClip);
    // 8. Toolbar style, captions and hints
    ApplyToolbar();
    // 9. Always on top
    topMost_->SetAlwaysOnTop(o.OnTop);
    ui::CheckMenuCommand(menu_, IDM_VIEW_ON_TOP, o.OnTop);
    // 10. List view
    ApplyListView();
    // 11, 12. Description panel and toolbar
    ::ShowWindow(desc_, o.ShowDescPanel ? SW_SHOW : SW_HIDE);
    ui::CheckMenuCommand(menu_, IDM_VIEW_DESC_PANEL, o.ShowDescPanel);
    ::ShowWindow(toolbar_.handle(), o.ShowToolbar ? SW_SHOW : SW_HIDE);
    ui::CheckMenuCommand(menu_, IDM_VIEW_TOOLBAR, o.ShowToolbar);
    Layout();
}

}  // namespace brantlow
