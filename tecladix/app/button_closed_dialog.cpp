#include "tecladix/app/button_closed_dialog.h"

#include "tecladix/app/resource.h"

namespace tecladix {

bool ButtonClosedDialog::HandleClosingCommand(int id) {
    if (id == IDCANCEL) return true;  // Esc, or the dialog manager's answer to WM_CLOSE
    if (id != IDC_CLOSE) return false;
    End(IDCANCEL);
    return true;
}

bool ButtonClosedDialog::HandleClosingMessage(UINT message, INT_PTR& result) {
    // The dialog manager would turn WM_CLOSE into IDCANCEL, which Esc also sends.
    if (message != WM_CLOSE) return false;
    End(IDCANCEL);
    result = TRUE;
    return true;
}

}  // namespace tecladix
