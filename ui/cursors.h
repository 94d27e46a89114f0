#pragma once
// The system's shared cursors, loaded in one place. They are never destroyed.
#include <windows.h>

namespace ui {

enum class StandardCursor { Arrow, Wait, SizeNorthSouth };

inline HCURSOR LoadStandardCursor(StandardCursor cursor) {
    switch (cursor) {
        case StandardCursor::Wait: return ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32514));            // IDC_WAIT
        case StandardCursor::SizeNorthSouth: return ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32645));  // IDC_SIZENS
        case StandardCursor::Arrow: break;
    }
    return ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
}

}  // namespace ui
