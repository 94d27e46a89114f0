/*
 * Runs a dialog from a resource template, either modally or modelessly, and routes its messages to
 * the object's virtual hooks. DialogProc links the object to the window when WM_INITDIALOG brings
 * the pointer that ShowModal or Create passed, and finds it through that link for every later
 * message. HandleMessage gives OnMessage the first say, then handles initialisation, commands,
 * notifications and the deferred-action message. The modal_ flag is set before the window exists
 * and decides whether End and the destructor use EndDialog or DestroyWindow.
 */
#include "ui/dialog.h"

#include "ui/application.h"
#include "ui/handler_errors.h"
#include "ui/window.h"

namespace ui {

Dialog::~Dialog() {
    // Unlinking before DestroyWindow keeps the messages sent during destruction from reaching an
    // object whose destructor is already running.
    const HWND window = link_.Unlink();
    if (window && !modal_) ::DestroyWindow(window);
}

INT_PTR Dialog::ShowModal(HWND owner) {
    // Set before the call, because WM_INITDIALOG and any End from a handler run inside
    // DialogBoxParamA.
    modal_ = true;
    return ::DialogBoxParamA(Application::Instance(), MAKEINTRESOURCEA(templateId_), owner, &Dialog::DialogProc,
                             reinterpret_cast<LPARAM>(this));
}

bool Dialog::Create(HWND owner) {
    modal_ = false;
    return ::CreateDialogParamA(Application::Instance(), MAKEINTRESOURCEA(templateId_), owner, &Dialog::DialogProc,
                                reinterpret_cast<LPARAM>(this)) != nullptr;
}

void Dialog::Close() { End(IDCANCEL); }

void Dialog::End(INT_PTR result) {
    const HWND window = handle();
    if (!window) return;
    if (modal_)
        ::EndDialog(window, result);
    else
        ::DestroyWindow(window);
}

std::string Dialog::ItemText(int id) const { return WindowText(Item(id)); }

void Dialog::SetItemText(int id, const std::string& text) const { ::SetDlgItemTextA(handle(), id, text.c_str()); }

bool Dialog::IsChecked(int id) const { return ::IsDlgButtonChecked(handle(), id) == BST_CHECKED; }

void Dialog::SetChecked(int id, bool checked) const {
    ::CheckDlgButton(handle(), id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void Dialog::EnableItem(int id, bool enabled) const { ::EnableWindow(Item(id), enabled ? TRUE : FALSE); }

void Dialog::FocusItem(HWND control) const {
    ::SendMessageA(handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

INT_PTR Dialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    INT_PTR result = 0;
    if (OnMessage(message, wParam, lParam, result)) return result;
    switch (message) {
        case WM_INITDIALOG: return OnInitDialog() ? TRUE : FALSE;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (OnCommand(id, HIWORD(wParam), reinterpret_cast<HWND>(lParam))) return TRUE;
            // Enter and Escape also arrive as IDOK and IDCANCEL, so an unhandled one ends the
            // dialog with its own id as the result.
            if (id == IDOK || id == IDCANCEL) {
                End(id);
                return TRUE;
            }
            return FALSE;
        }
        case WM_NOTIFY:
            ::SetWindowLongPtrA(handle(), DWLP_MSGRESULT, OnNotify(*reinterpret_cast<const NMHDR*>(lParam)));
            return TRUE;
        default:
            // The posted message that PostLater uses to run its queued actions; any other message
            // is left to the default dialog handling.
            if (message != WindowLink::LaterMessage()) return FALSE;
            link_.RunLater();
            return TRUE;
    }
}

INT_PTR CALLBACK Dialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only WM_INITDIALOG carries the object pointer, so messages that arrive before it find no
    // linked object and get FALSE.
    if (message == WM_INITDIALOG) reinterpret_cast<Dialog*>(lParam)->link_.Link(hwnd);
    Dialog* self = LinkedOwner(hwnd, DWLP_USER, message, &Dialog::link_);
    if (!self) return FALSE;
    // Exceptions from a hook are shown and answered with FALSE instead of unwinding into the
    // system's dialog code.
    return GuardHandler<INT_PTR>(FALSE, [&] { return self->HandleMessage(message, wParam, lParam); });
}

}  // namespace ui
