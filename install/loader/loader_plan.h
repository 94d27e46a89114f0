#pragma once
// The loading program, copied as "setup.exe" by a build: it unpacks the setup program from
// "setup.1" (beside it, or carried in its own tail, found through the trailer) into a fresh
// temporary folder and starts it with the switches that tell it where its files are.
#include <cstdint>
#include <string>
#include <vector>

namespace install {

// Where the setup archive lies for a loading program at `self`.
struct TSetupArchiveLocation {
    std::string Path;         // the file holding it
    std::int32_t Offset = 0;  // where the archive starts within it
    bool SelfExtracting = false;
};

// A file that ends with a self-extracting trailer carries setup.1 itself; otherwise it lies
// beside the program as "setup.1".
[[nodiscard]] TSetupArchiveLocation LocateSetupArchive(const std::string& self);

// Extracts every entry of the setup archive into `folder`; returns their paths there, the
// setup program first. Raises the archive's errors (a missing or damaged setup.1).
std::vector<std::string> UnpackSetupArchive(const TSetupArchiveLocation& location, const std::string& folder);

// The command line of the unpacked setup program: "-s" with the loading program's folder,
// "-e" with its own name when it carries the archive, "-c" for the temporary copy and, for
// the word "*TODISK", "-f".
[[nodiscard]] std::string SetupCommandLine(const std::string& setupProgram, const std::string& self,
                                           bool selfExtracting, bool toDisk);

// True when one of the loading program's own arguments is "*TODISK" (any case).
[[nodiscard]] bool AsksForDisks(const std::vector<std::string>& arguments);

}  // namespace install
