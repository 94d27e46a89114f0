#include "ui/label.h"

#include "ui/application.h"

namespace ui {

HWND CreateLabel(HWND parent, int id, const std::string& text, DWORD style, DWORD exStyle) {
    return ::CreateWindowExA(exStyle, "STATIC", text.c_str(), WS_CHILD | style, 0, 0, 10, 10, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Application::Instance(), nullptr);
}

}  // namespace ui
