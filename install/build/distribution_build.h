#pragma once
// Building a distribution: the same program that installs compresses the files of its tree
// into "files.1", packs itself into "setup.1", copies the loading program as "setup.exe"
// and joins the three into one self-extracting "setup.exe".
#include <string>

namespace install {

class DistributedInstall;

inline constexpr char kBuildInfName[] = "BUILD.INF";

// The build folder named by the first line of "BUILD.INF" in the program's folder; raises
// IEInstall when the file is missing or holds no line.
[[nodiscard]] std::string ReadBuildFolder(const std::string& programFolder);

// The whole build into `buildFolder` from the running `program`; `standAlone` joins the
// result into one self-extracting setup.exe.
void BuildDistribution(DistributedInstall& install, const std::string& program, const std::string& buildFolder,
                       bool standAlone);
// setup.1 and the loading program as setup.exe, or the program alone without a loading program.
void MakeSetupFiles(DistributedInstall& install, const std::string& buildFolder, const std::string& program);
// setup.1: the program first, in a new archive, then each PresetupFiles entry appended.
void MakeSetupArchive(DistributedInstall& install, const std::string& buildFolder, const std::string& program);
// Appends setup.1 and (when it exists) files.1 to setup.exe and ends it with the trailer.
void MakeSelfExtracting(const std::string& setupExe, const std::string& setupArchive, const std::string& filesArchive);

}  // namespace install
