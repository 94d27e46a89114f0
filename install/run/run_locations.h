#pragma once
// Where a run takes its files from: the source folder and the setup location.
#include <string>
#include <vector>

#include "install/run/command_line.h"

namespace install {

// The "-s" value when given, else the folder of the running program; no trailing backslash.
std::string SourceFolderOf(const TCommandLine& commandLine, const std::string& programPath);

struct TSetupLocationArgs {
    TCommandLine commandLine;
    std::string sourceFolder;
    std::vector<std::string> parameters;  // as split, item 0 the program
    bool useLoadingProgram = true;
    std::string programPath;  // the running program (the module inside a library)
};

// With "-e" the self-extracting file in the source folder; else, when the loading program
// starts the run, the source folder joined with the second parameter as given (callers use
// only its folder); else the running program.
std::string SetupLocation(const TSetupLocationArgs& args);

}  // namespace install
