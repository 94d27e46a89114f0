#pragma once
// Builds the tutor's distribution as its author does: a "BUILD.INF" beside install.exe names
// the folder, the registry names the framework folder that holds the loading program, and
// "install.exe -b" writes setup.exe, setup.1 and files.1 there.
#include <string>

namespace install::app {

// Returns what went wrong (the build's own messages among it), or nothing when the three
// files are there. The framework setting of the registry is put back as it was.
[[nodiscard]] std::string MakeDistribution(const std::string& installExe, const std::string& frameworkFolder,
                                           const std::string& distFolder);

}  // namespace install::app
