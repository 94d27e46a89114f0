#pragma once
// File names of the bookmark manager. Names are taken apart by the shared helpers; the
// program compares them folding ASCII letters only (SameTextIgnoringCase).
#include <string>
#include <string_view>

#include "common/file_names.h"

namespace brantlow {

// The data file of a collection; its page has the same name with ".html".
inline constexpr std::string_view kDataFileExtension = ".btw";

using common::ChangeFileExt;
using common::ExtractFileExt;
using common::ExtractFileName;
using common::ExtractFilePath;

// The page name of a collection: blanks and dots at its end dropped (as the system drops
// them), then no extension gets ".html", ".btw" becomes ".html", any other extension stays.
[[nodiscard]] std::string FixPageExtension(std::string_view name);

// A name typed or stored by the user: a leading double quote and everything from the next
// double quote on go, blanks are trimmed, a bare name goes into the program's folder, and
// the result is lower-cased.
[[nodiscard]] std::string NormalizePath(std::string_view name, std::string_view programFolder);

// The program registered for ".html" files, from its "open" command line: the part from
// the first blank followed by "%1" in double quotes is cut, and a leading double quote goes
// together with everything from the next double quote on.
[[nodiscard]] std::string BrowserFromOpenCommand(std::string_view command);

}  // namespace brantlow
