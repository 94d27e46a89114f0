/*
 * Carries out the installer's system requests on Win32: files and folders, restart-time moves,
 * programs, library registration, shortcuts, system messages and DDE. Most methods call one system
 * function. On failure they keep its error code in lastError_, directly or through Remember, so
 * LastError reports the latest stored failure until another one replaces it. A success leaves the
 * stored code as it was. Registry requests go to the Win32Registry member, which keeps a code of
 * its own. PrepareShellLinks sets up COM for the thread, and the shortcuts made afterwards share
 * it.
 */
#include "install/framework/win32_install_system.h"

#include <windows.h>
#include <ole2.h>
#include <shellapi.h>

#include <vector>

#include "install/framework/file_system.h"
#include "install/framework/strings.h"
#include "install/framework/running_program.h"
#include "platform/dde_client.h"
#include "platform/handles.h"
#include "platform/shell_link.h"
#include "ui/busy_cursor.h"

namespace install {

// Passes ok through unchanged; GetLastError is read only for a false value, so the code stored
// here belongs to a failed call.
bool Win32InstallSystem::Remember(bool ok) {
    if (!ok) lastError_ = ::GetLastError();
    return ok;
}

Win32InstallSystem::Win32InstallSystem(common::MessageBoxHost& messageBoxes) : messageBoxes_(messageBoxes) {}

Win32InstallSystem::~Win32InstallSystem() = default;

bool Win32InstallSystem::FileExists(const std::string& path) { return install::FileExists(path); }

bool Win32InstallSystem::DirectoryExists(const std::string& path) { return install::DirectoryExists(path); }

bool Win32InstallSystem::ForceDirectories(const std::string& path) { return install::ForceDirectories(path); }

// A failed delete still counts as done when the file cannot be found afterwards, for example when
// it was never there; the error code is kept either way.
bool Win32InstallSystem::RemoveFile(const std::string& path) {
    if (::DeleteFileA(path.c_str())) return true;
    lastError_ = ::GetLastError();
    return ::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES;
}

bool Win32InstallSystem::FileInUse(const std::string& path) {
    // Replacing needs write and delete access; a holder that does not share them (or a
    // program whose library it is) makes this open fail with a sharing or lock violation.
    // A read-only file fails with "access denied" instead: that is not being in use.
    HANDLE file =
        ::CreateFileA(path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        ::CloseHandle(file);
        return false;
    }
    const DWORD error = ::GetLastError();
    lastError_ = error;
    // A file mapped into memory by some process also counts as in use; any other error, such as
    // access denied, does not.
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_USER_MAPPED_FILE;
}

bool Win32InstallSystem::MakeWritable(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    // A missing file, or one that is already writable, needs nothing and reports success; only the
    // read-only flag is cleared, and the other attributes are kept.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY)) return true;
    if (::SetFileAttributesA(path.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY})) return true;
    lastError_ = ::GetLastError();
    return false;
}

std::optional<std::int64_t> Win32InstallSystem::FileSize(const std::string& path) { return FileSizeOf(path); }

std::optional<double> Win32InstallSystem::FileDate(const std::string& path) { return FileDateOf(path); }

bool Win32InstallSystem::WriteTextFile(const std::string& path, const std::string& text) {
    auto file = FileStream::Create(path);
    // Fails when the file cannot be created, when fewer bytes than the text are written, or when
    // the flush fails.
    return file && file->Write(text.data(), text.size()) == text.size() && file->Flush();
}

