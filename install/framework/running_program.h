#pragma once
// Where the running program lies: the folder a run is started from, the copy a restart runs
// again, the file a cleanup batch erases.
#include <string>

namespace install {

// The path of the running program (of the module, inside a library).
std::string RunningProgramPath();

}  // namespace install
