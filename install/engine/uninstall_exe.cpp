/*
 * Installs the uninstaller like any other file. When the uninstall is recorded, it adds the
 * product's display name and the command that runs the uninstaller with that product name.
 */
#include "install/engine/uninstall_exe.h"

#include "install/engine/framework_folder.h"
#include "install/framework/strings.h"

namespace install {

TUninstallEXE::TUninstallEXE(TComponent* owner) : TCustomInstallFile(owner) {
    SetNet(true);
    // Outside design time, or without an owner, the constructor leaves the file with no source,
    // file or destination name.
    if (!owner || !owner->HasState(csDesigning)) return;
    InstallSystem& system = Context().System();
    const auto folder = FindFrameworkFolder(system);
    if (!folder || !system.FileExists(*folder + "\\" + kUninstallProgramName)) return;
    SetIncludeFromDir(*folder);
    SetFileName(kUninstallProgramName);
    SetDestName(kUninstallProgramName);
}

std::string TUninstallEXE::UninstallString(const std::string& productName) const {
    const std::string program = TargetPath();
    // Unquoted, a blank in the folder would let the system try a shorter program name first.
    const std::string quoted = program.find(' ') == std::string::npos ? program : "\"" + program + "\"";
    return quoted + " " + productName;
}

void TUninstallEXE::RecordUninstall(const std::string& uninstallKey) {
    InstallRoot* install = Context().Install;
    if (!install)
        throw IEUninstallEXE(
            "%s could not write information about the uninstall to the registry because there was no TInstall "
            "component",
            {Name()});
    // The file's own entry is recorded through the base class before the two values are added, and
    // the check above has already made sure a TInstall exists.
    TCustomInstallFile::RecordUninstall(uninstallKey);
    InstallRegistry& registry = Context().System().Registry();
    const std::string product = install->ProductName();
    registry.WriteString(kHKeyLocalMachine, uninstallKey, "DisplayName", product);
    registry.WriteString(kHKeyLocalMachine, uninstallKey, "UninstallString", UninstallString(product));
}

}  // namespace install
