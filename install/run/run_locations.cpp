/*
 * Derives where a run takes its files from, using the command-line switches and the running
 * program's path.
 */
#include "install/run/run_locations.h"

#include "install/framework/strings.h"

namespace install {

std::string SourceFolderOf(const TCommandLine& commandLine, const std::string& programPath) {
    const std::string folder = commandLine.Has(TCommandSwitch::csSource) ? commandLine.Value(TCommandSwitch::csSource)
                                                                         : ExtractFileDir(programPath);
    // A trailing backslash from "-s" is dropped. "-sC:\My Build\" gives "C:\My Build".
    return StripBackslash(folder);
}

std::string SetupLocation(const TSetupLocationArgs& args) {
    if (args.commandLine.Has(TCommandSwitch::csSelfExtract))
        return AddBackslash(args.sourceFolder) + args.commandLine.Value(TCommandSwitch::csSelfExtract);
    if (args.useLoadingProgram)
        return args.sourceFolder + "\\" + (args.parameters.size() > 2 ? args.parameters[2] : std::string());
    return args.programPath;
}

}  // namespace install
