#pragma once
// Shortcut files through the system's shell-link object (IShellLinkA, IPersistFile).
#include <windows.h>

#include <optional>
#include <string>

namespace platform {

// What a shortcut file holds.
struct ShellLinkContents {
    std::string Target;
    std::string WorkingFolder;
    std::string Arguments;
    WORD HotKey = 0;
};

// Writes `linkFile` (ANSI, converted with the system's code page) to point at the target,
// with COM ready for the call. S_OK, or the failing step's HRESULT.
[[nodiscard]] HRESULT SaveShellLink(const ShellLinkContents& contents, const std::string& linkFile);

// What a shortcut file says; nothing when it cannot be read.
[[nodiscard]] std::optional<ShellLinkContents> ReadShellLink(const std::string& linkFile);

}  // namespace platform
