/*
 * Keeps the uninstall record's list of installed paths across the keys "Files", "Files1", and so
 * on, each holding "Entries" and numbered "File" and "Stamp" values. RecordUninstallPath appends
 * to the first key whose count reads and whose writes succeed. RecordedStamp scans the Files keys
 * in number order, then "ActiveX", and keeps the stamp of the last entry matching the path.
 */
#include "install/engine/uninstall_files.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "install/framework/strings.h"
#include "install/paths/system_paths.h"

namespace install {

namespace {

// However unwilling the registry, recording stops after this many keys.
constexpr int kMaxFilesKeys = 1000;

}  // namespace

bool ReadEntryCount(InstallRegistry& registry, const std::string& key, int& count) {
    // A missing "Entries" reads as "0". A count that is not a number, or is negative, returns
    // false, and both callers then skip that key.
    return TryParseInt(registry.ReadString(kHKeyLocalMachine, key, "Entries", "0"), count) && count >= 0;
}

std::optional<std::string> RecordedStamp(InstallRegistry& registry, const std::string& uninstallKey,
                                         const std::string& path) {
    std::optional<std::string> stamp;
    const auto lookIn = [&](const std::string& key, bool server) {
        int count = 0;
        if (!ReadEntryCount(registry, key, count)) return;
        for (int n = 1; n <= count; ++n) {
            std::string entry = registry.ReadString(kHKeyLocalMachine, key, "File" + std::to_string(n), "");
            // When there is no ';', rfind gives npos and the whole entry is compared.
            if (server) entry = entry.substr(0, entry.rfind(';'));  // "path;1" for a program
            if (!SameText(entry, path)) continue;
            if (auto recorded = registry.TryReadString(kHKeyLocalMachine, key, "Stamp" + std::to_string(n)))
                stamp = std::move(recorded);
        }
    };
    // "Files", "Files1", ... are filled in that order, so the last entry found is the latest.
    std::vector<std::pair<int, std::string>> keys;
    for (const std::string& name : registry.SubkeyNames(kHKeyLocalMachine, uninstallKey)) {
        int k = 0;
        if (name.size() < 5 || !SameText(name.substr(0, 5), "Files")) continue;
        // "Files" alone sorts as 0 and "Files3" as 3, while a name such as "FilesX" is skipped.
        // Sorting by number puts "Files10" after "Files2".
        if (name.size() > 5 && !TryParseInt(name.substr(5), k)) continue;
        keys.emplace_back(k, name);
    }
    std::sort(keys.begin(), keys.end());
    for (const auto& key : keys) lookIn(uninstallKey + "\\" + key.second, false);
    lookIn(uninstallKey + "\\ActiveX", true);
    return stamp;
}

void RecordUninstallPath(InstallRegistry& registry, const std::string& uninstallKey, const std::string& path,
                         const std::optional<std::string>& stamp) {
    for (int k = 0; k < kMaxFilesKeys; ++k) {
        const std::string key = uninstallKey + "\\Files" + (k == 0 ? std::string() : std::to_string(k));
        int count = 0;
        if (!ReadEntryCount(registry, key, count)) continue;
        const std::string number = std::to_string(count + 1);
        // A refused write moves on to the next key. "Entries" is written only after "File" (and
        // "Stamp") succeed, so a key counts an entry only once its values are in.
        if (!registry.TryWriteString(kHKeyLocalMachine, key, "File" + number, path)) continue;
        if (stamp && !registry.TryWriteString(kHKeyLocalMachine, key, "Stamp" + number, *stamp)) continue;
        registry.WriteString(kHKeyLocalMachine, key, "Entries", std::to_string(count + 1));
        return;
    }
    // Reached only when every one of the 1000 keys refused. The raising writer is called once so
    // the registry's own failure message reaches the caller.
    registry.WriteString(kHKeyLocalMachine, uninstallKey + "\\Files", "File", path);  // raises the write message
}

}  // namespace install
