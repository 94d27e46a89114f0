#pragma once
// The two decorations of the installation's main window: a backdrop that paints a colour
// gradient, and a label that draws its caption at an angle with a 3D effect.
#include <windows.h>

#include <string>

#include "install/wizard/backdrop_bands.h"

namespace install {

class TBackdrop {
public:
    COLORREF StartColor = RGB(0, 0, 255);  // blue
    COLORREF EndColor = RGB(0, 0, 0);
    TBackdropDirection Direction = TBackdropDirection::bdUp;

    void Paint(HDC dc, const RECT& area) const;
};

enum class TAStyle3D { A3dNormal, A3dResit, A3dRaised, A3dShadowed };

class TRotate3DLabel {
public:
    std::string Caption;
    std::string FontFace = "Arial";
    int FontHeight = -29;
    bool Bold = true;
    COLORREF Color = RGB(255, 255, 255);
    int Angle = 0;  // degrees, counter-clockwise
    TAStyle3D AStyle3D = TAStyle3D::A3dRaised;
    COLORREF AShadeRightBottom = RGB(128, 128, 128);
    COLORREF AShadeLeftTop = RGB(255, 255, 255);
    bool AShadeLTSet = true;
    int AHShadeOffSet = 5;
    int AVShadeOffSet = -5;
    bool MyTransparent = true;

    // Draws the caption from the area's left edge, centred in its height.
    void Paint(HDC dc, const RECT& area) const;
};

}  // namespace install
