/*
 * Moves the form into or out of the topmost band only when the requested state differs, calling
 * the optional before and after callbacks around the change.
 */
#include "brantlow/app/main_window/top_most_window.h"

namespace brantlow {

void TTopMostWindow::SetAlwaysOnTop(bool onTop) {
    if (onTop == alwaysOnTop_) return;
    if (OnBeforeChange) OnBeforeChange();
    alwaysOnTop_ = onTop;
    ::SetWindowPos(form_, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (OnAfterChange) OnAfterChange();
}

}  // namespace brantlow
