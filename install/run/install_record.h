#pragma once
// The registry record a setup program keeps of itself under HKEY_LOCAL_MACHINE
// "\SOFTWARE\Ambrel\Install": one "Install<n>" key per setup file, known again by the size
// and the date of that file. It holds "Path", "CreationDate", "Size", "LastRunDate", with a
// self-extracting setup "SelfExtract", and later the run's unfinished business.
#include <cstdint>
#include <string>

namespace install {

class InstallRegistry;

inline constexpr const char* kInstallRecordRoot = "\\SOFTWARE\\Ambrel\\Install";

// The setup program's own file as the record knows it.
struct TSetupProgramFile {
    std::string path;
    std::int64_t size = 0;
    double date = 0;  // last write, as a day count
};

struct TFindInstallRecordArgs {
    TSetupProgramFile program;
    double runStartTime = 0;
    bool create = false;
    // With "-e": the source folder and the self-extracting file's name.
    bool selfExtract = false;
    std::string sourceFolder, selfExtractFile;
};

// The key of the record ("\SOFTWARE\Ambrel\Install\Install<n>"), creating it when asked;
// empty when there is none and none could be made.
std::string FindInstallRecord(InstallRegistry& registry, const TFindInstallRecordArgs& args);

}  // namespace install
