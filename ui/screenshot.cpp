/*
 * Copies screen pixels into an RgbImage: a rectangle of the screen is blitted into a 32-bit
 * top-down DIB section, whose bytes are then repacked from blue, green, red, unused order into
 * three bytes of red, green, blue per pixel. CaptureWindow first clips the window's rectangle to
 * the primary screen, and each function returns an empty image when anything fails.
 */
#include "ui/screenshot.h"

#include "platform/gdi_objects.h"
#include "platform/handles.h"

namespace ui {
namespace {

common::RgbImage CaptureScreenRect(const RECT& rect) {
    common::RgbImage image;
    image.width = rect.right - rect.left;
    image.height = rect.bottom - rect.top;
    // An empty or inverted rectangle returns before any GDI object is made.
    if (image.width <= 0 || image.height <= 0) return {};

    platform::WindowDc screen(nullptr);
    platform::MemoryDc memory(::CreateCompatibleDC(screen.get()));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width;
    info.bmiHeader.biHeight = -image.height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    platform::BitmapHandle bitmap(::CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !bitmap || !bits) return {};
    {
        // The selection is scoped to the blit, and GdiFlush after it finishes batched GDI work
        // before the bits are read.
        platform::SelectedObject selected(memory.get(), bitmap.get());
        ::BitBlt(memory.get(), 0, 0, image.width, image.height, screen.get(), rect.left, rect.top, SRCCOPY);
    }
    ::GdiFlush();

    const auto* bgrx = static_cast<const std::uint8_t*>(bits);
    // Widened before multiplying; a 2 by 2 capture has 4 pixels, reads 16 source bytes and fills
    // 12.
    const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    image.pixels.resize(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        // Source bytes are blue, green, red, unused, so the red byte (offset 2) goes first.
        image.pixels[i * 3 + 0] = bgrx[i * 4 + 2];
        image.pixels[i * 3 + 1] = bgrx[i * 4 + 1];
        image.pixels[i * 3 + 2] = bgrx[i * 4 + 0];
    }
    return image;
}

}  // namespace

common::RgbImage CaptureWindow(HWND window) {
    RECT rect{};
    if (!::GetWindowRect(window, &rect)) return {};
    // SM_CXSCREEN and SM_CYSCREEN give the primary monitor's size, so parts of the window on other
    // monitors are cut, and a window wholly outside it gives an empty image.
    RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    RECT visible{};
    if (!::IntersectRect(&visible, &rect, &screen)) return {};
    return CaptureScreenRect(visible);
}

common::RgbImage CaptureScreen() {
    return CaptureScreenRect({0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)});
}

}  // namespace ui
