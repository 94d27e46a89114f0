/*
 * Makes a static text label by filling ChildControlOptions, leaving the window class at its STATIC
 * default.
 */
#include "ui/label.h"

#include "ui/child_control.h"

namespace ui {

HWND CreateLabel(HWND parent, int id, const std::string& text, DWORD style, DWORD exStyle) {
    return CreateChildControl(parent, {.text = text, .id = id, .style = style, .exStyle = exStyle});
}

}  // namespace ui
