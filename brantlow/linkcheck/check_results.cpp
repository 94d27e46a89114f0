/*
 * Stores link check results as CRLF text: a fixed header line, then one tab-separated line per
 * URL. FormatCheckResults writes each check with its time to six decimals and its outcome as a
 * word from kOutcomeWords, and escapes both addresses. ParseCheckResults reverses this: it gives
 * nothing when the header is wrong and skips any line whose fields do not all parse.
 * LoadCheckResults and SaveCheckResults wrap these in a file read and a safe replacement, turning
 * failures into the text of an I/O error box.
 */
#include "brantlow/linkcheck/check_results.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "brantlow/core/file_names.h"
#include "brantlow/exchange/text_search.h"

namespace brantlow {
namespace {

constexpr std::string_view kHeader = "BrantlowURL link check 1";

constexpr std::pair<LinkOutcome, std::string_view> kOutcomeWords[] = {
    {LinkOutcome::Working, "working"},
    {LinkOutcome::Moved, "moved"},
    {LinkOutcome::Gone, "gone"},
    {LinkOutcome::NoAnswer, "no-answer"},
    {LinkOutcome::NotChecked, "not-checked"},
};

std::string Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : c;
    }
    return out;
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (true) {
        const std::size_t tab = line.find('\t', at);
        // An empty line gives one empty field, and a trailing tab gives an empty last field, so
        // "a\tb\t" has three fields.
        fields.push_back(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
        if (tab == std::string_view::npos) return fields;
        at = tab + 1;
    }
}

}  // namespace

std::string TabSeparatedField(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            default: out += c;
        }
    }
    return out;
}


std::string CheckResultsFileName(const std::string& dataFile) { return ChangeFileExt(dataFile, ".linkcheck"); }

std::string FormatCheckResults(const CheckResults& results) {
    std::string text(kHeader);
    text += "\r\n";
    char number[64];
    for (const auto& [url, check] : results) {
        // A time that is not finite is written as 0, so the parser, which rejects such times, can
        // still read the line.
        std::snprintf(number, sizeof number, "%.6f", std::isfinite(check.Checked) ? check.Checked : 0.0);
        text += number;
        text += '\t';
        // An outcome missing from the table writes an empty word, and such a line is skipped when
        // it is read back.
        for (const auto& [outcome, word] : kOutcomeWords)
            if (outcome == check.Outcome) text += word;
        text += '\t' + std::to_string(check.Status) + '\t' + TabSeparatedField(url) + '\t' + TabSeparatedField(check.NewURL) + "\r\n";
    }
    return text;
}

CheckResults ParseCheckResults(std::string_view text) {
    CheckResults results;
    bool first = true;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Lines end in LF with an optional CR before it; the last line needs no line end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The first line must be exactly the header; anything else gives no results at all, even
        // when later lines look valid.
        if (std::exchange(first, false)) {
            if (line != kHeader) return {};  // not a results file of this program
            continue;
        }
        const auto fields = Fields(line);
        // A line needs exactly five fields and a URL; an empty new URL is allowed.
        if (fields.size() != 5 || fields[3].empty()) continue;
        StoredCheck check;
        const std::string checked(fields[0]);
        char* parsedEnd = nullptr;
        check.Checked = std::strtod(checked.c_str(), &parsedEnd);
        // strtod must use the whole field, so "12.5x" or an empty field skips the line.
        if (parsedEnd != checked.c_str() + checked.size() || !std::isfinite(check.Checked)) continue;
        bool known = false;
        for (const auto& [outcome, word] : kOutcomeWords)
            if (word == fields[1]) {
                check.Outcome = outcome;
                known = true;
            }
        const auto [statusEnd, error] =
            std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), check.Status);
        // The status must be a whole number within int range, with nothing after it.
        if (!known || error != std::errc() || statusEnd != fields[2].data() + fields[2].size()) continue;
        check.NewURL = Unescaped(fields[4]);
        // A URL that appears twice keeps the values of its last line.
        results[Unescaped(fields[3])] = std::move(check);
    }
    return results;
}

bool LoadCheckResults(FileSystem& files, const std::string& path, CheckResults& results, std::string& error) {
    results.clear();
    // No file yet means no results and no error.
    if (!files.Exists(path)) return true;
    std::string text;
    FileError failure;
    if (!ReadWholeFile(files, path, text, failure)) {
        error = IOErrorText(path, failure);
        return false;
    }
    results = ParseCheckResults(text);
    return true;
}

bool SaveCheckResults(FileSystem& files, const std::string& path, const CheckResults& results, std::string& error) {
    const common::ReplaceOutcome outcome = common::ReplaceFileSafely(files, {path}, FormatCheckResults(results));
    if (outcome.ok()) return true;
    // When the final replace step fails, the message names the results file; other failed steps
    // name the path the outcome carries.
    error = IOErrorText(outcome.failed == common::ReplaceStep::Replace ? path : outcome.path, outcome.error);
    return false;
}

}  // namespace brantlow