std::string Win32InstallSystem::ShortPathName(const std::string& path) {
    std::vector<char> buffer(MAX_PATH + 1);
    DWORD length = ::GetShortPathNameA(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    // A buffer that is too small makes the call return the size it needs, terminator included, so
    // one larger retry is made.
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = ::GetShortPathNameA(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    }
    // On any failure the long path comes back unchanged, so callers still get a path.
    if (length == 0 || length >= buffer.size()) return path;
    return std::string(buffer.data(), length);
}

std::string Win32InstallSystem::NewTemporaryFileName(const std::string& extension) {
    char folder[MAX_PATH + 1] = {};
    if (::GetTempPathA(sizeof folder, folder) == 0) return {};
    // A unique name from the system, then the same stem with the wanted extension.
    char unique[MAX_PATH + 1] = {};
    // GetTempFileNameA creates the file to reserve its name. It is removed at once, and the name
    // with the new extension is not created here.
    if (::GetTempFileNameA(folder, "AMB", 0, unique) == 0) return {};
    ::DeleteFileA(unique);
    return ChangeFileExt(unique, extension);
}

std::string Win32InstallSystem::CurrentDirectory() {
    char buffer[MAX_PATH + 1] = {};
    const DWORD length = ::GetCurrentDirectoryA(sizeof buffer, buffer);
    // A length at least the buffer size means the folder did not fit, and an empty text is
    // returned rather than a cut one.
    return length && length < sizeof buffer ? std::string(buffer, length) : std::string();
}

bool Win32InstallSystem::ChangeCurrentDirectory(const std::string& path) {
    return Remember(::SetCurrentDirectoryA(path.c_str()) != 0);
}

std::optional<std::int64_t> Win32InstallSystem::FreeSpace(const std::string& drive) {
    ULARGE_INTEGER available{};
    // The drive gets a trailing backslash because the call wants a folder, so "C:" becomes "C:\".
    // The space counted is what the calling user may use, which quotas can make smaller than the
    // disk's free space.
    if (!Remember(::GetDiskFreeSpaceExA(AddBackslash(drive).c_str(), &available, nullptr, nullptr) != 0))
        return std::nullopt;
    return static_cast<std::int64_t>(available.QuadPart);
}

bool Win32InstallSystem::MoveFileAtRestart(const std::string& from, const std::string& to) {
    // Nothing moves now: the system records the move and makes it at the next start, replacing any
    // file already at the target.
    return Remember(::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING) !=
                    0);
}

bool Win32InstallSystem::WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                                        const std::string& value) {
    return Remember(::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) != 0);
}

std::string Win32InstallSystem::WindowsDirectory() {
    char buffer[MAX_PATH + 1] = {};
    const UINT length = ::GetWindowsDirectoryA(buffer, sizeof buffer);
    return length && length < sizeof buffer ? std::string(buffer, length) : std::string();
}

std::uint32_t Win32InstallSystem::RunProgram(const std::string& commandLine, bool hidden,
                                             const std::string& currentDirectory) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(hidden ? SW_HIDE : SW_SHOWNORMAL);
    PROCESS_INFORMATION process{};
    // CreateProcessA may write into the command line it is given, so a writable copy is passed.
    std::string line = commandLine;
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          currentDirectory.empty() ? nullptr : currentDirectory.c_str(), &startup, &process)) {
        lastError_ = ::GetLastError();
        // The start's result as the old start function counted it: below 32 is a failure.
        return lastError_ == ERROR_FILE_NOT_FOUND || lastError_ == ERROR_PATH_NOT_FOUND ? lastError_ : 0;
    }
    // The child is not waited for: its handles go to started, and 33, above the failure range,
    // reports that it started.
    const platform::ProcessHandles started(process);
    return 33;
}

bool Win32InstallSystem::OpenFile(const std::string& path) {
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteA(nullptr, "open", path.c_str(), nullptr, ExtractFileDir(path).c_str(), SW_SHOWNORMAL));
    // ShellExecuteA returns a value above 32 on success; the file's own folder is used as the
    // working folder.
    return Remember(result > 32);
}

SelfRegistration Win32InstallSystem::RegisterLibrary(const std::string& path) {
    SelfRegistration outcome;
    // OLE is initialized around the load so the library's registration code runs with it. The
    // uninitialize at the end pairs with it only when it succeeded, which for SUCCEEDED includes
    // S_FALSE.
    const HRESULT ole = ::OleInitialize(nullptr);
    {
        // The block ends the library's holder before OLE is uninitialized.
        const platform::Module library(::LoadLibraryA(path.c_str()));
        if (!library) {
            outcome.result = SelfRegistration::Result::LoadFailed;
            outcome.lastError = lastError_ = ::GetLastError();
        } else {
            using Entry = HRESULT(STDAPICALLTYPE*)();
            const auto entry =
                reinterpret_cast<Entry>(reinterpret_cast<void*>(::GetProcAddress(library.get(), "DllRegisterServer")));
            if (!entry) {
                outcome.result = SelfRegistration::Result::NoEntryPoint;
                outcome.lastError = lastError_ = ::GetLastError();
            } else if (const HRESULT result = entry(); result != S_OK) {
                outcome.result = SelfRegistration::Result::EntryFailed;
                outcome.code = static_cast<std::int32_t>(result);
            }
        }
    }
    if (SUCCEEDED(ole)) ::OleUninitialize();
    return outcome;
}

std::string Win32InstallSystem::ProgramPath() { return RunningProgramPath(); }

std::optional<OsVersion> Win32InstallSystem::GetOsVersion() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // GetVersionExA is marked deprecated, and the warning is silenced only around this call.
    if (!::GetVersionExA(&info)) return std::nullopt;
#pragma GCC diagnostic pop
    return OsVersion{static_cast<int>(info.dwPlatformId), static_cast<int>(info.dwMajorVersion),
                     static_cast<int>(info.dwMinorVersion)};
}

