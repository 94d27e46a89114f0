/*
 * Wraps the common controls' toolbar by sending messages to the one handle that Create makes.
 * Every other member sends to that handle, so Create must succeed first. Buttons are added one at
 * a time and are then found, read and checked by their command identifier. SetFlat changes the
 * look by rewriting the window style.
 */
#include "ui/toolbar.h"

#include <commctrl.h>

#include "ui/application.h"

namespace ui {

bool Toolbar::Create(HWND parent, int id, DWORD style) {
    // The bar is made with zero size, and AutoSize fits it later. A child window's identifier
    // travels in the HMENU parameter.
    bar_ = ::CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | style, 0, 0, 0, 0, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Application::Instance(), nullptr);
    // Without a window nothing more is sent. With one, the control is told the TBBUTTON size
    // before any button is added.
    if (!bar_) return false;
    ::SendMessageA(bar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    return true;
}

int Toolbar::AddSystemBitmap(UINT_PTR bitmap) const {
    TBADDBITMAP added{HINST_COMMCTRL, bitmap};
    return static_cast<int>(::SendMessageA(bar_, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&added)));
}

void Toolbar::AddButton(int command, int image, const char* caption, BYTE style) const {
    TBBUTTON button{};
    button.iBitmap = image;
    button.idCommand = command;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = style;
    // A null caption becomes -1, which gives a button without text.
    button.iString = caption ? reinterpret_cast<INT_PTR>(caption) : -1;
    ::SendMessageA(bar_, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
}

void Toolbar::AddSeparator() const {
    TBBUTTON separator{};
    separator.iBitmap = 6;  // its width in pixels
    separator.fsState = TBSTATE_ENABLED;
    separator.fsStyle = BTNS_SEP;
    separator.iString = -1;
    ::SendMessageA(bar_, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&separator));
}

bool Toolbar::HasButton(int command) const {
    return ::SendMessageA(bar_, TB_COMMANDTOINDEX, static_cast<WPARAM>(command), 0) >= 0;
}

std::string Toolbar::ButtonText(int command) const {
    // A call without a buffer gives the text's length, or -1 for an unknown command, so an unknown
    // command yields "".
    const auto length = ::SendMessageA(bar_, TB_GETBUTTONTEXTA, static_cast<WPARAM>(command), 0);
    if (length <= 0) return {};
    // The buffer has one more byte for the terminating null, which is dropped again. For example,
    // "New" has length 3, gets a 4-byte buffer and comes back as 3 characters.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::SendMessageA(bar_, TB_GETBUTTONTEXTA, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void Toolbar::SetChecked(int command, bool checked) const {
    ::SendMessageA(bar_, TB_CHECKBUTTON, static_cast<WPARAM>(command), checked ? TRUE : FALSE);
}

void Toolbar::SetFlat(bool flat) const {
    LONG_PTR style = ::GetWindowLongPtrA(bar_, GWL_STYLE);
    style = flat ? style | TBSTYLE_FLAT : style & ~static_cast<LONG_PTR>(TBSTYLE_FLAT);
    ::SetWindowLongPtrA(bar_, GWL_STYLE, style);
}

void Toolbar::SetTextRows(int rows) const { ::SendMessageA(bar_, TB_SETMAXTEXTROWS, static_cast<WPARAM>(rows), 0); }

void Toolbar::AutoSize() const { ::SendMessageA(bar_, TB_AUTOSIZE, 0, 0); }

}  // namespace ui
