/*
 * Shows a common::MessageBoxRequest as a MessageBoxA owned by owner_, turning the request's
 * buttons, icon and default button into MB_ style bits and the pressed button's ID back into a
 * MessageAnswer.
 */
#include "ui/system_message_box.h"

#include "ui/application.h"

namespace ui {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;

UINT SystemMessageBox::StyleOf(const common::MessageBoxRequest& request) {
    UINT style = 0;
    // A value the switch does not list leaves the style at 0, which is MB_OK.
    switch (request.buttons) {
        case MessageButtons::Ok: style = MB_OK; break;
        case MessageButtons::OkCancel: style = MB_OKCANCEL; break;
        case MessageButtons::YesNo: style = MB_YESNO; break;
        case MessageButtons::YesNoCancel: style = MB_YESNOCANCEL; break;
        case MessageButtons::RetryCancel: style = MB_RETRYCANCEL; break;
        case MessageButtons::AbortRetryIgnore: style = MB_ABORTRETRYIGNORE; break;
    }
    switch (request.icon) {
        case MessageIcon::None: break;
        case MessageIcon::Information: style |= MB_ICONINFORMATION; break;
        case MessageIcon::Warning: style |= MB_ICONWARNING; break;
        case MessageIcon::Error: style |= MB_ICONERROR; break;
        case MessageIcon::Question: style |= MB_ICONQUESTION; break;
    }
    // Only 2 and 3 add a flag; any other value, 1 included, keeps the first button as default.
    if (request.defaultButton == 2) style |= MB_DEFBUTTON2;
    if (request.defaultButton == 3) style |= MB_DEFBUTTON3;
    return style;
}

// IDCANCEL, and any other result, including the 0 that MessageBoxA returns on failure, becomes
// Cancel.
MessageAnswer SystemMessageBox::AnswerOf(int result) {
    switch (result) {
        case IDOK: return MessageAnswer::Ok;
        case IDYES: return MessageAnswer::Yes;
        case IDNO: return MessageAnswer::No;
        case IDRETRY: return MessageAnswer::Retry;
        case IDABORT: return MessageAnswer::Abort;
        case IDIGNORE: return MessageAnswer::Ignore;
        default: return MessageAnswer::Cancel;
    }
}

MessageAnswer SystemMessageBox::Show(const common::MessageBoxRequest& request) {
    // A box asked for without a caption carries the program's title, as its error boxes do.
    const std::string& caption = request.caption.empty() ? Application::Title() : request.caption;
    return AnswerOf(::MessageBoxA(owner_, request.text.c_str(), caption.c_str(), StyleOf(request)));
}

}  // namespace ui
