#include "brantlow/core/file_names.h"

#include "brantlow/core/text.h"

namespace brantlow {
namespace {

// A leading double quote goes together with everything from the next double quote on.
std::string_view Unquote(std::string_view text) {
    if (!text.starts_with('"')) return text;
    text.remove_prefix(1);
    return text.substr(0, text.find('"'));
}

}  // namespace

std::string FixPageExtension(std::string_view name) {
    // Blanks and dots at the end of the name go, as the system drops them: "x.btw " and
    // "x.btw." are the data file "x.btw", and "list." is "list".
    const std::size_t nameStart = ExtractFilePath(name).size();
    while (name.size() > nameStart && (name.back() == ' ' || name.back() == '.')) name.remove_suffix(1);
    const std::string extension = ExtractFileExt(name);
    if (extension.empty()) return std::string(name) + ".html";
    if (SameTextIgnoringCase(extension, kDataFileExtension)) return ChangeFileExt(name, ".html");
    return std::string(name);
}

std::string NormalizePath(std::string_view name, std::string_view programFolder) {
    std::string path = Trim(Unquote(name));
    if (path.find_first_of("\\/") == std::string::npos) path = std::string(programFolder) + path;
    return LowerCase(path);
}

std::string BrowserFromOpenCommand(std::string_view command) {
    std::string_view program = command;
    const std::size_t argument = program.find(" \"%1\"");
    if (argument != std::string_view::npos) program = program.substr(0, argument);
    return std::string(Unquote(program));
}

}  // namespace brantlow
