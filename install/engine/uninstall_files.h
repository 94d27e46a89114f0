#pragma once
// The uninstall record's list of installed paths, shared by files and shortcuts: each path is
// appended to the first "Files" key (then "Files1", "Files2", ...) that takes the write.
#include <optional>
#include <string>

#include "install/framework/registry.h"

namespace install {

// Appends `path` under `uninstallKey`\Files...: "File" + (Entries + 1), with the file's stamp
// (FileStampOf) as "Stamp" + the same number when there is one, then Entries + 1. A key whose
// count is not a number is left alone and the next one is tried. Raises the registry writer's
// message when no key takes the write.
void RecordUninstallPath(InstallRegistry& registry, const std::string& uninstallKey, const std::string& path,
                         const std::optional<std::string>& stamp = std::nullopt);

// The stamp the record holds for `path` from its last entry (of "Files..." and "ActiveX"),
// when an earlier installation recorded one.
[[nodiscard]] std::optional<std::string> RecordedStamp(InstallRegistry& registry, const std::string& uninstallKey,
                                                       const std::string& path);

// Reads the count of a record key ("Entries", missing means 0); false when it is not a number.
[[nodiscard]] bool ReadEntryCount(InstallRegistry& registry, const std::string& key, int& count);

}  // namespace install