double Win32InstallSystem::Now() {
    SYSTEMTIME t{};
    ::GetLocalTime(&t);
    // Milliseconds are added as a fraction of a day: 500 ms adds 500 / 86,400,000, about
    // 0.0000058.
    return EncodeDayCount(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond) + t.wMilliseconds / 86'400'000.0;
}

bool Win32InstallSystem::EnableShutdownPrivilege() {
    HANDLE opened = nullptr;
    if (!Remember(::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &opened) != 0))
        return false;
    const platform::KernelHandle token(opened);
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    // AdjustTokenPrivileges reports success even when the privilege was not granted and signals
    // that only through the last error, so ok also needs ERROR_SUCCESS there.
    bool ok = ::LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid) != 0 &&
              ::AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr) != 0 &&
              ::GetLastError() == ERROR_SUCCESS;
    Remember(ok);
    return ok;
}

bool Win32InstallSystem::RestartWindows() {
    // Needs the shutdown privilege that EnableShutdownPrivilege enables; the reason code marks the
    // restart as planned by an application.
    return Remember(::ExitWindowsEx(EWX_REBOOT, SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_FLAG_PLANNED) != 0);
}

void Win32InstallSystem::SetBusyCursor(bool busy) {
    // Turning it on twice keeps the one cursor already made; turning it off drops it.
    if (!busy) {
        busyCursor_.reset();
    } else if (!busyCursor_) {
        busyCursor_ = std::make_unique<ui::BusyCursor>();
    }
}

std::int32_t Win32InstallSystem::PrepareShellLinks() {
    // Kept for the rest of the program: the shortcuts of a run share it.
    const HRESULT result = ::CoInitialize(nullptr);
    // RPC_E_CHANGED_MODE means COM is already set up on this thread in another mode, which still
    // serves. S_FALSE, meaning it was already set up, counts as success through SUCCEEDED.
    return SUCCEEDED(result) || result == RPC_E_CHANGED_MODE ? 0 : static_cast<std::int32_t>(result);
}

std::int32_t Win32InstallSystem::CreateShellLink(const ShellLinkSettings& settings, const std::string& linkFile) {
    platform::ShellLinkContents contents;
    contents.Target = settings.target;
    contents.Arguments = settings.arguments;
    contents.WorkingFolder = settings.workingFolder;
    contents.HotKey = settings.hotKey;
    // The settings are copied field by field into the platform form, and the saving call's result
    // is passed back as a signed code.
    return static_cast<std::int32_t>(platform::SaveShellLink(contents, linkFile));
}

std::string Win32InstallSystem::ErrorMessage(std::int32_t code) {
    char* text = nullptr;
    const DWORD length =
        ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&text), 0, nullptr);
    // FormatMessageA allocated the text itself, so it is freed with LocalFree; an unknown code
    // gives an empty message.
    std::string message = length && text ? std::string(text, length) : std::string();
    if (text) ::LocalFree(text);
    // System messages end in a line break, so trailing CR, LF and space characters are cut.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return message;
}

namespace {

// Program Manager answers a command when it has done it; this is long enough for any.
constexpr DWORD kDdeTimeout = 10000;

// The server is asked once whether it answers; each command and request then has a
// conversation of its own: under Wine the answers on one kept conversation drift apart
// (a request after commands gets a command's acknowledgement instead of its data).
class Win32DdeConversation final : public DdeConversation {
public:
    Win32DdeConversation(std::string service, std::string topic)
        : service_(std::move(service)), topic_(std::move(topic)) {}
    // Connects only to see whether the server answers; that test conversation is not kept.
    bool Answers() { return client_.Connect(service_, topic_).get() != nullptr; }
    bool Execute(const std::string& command) override {
        const platform::DdeConversation conversation = client_.Connect(service_, topic_);
        return client_.Execute(conversation.get(), command, kDdeTimeout);
    }
    std::optional<std::string> Request(const std::string& item) override {
        const platform::DdeConversation conversation = client_.Connect(service_, topic_);
        return client_.Request(conversation.get(), item, kDdeTimeout);
    }

private:
    std::string service_;
    std::string topic_;
    platform::DdeClient client_;
};

}  // namespace

std::unique_ptr<DdeConversation> Win32InstallSystem::ConnectDde(const std::string& service, const std::string& topic) {
    auto conversation = std::make_unique<Win32DdeConversation>(service, topic);
    // No object is handed back when the server does not answer, so a non-null result means the
    // server answered at least once.
    if (!conversation->Answers()) return nullptr;
    return conversation;
}

}  // namespace install
