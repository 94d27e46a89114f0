#pragma once
// The system's folder browser.
#include <windows.h>

#include <optional>
#include <string>

namespace ui {

// The chosen folder's path, or nothing when the user cancelled or chose no folder of the
// file system. The browser opens on `startFolder` when it is given.
[[nodiscard]] std::optional<std::string> ShowFolderDialog(HWND owner, const std::string& title,
                                                          const std::string& startFolder);

}  // namespace ui
