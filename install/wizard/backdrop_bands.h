#pragma once
// The bands of colour a backdrop paints: a gradient from one colour to another in one of
// eight directions, the mirrored kinds running from both edges to the middle.
#include <cstdint>
#include <vector>

namespace install {

enum class TBackdropDirection { bdUp, bdDown, bdLeft, bdRight, bdHorzIn, bdHorzOut, bdVertIn, bdVertOut };

struct Rgb {
    int red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

struct BandRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    Rgb colour;
    bool operator==(const BandRect&) const = default;
};

// Every band to fill, in painting order, for an area of `width` x `height` pixels.
[[nodiscard]] std::vector<BandRect> BackdropBands(TBackdropDirection direction, int width, int height, Rgb start,
                                                  Rgb end);

}  // namespace install
