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
            return text.find("3.5") != std::string::npos ? okWindowsNT35 : okWindowsNT;
        }
        default: return okOther;
    }
}

}  // namespace install
