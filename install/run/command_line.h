#pragma once
// The setup program's command line: "-b" build, "-f" floppies, "-d" debug, "-e<file>" started
// by a self-extracting file, "-r" after a restart, "-s<folder>" source folder, "-c" running
// from a temporary copy. The letter after "-" selects the switch in any case; the rest of
// the parameter is its value.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace install {

enum class TCommandSwitch { csBuild, csFloppy, csDebug, csSelfExtract, csReboot, csSource, csCopy };
inline constexpr std::size_t kCommandSwitchCount = 7;

struct TCommandLine {
    std::array<bool, kCommandSwitchCount> given{};
    std::array<std::string, kCommandSwitchCount> values;

    [[nodiscard]] bool Has(TCommandSwitch which) const { return given[static_cast<std::size_t>(which)]; }
    [[nodiscard]] const std::string& Value(TCommandSwitch which) const {
        return values[static_cast<std::size_t>(which)];
    }
};

// Splits a whole command line as the program's parameter list does: blanks separate, double
// quotes group and are dropped, a backslash is an ordinary character. Item 0 is the program.
std::vector<std::string> SplitParameters(std::string_view commandLine);

// Reads the parameters after the program's name. Raises IException "Invalid parameter <%s>..."
// for anything that is not a known switch.
TCommandLine ParseCommandLine(const std::vector<std::string>& parameters);

// "-d" needs a non-blank "-s": raises IEInstall "You forgot to pass in the build directory...".
void CheckDebugSwitch(const TCommandLine& commandLine);

}  // namespace install
