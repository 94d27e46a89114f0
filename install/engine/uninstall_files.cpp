#include "install/engine/uninstall_files.h"

#include "install/framework/strings.h"
#include "install/paths/system_paths.h"

namespace install {

namespace {

// However unwilling the registry, recording stops after this many keys.
constexpr int kMaxFilesKeys = 1000;

}  // namespace

bool ReadEntryCount(InstallRegistry& registry, const std::string& key, int& count) {
    return TryParseInt(registry.ReadString(kHKeyLocalMachine, key, "Entries", "0"), count) && count >= 0;
}

void RecordUninstallPath(InstallRegistry& registry, const std::string& uninstallKey, const std::string& path,
                         const std::optional<std::string>& stamp) {
    for (int k = 0; k < kMaxFilesKeys; ++k) {
        const std::string key = uninstallKey + "\\Files" + (k == 0 ? std::string() : std::to_string(k));
        int count = 0;
        if (!ReadEntryCount(registry, key, count)) continue;
        const std::string number = std::to_string(count + 1);
        if (!registry.TryWriteString(kHKeyLocalMachine, key, "File" + number, path)) continue;
        if (stamp && !registry.TryWriteString(kHKeyLocalMachine, key, "Stamp" + number, *stamp)) continue;
        registry.WriteString(kHKeyLocalMachine, key, "Entries", std::to_string(count + 1));
        return;
    }
    registry.WriteString(kHKeyLocalMachine, uninstallKey + "\\Files", "File", path);  // raises the write message
}

}  // namespace install
