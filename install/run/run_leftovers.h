#pragma once
// What a run leaves for the run after a restart, and the removal of the setup's own traces:
// the "Unfinished" entries of the install record (subject = kind in decimal: 0 an install
// object to finish, 1 a file to delete), the RunOnce entries that start programs after the
// restart, and the deletion of downloaded archives with the record itself.
#include <functional>
#include <string>
#include <vector>

#include "install/run/command_line.h"
#include "install/engine/unfinished_business.h"

namespace install {

class InstallRegistry;

// Both raise IEInstall "The TInstall could not either write or read unfinished business
// from the registry" when there is no record key. (Entries are written by AddUnfinished.)
void ClearUnfinished(InstallRegistry& registry, const std::string& recordKey);
// "subject;kind" per entry.
std::vector<std::string> ReadUnfinished(InstallRegistry& registry, const std::string& recordKey);

// The command that starts this setup program again after the restart, with "-r", the same
// source folder and, with "-e", the same self-extracting file.
std::string RestartRunCommandLine(const std::string& programPath, const std::string& setupLocation,
                                  const TCommandLine& commandLine);
// Adds it under "AmbrelUnfinished"; raises IEInstall when that fails.
void RegisterRestartRun(InstallRegistry& registry, const std::string& command);

// Deletes each downloaded archive named by a subkey's "LocalFile" (failures ignored), the
// subkeys, the record, then "\SOFTWARE\Ambrel\Install" and "\Software\Ambrel" when empty.
void DeleteDownloads(InstallRegistry& registry, const std::string& recordKey,
                     const std::function<void(const std::string& path)>& deleteFile);

}  // namespace install
