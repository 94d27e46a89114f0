#pragma once
// A static text control made as a child of a window that is not a dialog.
#include <windows.h>

#include <string>

namespace ui {

// The label, or null when it could not be made; it belongs to `parent`. The style adds to
// WS_CHILD (SS_NOTIFY for clicks, SS_NOPREFIX to show "&" as it is ...).
[[nodiscard]] HWND CreateLabel(HWND parent, int id, const std::string& text, DWORD style, DWORD exStyle = 0);

}  // namespace ui
