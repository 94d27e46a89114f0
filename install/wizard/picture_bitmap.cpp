/*
 * Turns a picture into a bitmap handle. With no stored bytes it loads the picture from the
 * program's resources by name; otherwise it builds the bitmap from the stored file's header and
 * pixel bits.
 */
#include "install/wizard/picture_bitmap.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/handles.h"
#include "ui/application.h"

namespace install {

HBITMAP CreatePictureBitmap(const TPicture& picture) {
    if (picture.Bitmap.empty()) {
        if (picture.Resource.empty()) return nullptr;
        return static_cast<HBITMAP>(::LoadImageA(ui::Application::Instance(), picture.Resource.c_str(),
                                                 IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    }
    const auto parts = CheckBitmapFile(picture.Bitmap);
    if (!parts) return nullptr;
    // The header and its colours, copied to a buffer aligned as BITMAPINFO wants.
    const std::size_t headerBytes = parts->bitsOffset - parts->infoOffset;
    // The size is rounded up to whole 32-bit words, so 41 header bytes take 11 words.
    std::vector<std::uint32_t> header((headerBytes + 3) / 4);
    std::memcpy(header.data(), picture.Bitmap.data() + parts->infoOffset, headerBytes);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(header.data());
    // The screen's DC makes the new bitmap fit the screen's format.
    const platform::WindowDc screen(nullptr);
    return ::CreateDIBitmap(screen.get(), &info->bmiHeader, CBM_INIT, picture.Bitmap.data() + parts->bitsOffset, info,
                            DIB_RGB_COLORS);
}

}  // namespace install
