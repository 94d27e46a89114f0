/*
 * Creates a GDI font sized in points for the screen's vertical resolution, and hands such a font
 * to a control.
 */
#include "ui/font.h"

namespace ui {

platform::FontHandle CreatePointFont(const FontOptions& options) {
    platform::WindowDc screen(nullptr);
    // Points to pixels: 8 points at 96 dpi is 8 * 96 / 72 = 10.67, which MulDiv rounds to 11; the
    // minus asks for that character height rather than a cell height.
    const int height = -::MulDiv(options.points, ::GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
    return platform::FontHandle(::CreateFontA(height, 0, 0, 0, options.bold ? FW_BOLD : FW_NORMAL, options.italic,
                                              FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                              DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, options.face));
}

void SetControlFont(HWND control, const platform::FontHandle& font) {
    ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
}

}  // namespace ui
