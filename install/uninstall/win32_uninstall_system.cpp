/*
 * Carries out on Windows the file, folder and registration steps of the uninstaller. Files and
 * folders are checked and removed through the file API, and a read-only file is unmarked before a
 * second delete is tried. A server is unregistered in one of two ways: a program is run hidden
 * with /UNREGSERVER, or a library is loaded under OLE and its DllUnregisterServer is called. A
 * folder is protected when it equals one of a fixed list of shell special folders or the temp
 * folder, and these are looked up again on every call.
 */
#include "install/uninstall/win32_uninstall_system.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include "install/framework/file_stamp.h"
#include "install/framework/strings.h"
#include "platform/handles.h"

namespace install {

namespace {

// How long a server program may take to unregister itself.
constexpr DWORD kUnregisterTimeoutMs = 60000;

// OLE for the length of one library's unregistration.
class OleScope {
public:
    // ready_ keeps OleUninitialize paired with a successful OleInitialize only; S_FALSE from a
    // thread already initialized also counts as success and needs the matching call.
    OleScope() : ready_(SUCCEEDED(::OleInitialize(nullptr))) {}
    OleScope(const OleScope&) = delete;
    OleScope& operator=(const OleScope&) = delete;
    ~OleScope() {
        if (ready_) ::OleUninitialize();
    }

private:
    bool ready_;
};

// The program runs hidden with its own folder as working directory; true means only that it
// started and ended within 60 s, since its exit code is not read.
bool UnregisterProgram(const std::string& path) {
    std::string line = "\"" + path + "\" /UNREGSERVER";
    const std::string folder = StripBackslash(ExtractFileDir(path));
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                          &process))
        return false;
    // Wrapping both handles closes them on every return, including the timeout.
    const platform::KernelHandle thread(process.hThread), handle(process.hProcess);
    return ::WaitForSingleObject(handle.get(), kUnregisterTimeoutMs) == WAIT_OBJECT_0;
}

bool UnregisterLibrary(const std::string& path) {
    // Locals are destroyed in reverse order, so the library is unloaded before OLE is
    // uninitialized.
    const OleScope ole;
    // LOAD_WITH_ALTERED_SEARCH_PATH makes the library's dependencies resolve from its own folder
    // first.
    const platform::Module library(::LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!library) return false;
    using Entry = HRESULT(STDAPICALLTYPE*)();
    const auto entry =
        reinterpret_cast<Entry>(reinterpret_cast<void*>(::GetProcAddress(library.get(), "DllUnregisterServer")));
    // A library without the entry has nothing of itself to undo.
    return !entry || SUCCEEDED(entry());
}

std::string SpecialFolder(int csidl) {
    char path[MAX_PATH] = {};
    // FALSE asks the shell not to create the folder; a folder the shell cannot give yields an
    // empty string.
    if (!::SHGetSpecialFolderPathA(nullptr, path, csidl, FALSE)) return {};
    return StripBackslash(path);
}

}  // namespace

bool Win32UninstallSystem::FileExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    // A directory at the path counts as no file.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::string> Win32UninstallSystem::FileStamp(const std::string& path) { return FileStampOf(path); }

// Success is judged by whether the file is still there afterwards, so a path already absent also
// returns true.
bool Win32UninstallSystem::RemoveFile(const std::string& path) {
    if (::DeleteFileA(path.c_str())) return true;
    // A read-only mark does not keep an installed file.
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        (void)(::SetFileAttributesA(path.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY}) &&
               ::DeleteFileA(path.c_str()));
    return !FileExists(path);
}

bool Win32UninstallSystem::RemoveEmptyFolder(const std::string& path) {
    // The system removes only a folder that holds nothing.
    return ::RemoveDirectoryA(path.c_str()) != 0;
}

// The trailing backslash is stripped from both sides, so "C:\Windows\" and "C:\Windows" compare
// equal.
bool Win32UninstallSystem::IsProtectedFolder(const std::string& path) {
    static const int kFolders[] = {CSIDL_DESKTOPDIRECTORY,
                                   CSIDL_COMMON_DESKTOPDIRECTORY,
                                   CSIDL_PROGRAMS,
                                   CSIDL_COMMON_PROGRAMS,
                                   CSIDL_STARTMENU,
                                   CSIDL_COMMON_STARTMENU,
                                   CSIDL_STARTUP,
                                   CSIDL_COMMON_STARTUP,
                                   CSIDL_PROGRAM_FILES,
                                   CSIDL_PROGRAM_FILES_COMMON,
                                   CSIDL_WINDOWS,
                                   CSIDL_SYSTEM,
                                   CSIDL_PERSONAL,
                                   CSIDL_APPDATA,
                                   CSIDL_COMMON_APPDATA,
                                   CSIDL_PROFILE,
                                   CSIDL_FONTS,
                                   CSIDL_FAVORITES};
    const std::string folder = StripBackslash(path);
    for (const int csidl : kFolders)
        if (SameText(SpecialFolder(csidl), folder)) return true;
    char temp[MAX_PATH] = {};
    // GetTempPathA returns 0 on failure, which is then treated as not protected.
    return ::GetTempPathA(MAX_PATH, temp) != 0 && SameText(StripBackslash(temp), folder);
}

bool Win32UninstallSystem::UnregisterServer(const std::string& path, bool program) {
    return program ? UnregisterProgram(path) : UnregisterLibrary(path);
}

std::string Win32UninstallSystem::ShortPathName(const std::string& path) {
    char shortPath[MAX_PATH] = {};
    const DWORD n = ::GetShortPathNameA(path.c_str(), shortPath, MAX_PATH);
    // A result of MAX_PATH or more is the buffer size needed, so like failure it falls back to the
    // long path unchanged.
    return n == 0 || n >= MAX_PATH ? path : std::string(shortPath, n);
}

}  // namespace install
