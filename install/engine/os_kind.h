#pragma once
// Which family of Windows runs the setup program: 0 Win32s, 1 Windows 95/98, 2 Windows NT
// (4 and later), 3 Windows NT 3.5x, 4 anything else.
#include <cstdint>

namespace install {

enum TOsKind : int { okWin32s = 0, okWindows95 = 1, okWindowsNT = 2, okWindowsNT35 = 3, okOther = 4 };

// From the platform id the system reports (0 Win32s, 1 the 95 family, 2 NT) and the version.
TOsKind OsKindFromVersion(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor);

}  // namespace install

namespace install {

class InstallSystem;

// Asks the system; raises EAPIRoutines "Could not get information about the current version
// of Windows" when it cannot tell.
TOsKind OsKind(InstallSystem& system);

}  // namespace install
