/*
 * Expands the installer's message placeholders in one left-to-right pass over the format, taking
 * the arguments in order. "%s" and "%d" print whichever kind the next argument holds. The "n" form
 * needs a number: ParseNumberSpec reads its width and decimals, and GroupThousands builds the
 * digits. Anything that does not match, including a placeholder with no argument left, is copied
 * through unchanged.
 */
#include "install/framework/text_format.h"

#include <cstdlib>
#include <vector>

namespace install {

namespace {

// Widths and decimal counts beyond this are kept as written, so a damaged translation
// cannot ask for a huge text.
constexpr int kMaxNumberField = 255;

std::string AsText(const FormatArg& arg) {
    if (const auto* text = std::get_if<std::string>(&arg)) return *text;
    return std::to_string(std::get<std::int64_t>(arg));
}

std::string GroupThousands(std::int64_t value, int decimals, const NumberSeparators& separators) {
    const bool negative = value < 0;
    // The magnitude as unsigned, so the smallest 64-bit value has one too.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits;
    int count = 0;
    do {
        // A separator goes in before every third digit counted from the right, so 1234567 becomes
        // "1,234,567"; the do loop still writes one "0" for zero.
        if (count > 0 && count % 3 == 0) digits.insert(digits.begin(), separators.thousands);
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
        ++count;
    } while (magnitude != 0);
    if (negative) digits.insert(digits.begin(), '-');
    // The value is whole, so decimals only add zeros: two decimals turn 5 into "5.00".
    if (decimals > 0) digits += separators.decimal + std::string(static_cast<std::size_t>(decimals), '0');
    return digits;
}

// Reads "[width][.decimals]n" at format[pos]; on success returns its length.
std::size_t ParseNumberSpec(const std::string& format, std::size_t pos, int& width, int& decimals) {
    auto readCount = [&](std::size_t& at, int& value) {
        value = 0;
        while (at < format.size() && format[at] >= '0' && format[at] <= '9') {
            value = value * 10 + (format[at] - '0');
            // Checking while reading stops the count at 255 before it can overflow, and the whole
            // placeholder is then refused.
            if (value > kMaxNumberField) return false;
            ++at;
        }
        return true;
    };
    std::size_t at = pos;
    if (!readCount(at, width)) return 0;
    decimals = 0;
    if (at < format.size() && format[at] == '.') {
        ++at;
        if (!readCount(at, decimals)) return 0;
    }
    if (at >= format.size() || format[at] != 'n') return 0;
    return at + 1 - pos;
}

}  // namespace

std::string FormatText(const std::string& format, std::initializer_list<FormatArg> args,
                       const NumberSeparators& separators) {
    const std::vector<FormatArg> values(args);
    std::size_t next = 0;
    std::string out;
    out.reserve(format.size() + 32);
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A "%" that ends the format has no kind to read and is copied as it is.
        if (c != '%' || i + 1 == format.size()) {
            out += c;
            continue;
        }
        const char kind = format[i + 1];
        int width = 0;
        int decimals = 0;
        if (kind == '%') {
            out += '%';
            ++i;
        } else if ((kind == 's' || kind == 'd') && next < values.size()) {
            out += AsText(values[next++]);
            ++i;
        } else if (const std::size_t length = ParseNumberSpec(format, i + 1, width, decimals);
                   length > 0 && next < values.size() && std::holds_alternative<std::int64_t>(values[next])) {
            std::string number = GroupThousands(std::get<std::int64_t>(values[next++]), decimals, separators);
            // Width pads on the left with spaces, so "%5n" of 42 gives "   42"; a longer number is
            // never cut.
            if (number.size() < static_cast<std::size_t>(width))
                number.insert(0, static_cast<std::size_t>(width) - number.size(), ' ');
            out += number;
            i += length;
        } else {
            // Only the percent sign is copied here; the characters after it come through on the
            // following steps, so an unmatched placeholder appears as written.
            out += c;
        }
    }
    return out;
}

}  // namespace install
