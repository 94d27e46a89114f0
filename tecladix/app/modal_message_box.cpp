#include "tecladix/app/modal_message_box.h"

#include "ui/system_message_box.h"

namespace tecladix {

HWND ModalMessageBox::Owner() const {
    if (HWND active = ::GetActiveWindow()) return active;
    // Another program is in front: the window last active over the main window.
    return fallback_ ? ::GetLastActivePopup(fallback_) : nullptr;
}

common::MessageAnswer ModalMessageBox::Show(const common::MessageBoxRequest& request) {
    const int answer =
        ::MessageBoxA(Owner(), request.text.c_str(), request.caption.c_str(), ui::SystemMessageBox::StyleOf(request));
    return ui::SystemMessageBox::AnswerOf(answer);
}

}  // namespace tecladix
