/*
 * Splits Windows-style paths into folder, name and extension by position alone, compares paths by
 * spelling, and trims names the way the file system does. NameStart and ExtensionStart locate the
 * boundaries; every extractor is a substring cut at them.
 */
#include "common/file_names.h"

namespace common {
namespace {

// The index just after the last "\", "/" or ":", or 0 for a bare name: "C:name" gives 2.
std::size_t NameStart(std::string_view path) {
    const std::size_t separator = path.find_last_of("\\/:");
    return separator == std::string_view::npos ? 0 : separator + 1;
}

std::size_t ExtensionStart(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    // A dot left of the name, as in "a.b\c" (dot 1, name start 4), belongs to a folder, so the
    // extension starts at the end and is empty.
    return dot == std::string_view::npos || dot < NameStart(path) ? path.size() : dot;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string ExtractFilePath(std::string_view path) { return std::string(path.substr(0, NameStart(path))); }

std::string ExtractFileName(std::string_view path) { return std::string(path.substr(NameStart(path))); }

std::string ExtractFileDir(std::string_view path) {
    std::string folder = ExtractFilePath(path);
    // Two cases keep the separator: a one-character "\" (size 1), and "C:\", where the colon
    // precedes it. "C:\dir\" becomes "C:\dir".
    if (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/') && folder[folder.size() - 2] != ':')
        folder.pop_back();
    return folder;
}

std::string ExtractFileExt(std::string_view path) { return std::string(path.substr(ExtensionStart(path))); }

std::string ChangeFileExt(std::string_view path, std::string_view extension) {
    return std::string(path.substr(0, ExtensionStart(path))) + std::string(extension);
}

bool SamePath(std::string_view a, std::string_view b) {
    // Compared character for character, so paths of different lengths never match, even "C:\a" and
    // "C:\a\".
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] == '/' ? '\\' : LowerAscii(a[i]);
        const char y = b[i] == '/' ? '\\' : LowerAscii(b[i]);
        if (x != y) return false;
    }
    return true;
}

std::string SystemSpelling(std::string_view path) {
    std::string spelled;
    std::size_t partStart = 0;
    // Trims only at or after partStart, so separators already appended are never dropped. Example:
    // "a. \b" trims " " and "." before the "\", giving "a\b".
    auto endPart = [&] {
        // "." and ".." stay: they name folders.
        const std::string_view part = std::string_view(spelled).substr(partStart);
        if (part == "." || part == "..") return;
        while (spelled.size() > partStart && (spelled.back() == ' ' || spelled.back() == '.')) spelled.pop_back();
    };
    for (const char c : path) {
        if (c == '\\' || c == '/') {
            endPart();
            spelled += c;
            partStart = spelled.size();
        } else {
            spelled += c;
        }
    }
    endPart();
    return spelled;
}

}  // namespace common
