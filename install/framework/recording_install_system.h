#pragma once
// The system seam for portable tests: files are the host's real files (tests work in a
// temporary folder), everything else is recorded in a journal and answered from settings
// the test chooses. Paths named in `filesInUse` behave as files another program holds open.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/testing/scripted_message_box.h"
#include "install/framework/install_system.h"
#include "install/framework/memory_registry.h"

namespace install {

class RecordingInstallSystem final : public InstallSystem {
public:
    InstallRegistry& Registry() override { return registry; }
    common::MessageBoxHost& MessageBoxes() override { return messageBoxes; }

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
    std::string CurrentDirectory() override { return currentDirectory; }
    bool ChangeCurrentDirectory(const std::string& path) override;
    std::optional<std::int64_t> FreeSpace(const std::string& drive) override;

    bool MoveFileAtRestart(const std::string& from, const std::string& to) override;
    bool WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value) override;
    std::string WindowsDirectory() override { return windowsDirectory; }

    std::uint32_t RunProgram(const std::string& commandLine, bool hidden, const std::string& currentDirectory) override;
    bool OpenFile(const std::string& path) override;
    SelfRegistration RegisterLibrary(const std::string& path) override;
    std::uint32_t LastError() override { return lastError; }

    std::string ProgramPath() override { return programPath; }
    std::optional<OsVersion> GetOsVersion() override { return osVersion; }
    double Now() override { return now; }
    bool EnableShutdownPrivilege() override;
    bool RestartWindows() override;
    void SetBusyCursor(bool busy) override;

    std::int32_t PrepareShellLinks() override;
    std::int32_t CreateShellLink(const ShellLinkSettings& settings, const std::string& linkFile) override;
    std::string ErrorMessage(std::int32_t code) override { return "system error " + std::to_string(code); }
    std::unique_ptr<DdeConversation> ConnectDde(const std::string& service, const std::string& topic) override;

    // The answers, set by the test.
    MemoryRegistry registry;
    common::testing::ScriptedMessageBox messageBoxes;
    std::set<std::string> filesInUse;                       // upper-case paths that cannot be deleted
    std::set<std::string> readOnlyFiles;                    // upper-case paths marked read-only
    bool readOnlyStays = false;                             // the read-only mark cannot be cleared
    std::map<std::string, std::string> shortNames;          // upper-case long path -> 8.3 path
    std::map<std::string, SelfRegistration> registrations;  // upper-case path -> outcome
    std::string temporaryFolder = "C:\\TEMP";
    std::string currentDirectory = "C:\\";
    std::string windowsDirectory = "C:\\WINDOWS";
    std::string programPath = "C:\\SETUP\\install.exe";
    std::optional<OsVersion> osVersion = OsVersion{2, 6, 1};
    std::optional<std::int64_t> freeSpace = 100'000'000;
    double now = 36526.5;
    std::uint32_t runResult = 33;
    bool delayedMovesWork = true;
    bool restartWorks = true;
    bool privilegeWorks = true;
    std::uint32_t lastError = 0;
    bool iniWritesWork = true;
    // Shortcuts: the readying's and the shell-link object's answers, and the links written
    // (upper-case link file -> settings).
    std::int32_t prepareResult = 0;
    std::int32_t shellLinkResult = 0;
    std::map<std::string, ShellLinkSettings> shellLinks;
    // The DDE server: whether one answers, its data items (item -> text) and the commands it
    // refuses (any command that starts with one of these).
    bool ddeServer = true;
    std::map<std::string, std::string> ddeData;
    std::vector<std::string> ddeRefused;

    // One line per action: "move at restart A -> B", "ini F [S] K=V", "run (hidden) C in D",
    // "open P", "register P", "privilege", "restart", "write P", "delete P", "writable P",
    // "busy on/off", "com", "link F -> T (A) in W key K", "dde connect S|T",
    // "dde execute C", "dde request I".
    std::vector<std::string> journal;

private:
    int temporaryCount_ = 0;
};

}  // namespace install
