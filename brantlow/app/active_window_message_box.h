#pragma once
// Message boxes of a dialog open over the main window. A box is modal over the window that
// raised it, the thread's active window, so the dialog is disabled while the box is up and
// nothing typed into it can run its command a second time. (The main window cannot own
// them: the dialog has already disabled it, and the dialog would stay live behind the box.)
#include <windows.h>

#include "common/message_box.h"
#include "ui/application.h"
#include "ui/system_message_box.h"

namespace brantlow {

class ActiveWindowMessageBox final : public common::MessageBoxHost {
public:
    // `fallback` owns the boxes raised while no window of the program is active.
    explicit ActiveWindowMessageBox(HWND fallback) : fallback_(fallback) {}
    common::MessageAnswer Show(const common::MessageBoxRequest& request) override {
        HWND owner = ::GetActiveWindow();
        if (!owner && fallback_) owner = ::GetLastActivePopup(fallback_);
        const std::string& caption = request.caption.empty() ? ui::Application::Title() : request.caption;
        return ui::SystemMessageBox::AnswerOf(
            ::MessageBoxA(owner, request.text.c_str(), caption.c_str(), ui::SystemMessageBox::StyleOf(request)));
    }

private:
    HWND fallback_;
};

}  // namespace brantlow
