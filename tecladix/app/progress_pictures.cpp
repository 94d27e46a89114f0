/*
 * Draws the progress window's two pictures into a rectangle of a device context. One is a two-line
 * chart of speed and accuracy over the latest attempts. The other is a keyboard whose keys are
 * filled by how often they were missed. Both fill the whole area first and draw transparent text
 * in the default GUI font. Pens, brushes and fonts are held in platform handle objects scoped to
 * the block that draws with them.
 */
#include "tecladix/app/progress_pictures.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/gdi_objects.h"
#include "platform/handles.h"
#include "tecladix/core/keyboard_map.h"
#include "tecladix/core/texts.h"

namespace tecladix {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kDarkRed = RGB(128, 0, 0);
constexpr int kMark = 2;     // half the side of a mark
constexpr int kSpacing = 7;  // the least distance between two attempts

void Text(HDC dc, const std::string& text, RECT place, UINT format, COLORREF colour) {
    ::SetTextColor(dc, colour);
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &place, format | DT_SINGLELINE | DT_NOPREFIX);
}

// A square spans 2 * kMark + 1 = 5 pixels; the circle's bounding box is 7 pixels.
void Mark(HDC dc, POINT at, bool square) {
    if (square)
        ::Rectangle(dc, at.x - kMark, at.y - kMark, at.x + kMark + 1, at.y + kMark + 1);
    else
        ::Ellipse(dc, at.x - kMark - 1, at.y - kMark - 1, at.x + kMark + 2, at.y + kMark + 2);
}

// One line of the chart through the points that have a value, with a mark on each.
void Series(HDC dc, const std::vector<std::pair<int, int>>& points, COLORREF colour, bool square) {
    const platform::PenHandle pen(::CreatePen(PS_SOLID, 1, colour));
    // Circles are filled white, so they show as rings; squares are filled with the line's colour.
    const platform::BrushHandle brush(::CreateSolidBrush(square ? colour : kWhite));
    const platform::SelectedObject usePen(dc, pen.get());
    const platform::SelectedObject useBrush(dc, brush.get());
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            ::MoveToEx(dc, points[i].first, points[i].second, nullptr);
        else
            ::LineTo(dc, points[i].first, points[i].second);
    }
    for (const auto& [x, y] : points) Mark(dc, {x, y}, square);
}

}  // namespace

