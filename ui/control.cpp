/*
 * Implements the Control calls that need more than one API call. Calls that send a message go
 * through Send, which returns 0 without sending when no window is bound.
 */
#include "ui/control.h"

#include "ui/window.h"

namespace ui {

std::string Control::Text() const { return WindowText(hwnd_); }

void Control::SetText(const std::string& text) const { ::SetWindowTextA(hwnd_, text.c_str()); }

bool Control::HasFocus() const {
    const HWND focus = ::GetFocus();
    // IsChild also counts the edit inside a combo box, so the control reads as focused when any
    // descendant holds the focus; a null focus or handle gives false.
    return hwnd_ && focus && (focus == hwnd_ || ::IsChild(hwnd_, focus));
}

HFONT Control::Font() const { return reinterpret_cast<HFONT>(Send(WM_GETFONT)); }

void Control::SetFont(HFONT font, bool redraw) const {
    Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw ? TRUE : FALSE);
}

LRESULT Control::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return hwnd_ ? ::SendMessageA(hwnd_, message, wParam, lParam) : 0;
}

}  // namespace ui
