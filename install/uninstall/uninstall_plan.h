#pragma once
// How an installed product is removed, over a small seam to the machine: the product's
// uninstall record is read whole first (a missing or damaged one removes nothing), then each
// entry is undone and crossed out of the record at once, so that the record always names what
// is still there and a second try can finish what the first could not.
#include <optional>
#include <string>
#include <vector>

#include "install/framework/registry.h"

namespace install {

// What the removal asks of the machine. Paths are as the installer recorded them.
class UninstallSystem {
public:
    virtual ~UninstallSystem() = default;
    virtual InstallRegistry& Registry() = 0;
    [[nodiscard]] virtual bool FileExists(const std::string& path) = 0;
    // The file's stamp as the installer wrote it (FileStampOf); none when it cannot be read.
    [[nodiscard]] virtual std::optional<std::string> FileStamp(const std::string& path) = 0;
    // True when the file is gone afterwards.
    [[nodiscard]] virtual bool RemoveFile(const std::string& path) = 0;
    // Removes a folder that holds nothing; false when it holds something or stays.
    [[nodiscard]] virtual bool RemoveEmptyFolder(const std::string& path) = 0;
    // A folder of the system or of the user (the desktop, the menus, the program and system
    // folders, a drive) that is never removed, even when it is empty.
    [[nodiscard]] virtual bool IsProtectedFolder(const std::string& path) = 0;
    // Undoes a self-registration: a program with /UNREGSERVER, a library through its
    // "DllUnregisterServer". False when that failed.
    [[nodiscard]] virtual bool UnregisterServer(const std::string& path, bool program) = 0;
    // The 8.3 form of an existing path; the path itself when the system has none.
    [[nodiscard]] virtual std::string ShortPathName(const std::string& path) = 0;
};

inline constexpr char kSharedDllsKey[] = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// One installed file or shortcut of the record.
struct RecordEntry {
    std::string key;  // the record's key that holds it
    int number = 0;   // its n in "File" + n
    std::string path;
    std::optional<std::string> stamp;  // the file as installed; none for shortcuts and older records
    bool server = false;               // listed under "ActiveX": unregistered before removal
    bool program = false;              // a server that is a program
};

struct UninstallRecord {
    std::string key;
    std::vector<RecordEntry> servers;  // the "ActiveX" entries
    std::vector<RecordEntry> files;    // the "Files" keys' entries, in key and number order
};

struct RecordReading {
    enum class State { Read, Missing, Damaged };
    State state = State::Missing;
    UninstallRecord record;
    std::string problem;  // what is damaged, in the user's words
};

// Reads the record of a product. An emptied entry (one a former try removed) is skipped; a
// count that is not a number, a missing entry, one that is not a full path, a server entry
// without its kind, or no list of files at all make the record damaged.
[[nodiscard]] RecordReading ReadUninstallRecord(InstallRegistry& registry, const std::string& productName);

struct UninstallOutcome {
    bool recordRemoved = false;          // the removal is complete
    std::vector<std::string> kept;       // files the user changed since, left in place
    std::vector<std::string> remaining;  // what could not be removed; still in the record
    // The running program is part of the product and should go once it has ended, with the
    // folders that then hold nothing (innermost first).
    bool removeSelf = false;
    std::vector<std::string> selfFolders;
};

// Undoes the record: servers are unregistered, files and shortcuts removed unless the user
// changed them, shared libraries counted down (and removed only when no other product counts
// on them), emptied folders removed, and the record deleted when nothing of it is left. The
// running program (`selfPath`) is left for the caller to remove after it has ended.
[[nodiscard]] UninstallOutcome CarryOutUninstall(UninstallSystem& system, const UninstallRecord& record,
                                                 const std::string& selfPath);

// What the user is told, in Portuguese.
[[nodiscard]] std::string ConfirmationText(const std::string& productName);
[[nodiscard]] std::string ClosingText(const std::string& productName, const UninstallOutcome& outcome);
[[nodiscard]] std::string RecordProblemText(const std::string& productName, const RecordReading& reading);
inline constexpr char kUninstallCaption[] = "Desinstalar";

// The command line the program is started with: its own path (quoted or not), then "/s" for
// a removal without questions or messages, then the product's name (the rest of the line).
struct UninstallArguments {
    bool silent = false;
    std::string productName;
};
[[nodiscard]] UninstallArguments ParseUninstallCommandLine(const std::string& commandLine,
                                                           const std::string& programPath);
[[nodiscard]] std::string UninstallUsageText();

// The batch that removes the ended program and the folders it leaves empty, then itself.
[[nodiscard]] std::string SelfRemovalBatch(const std::string& programPath, const std::vector<std::string>& folders,
                                           const std::string& batchPath);

}  // namespace install
