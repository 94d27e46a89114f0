#pragma once
// The URL list's font and colours as the system wants them, from the stored settings.
#include <windows.h>

#include <cstdint>

#include "brantlow/core/settings.h"
#include "ui/list_view.h"

namespace brantlow {

// A negative colour names a system colour by its index in the low byte.
[[nodiscard]] COLORREF ToColorRef(std::int32_t colour);

// The list font as the system describes it, in screen pixels.
[[nodiscard]] LOGFONTA ListLogFont(const TFontProperties& font);

// The list's view as the settings store it: 0 large icons, 1 small icons, 2 list, 3 (and
// anything else) details.
[[nodiscard]] ui::ListViewStyle ListViewStyleOf(std::uint8_t stored);
[[nodiscard]] std::uint8_t StoredViewStyle(ui::ListViewStyle style);

}  // namespace brantlow
