/*
 * Paints the two window decorations through GDI. The backdrop converts its two colours to Rgb,
 * gets its strips from BackdropBands and fills each strip with a brush of its own. The label
 * selects a rotated font and draws its caption up to twice in shade colours at small offsets, then
 * once in its own colour on top.
 */
#include "install/wizard/backdrop.h"

#include "platform/gdi_objects.h"
#include "platform/handles.h"

namespace install {
namespace {

// Splits a COLORREF into the separate channels that the band calculation works in.
Rgb ToRgb(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }

}  // namespace

void TBackdrop::Paint(HDC dc, const RECT& area) const {
    for (const BandRect& band :
         BackdropBands(Direction, area.right - area.left, area.bottom - area.top, ToRgb(StartColor), ToRgb(EndColor))) {
        // Bands are computed from the area's own origin, so each one is shifted by the area's left
        // and top before it is filled.
        const RECT r{area.left + band.left, area.top + band.top, area.left + band.right, area.top + band.bottom};
        platform::BrushHandle brush(::CreateSolidBrush(RGB(band.colour.red, band.colour.green, band.colour.blue)));
        ::FillRect(dc, &r, brush.get());
    }
}

void TRotate3DLabel::Paint(HDC dc, const RECT& area) const {
    // CreateFontA takes escapement and orientation in tenths of a degree, so an Angle of 90
    // becomes 900. A negative height such as the default -29 selects the font by character height.
    platform::FontHandle font(::CreateFontA(FontHeight, 0, Angle * 10, Angle * 10, Bold ? FW_BOLD : FW_NORMAL, FALSE,
                                            FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS, 0, ANTIALIASED_QUALITY,
                                            0, FontFace.c_str()));
    platform::SelectedObject selected(dc, font.get());
    const int oldMode = ::SetBkMode(dc, MyTransparent ? TRANSPARENT : OPAQUE);
    SIZE extent{};
    ::GetTextExtentPoint32A(dc, Caption.c_str(), static_cast<int>(Caption.size()), &extent);
    const int x = area.left;
    // The extent belongs to the unrotated caption, and y centres it: an area 100 high with text 30
    // high puts it at area.top + 35.
    const int y = area.top + (area.bottom - area.top - extent.cy) / 2;
    auto draw = [&](int dx, int dy, COLORREF colour) {
        ::SetTextColor(dc, colour);
        ::TextOutA(dc, x + dx, y + dy, Caption.c_str(), static_cast<int>(Caption.size()));
    };
    // Shades are drawn first, so the caption in Color at offset 0,0 lands on top of them. With the
    // defaults the shadow goes 5 right and 5 down, because the vertical offset is negated.
    switch (AStyle3D) {
        case TAStyle3D::A3dRaised:
            if (AShadeLTSet) draw(-1, -1, AShadeLeftTop);
            draw(1, 1, AShadeRightBottom);
            break;
        case TAStyle3D::A3dResit:  // sunk into the surface: the shades change sides
            if (AShadeLTSet) draw(1, 1, AShadeLeftTop);
            draw(-1, -1, AShadeRightBottom);
            break;
        case TAStyle3D::A3dShadowed: draw(AHShadeOffSet, -AVShadeOffSet, AShadeRightBottom); break;
        case TAStyle3D::A3dNormal: break;
    }
    draw(0, 0, Color);
    ::SetBkMode(dc, oldMode);
}

}  // namespace install
