/*
 * Decodes HTML character references in text or in an attribute value and appends the result to a
 * string. AppendDecoded copies the text between "&"s and hands each "&" to DecodeAt. DecodeAt
 * reads a numeric reference, or looks up the longest name in the sorted kNamedRefs table; anything
 * that is not a reference stays as a literal "&". Each decoded code point goes through AppendCode.
 * AppendCode writes ASCII as it is, and any other code either as percent-encoded UTF-8 bytes or as
 * one byte: Latin-1 codes as they are, codes found in kC1Replacements as 0x80 plus their index,
 * and "?" otherwise.
 */
#include "brantlow/exchange/char_refs.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace brantlow {
namespace {

// One named reference: its name as the table stores it, with or without the ";", and one or two
// code points; Second is 0 when the name stands for a single one.
struct NamedRef {
    const char* Name;
    char32_t First;
    char32_t Second;
};

constexpr NamedRef kNamedRefs[] = {
#include "brantlow/exchange/char_ref_names.inc"
};

// The longest name in the table, without its ";".
constexpr std::size_t kLongestName = 32;

// What a numeric reference in 0x80..0x9F stands for (the Windows-1252 characters pages
// meant), 0 where the code itself is kept.
constexpr char16_t kC1Replacements[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                          0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsAlpha(c) || IsDigit(c); }
int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A binary search, so kNamedRefs must be sorted in byte order of its names; only an exact match of
// the whole name counts.
const NamedRef* FindName(std::string_view name) {
    const auto at = std::lower_bound(std::begin(kNamedRefs), std::end(kNamedRefs), name,
                                     [](const NamedRef& ref, std::string_view key) { return ref.Name < key; });
    if (at == std::end(kNamedRefs) || std::string_view(at->Name) != name) return nullptr;
    return at;
}

// Writes the 2, 3 or 4 UTF-8 bytes of `code` as "%XX" each, in upper-case hex; U+FFFD gives
// "%EF%BF%BD".
void AppendUTF8Encoded(char32_t code, std::string& out) {
    unsigned char bytes[4];
    int count;
    if (code < 0x800) {
        bytes[0] = static_cast<unsigned char>(0xC0 | (code >> 6));
        count = 2;
    } else if (code < 0x10000) {
        bytes[0] = static_cast<unsigned char>(0xE0 | (code >> 12));
        bytes[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
        count = 3;
    } else {
        bytes[0] = static_cast<unsigned char>(0xF0 | (code >> 18));
        bytes[1] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
        bytes[2] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
        count = 4;
    }
    bytes[count - 1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int i = 0; i < count; ++i) {
        out += '%';
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
    }
}

// Writes ASCII and 0xA0..0xFF as the byte itself, a code found in kC1Replacements as 0x80 plus its
// index, and anything else as "?".
void AppendAnsi(char32_t code, std::string& out) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        out += static_cast<char>(code);
        return;
    }
    for (std::size_t i = 0; i < std::size(kC1Replacements); ++i) {
        if (kC1Replacements[i] != 0 && kC1Replacements[i] == code) {
            out += static_cast<char>(0x80 + i);
            return;
        }
    }
    out += code == 0xA0 ? ' ' : '?';
}

void AppendCode(char32_t code, RefOutput output, std::string& out) {
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (output == RefOutput::URLEncoded)
        AppendUTF8Encoded(code, out);
    else
        AppendAnsi(code, out);
}

// A numeric reference's value as a browser takes it: out of range, surrogates and NUL
// become U+FFFD, and 0x80..0x9F the Windows-1252 character.
char32_t NumericValue(std::uint32_t value, bool overflow) {
    // For example, "&#0;" and "&#xD800;" both become U+FFFD.
    if (overflow || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFD;
    if (value >= 0x80 && value <= 0x9F && kC1Replacements[value - 0x80] != 0) return kC1Replacements[value - 0x80];
    return value;
}

// Decodes the reference at raw[at] == '&'; returns how many bytes it took (0: not one).
std::size_t DecodeAt(std::string_view raw, std::size_t at, RefTarget target, RefOutput output, std::string& out) {
    std::size_t i = at + 1;
    if (i < raw.size() && raw[i] == '#') {
        ++i;
        const bool hex = i < raw.size() && (raw[i] == 'x' || raw[i] == 'X');
        if (hex) ++i;
        const std::size_t digitsStart = i;
        std::uint32_t value = 0;
        bool overflow = false;
        while (i < raw.size()) {
            const int digit = hex ? HexValue(raw[i]) : (IsDigit(raw[i]) ? raw[i] - '0' : -1);
            if (digit < 0) break;
            // Once the value passes 0x10FFFF it stops growing and only the overflow flag is set,
            // so the 32-bit value cannot wrap: it is at most 0x10FFFF * 16 + 15 before the check.
            if (value > 0x10FFFF)
                overflow = true;
            else
                value = value * (hex ? 16u : 10u) + static_cast<std::uint32_t>(digit);
            ++i;
        }
        // "&#;" and "&#x;" have no digits and are not references: the "&" is kept and the rest is
        // copied as text. The ";" is optional: "&#65 " takes four bytes and gives "A".
        if (i == digitsStart) return 0;
        if (i < raw.size() && raw[i] == ';') ++i;
        AppendCode(NumericValue(value, overflow), output, out);
        return i - at;
    }
    // The longest name of the table that the text starts with.
    std::size_t end = i;
    while (end < raw.size() && end - i < kLongestName && IsAlnum(raw[end])) ++end;
    if (end == i) return 0;
    // With a ";" right after the name, the whole name including its ";" is tried first.
    if (end < raw.size() && raw[end] == ';') {
        if (const NamedRef* ref = FindName(raw.substr(i, end + 1 - i))) {
            AppendCode(ref->First, output, out);
            if (ref->Second != 0) AppendCode(ref->Second, output, out);
            return end + 1 - at;
        }
    }
    // Otherwise the name's prefixes are tried from the longest down, against the names stored
    // without ";".
    for (std::size_t length = end - i; length > 0; --length) {
        const NamedRef* ref = FindName(raw.substr(i, length));
        if (!ref) continue;
        const std::size_t after = i + length;
        // In an attribute, "&copy=2" and "&copyright" are what the page author typed.
        if (target == RefTarget::Attribute && after < raw.size() && (raw[after] == '=' || IsAlnum(raw[after])))
            return 0;
        AppendCode(ref->First, output, out);
        if (ref->Second != 0) AppendCode(ref->Second, output, out);
        return after - at;
    }
    return 0;
}

}  // namespace

void AppendDecoded(std::string_view raw, RefTarget target, RefOutput output, std::string& out) {
    std::size_t at = 0;
    while (at < raw.size()) {
        const void* found = std::memchr(raw.data() + at, '&', raw.size() - at);
        const std::size_t amp =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - raw.data()) : raw.size();
        out.append(raw, at, amp - at);
        if (amp == raw.size()) break;
        const std::size_t taken = DecodeAt(raw, amp, target, output, out);
        // A "&" that starts no reference is copied and the scan goes on after it, so "x&#;y" comes
        // out as "x&#;y".
        if (taken == 0) {
            out += '&';
            at = amp + 1;
        } else {
            at = amp + taken;
        }
    }
}

}  // namespace brantlow
