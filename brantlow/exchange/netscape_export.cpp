// Insertion of the bookmarks into a folder of an existing Netscape bookmark file. The
// file is copied into a temporary file with the bookmarks inserted, and only a complete
// copy replaces it; the previous version stays as ".bak" (as ".bak.bak" for a bookmark file
// that is itself named "*.bak").
#include "brantlow/core/file_names.h"
#include "brantlow/core/text.h"
#include "brantlow/exchange/export.h"
#include "brantlow/exchange/line_reader.h"
#include "brantlow/exchange/text_search.h"

namespace brantlow {
namespace {

// Lines of the copy end with an extra carriage return, as the browser's own files do.
constexpr const char* kLineEnd = "\r\r\n";
constexpr const char* kIndent = "    ";

bool StartsWithNoCase(std::string_view line, std::string_view lowerPrefix) {
    return line.size() >= lowerPrefix.size() && FindNoCase(line.substr(0, lowerPrefix.size()), lowerPrefix) == 0;
}

bool IsFolderLine(std::string_view line, const std::string& lowerTitle) {
    const std::size_t heading = FindNoCase(line, "<dt><h3");
    return heading != std::string_view::npos && FindNoCase(line, lowerTitle) != std::string_view::npos;
}

// A list start at any depth: the folder of the title may sit inside another folder.
bool IsListStart(std::string_view line) {
    std::size_t blanks = 0;
    while (blanks < line.size() && (line[blanks] == ' ' || line[blanks] == '\t')) ++blanks;
    return StartsWithNoCase(line.substr(blanks), "<dl><p>");
}

// A quote in a URL would end the attribute early.
std::string QuotedHref(std::string_view url) { return ReplaceAll(url, "\"", "%22"); }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The length of the character reference at the start of `text` ("&amp;", "&#38;",
// "&#x26;"), or 0 when it does not start with one.
std::size_t EntityLength(std::string_view text) {
    std::size_t at = 1;
    bool (*digit)(char) = nullptr;
    if (text.size() > 2 && text[1] == '#') {
        const bool hex = text[2] == 'x' || text[2] == 'X';
        at = hex ? 3 : 2;
        digit = hex ? IsHexDigit : IsDigit;
    }
    const std::size_t start = at;
    while (at < text.size() && at - start < 32 &&
           (digit ? digit(text[at]) : IsAsciiLetter(text[at]) || (at > start && IsDigit(text[at]))))
        ++at;
    return at > start && at < text.size() && text[at] == ';' ? at + 1 : 0;
}

// Text as the bookmark file holds it: markup characters escaped, character references
// that the text already holds kept as they are (not "&amp;amp;").
std::string MarkupText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (const std::size_t entity = EntityLength(text.substr(i)); entity > 0) {
                out.append(text.substr(i, entity));
                i += entity - 1;
                continue;
            }
        }
        switch (text[i]) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&#34;"; break;
            default: out += text[i];
        }
    }
    return out;
}

}  // namespace

int Exporter::ExportNetscape(const std::string& file, ExportResult& result) {
    if (!s_.files.Exists(file)) {
        Error("The file you specified as Netscape Navigator's bookmark file does not exist:\r" + file);
        result.Focus = ExportControl::FileName;
        return 0;
    }
    const std::string& htmlTitle = s_.settings.Options.HTMLTitle;
    // The folder is looked for in the form in which it is written.
    const std::string title = MarkupText(htmlTitle.empty() ? std::string("Brantlow Bookmarks") : htmlTitle);
    const std::string lowerTitle = LowerCase(title);

    FileError error;
    bool bookmarkFile = false;
    bool folderExists = false;
    {
        auto input = s_.files.Open(file, false, error);
        if (!input) {
            IOError(file, error);
            return 0;
        }
        // Lines come in pieces of at most the scanners' limit: one line cannot fill the memory.
        LineReader lines(*input, LineEnds::Any, kScannedLineLimit);
        for (std::string line; !folderExists && lines.Next(line);) {
            bookmarkFile = bookmarkFile || FindNoCase(line, "<!doctype netscape-bookmark-file") != std::string::npos;
            folderExists = IsFolderLine(line, lowerTitle);
        }
        if (lines.Failed()) {
            IOError(file, ReadFailure());
            return 0;
        }
    }
    if (!bookmarkFile) {
        Error("The file you specified:\r" + file + "\r" + "does not appear to be Netscape Navigator's bookmark file.");
        return 0;
    }

    bool opened = true;
    bool readFailed = false;
    bool inserted = false;
    auto copyWithBookmarks = [&](OutputFile& output) {
        auto input = s_.files.Open(file, false, error);
        if (!input) {
            opened = false;
            return false;
        }
        std::string out;
        bool ok = true;
        auto put = [&](std::string_view line, bool ends = true) {
            out += line;
            if (ends) out += kLineEnd;
            if (out.size() >= (1u << 18)) {
                ok = ok && output.Write(out.data(), out.size());
                out.clear();
            }
        };
        auto putBookmarks = [&](std::string_view indent) {
            for (const ExportRow& row : rows_) {
                const std::string& description = row.Description.empty() ? row.URL : row.Description;
                put(std::string(indent) + kIndent + "<DT><A HREF=\"" + QuotedHref(row.URL) + "\">" +
                    MarkupText(description) + "</A>");
            }
        };
        LineReader lines(*input, LineEnds::Any, kScannedLineLimit);
        bool folderSeen = false;
        bool continued = false;  // the last piece read was cut at the limit
        for (std::string line; ok && lines.Next(line);) {
            if (line.empty()) continue;
            // A piece of a longer line goes on in the next piece; only whole lines are looked at.
            const bool piece = lines.Continues() || continued;
            continued = lines.Continues();
            put(line, !continued);
            if (inserted || piece) continue;
            if (folderExists) {
                if (!folderSeen) {
                    folderSeen = IsFolderLine(line, lowerTitle);
                } else if (IsListStart(line)) {
                    putBookmarks(kIndent);
                    inserted = true;
                }
            } else if (StartsWithNoCase(line, "<dl><p>")) {
                put(std::string(kIndent) + "<DT><H3 FOLDED>" + title + "</H3>");
                put(std::string(kIndent) + "<DL><P>");
                putBookmarks(kIndent);
                put(std::string(kIndent) + "</DL><P>");
                inserted = true;
            }
        }
        readFailed = ok && lines.Failed();
        // Without an insertion point the bookmark file is left alone.
        return ok && !readFailed && inserted && output.Write(out.data(), out.size());
    };
    common::Replacement replacement{file, ChangeFileExt(file, ".bak")};
    replacement.temporaryExtension = ".$$$";
    const common::ReplaceOutcome outcome = common::ReplaceFileSafely(s_.files, replacement, copyWithBookmarks);
    if (outcome.ok()) return static_cast<int>(rows_.size());
    if (!opened)
        IOError(file, error);
    else if (readFailed)
        IOError(file, ReadFailure());
    else if (outcome.failed == common::ReplaceStep::Write && outcome.error.code == 0 && !inserted)
        Error("Oops. There was an unexpected error reading Netscape's bookmark file.");
    else
        IOError(outcome.failed == common::ReplaceStep::Replace ? file : outcome.path, outcome.error);
    return 0;
}

}  // namespace brantlow
