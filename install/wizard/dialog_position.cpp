/*
 * Turns one of nine positions into a window's top-left corner. Each position splits into a
 * horizontal and a vertical placement at the start, centre or end of the screen, and PlaceDialog
 * applies both with the offsets.
 */
#include "install/wizard/dialog_position.h"

namespace install {
namespace {

// A half of a whole number taken to the nearest integer, a tie to the even one.
int Half(int value) {
    // Half(7) floors to 3, which is odd, so it gives 4; Half(5) gives 2; Half(-3) floors to -2,
    // which is even, so it stays -2.
    const int down = value / 2 - (value < 0 && value % 2 != 0 ? 1 : 0);  // floor
    if (value % 2 == 0) return down;
    return down % 2 == 0 ? down : down + 1;
}

enum class Axis { start, centre, end };

Axis Horizontal(TAmbrelDialogPosition p) {
    switch (p) {
        case TAmbrelDialogPosition::adpCenterLeft:
        case TAmbrelDialogPosition::adpBottomLeft:
        case TAmbrelDialogPosition::adpTopLeft: return Axis::start;
        case TAmbrelDialogPosition::adpCenterRight:
        case TAmbrelDialogPosition::adpBottomRight:
        case TAmbrelDialogPosition::adpTopRight: return Axis::end;
        default: return Axis::centre;
    }
}

Axis Vertical(TAmbrelDialogPosition p) {
    switch (p) {
        case TAmbrelDialogPosition::adpTopLeft:
        case TAmbrelDialogPosition::adpTopCenter:
        case TAmbrelDialogPosition::adpTopRight: return Axis::start;
        case TAmbrelDialogPosition::adpBottomLeft:
        case TAmbrelDialogPosition::adpBottomCenter:
        case TAmbrelDialogPosition::adpBottomRight: return Axis::end;
        default: return Axis::centre;
    }
}

}  // namespace

DialogOrigin PlaceDialog(TAmbrelDialogPosition position, const DialogPlacementInput& in) {
    DialogOrigin origin;
    switch (Horizontal(position)) {
        case Axis::start: origin.left = in.leftOffset; break;
        // For example, a screen 1024 wide and a window 478 wide give 512 - 239 = 273, plus
        // leftOffset.
        case Axis::centre: origin.left = Half(in.screenWidth) - Half(in.width) + in.leftOffset; break;
        case Axis::end: origin.left = in.screenWidth - in.width - in.leftOffset; break;
    }
    switch (Vertical(position)) {
        case Axis::start: origin.top = in.topOffset; break;
        case Axis::centre: origin.top = Half(in.screenHeight) - Half(in.height) + in.topOffset; break;
        // A bottom window also keeps clear of captionHeight: a screen 768 high, a caption 23 high,
        // a window 395 high and no offset give 350.
        case Axis::end: origin.top = in.screenHeight - in.captionHeight - in.height - in.topOffset; break;
    }
    return origin;
}

}  // namespace install
