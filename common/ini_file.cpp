/*
 * Parses text into lines kept in order, the lines before any header and then each section's lines
 * after its header, so that Serialize writes comments and unknown lines back as they were. Lookups
 * go through Find, which compares names ignoring ASCII case and returns the first section of a
 * name; ReadString and WriteString then scan that section's key lines. Save serializes and hands
 * the text to ReplaceFileSafely, and each Load replaces the whole object, emptying it when the
 * file cannot be read.
 */
#include "common/ini_file.h"

#include <fstream>
#include <iterator>

#include "common/file_replacement.h"

namespace common {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Only ASCII A to Z are folded, so letters outside ASCII must match exactly; names of different
// length never match.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

IniFile IniFile::Parse(std::string_view text) {
    IniFile ini;
    // Lines before the first "[" header go to leading_; each header switches `target` to the new
    // section's lines.
    std::vector<Line>* target = &ini.leading_;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const std::string_view trimmed = TrimBlanks(raw);
        Line line{std::string(raw), {}, {}, {}};
        // A header's own text is not kept, only the trimmed name between "[" and "]", and
        // Serialize rebuilds the line from it. Example: " [ Main ] ;x" gives "Main" and is written
        // back as "[Main]"; without a "]" the name runs to the end of the line.
        if (trimmed.starts_with('[')) {
            const std::size_t close = trimmed.find(']');
            ini.sections_.push_back({std::string(TrimBlanks(trimmed.substr(
                                         1, close == std::string_view::npos ? std::string_view::npos : close - 1))),
                                     {}});
            target = &ini.sections_.back().lines;
            continue;
        }
        // Only the first "=" splits, so "a=b=c" has key "a" and value "b=c"; a line without "="
        // keeps an empty key and lookups skip it.
        if (const std::size_t equals = trimmed.find('='); equals != std::string_view::npos) {
            line.key = std::string(TrimBlanks(trimmed.substr(0, equals)));
            line.value = std::string(TrimBlanks(trimmed.substr(equals + 1)));
        }
        target->push_back(std::move(line));
    }
    return ini;
}

std::string IniFile::Serialize() const {
    std::string text;
    // Every line, the last included, ends with "\r\n", whatever ending it had when parsed.
    for (const Line& line : leading_) text += line.text + "\r\n";
    for (const Section& section : sections_) {
        text += "[" + section.name + "]\r\n";
        for (const Line& line : section.lines) text += line.text + "\r\n";
    }
    return text;
}

bool IniFile::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *this = IniFile();
        return false;
    }
    *this = Parse(std::string(std::istreambuf_iterator<char>(in), {}));
    // Reading to the end of the file sets eofbit and failbit but not badbit, so only badbit counts
    // as a failure.
    return !in.bad();
}

bool IniFile::Load(FileSystem& files, const std::string& path, FileError& error) {
    std::string text;
    if (!ReadWholeFile(files, path, text, error)) {
        *this = IniFile();
        return false;
    }
    *this = Parse(text);
    return true;
}

bool IniFile::Save(const std::string& path) const { return Save(SystemFiles(), path); }

bool IniFile::Save(FileSystem& files, const std::string& path) const {
    return ReplaceFileSafely(files, {path}, Serialize()).ok();
}

const IniFile::Section* IniFile::Find(std::string_view section) const {
    for (const Section& candidate : sections_)
        if (SameName(candidate.name, section)) return &candidate;
    return nullptr;
}

IniFile::Section* IniFile::Find(std::string_view section) {
    // Both overloads share the const search; the cast is sound because `this` is not const here.
    return const_cast<Section*>(static_cast<const IniFile*>(this)->Find(section));
}

bool IniFile::SectionExists(std::string_view section) const { return Find(section) != nullptr; }

std::optional<std::string> IniFile::ReadString(std::string_view section, std::string_view key) const {
    const Section* found = Find(section);
    // Only the first section of a name is searched, even when the file repeats it.
    if (!found) return std::nullopt;
    for (const Line& line : found->lines) {
        if (line.key.empty() || !SameName(line.key, key)) continue;
        std::string_view value = line.value;
        // Example: the value 'abc' becomes abc, while a lone " or "abc' keeps its quotes; the
        // result is then cut to kProfileValueMax characters.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return std::string(value.substr(0, kProfileValueMax));
    }
    return std::nullopt;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    Section* target = Find(section);
    if (!target) {
        sections_.push_back({std::string(section), {}});
        target = &sections_.back();
    }
    // The stored text keeps `value` as given while the value field is trimmed, which is what Parse
    // would read back from that text.
    Line line{std::string(key) + "=" + std::string(value), {}, std::string(key), std::string(TrimBlanks(value))};
    // Only the first line with the key is replaced; later duplicates stay as they are.
    for (Line& existing : target->lines) {
        if (!existing.key.empty() && SameName(existing.key, key)) {
            existing = std::move(line);
            return;
        }
    }
    // A new key goes after the section's last key, before any blank lines that follow it.
    auto at = target->lines.end();
    while (at != target->lines.begin() && TrimBlanks(std::prev(at)->text).empty()) --at;
    // Example: lines a=1, "", "" get b=2 at index 1, giving a=1, b=2, "", "".
    target->lines.insert(at, std::move(line));
}

bool IniFile::EraseSection(std::string_view section) {
    // Every section of that name goes, duplicates included, and the result is true even when none
    // existed.
    std::erase_if(sections_, [&](const Section& candidate) { return SameName(candidate.name, section); });
    return true;
}

std::optional<std::int32_t> ParseProfileInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        // The check after each digit keeps `value` from overflowing: decimal allows up to
        // 2147483648 so that "-2147483648" fits, hexadecimal up to 0xFFFFFFFF.
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        if (value > (base == 16 ? 0xffffffffull : 0x80000000ull)) return std::nullopt;
    }
    if (base == 16) {
        const auto bits = static_cast<std::uint32_t>(value);
        // Hexadecimal wraps: "$FFFFFFFF" gives -1, and "-$1" gives 0u - 1, which is also -1.
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    // "2147483648" without a minus is rejected; with one it becomes the lowest int32 through the
    // 64-bit negation.
    if (!negative && value > 0x7fffffffull) return std::nullopt;
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(value)) : static_cast<std::int32_t>(value);
}

}  // namespace common
