#pragma once
// The installer framework's folder on the author's machine, which holds the loading program
// a build copies as "setup.exe". It is the first folder of the development environment's
// library path (the string "SearchPath" of HKEY_LOCAL_MACHINE \Software\Corvane\A32V35,
// folders separated by ";") that holds the marker file "A32V35.TXT".
#include <optional>
#include <string>

namespace install {

class InstallSystem;

inline constexpr char kFrameworkKey[] = "\\Software\\Corvane\\A32V35";
inline constexpr char kFrameworkSearchPath[] = "SearchPath";
inline constexpr char kFrameworkMarker[] = "A32V35.TXT";
inline constexpr char kLoadingProgramName[] = "AmbrelLoadProgram.exe";

// The folder without trailing backslash; none when no folder of the list holds the marker.
[[nodiscard]] std::optional<std::string> FindFrameworkFolder(InstallSystem& system);

}  // namespace install
