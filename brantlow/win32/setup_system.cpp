/*
 * Carries the setup commands' requests out on Windows. Keys under HKEY_CLASSES_ROOT are written
 * and flushed one at a time; the file also makes short paths and shell shortcuts, finds special
 * folders, and deletes files and key trees while ignoring failures.
 */
#include "brantlow/win32/setup_system.h"

#include <windows.h>

#include <string>

#include "brantlow/core/text.h"
#include "brantlow/setup/data_file_association.h"
#include "platform/registry.h"
#include "platform/shell_folder.h"
#include "platform/shell_link.h"

namespace brantlow {
namespace {

// Sets a key's default value and writes it to disk at once.
bool WriteFlushed(const std::string& path, const std::string& value) {
    const auto key = platform::RegistryKey::Create(HKEY_CLASSES_ROOT, path);
    // The steps short-circuit, so a key that could not be created is never written and a failed
    // write is never flushed.
    return key && key.WriteString("", value) && ::RegFlushKey(key.get()) == ERROR_SUCCESS;
}

}  // namespace

bool CreateShellLink(const ShellLinkRequest& request) {
    const std::string linkFile = Trim(request.LinkFile);
    const std::string folder = Trim(request.WorkingFolder);
    const std::string program = Trim(request.ProgramName);
    if (linkFile.empty() || folder.empty() || program.empty()) return false;
    const bool separated = folder.back() == '\\' || folder.back() == '/';
    platform::ShellLinkContents contents;
    // A separator is added only when the folder lacks one: "C:\App" with "btw.exe" gives
    // "C:\App\btw.exe", and "C:\App\" gives the same.
    contents.Target = folder + (separated ? "" : "\\") + program;
    contents.WorkingFolder = folder;
    contents.Arguments = Trim(request.Arguments);
    return SUCCEEDED(platform::SaveShellLink(contents, linkFile));
}

std::string WindowsSetupSystem::ShortPath(const std::string& path) {
    // The first call, with no buffer, returns the size including the terminating null; the second
    // returns the length without it.
    const DWORD needed = ::GetShortPathNameA(path.c_str(), nullptr, 0);
    if (needed == 0) return path;
    std::string shortPath(needed, '\0');
    const DWORD length = ::GetShortPathNameA(path.c_str(), shortPath.data(), needed);
    // On any failure, or when the result no longer fits the buffer, the path is returned as given.
    if (length == 0 || length >= needed) return path;
    shortPath.resize(length);
    return shortPath;
}

std::optional<std::string> WindowsSetupSystem::WriteAssociation(const std::string& openCommand,
                                                                const std::string& icon) {
    const std::string command = OpenCommandKey();
    // The open command is written before the icon, and a failure stops there; the message names
    // the key, with a carriage return between its two parts.
    if (!WriteFlushed(command, openCommand)) return "Could not write the registry key\rHKEY_CLASSES_ROOT\\" + command;
    const std::string defaultIcon = DefaultIconKey();
    if (!WriteFlushed(defaultIcon, icon)) return "Could not write the registry key\rHKEY_CLASSES_ROOT\\" + defaultIcon;
    return std::nullopt;
}

std::string WindowsSetupSystem::SpecialFolder(const std::string& name) { return platform::ShellFolder(name); }

bool WindowsSetupSystem::CreateShellLink(const ShellLinkRequest& link) { return brantlow::CreateShellLink(link); }

void WindowsSetupSystem::RemoveFile(const std::string& path) { (void)::DeleteFileA(path.c_str()); }

void WindowsSetupSystem::RemoveKeyTree(RegistryRoot root, const std::string& path) {
    (void)platform::DeleteRegistryTree(root == RegistryRoot::Classes ? HKEY_CLASSES_ROOT : HKEY_CURRENT_USER, path);
}

}  // namespace brantlow
