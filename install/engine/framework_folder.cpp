/*
 * Reads the framework's search path list from the registry and returns the first listed folder,
 * trimmed and without a trailing backslash, that holds the marker file.
 */
#include "install/engine/framework_folder.h"

#include "install/framework/install_system.h"
#include "install/framework/registry.h"
#include "install/framework/strings.h"
#include "install/paths/system_paths.h"

namespace install {

std::optional<std::string> FindFrameworkFolder(InstallSystem& system) {
    const std::optional<std::string> list =
        system.Registry().TryReadString(kHKeyLocalMachine, kFrameworkKey, kFrameworkSearchPath);
    if (!list) return std::nullopt;
    std::size_t start = 0;
    // Using <= lets a trailing empty entry be tried and skipped. For example, "a;" tests "a", then
    // the empty entry at index 2, and then start becomes 3 and the loop ends.
    while (start <= list->size()) {
        std::size_t end = list->find(';', start);
        if (end == std::string::npos) end = list->size();
        const std::string folder = StripBackslash(Trim(std::string_view(*list).substr(start, end - start)));
        if (!folder.empty() && system.FileExists(folder + "\\" + kFrameworkMarker)) return folder;
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace install
