/*
 * Splits an area into strips of linearly interpolated colour. A plain direction gets 256 strips
 * along the whole length. A mirrored direction gets 128 strips from one edge, each paired with its
 * reflection from the opposite edge, so the two halves meet in the middle.
 */
#include "install/wizard/backdrop_bands.h"

namespace install {
namespace {

// Gives step n of `steps` between first and last, using integer division: blue from 255 to 0 at
// n=128 of 255 gives 255 - 128 = 127, and n equal to steps yields last exactly.
Rgb Step(Rgb first, Rgb last, int n, int steps) {
    return {first.red + n * (last.red - first.red) / steps, first.green + n * (last.green - first.green) / steps,
            first.blue + n * (last.blue - first.blue) / steps};
}

}  // namespace

std::vector<BandRect> BackdropBands(TBackdropDirection direction, int width, int height, Rgb start, Rgb end) {
    using D = TBackdropDirection;
    // Horizontal bands stack down the height; the left/right and vertical kinds run across.
    const bool across =
        direction == D::bdLeft || direction == D::bdRight || direction == D::bdVertIn || direction == D::bdVertOut;
    const bool mirrored =
        direction == D::bdHorzIn || direction == D::bdHorzOut || direction == D::bdVertIn || direction == D::bdVertOut;
    const bool startsWithStart =
        direction == D::bdUp || direction == D::bdLeft || direction == D::bdHorzOut || direction == D::bdVertIn;
    const Rgb first = startsWithStart ? start : end;
    const Rgb last = startsWithStart ? end : start;
    const int size = across ? width : height;
    auto band = [&](int from, int to, Rgb colour) {
        return across ? BandRect{from, 0, to, height, colour} : BandRect{0, from, width, to, colour};
    };

    std::vector<BandRect> bands;
    // An empty or negative area yields no bands.
    if (size <= 0 || (across ? height : width) <= 0) return bands;
    const int steps = mirrored ? 128 : 256;
    bands.reserve(mirrored ? 256 : 256);
    for (int n = 0; n < steps; ++n) {
        // Strip edges are n*size/256, computed in 64 bits. For a size under 256 some strips are
        // empty: a size of 100 gives n=0 the range 0..0. Mirrored kinds stop at n=127, which is
        // half the size.
        const int from = static_cast<int>(static_cast<std::int64_t>(n) * size / 256);
        const int to = static_cast<int>(static_cast<std::int64_t>(n + 1) * size / 256);
        const Rgb colour = Step(first, last, n, steps - 1);
        bands.push_back(band(from, to, colour));
        if (mirrored) bands.push_back(band(size - to, size - from, colour));
    }
    return bands;
}

}  // namespace install
