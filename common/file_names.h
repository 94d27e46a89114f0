#pragma once
// Windows file names taken apart and compared. A folder part ends at the last "\", "/" or
// drive colon, so the same code serves Windows names and the names of the native test build.
//
// Letter case. Taking a name apart never looks at case. Windows file names compare without
// regard to case in ASCII, and SamePath follows that rule. Callers that compare names
// themselves keep their program's own text rule: the bookmark manager folds ASCII letters
// only (SameTextIgnoringCase); the installer also folds the Windows-1252 letters (SameText),
// as the system's own text comparison does.
#include <string>
#include <string_view>

namespace common {

// "C:\dir\" of "C:\dir\name.ext": the folder part with its trailing separator, "" for a bare name.
[[nodiscard]] std::string ExtractFilePath(std::string_view path);
// "name.ext": what follows the folder part.
[[nodiscard]] std::string ExtractFileName(std::string_view path);
// "C:\dir": the folder part without its trailing separator, except that a root ("C:\", "\")
// keeps it, since it names the root and not a folder within it.
[[nodiscard]] std::string ExtractFileDir(std::string_view path);
// ".ext": from the last "." of the name part, or empty when the name has none.
[[nodiscard]] std::string ExtractFileExt(std::string_view path);
// The path with its extension replaced by `extension` (given with its dot; may be empty),
// or `extension` appended when the name has none.
[[nodiscard]] std::string ChangeFileExt(std::string_view path, std::string_view extension);

// Whether two paths name the same file as far as spelling goes: ASCII letters compare
// without case and "/" matches "\".
[[nodiscard]] bool SamePath(std::string_view a, std::string_view b);

// The path as the Windows file system takes it: blanks and dots at the end of each part
// are dropped ("x.btw " and "x.btw." open "x.btw").
[[nodiscard]] std::string SystemSpelling(std::string_view path);

}  // namespace common
