#include "install/engine/unfinished_business.h"

namespace install {

void AddUnfinished(TInstallContext& context, const std::string& subject, TUnfinishedKind kind) {
    if (context.InstallRecordKey.empty())
        throw IEInstall("The TInstall could not either write or read unfinished business from the registry");
    ++context.UnfinishedCount;
    context.System().Registry().WriteString(kHKeyLocalMachine, context.InstallRecordKey + "\\Unfinished", subject,
                                            std::to_string(static_cast<int>(kind)));
}

bool AddRunOnce(InstallRegistry& registry, const std::string& baseName, const std::string& command) {
    if (!registry.CreateKey(kHKeyLocalMachine, kRunOnceKey)) return false;
    // A bounded search: a registry that answers "exists" forever must not hang the run.
    for (int n = 0; n < 10000; ++n) {
        const std::string name = n == 0 ? baseName : baseName + std::to_string(n);
        if (registry.ValueExists(kHKeyLocalMachine, kRunOnceKey, name)) continue;
        // The entry must survive a restart that follows at once.
        return registry.TryWriteString(kHKeyLocalMachine, kRunOnceKey, name, command) &&
               registry.FlushKey(kHKeyLocalMachine, kRunOnceKey);
    }
    return false;
}

bool IsWindows95Family(InstallSystem& system) {
    const auto version = system.GetOsVersion();
    return version && version->platformId == 1;
}

}  // namespace install
