#pragma once
// The folder a browser opens on for a path that may not exist yet: the path itself when it
// is a folder, else the nearest folder above it.
#include <functional>
#include <string>

namespace install {

// Empty for a blank path, or when no part of it is an existing folder.
[[nodiscard]] std::string NearestExistingFolder(const std::string& path,
                                                const std::function<bool(const std::string&)>& isFolder);

}  // namespace install
