#pragma once
// The uninstaller program as an install file: it is installed like any file and records, for
// the system's list of installed programs, the product's name and the command that removes it.
#include <string>

#include "install/engine/custom_install_file.h"

namespace install {

inline constexpr char kUninstallProgramName[] = "uninstall.exe";

class TUninstallEXE : public TCustomInstallFile {
public:
    // Made while the installation is designed, it takes the uninstaller from the framework's
    // folder when that folder holds one.
    explicit TUninstallEXE(TComponent* owner);
    [[nodiscard]] std::string ClassName() const override { return "TUninstallEXE"; }

    // The file's own entry, then "DisplayName" and "UninstallString"; raises IEUninstallEXE
    // without a TInstall.
    void RecordUninstall(const std::string& uninstallKey) override;
    // The program's installed path (in quotes when it holds a blank), a space, the product.
    [[nodiscard]] std::string UninstallString(const std::string& productName) const;
};

}  // namespace install
