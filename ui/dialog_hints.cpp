/*
 * Creates one tooltip window owned by the dialog and registers its controls with it as tools;
 * SetActive turns all the hints on or off together. Create must run first, since Add and SetActive
 * do nothing while the tooltip handle is null.
 */
#include "ui/dialog_hints.h"

#include <commctrl.h>

#include "ui/application.h"

namespace ui {

void DialogHints::Create(HWND dialog, bool active) {
    dialog_ = dialog;
    tips_ = ::CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr, Application::Instance(),
                              nullptr);
    SetActive(active);
}

void DialogHints::SetActive(bool active) const {
    if (tips_) ::SendMessageA(tips_, TTM_ACTIVATE, active ? TRUE : FALSE, 0);
}

void DialogHints::Add(int id, const char* text) const { Add(::GetDlgItem(dialog_, id), text); }

void DialogHints::Add(HWND control, const char* text) const {
    if (!tips_ || !control) return;
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;  // understood by every version of the control
    // TTF_SUBCLASS lets the tooltip watch the control's mouse messages itself, and TTF_IDISHWND
    // makes uId the control's handle.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    // The control's own parent rather than the dialog, so a control on a child page is registered
    // against the window that holds it.
    tool.hwnd = ::GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<char*>(text);
    ::SendMessageA(tips_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace ui
