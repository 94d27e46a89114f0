/*
 * Makes one child window from a ChildControlOptions description, turning the bounds rectangle into
 * a position and size and passing the id through the window's menu parameter, which is where a
 * child window takes its identifier.
 */
#include "ui/child_control.h"

#include "ui/application.h"

namespace ui {

HWND CreateChildControl(HWND parent, const ChildControlOptions& options) {
    const RECT& r = options.bounds;
    // The size comes from the rectangle's corners, so the default {0, 0, 10, 10} gives a 10 by 10
    // control at the parent's client origin.
    const HWND control = ::CreateWindowExA(options.exStyle, options.windowClass, options.text.c_str(),
                                           WS_CHILD | options.style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(options.id)),
                                           Application::Instance(), nullptr);
    // The font is sent only when one was given and the window exists; FALSE asks for no immediate
    // redraw.
    if (control && options.font) ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(options.font), FALSE);
    return control;
}

}  // namespace ui
