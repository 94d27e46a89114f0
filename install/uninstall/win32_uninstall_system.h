/*
 * Win32UninstallSystem is the Windows build's UninstallSystem: it declares the file, folder,
 * server-registration and short-path operations the uninstaller calls, and answers registry
 * requests with one Win32Registry it owns.
 */
#pragma once
// The uninstaller's seam over Win32 (windows build only).
#include "install/framework/win32_registry.h"
#include "install/uninstall/uninstall_plan.h"

namespace install {

class Win32UninstallSystem final : public UninstallSystem {
public:
    // Hands out a reference to the member, so every caller shares the same registry object for
    // this instance's lifetime.
    InstallRegistry& Registry() override { return registry_; }
    bool FileExists(const std::string& path) override;
    std::optional<std::string> FileStamp(const std::string& path) override;
    bool RemoveFile(const std::string& path) override;
    bool RemoveEmptyFolder(const std::string& path) override;
    bool IsProtectedFolder(const std::string& path) override;
    bool UnregisterServer(const std::string& path, bool program) override;
    std::string ShortPathName(const std::string& path) override;

private:
    Win32Registry registry_;
};

}  // namespace install
