#pragma once
// The two pictures of the progress window, drawn with GDI. Their colours are among the
// twenty a 256-colour display always holds, so nothing is dithered, and the two lines of the
// chart differ by their marks as well, for a screen that shows no colour at all.
#include <windows.h>

#include <utility>
#include <vector>

#include "tecladix/core/history.h"

namespace tecladix {

// Keystrokes per minute (blue, squares, left scale) and accuracy (red, circles, right scale
// 0 to 100) of each attempt in order, the latest ones when not all fit.
void DrawProgressChart(HDC dc, const RECT& area, const std::vector<Attempt>& attempts);

// The keyboard, each key filled as strongly as it was missed: white, yellow, red, dark red.
void DrawMissedKeys(HDC dc, const RECT& area, const std::vector<std::pair<unsigned char, int>>& missed);

}  // namespace tecladix
