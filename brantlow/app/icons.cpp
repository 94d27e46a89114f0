/*
 * Draws the program and scheme icons in code. DrawIcon paints on a colour bitmap filled with
 * black, derives the mask pixel by pixel and builds an icon from the two bitmaps. MakeProgramIcon
 * draws a notched ribbon, red with a white eye when monitoring and blue otherwise.
 * MakeSchemeImages draws one icon per colour, a page with a stripe, into an image list in the
 * order of the colour table.
 */
#include "brantlow/app/icons.h"

#include "platform/gdi_objects.h"
#include "platform/handles.h"

namespace brantlow {
namespace {

// Draws with `paint` on a white-keyed bitmap and makes an icon of it.
template <typename Paint>
platform::Icon DrawIcon(int size, Paint paint) {
    platform::WindowDc screen(nullptr);
    platform::MemoryDc dc(::CreateCompatibleDC(screen.get()));
    platform::BitmapHandle color(::CreateCompatibleBitmap(screen.get(), size, size));
    platform::BitmapHandle mask(::CreateBitmap(size, size, 1, 1, nullptr));
    {
        platform::SelectedObject selected(dc.get(), color.get());
        RECT all{0, 0, size, size};
        ::FillRect(dc.get(), &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        paint(dc.get(), size);
    }
    {
        // The mask is opaque where anything was painted.
        platform::MemoryDc maskDc(::CreateCompatibleDC(screen.get()));
        platform::MemoryDc colorDc(::CreateCompatibleDC(screen.get()));
        platform::SelectedObject selectedMask(maskDc.get(), mask.get());
        platform::SelectedObject selectedColor(colorDc.get(), color.get());
        // White mask bits mark transparent pixels and black ones mark opaque pixels.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ::SetPixel(maskDc.get(), x, y,
                           ::GetPixel(colorDc.get(), x, y) == RGB(0, 0, 0) ? RGB(255, 255, 255) : RGB(0, 0, 0));
    }
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = mask.get();
    info.hbmColor = color.get();
    // CreateIconIndirect makes its own copies of the bitmaps, so the handles here can be released
    // when the function returns.
    return platform::Icon(::CreateIconIndirect(&info));
}

void FillShape(HDC dc, COLORREF fill, COLORREF edge, const POINT* points, int count) {
    platform::BrushHandle brush(::CreateSolidBrush(fill));
    platform::PenHandle pen(::CreatePen(PS_SOLID, 1, edge));
    // The selections are declared after the brush and the pen, so they end first.
    platform::SelectedObject selectedBrush(dc, brush.get());
    platform::SelectedObject selectedPen(dc, pen.get());
    ::Polygon(dc, points, count);
}

}  // namespace

platform::Icon MakeProgramIcon(int size, bool monitoring) {
    return DrawIcon(size, [monitoring](HDC dc, int s) {
        // At size 32: l = 6, r = 25, b = 31, and the point of the notch is (15, 23).
        const int l = s / 5, r = s - s / 5 - 1, b = s - 1;
        const POINT ribbon[] = {{l, 0}, {r, 0}, {r, b}, {(l + r) / 2, b - s / 4}, {l, b}};
        FillShape(dc, monitoring ? RGB(200, 40, 40) : RGB(30, 90, 200), RGB(10, 10, 60), ribbon, 5);
        if (monitoring) {
            // At size 32 the eye spans (8, 6) to (24, 23).
            platform::BrushHandle white(::CreateSolidBrush(RGB(255, 255, 255)));
            platform::SelectedObject selected(dc, white.get());
            ::Ellipse(dc, l + 2, s / 5, r - 1, s / 5 + (r - l) - 2);
        }
    });
}

platform::ImageList MakeSchemeImages(int size) {
    static const COLORREF kColors[] = {
        RGB(128, 128, 128),  // unknown
        RGB(120, 90, 40),    // file
        RGB(0, 140, 70),     // ftp
        RGB(150, 110, 0),    // gopher
        RGB(30, 90, 200),    // http
        RGB(0, 130, 160),    // https
        RGB(190, 60, 140),   // mailto
        RGB(200, 100, 0),    // news
        RGB(160, 80, 20),    // nntp
        RGB(60, 60, 60),     // telnet
        RGB(100, 60, 170),   // wais
    };
    // Room for the 11 colours; the icons are added in table order, so index 0 is the unknown
    // scheme.
    platform::ImageList list(ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, 11, 0));
    for (const COLORREF color : kColors) {
        const platform::Icon icon = DrawIcon(size, [color](HDC dc, int s) {
            const POINT page[] = {{1, 1}, {s - 5, 1}, {s - 2, 4}, {s - 2, s - 2}, {1, s - 2}};
            FillShape(dc, RGB(250, 250, 250), color, page, 5);
            platform::BrushHandle band(::CreateSolidBrush(color));
            RECT stripe{3, s / 2 - 2, s - 3, s / 2 + 2};
            ::FillRect(dc, &stripe, band.get());
        });
        ImageList_AddIcon(list.get(), icon.get());
    }
    return list;
}

}  // namespace brantlow
