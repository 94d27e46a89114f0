/*
 * Turns the program's argument list into StartupOptions, and picks the file name out of the
 * complete command line that a second instance hands over. Both functions compare in lower case
 * through Lower. ParseCommandLine keeps the original spelling of file arguments and collects
 * problems as message texts instead of showing them. HandOverFileName returns its token in lower
 * case.
 */
#include "brantlow/startup/command_line.h"

#include <algorithm>
#include <cctype>

#include "brantlow/core/file_names.h"
#include "common/file_names.h"

namespace brantlow {
namespace {

// Each byte goes through unsigned char, so bytes above 127 reach std::tolower as non-negative
// values.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

StartupOptions ParseCommandLine(const std::vector<std::string>& arguments) {
    StartupOptions options;
    std::string unsupported;
    for (const std::string& argument : arguments) {
        const std::string lower = Lower(argument);
        // Empty arguments are skipped, which also keeps lower[0] below in range.
        if (lower.empty()) continue;
        if (lower[0] == '-' || lower[0] == '/') {
            // Only the leading "-" or "/" is dropped, so "-MIN" and "/min" both match "min".
            const std::string_view name = std::string_view(lower).substr(1);
            // "debug" is accepted and ignored. Any other switch is kept in its original spelling,
            // followed by "\r", and all of them are reported in one message after the loop.
            if (name == "min")
                options.startMinimized = true;
            else if (name == "new")
                options.firstRun = true;
            else if (name != "debug")
                unsupported += argument + "\r";
            continue;
        }
        // The extension is read from the lower-cased name but cut from the original spelling by
        // its length, so "D:\Work.BTW" becomes "D:\Work.html" when kDataFileExtension is ".btw". A
        // later file argument overwrites an earlier one.
        const std::string extension = common::ExtractFileExt(lower);
        if (extension == kDataFileExtension)
            options.urlFileName = argument.substr(0, argument.size() - extension.size()) + ".html";
        else if (extension == ".html" || extension == ".htm")
            options.urlFileName = argument;
        else
            options.messages.push_back("Unsupported file type:\r" + argument);
    }
    // The switch message comes after any file-type messages from the loop.
    if (!unsupported.empty()) options.messages.push_back("Unsupported command-line parameters: \r" + unsupported);
    return options;
}

// Everything up to and including the first ".exe" is taken as the program path; without ".exe" the
// result is nothing. For "c:\prog\brantlow.exe" "d:\my links\work.btw" -min, the closing quote and
// the space are stripped, and the quoted token "d:\my links\work.btw" is returned.
std::optional<std::string> HandOverFileName(std::string_view commandLine) {
    const std::string lower = Lower(commandLine);
    const std::size_t exe = lower.find(".exe");
    if (exe == std::string::npos) return {};
    std::string_view rest = std::string_view(lower).substr(exe + 4);
    // std::min turns the npos returned for an all-quote or empty rest into the whole length, so
    // remove_prefix never exceeds the view.
    rest.remove_prefix(std::min(rest.find_first_not_of('"'), rest.size()));
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));

    while (!rest.empty()) {
        const bool quoted = rest.front() == '"';
        if (quoted) rest.remove_prefix(1);
        // A quoted token runs to the next quote and a plain token to the next space. Without a
        // closing delimiter, the token runs to the end.
        const std::size_t end = rest.find(quoted ? '"' : ' ');
        const std::string_view token = rest.substr(0, end);
        // After a quoted token, this leaves the following space in rest. The next pass reads an
        // empty token there and skips it.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Tokens starting with "-" or "/" are switches and are passed over, so the first file name
        // wins.
        if (!token.empty() && token.front() != '-' && token.front() != '/') return std::string(token);
    }
    return {};
}

}  // namespace brantlow
