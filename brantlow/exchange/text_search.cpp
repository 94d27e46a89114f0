/*
 * Case-insensitive search over ASCII letters, plus the texts of file error boxes. FindNoCase looks
 * for the pattern's first letter in either case and only then compares the rest through LowerChar,
 * so the pattern must already be lower case. IOErrorText puts the path on a second line after a
 * CR.
 */
#include "brantlow/exchange/text_search.h"

#include "brantlow/core/text.h"

namespace brantlow {

std::size_t FindNoCase(std::string_view text, std::string_view lowerPattern, std::size_t from) {
    // An empty pattern matches at `from` itself, or nowhere when `from` is past the end of the
    // text.
    if (lowerPattern.empty()) return from <= text.size() ? from : std::string_view::npos;
    if (text.size() < lowerPattern.size()) return std::string_view::npos;
    const char first = lowerPattern[0];
    const char firstUpper = (first >= 'a' && first <= 'z') ? static_cast<char>(first - 'a' + 'A') : first;
    const std::size_t last = text.size() - lowerPattern.size();
    for (std::size_t at = from; at <= last; ++at) {
        if (text[at] != first && text[at] != firstUpper) continue;
        std::size_t i = 1;
        while (i < lowerPattern.size() && LowerChar(text[at + i]) == lowerPattern[i]) ++i;
        if (i == lowerPattern.size()) return at;
    }
    return std::string_view::npos;
}

std::string IOErrorText(const std::string& path, const FileError& error) {
    return "I/O error " + std::to_string(error.code) + ": " + error.text + "\r" + path;
}

FileError ReadFailure() { return {100, "Disk read error"}; }

}  // namespace brantlow
