/*
 * Maps the platform id and version that the system reports to a TOsKind. It also asks the system
 * for that version and raises EAPIRoutines when the system returns none.
 */
#include "install/engine/os_kind.h"

#include <string>

namespace install {

TOsKind OsKindFromVersion(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor) {
    switch (platformId) {
        case 0: return okWin32s;
        case 1: return okWindows95;
        case 2: {
            // NT 3.5x is told by its version text, as "major.minor".
            const std::string text = std::to_string(major) + "." + std::to_string(minor);
            // Example: major 3, minor 51 gives "3.51", which holds "3.5", so okWindowsNT35; 4.0
            // gives "4.0", so okWindowsNT.
            return text.find("3.5") != std::string::npos ? okWindowsNT35 : okWindowsNT;
        }
        default: return okOther;
    }
}

}  // namespace install

#include "install/framework/exceptions.h"
#include "install/framework/install_system.h"

namespace install {

TOsKind OsKind(InstallSystem& system) {
    const auto version = system.GetOsVersion();
    if (!version) throw EAPIRoutines("Could not get information about the current version of Windows");
    return OsKindFromVersion(static_cast<std::uint32_t>(version->platformId),
                             static_cast<std::uint32_t>(version->major), static_cast<std::uint32_t>(version->minor));
}

}  // namespace install
