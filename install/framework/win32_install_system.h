/*
 * Declares the Win32 form of the installer's system interface. The registry is kept as a member,
 * and the message host is held by reference, so the host must outlive the object. Failed calls
 * leave their code in one shared field that LastError reports.
 */
#pragma once
// The system seam over Win32 (windows build only). Message boxes go to the host given at
// construction, so a window test can still script them.
#include <memory>

#include "install/framework/install_system.h"
#include "install/framework/win32_registry.h"

namespace ui {
// Only declared here: the cursor is held through a unique_ptr, so its full type is needed only in
// the source file.
class BusyCursor;
}

namespace install {

class Win32InstallSystem final : public InstallSystem {
public:
    explicit Win32InstallSystem(common::MessageBoxHost& messageBoxes);
    // Defined out of line, where BusyCursor is complete, because destroying the unique_ptr needs
    // the full type.
    ~Win32InstallSystem() override;

    InstallRegistry& Registry() override { return registry_; }
    common::MessageBoxHost& MessageBoxes() override { return messageBoxes_; }

    bool FileExists(const std::string& path) override;
    bool DirectoryExists(const std::string& path) override;
    bool ForceDirectories(const std::string& path) override;
    bool RemoveFile(const std::string& path) override;
    bool FileInUse(const std::string& path) override;
    bool MakeWritable(const std::string& path) override;
    std::optional<std::int64_t> FileSize(const std::string& path) override;
    std::optional<double> FileDate(const std::string& path) override;
    bool WriteTextFile(const std::string& path, const std::string& text) override;
    std::string ShortPathName(const std::string& path) override;
    std::string NewTemporaryFileName(const std::string& extension) override;
    std::string CurrentDirectory() override;
    bool ChangeCurrentDirectory(const std::string& path) override;
    std::optional<std::int64_t> FreeSpace(const std::string& drive) override;

    bool MoveFileAtRestart(const std::string& from, const std::string& to) override;
    bool WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value) override;
    std::string WindowsDirectory() override;

    std::uint32_t RunProgram(const std::string& commandLine, bool hidden, const std::string& currentDirectory) override;
    bool OpenFile(const std::string& path) override;
    SelfRegistration RegisterLibrary(const std::string& path) override;
    // The code of the latest failed call that stores one; later successes do not clear it, and it
    // is separate from the registry's own code.
    std::uint32_t LastError() override { return lastError_; }

    std::string ProgramPath() override;
    std::optional<OsVersion> GetOsVersion() override;
    double Now() override;
    bool EnableShutdownPrivilege() override;
    bool RestartWindows() override;
    void SetBusyCursor(bool busy) override;

    std::int32_t PrepareShellLinks() override;
    std::int32_t CreateShellLink(const ShellLinkSettings& settings, const std::string& linkFile) override;
    std::string ErrorMessage(std::int32_t code) override;
    std::unique_ptr<DdeConversation> ConnectDde(const std::string& service, const std::string& topic) override;

private:
    bool Remember(bool ok);  // keeps the error code of a failed call

    Win32Registry registry_;
    common::MessageBoxHost& messageBoxes_;
    // Zero until the first stored failure.
    std::uint32_t lastError_ = 0;
    std::unique_ptr<ui::BusyCursor> busyCursor_;  // the hourglass while the installer is busy
};

}  // namespace install
