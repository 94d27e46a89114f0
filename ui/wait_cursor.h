#pragma once
// Shows the hourglass while a slow step runs on the window's thread, and puts back the
// cursor that was shown before when the step ends, however it ends.
#include <windows.h>

namespace ui {

class WaitCursor {
public:
    WaitCursor() : previous_(::SetCursor(::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)))) {}
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { ::SetCursor(previous_); }

private:
    HCURSOR previous_;
};

}  // namespace ui
