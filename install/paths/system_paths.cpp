/*
 * Answers the path specifiers' questions about the machine through whichever SystemPaths is
 * current: the one a test gave to SetSystemPaths, or else the machine's own. Registry reads fall
 * back to a default on a false result or on any exception, while the Windows and system folders
 * raise EAPIRoutines when they are unknown. Each shell-folder getter first builds a default from
 * another folder (the Windows folder, the start menu or the current folder's drive), lets a
 * registry value replace it, and then strips one trailing backslash.
 */
#include "install/paths/system_paths.h"

#include "install/framework/exceptions.h"
#include "install/framework/strings.h"

namespace install {

namespace {

// Null means the machine's answers; only SetSystemPaths changes it, and the object it points to is
// not owned here.
SystemPaths* gSystemPaths = nullptr;

constexpr const char* kShellFolders = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const char* kCurrentVersion = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

// A shell folder: the default first, then the registry's value, one trailing backslash off.
std::string ShellFolder(int root, const char* key, const char* name, const std::string& defaultPath) {
    // ReadRegString returns a stored empty text as it is, so an empty registry value gives an
    // empty folder rather than the default.
    return StripBackslash(ReadRegString(root, key, name, defaultPath));
}

}  // namespace

SystemPaths& CurrentSystemPaths() { return gSystemPaths ? *gSystemPaths : MachineSystemPaths(); }

void SetSystemPaths(SystemPaths* paths) { gSystemPaths = paths; }

std::string ReadRegString(int root, const std::string& key, const std::string& name, const std::string& defaultValue) {
    std::string value;
    try {
        // A true result returns the read text even when it is empty; a false result and a throw,
        // including one from CurrentSystemPaths, both end at the default.
        if (CurrentSystemPaths().ReadRegistryString(root, key, name, value)) return value;
    } catch (...) {
        // Registry reads never raise: the default stands.
    }
    return defaultValue;
}

std::string GetWindowsDir() {
    std::string path;
    if (!CurrentSystemPaths().WindowsDirectory(path))
        throw EAPIRoutines("Could not retrieve the windows directory from windows");
    return path;
}

std::string GetSystemDir() {
    std::string path;
    if (!CurrentSystemPaths().SystemDirectory(path))
        throw EAPIRoutines("Could not retrieve the system directroy from windows");
    return path;
}

std::string GetStartMenuDir() {
    // The default is built before the registry is read, so GetWindowsDir can raise even when the
    // registry holds a value; with C:\WINDOWS and no value the result is C:\WINDOWS\Startmen.
    return ShellFolder(kHKeyCurrentUser, kShellFolders, "Start Menu", GetWindowsDir() + "\\Startmen");
}

std::string GetProgramsMenuDir() {
    // This default sits under the start menu as resolved above, which has itself already consulted
    // the registry.
    return ShellFolder(kHKeyCurrentUser, kShellFolders, "Programs", GetStartMenuDir() + "\\Programs");
}

std::string GetDesktopDir() {
    return ShellFolder(kHKeyCurrentUser, kShellFolders, "Desktop", GetWindowsDir() + "\\Desktop");
}

std::string GetStartupDir() {
    return ShellFolder(kHKeyCurrentUser, kShellFolders, "Startup", GetWindowsDir() + "\\Startup");
}

std::string GetProgramFilesDir() {
    // The default drive comes from the current folder: with D:\Setup current the default is
    // D:\Program Files; with the current folder unknown the drive is empty and the default is
    // \Program Files.
    const std::string drive = ExtractFileDrive(CurrentSystemPaths().CurrentDirectory());
    return ShellFolder(kHKeyLocalMachine, kCurrentVersion, "ProgramFilesDir", drive + "\\Program Files");
}

std::string GetCommonFilesDir() {
    const std::string drive = ExtractFileDrive(CurrentSystemPaths().CurrentDirectory());
    return ShellFolder(kHKeyLocalMachine, kCurrentVersion, "CommonFilesDir", drive + "\\Program Files\\Common Files");
}

// Traced: "C:\Folder" gives "C:"; "\\server\share\dir" gives "\\server\share"; "\\server" and
// "\\server\share" give the whole path (find yields npos, and substr takes everything); "folder\x"
// gives an empty text.
std::string ExtractFileDrive(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        // \\server\share: up to the separator after the share name.
        const std::size_t server = path.find('\\', 2);
        if (server == std::string::npos) return path;
        const std::size_t share = path.find('\\', server + 1);
        return path.substr(0, share);
    }
    return {};
}

}  // namespace install
