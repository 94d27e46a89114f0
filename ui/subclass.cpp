/*
 * Routes a control's messages to a std::function through comctl32 subclassing, with the Subclass
 * object's address serving both as subclass id and as reference data so the static Procedure can
 * find its object.
 */
#include "ui/subclass.h"

#include <commctrl.h>

#include "ui/handler_errors.h"

namespace ui {

LRESULT ControlMessage::Default() const { return ::DefSubclassProc(control, message, wParam, lParam); }

bool Subclass::Install(HWND control, Handler handler) {
    Remove();
    // The handler is stored before subclassing so the first message finds it; when
    // SetWindowSubclass fails, control_ stays null.
    handler_ = std::move(handler);
    if (!::SetWindowSubclass(control, &Subclass::Procedure, reinterpret_cast<UINT_PTR>(this),
                             reinterpret_cast<DWORD_PTR>(this)))
        return false;
    control_ = control;
    return true;
}

void Subclass::Remove() {
    if (!control_) return;
    ::RemoveWindowSubclass(control_, &Subclass::Procedure, reinterpret_cast<UINT_PTR>(this));
    control_ = nullptr;
}

LRESULT CALLBACK Subclass::Procedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                     DWORD_PTR self) {
    auto& subclass = *reinterpret_cast<Subclass*>(self);
    // Remove clears control_ here, so the destructor later removes nothing from a control that is
    // gone.
    if (message == WM_NCDESTROY) {
        // The control's last message: the subclass ends with it.
        subclass.Remove();
        return ::DefSubclassProc(control, message, wParam, lParam);
    }
    const ControlMessage seen{control, message, wParam, lParam};
    // The handler runs through GuardHandler, with 0 passed as its fallback result.
    return GuardHandler<LRESULT>(0, [&] { return subclass.handler_(seen); });
}

}  // namespace ui
