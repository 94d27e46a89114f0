#pragma once
// An up-down control (spin buttons) beside its buddy field.
#include <windows.h>
#include <commctrl.h>

#include "ui/control.h"

namespace ui {

class UpDown : public Control {
public:
    using Control::Control;

    void SetRange(int low, int high) const { Send(UDM_SETRANGE32, static_cast<WPARAM>(low), high); }
    [[nodiscard]] int Position() const { return static_cast<int>(Send(UDM_GETPOS32)); }
    void SetPosition(int position) const { Send(UDM_SETPOS32, 0, position); }
};

}  // namespace ui
