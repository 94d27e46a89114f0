#pragma once
// The tutor's message boxes. A box is modal over the window that raised it, the thread's
// active window: that window is disabled while the box is up, so nothing typed into it can
// run the command that raised the box a second time. (The main window cannot own them: a
// dialog open over it has already disabled it, and the dialog would stay live behind the box.)
#include <windows.h>

#include "common/message_box.h"

namespace tecladix {

class ModalMessageBox final : public common::MessageBoxHost {
public:
    // The owner while no window of the program is active (before the first one shows).
    void SetFallbackOwner(HWND owner) { fallback_ = owner; }
    common::MessageAnswer Show(const common::MessageBoxRequest& request) override;

    // The window that owns a box shown now.
    [[nodiscard]] HWND Owner() const;

private:
    HWND fallback_ = nullptr;
};

}  // namespace tecladix
