#pragma once
// A control made in code as the child of a window: the class, text, place and id in one
// description, so a call reads as what it makes.
#include <windows.h>

#include <string>

namespace ui {

struct ChildControlOptions {
    const char* windowClass = "STATIC";  // "BUTTON", "EDIT", WC_TREEVIEWA ...
    std::string text{};
    int id = -1;
    DWORD style = WS_VISIBLE;  // added to WS_CHILD
    DWORD exStyle = 0;
    RECT bounds{0, 0, 10, 10};  // in the parent's client coordinates
    HFONT font = nullptr;       // the control's own when null
};

// The control, or null when it could not be made; it belongs to `parent`.
[[nodiscard]] HWND CreateChildControl(HWND parent, const ChildControlOptions& options);

}  // namespace ui
