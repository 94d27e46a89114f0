#pragma once
// Shows the hourglass while a slow step runs on the window's thread, and puts back the
// cursor that was shown before when the step ends, however it ends.
#include <windows.h>

#include "ui/cursors.h"

namespace ui {

class BusyCursor {
public:
    BusyCursor() : previous_(::SetCursor(LoadStandardCursor(StandardCursor::Wait))) {}
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    ~BusyCursor() { ::SetCursor(previous_ ? previous_ : LoadStandardCursor(StandardCursor::Arrow)); }

private:
    HCURSOR previous_;
};

}  // namespace ui
