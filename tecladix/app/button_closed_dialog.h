#pragma once
// A window that a stray Esc must not close: the exercise windows (Esc would throw away the
// exercise being typed), the options window and the administrator password window. Only
// their own closing button, IDC_CLOSE, and the close box in the title bar close them.
#include "ui/dialog.h"

namespace tecladix {

class ButtonClosedDialog : public ui::Dialog {
public:
    using Dialog::Dialog;

protected:
    // Call first from OnCommand: true when `id` was Esc (ignored) or the closing button.
    bool HandleClosingCommand(int id);
    // Call first from OnMessage: true when `message` was the close box's WM_CLOSE.
    bool HandleClosingMessage(UINT message, INT_PTR& result);

    bool OnCommand(int id, int /*code*/, HWND /*control*/) override { return HandleClosingCommand(id); }
    bool OnMessage(UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/, INT_PTR& result) override {
        return HandleClosingMessage(message, result);
    }
};

}  // namespace tecladix
