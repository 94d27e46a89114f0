#pragma once
// The installer's one seam to the machine: everything an installation does to the system
// beyond reading and writing file contents (which go through the file layer) passes here,
// so the tree's logic can run against a recording stand-in. The windows build implements
// it over Win32 (Win32InstallSystem); tests use RecordingInstallSystem.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/message_box.h"
#include "install/framework/registry.h"

namespace install {

// What the system says about its version.
struct OsVersion {
    int platformId = 0;  // 0 Win32s, 1 the Windows 95 family, 2 Windows NT, other values as given
    int major = 0;
    int minor = 0;
};

// The outcome of calling a library's own registration entry.
struct SelfRegistration {
    enum class Result { Registered, LoadFailed, NoEntryPoint, EntryFailed };
    Result result = Result::Registered;
    std::int32_t code = 0;        // the entry's result when it failed
    std::uint32_t lastError = 0;  // the system's error code when loading or finding failed
};

// What a shortcut file says: the target, its arguments, the working folder and the hot key.
struct ShellLinkSettings {
    std::string target;
    std::string arguments;
    std::string workingFolder;
    std::uint16_t hotKey = 0;
};

// An open DDE conversation with a server (one service and topic).
class DdeConversation {
public:
    virtual ~DdeConversation() = default;
    // Sends a command; false when the server refused it or did not answer.
    [[nodiscard]] virtual bool Execute(const std::string& command) = 0;
    // The text of a data item; nothing when the server has none or did not answer.
    [[nodiscard]] virtual std::optional<std::string> Request(const std::string& item) = 0;
};

class InstallSystem {
public:
    virtual ~InstallSystem() = default;

    virtual InstallRegistry& Registry() = 0;
    virtual common::MessageBoxHost& MessageBoxes() = 0;

    // Files and folders. RemoveFile is false when the file exists afterwards (in use).
    [[nodiscard]] virtual bool FileExists(const std::string& path) = 0;
    [[nodiscard]] virtual bool DirectoryExists(const std::string& path) = 0;
    [[nodiscard]] virtual bool ForceDirectories(const std::string& path) = 0;
    [[nodiscard]] virtual bool RemoveFile(const std::string& path) = 0;
    // Another program holds the file so that it cannot be replaced now (a running program's
    // library, a file opened without sharing). Asking changes nothing.
    [[nodiscard]] virtual bool FileInUse(const std::string& path) = 0;
    // Clears a read-only mark; true when the file may be replaced afterwards.
    [[nodiscard]] virtual bool MakeWritable(const std::string& path) = 0;
    [[nodiscard]] virtual std::optional<std::int64_t> FileSize(const std::string& path) = 0;
    // The last write time as a day count (days since 1899-12-30, local time).
    [[nodiscard]] virtual std::optional<double> FileDate(const std::string& path) = 0;
    // Writes a whole text file, replacing it; false when it could not be written.
    [[nodiscard]] virtual bool WriteTextFile(const std::string& path, const std::string& text) = 0;
    // The 8.3 form of an existing path; the path itself when the system has none.
    [[nodiscard]] virtual std::string ShortPathName(const std::string& path) = 0;
    // A new, unused file name in the temporary folder with the given extension (".bat").
    [[nodiscard]] virtual std::string NewTemporaryFileName(const std::string& extension) = 0;
    [[nodiscard]] virtual std::string CurrentDirectory() = 0;
    [[nodiscard]] virtual bool ChangeCurrentDirectory(const std::string& path) = 0;
    [[nodiscard]] virtual std::optional<std::int64_t> FreeSpace(const std::string& drive) = 0;

    // Work for the next start of Windows.
    // Moves `from` over `to` at the next start (the delay-until-reboot move).
    [[nodiscard]] virtual bool MoveFileAtRestart(const std::string& from, const std::string& to) = 0;
    // Writes key=value into a section of an INI file (WININIT.INI's "Rename" section).
    [[nodiscard]] virtual bool WriteIniString(const std::string& file, const std::string& section,
                                              const std::string& key, const std::string& value) = 0;
    [[nodiscard]] virtual std::string WindowsDirectory() = 0;

    // Programs. RunProgram starts a command line (hidden or shown normally) from a folder
    // and returns the start's result: 32 or more is success, as the system counts it.
    [[nodiscard]] virtual std::uint32_t RunProgram(const std::string& commandLine, bool hidden,
                                                   const std::string& currentDirectory) = 0;
    // Opens a file as the shell does ("open", shown normally); false when that failed.
    virtual bool OpenFile(const std::string& path) = 0;
    // Loads the library, calls its "DllRegisterServer" and unloads it, with OLE ready.
    [[nodiscard]] virtual SelfRegistration RegisterLibrary(const std::string& path) = 0;
    [[nodiscard]] virtual std::uint32_t LastError() = 0;

    // The running program and the machine.
    [[nodiscard]] virtual std::string ProgramPath() = 0;
    [[nodiscard]] virtual std::optional<OsVersion> GetOsVersion() = 0;
    [[nodiscard]] virtual double Now() = 0;
    [[nodiscard]] virtual bool EnableShutdownPrivilege() = 0;
    [[nodiscard]] virtual bool RestartWindows() = 0;
    // The hourglass while a long step runs.
    virtual void SetBusyCursor(bool busy) = 0;

    // Shortcuts. The system's object model is readied once for the calling thread before
    // the first shortcut; both answer 0 or the system's error code (an HRESULT).
    [[nodiscard]] virtual std::int32_t PrepareShellLinks() = 0;
    // Writes a shortcut file through the system's shell-link object.
    [[nodiscard]] virtual std::int32_t CreateShellLink(const ShellLinkSettings& settings,
                                                       const std::string& linkFile) = 0;
    // The system's own text for an error code.
    [[nodiscard]] virtual std::string ErrorMessage(std::int32_t code) = 0;
    // Opens a DDE conversation; null when no server answers.
    [[nodiscard]] virtual std::unique_ptr<DdeConversation> ConnectDde(const std::string& service,
                                                                      const std::string& topic) = 0;
};

}  // namespace install
