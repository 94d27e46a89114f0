#pragma once
// Where a wizard window or progress window goes on the screen: one of nine positions, moved
// by two offsets. Offsets push the window inwards from the edge it is placed against; a
// centred window moves by them right and down.
#include <cstdint>

namespace install {

enum class TAmbrelDialogPosition : std::uint8_t {
    adpCenterLeft,
    adpCenter,
    adpCenterRight,
    adpBottomLeft,
    adpBottomCenter,
    adpBottomRight,
    adpTopLeft,
    adpTopCenter,
    adpTopRight
};

struct DialogPlacementInput {
    int screenWidth = 0, screenHeight = 0;
    int width = 0, height = 0;
    int captionHeight = 0;  // the system's caption height: a bottom window keeps clear of it
    int leftOffset = 0, topOffset = 0;
};

struct DialogOrigin {
    int left = 0, top = 0;
    bool operator==(const DialogOrigin&) const = default;
};

[[nodiscard]] DialogOrigin PlaceDialog(TAmbrelDialogPosition position, const DialogPlacementInput& in);

}  // namespace install
