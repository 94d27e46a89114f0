/*
 * Turns the stored list settings into values for the system. It maps colours to COLORREF, builds
 * the font's LOGFONTA at the screen's resolution, and converts view styles between their stored
 * byte and ui::ListViewStyle.
 */
#include "brantlow/app/list_appearance.h"

#include "platform/handles.h"

namespace brantlow {

COLORREF ToColorRef(std::int32_t colour) {
    return colour < 0 ? ::GetSysColor(colour & 0xFF) : static_cast<COLORREF>(colour);
}

LOGFONTA ListLogFont(const TFontProperties& f) {
    LOGFONTA font{};
    platform::WindowDc screen(nullptr);
    font.lfHeight =
        -::MulDiv(f.FSize > 0 && f.FSize < 200 ? f.FSize : 10, ::GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
    font.lfWeight = f.Bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = f.Italic;
    font.lfUnderline = f.Underline;
    font.lfStrikeOut = f.StrikeOut;
    font.lfCharSet = f.FCharset;
    // A pitch of 1 maps to variable, 2 to fixed, and any other value to the default.
    font.lfPitchAndFamily = f.FPitch == 1 ? VARIABLE_PITCH : f.FPitch == 2 ? FIXED_PITCH : DEFAULT_PITCH;
    // The copy stops at LF_FACESIZE - 1 characters and always ends with a terminator, so a long
    // name is cut short.
    lstrcpynA(font.lfFaceName, f.FName.c_str(), LF_FACESIZE);
    return font;
}

ui::ListViewStyle ListViewStyleOf(std::uint8_t stored) {
    return stored <= 2 ? static_cast<ui::ListViewStyle>(stored) : ui::ListViewStyle::Details;
}

std::uint8_t StoredViewStyle(ui::ListViewStyle style) { return static_cast<std::uint8_t>(style); }

}  // namespace brantlow
