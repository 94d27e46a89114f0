/*
 * Keeps and clears the run's leftovers in the registry. "Unfinished" values sit under the install
 * record, the restart command is placed in RunOnce, and downloaded archives are deleted together
 * with their record subkeys. Empty parent keys are then pruned.
 */
#include "install/run/run_leftovers.h"

#include "install/run/install_record.h"
#include "install/framework/exceptions.h"
#include "install/framework/registry.h"
#include "install/framework/strings.h"

namespace install {
namespace {

// Both ClearUnfinished and ReadUnfinished go through here, so an empty record key throws before
// the registry is touched.
std::string UnfinishedKey(const std::string& recordKey) {
    if (recordKey.empty())
        throw IEInstall("The TInstall could not either write or read unfinished business from the registry");
    return recordKey + "\\Unfinished";
}

}  // namespace

void ClearUnfinished(InstallRegistry& registry, const std::string& recordKey) {
    // Only the "Unfinished" subtree is removed; the record key itself remains.
    registry.DeleteKeyTree(kHKeyLocalMachine, UnfinishedKey(recordKey));
}

std::vector<std::string> ReadUnfinished(InstallRegistry& registry, const std::string& recordKey) {
    const std::string key = UnfinishedKey(recordKey);
    std::vector<std::string> entries;
    for (const std::string& name : registry.ValueNames(kHKeyLocalMachine, key))
        entries.push_back(name + ";" + registry.ReadString(kHKeyLocalMachine, key, name, ""));
    return entries;
}

std::string RestartRunCommandLine(const std::string& programPath, const std::string& setupLocation,
                                  const TCommandLine& commandLine) {
    std::string command = "\"" + programPath + "\" -r ";
    if (commandLine.Has(TCommandSwitch::csSelfExtract)) command += "-e\"" + ExtractFileName(setupLocation) + "\" ";
    // The folder is written without a trailing backslash. For example, "E:\setup.exe" yields
    // -s"E:".
    command += "-s\"" + StripBackslash(ExtractFileDir(setupLocation)) + "\"";
    // The "-c" switch is passed on without its value.
    if (commandLine.Has(TCommandSwitch::csCopy)) command += " -c";
    return command;
}

void RegisterRestartRun(InstallRegistry& registry, const std::string& command) {
    if (!AddRunOnce(registry, "AmbrelUnfinished", command))
        throw IEInstall("Cannot register the install to be run on reboot in the RunOnce key in the registry");
}

void DeleteDownloads(InstallRegistry& registry, const std::string& recordKey,
                     const std::function<void(const std::string& path)>& deleteFile) {
    // With no record key there is nothing to delete.
    if (recordKey.empty()) return;
    for (const std::string& name : registry.SubkeyNames(kHKeyLocalMachine, recordKey)) {
        const std::string subkey = recordKey + "\\" + name;
        // The callback is invoked only for subkeys that hold a LocalFile value. Each subkey is
        // removed whether or not it had one.
        if (const auto local = registry.TryReadString(kHKeyLocalMachine, subkey, "LocalFile")) deleteFile(*local);
        registry.DeleteKeyTree(kHKeyLocalMachine, subkey);
    }
    registry.DeleteKeyTree(kHKeyLocalMachine, recordKey);
    // Parents go only when empty: first the install root, then "\Software\Ambrel" if that is empty
    // too.
    if (registry.SubkeyNames(kHKeyLocalMachine, kInstallRecordRoot).empty()) {
        registry.DeleteKeyTree(kHKeyLocalMachine, kInstallRecordRoot);
        if (registry.SubkeyNames(kHKeyLocalMachine, "\\Software\\Ambrel").empty())
            registry.DeleteKeyTree(kHKeyLocalMachine, "\\Software\\Ambrel");
    }
}

}  // namespace install