void DrawProgressChart(HDC dc, const RECT& area, const std::vector<Attempt>& attempts) {
    ::FillRect(dc, &area, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetBkMode(dc, TRANSPARENT);
    const platform::SelectedObject font(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    const int line = metrics.tmHeight;
    if (attempts.empty()) {
        Text(dc, texts::kProgressNone, area, DT_CENTER | DT_VCENTER, kBlack);
        return;
    }
    // The margins leave 28 pixels at each side for the scales, a text line plus 6 pixels above for
    // the legend, and half a line below for the bottom labels.
    const RECT plot{area.left + 28, area.top + line + 6, area.right - 28, area.bottom - line / 2 - 2};
    // An area too narrow for two attempts side by side, or under 10 pixels high, is left as the
    // plain white fill.
    if (plot.right - plot.left < kSpacing || plot.bottom - plot.top < 10) return;

    // The legend above the plot.
    {
        const platform::BrushHandle blue(::CreateSolidBrush(kBlue));
        const platform::SelectedObject useBrush(dc, blue.get());
        const platform::SelectedObject usePen(dc, ::GetStockObject(BLACK_PEN));
        Mark(dc, {area.left + 8, area.top + line / 2 + 1}, true);
        Text(dc, texts::kChartSpeed, {area.left + 14, area.top, area.left + 130, area.top + line + 2}, DT_LEFT, kBlue);
        Mark(dc, {area.left + 136, area.top + line / 2 + 1}, false);
        Text(dc, texts::kChartAccuracy, {area.left + 142, area.top, area.right, area.top + line + 2}, DT_LEFT, kRed);
    }

    // This is how many attempts fit at least kSpacing apart. A plot 300 pixels wide gives 300 / 7
    // + 1 = 43, so of 50 attempts the oldest 7 are dropped.
    const std::size_t fit = static_cast<std::size_t>((plot.right - plot.left) / kSpacing) + 1;
    const std::size_t first = attempts.size() > fit ? attempts.size() - fit : 0;
    // The speed scale starts at 50 and is rounded up to a multiple of 50. A best of 123 gives (123
    // + 49) / 50 * 50 = 150. It is therefore never zero for the division below. An attempt without
    // a speed counts as 0 here.
    int topSpeed = 50;
    for (std::size_t i = first; i < attempts.size(); ++i)
        topSpeed = std::max(topSpeed, KeystrokesPerMinute(attempts[i]).value_or(0));
    topSpeed = (topSpeed + 49) / 50 * 50;

    // Grid lines at each quarter, the scales at both sides.
    {
        const platform::PenHandle grid(::CreatePen(PS_DOT, 1, kGrey));
        const platform::SelectedObject usePen(dc, grid.get());
        for (int quarter = 0; quarter <= 4; ++quarter) {
            // Quarter 0 is the bottom edge and quarter 4 the top, since y grows downward.
            const int y = plot.bottom - (plot.bottom - plot.top) * quarter / 4;
            ::MoveToEx(dc, plot.left, y, nullptr);
            ::LineTo(dc, plot.right + 1, y);
            // Only the bottom, middle and top lines get labels.
            if (quarter % 2) continue;
            const RECT left{area.left, y - line / 2, plot.left - 3, y + line / 2 + 1};
            const RECT right{plot.right + 3, y - line / 2, area.right, y + line / 2 + 1};
            Text(dc, std::to_string(topSpeed * quarter / 4), left, DT_RIGHT, kBlue);
            // The right scale is accuracy in percent: 0, 50 and 100.
            Text(dc, std::to_string(25 * quarter), right, DT_LEFT, kRed);
        }
    }

    std::vector<std::pair<int, int>> speed, accuracy;
    const std::size_t shown = attempts.size() - first;
    for (std::size_t i = 0; i < shown; ++i) {
        const Attempt& a = attempts[first + i];
        // A single attempt sits in the middle. Otherwise the attempts spread from edge to edge:
        // three attempts on a plot from 28 to 328 get x = 28, 178 and 328. The products are taken
        // in long long.
        const int x = shown == 1 ? (plot.left + plot.right) / 2
                                 : plot.left + static_cast<int>((plot.right - plot.left) * static_cast<long long>(i) /
                                                                static_cast<long long>(shown - 1));
        const int height = plot.bottom - plot.top;
        // An attempt lacking a speed or an accuracy leaves no point on that line, and the line
        // joins its neighbours across the gap.
        if (const auto perMinute = KeystrokesPerMinute(a))
            speed.emplace_back(x,
                               plot.bottom - static_cast<int>(static_cast<long long>(height) * *perMinute / topSpeed));
        if (const auto percent = AccuracyPercent(a)) accuracy.emplace_back(x, plot.bottom - height * *percent / 100);
    }
    // Speed is drawn last, so its squares lie over the accuracy circles where they meet.
    Series(dc, accuracy, kRed, false);
    Series(dc, speed, kBlue, true);
}

void DrawMissedKeys(HDC dc, const RECT& area, const std::vector<std::pair<unsigned char, int>>& missed) {
    ::FillRect(dc, &area, ::GetSysColorBrush(COLOR_BTNFACE));
    ::SetBkMode(dc, TRANSPARENT);
    const platform::SelectedObject font(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    std::map<char, int> perKey;
    for (const auto& [character, times] : missed)
        if (const char key = KeyOf(character)) perKey[key] += times;
    int most = 0;
    for (const auto& [key, times] : perKey) most = std::max(most, times);

    const int rows = static_cast<int>(kKeyboardRows.size());
    const int keyHeight = (area.bottom - area.top) / rows;
    // Each row is shifted a third of a key further right than the one above. The width is divided
    // into 11.5 key widths, so an area 230 wide gives 20-pixel keys.
    const int keyWidth = (area.right - area.left) * 10 / 115;  // ten keys and the stagger of the rows
    const platform::BrushHandle yellow(::CreateSolidBrush(kYellow)), red(::CreateSolidBrush(kRed)),
        darkRed(::CreateSolidBrush(kDarkRed));
    // There are four fills, indexed by the miss level from 0 to 3.
    const HBRUSH fills[] = {static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)), yellow.get(), red.get(), darkRed.get()};
    const platform::SelectedObject usePen(dc, ::GetStockObject(BLACK_PEN));
    for (int row = 0; row < rows; ++row) {
        const std::string_view keys = kKeyboardRows[static_cast<std::size_t>(row)];
        for (std::size_t column = 0; column < keys.size(); ++column) {
            const char key = keys[column];
            RECT place{area.left + row * keyWidth / 3 + static_cast<int>(column) * keyWidth, area.top + row * keyHeight,
                       0, 0};
            // Two pixels are left between neighbouring keys.
            place.right = place.left + keyWidth - 2;
            place.bottom = place.top + keyHeight - 2;
            // The space bar spans keys 3 to 8 of its row's width, five keys wide, at its row's
            // height.
            if (key == ' ') {  // the space bar under the middle of the letters
                place.left = area.left + 3 * keyWidth;
                place.right = area.left + 8 * keyWidth;
            }
            const auto found = perKey.find(key);
            // The level comes from this key's count and the highest count; a key never missed
            // passes 0.
            const int level = MissLevel(found == perKey.end() ? 0 : found->second, most);
            const platform::SelectedObject useBrush(dc, fills[level]);
            ::Rectangle(dc, place.left, place.top, place.right, place.bottom);
            // The darkest fill gets white text so the letter stays readable.
            Text(dc, std::string(1, key), place, DT_CENTER | DT_VCENTER, level == 3 ? kWhite : kBlack);
        }
    }
}

}  // namespace tecladix
