#pragma once
// Text forms the command-line tool prints: dates of the data file and JSON strings of the program's Windows-1252 text.
#include <string>
#include <string_view>

#include "brantlow/core/url_info.h"

namespace brantlow::tool {

// "2026-12-12 21:55" for a date of the data file (days since 30 December 1899).
[[nodiscard]] std::string FormatDate(TDateTime date);
// The local time now in the data file's form.
[[nodiscard]] TDateTime LocalNow();
// A JSON string in double quotes; the bytes above 127 are Windows-1252 characters.
[[nodiscard]] std::string JSONString(std::string_view text);

}  // namespace brantlow::tool
