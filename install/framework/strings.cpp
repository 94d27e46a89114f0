/*
 * Small text routines the installer builds on: trimming, case folding, backslash handling, field
 * splitting and integer parsing. Case folding is done one byte at a time by ToUpperAnsi.
 * UpperCaseAnsi and SameText both call it, so all three agree on which Windows-1252 letters have
 * case. Each routine takes a string_view and returns a new string, leaving its input untouched.
 */
#include "install/framework/strings.h"

#include <charconv>

namespace install {

namespace {

// Every byte up to and including the space counts as blank, so tabs, line ends and other control
// bytes are trimmed too; the cast keeps bytes above 127 from reading as negative.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::string Trim(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

char ToUpperAnsi(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
    // Windows-1252: à..þ except ÷ map to À..Þ; š œ ž ÿ to Š Œ Ž Ÿ.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
    switch (u) {
        case 0x9A: return static_cast<char>(0x8A);
        case 0x9C: return static_cast<char>(0x8C);
        case 0x9E: return static_cast<char>(0x8E);
        case 0xFF: return static_cast<char>(0x9F);
        default: return c;
    }
}

std::string UpperCaseAnsi(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ToUpperAnsi(c);
    return out;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToUpperAnsi(a[i]) != ToUpperAnsi(b[i])) return false;
    return true;
}

std::string AddBackslash(std::string_view path) {
    std::string out(path);
    if (!out.empty() && out.back() != '\\') out += '\\';
    return out;
}

std::string StripBackslash(std::string_view path) {
    if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    return std::string(path);
}

std::string NthField(std::string_view text, int n, char separator) {
    // Fields count from 1, so NthField("a,b,c", 2, ',') skips one separator and gives "b", while n
    // of 4 runs out of separators and gives an empty text.
    if (n < 1) return {};
    for (int field = 1; field < n; ++field) {
        const std::size_t at = text.find(separator);
        if (at == std::string_view::npos) return {};
        text.remove_prefix(at + 1);
    }
    return std::string(text.substr(0, text.find(separator)));
}

std::string BeforeSemicolon(std::string_view line) { return std::string(line.substr(0, line.find(';'))); }

bool TryParseInt(std::string_view text, int& value) {
    // std::from_chars takes a leading minus but not a plus, so a plus is dropped first; the end
    // check then refuses trailing text such as "12 ".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace install
