/*
 * Converts between the data file's day counts and text. A pair of civil-date conversions puts day
 * 0 at 1899-12-30; FormatDate and LocalNow use them in opposite directions, and JSONString turns
 * Windows-1252 bytes into JSON escapes.
 */
#include "brantlow/tools/tool_text.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace brantlow::tool {
namespace {

// Days from 1970-01-01 to a civil date, and back (proleptic Gregorian calendar).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Counting the year from March puts the leap day at its end, and flooring negative years keeps
    // each 400-year era of 146097 days aligned, so DaysFromCivil(1970, 1, 1) is 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    // Undoes DaysFromCivil: the day splits into a 400-year era and a day of that era, then into a
    // March-based year, day and month, and January and February move to the next calendar year.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
}

// 1899-12-30, the data file's day 0, counted from 1970-01-01.
const long long kEpochOffset = DaysFromCivil(1899, 12, 30);

// The Unicode characters of Windows-1252's 0x80..0x9F; 0 where the byte is unassigned.
constexpr char16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

std::string FormatDate(TDateTime date) {
    // NaN, infinities and dates outside these bounds print as a single question mark.
    if (!std::isfinite(date) || date < -657434 || date > 2958465) return "?";  // years 100 to 9999
    const double day = std::floor(date);
    // The fraction is the time of day, also for dates before day 0.
    const long long minutes = std::llround((date - day) * 1440.0);
    long long y;
    unsigned m, d;
    // Rounding can give 1440 minutes, which carries into the next day. For example, 1.5 gives
    // 1899-12-31 12:00, and -0.25 gives day -1 with fraction 0.75, so 1899-12-29 18:00.
    CivilFromDays(static_cast<long long>(day) + kEpochOffset + minutes / 1440, y, m, d);
    char text[40];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02lld:%02lld", y, m, d, minutes % 1440 / 60, minutes % 60);
    return text;
}

TDateTime LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    const long long days = DaysFromCivil(local.tm_year + 1900LL, static_cast<unsigned>(local.tm_mon + 1),
                                         static_cast<unsigned>(local.tm_mday)) -
                           kEpochOffset;
    // Seconds become a fraction of the day, so 06:00:00 adds 0.25, and 1970-01-01 00:00 comes out
    // as 25569.
    return static_cast<double>(days) + (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
}

std::string JSONString(std::string_view text) {
    std::string out = "\"";
    char escape[8];
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x80) {
            unsigned code = byte;
            if (byte >= 0x80 && byte < 0xA0) code = kCp1252High[byte - 0x80] != 0 ? kCp1252High[byte - 0x80] : 0xFFFD;
            std::snprintf(escape, sizeof escape, "\\u%04x", code);
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

}  // namespace brantlow::tool
