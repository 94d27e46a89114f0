// uninstall.exe <product name>: removes an installed product as its uninstall record lists it,
// after one question, and says what it did. With /s before the name it neither asks nor
// tells (for automatic tests). Exit codes: 0 removed, 1 declined, 2 no name given, 3 record
// missing or damaged, 4 something remains, 5 an unexpected error.
#include <windows.h>

#include <exception>
#include <string>
#include <vector>

#include "install/framework/strings.h"
#include "install/uninstall/uninstall_plan.h"
#include "install/uninstall/win32_uninstall_system.h"
#include "platform/handles.h"

namespace {

std::string OwnPath() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) return path.substr(0, n);
        path.resize(path.size() * 2);
    }
}

std::wstring Widen(const std::string& text, UINT codePage) {
    if (text.empty()) return {};
    const int n = ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

// Names and paths come in the system's code page; the texts around them are UTF-8.
std::string AnsiToUtf8(const std::string& text) {
    const std::wstring wide = Widen(text, CP_ACP);
    if (wide.empty()) return {};
    const int n =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

int Show(const std::string& utf8Text, UINT flags) {
    const std::wstring caption = Widen(install::kUninstallCaption, CP_UTF8);
    return ::MessageBoxW(nullptr, Widen(utf8Text, CP_UTF8).c_str(), caption.c_str(), flags);
}

std::string ShortPath(const std::string& path) {
    char shortPath[MAX_PATH] = {};
    const DWORD n = ::GetShortPathNameA(path.c_str(), shortPath, MAX_PATH);
    return n == 0 || n >= MAX_PATH ? path : std::string(shortPath, n);
}

// Writes the batch that removes this program once it has ended, and starts it hidden.
void StartSelfRemoval(const std::string& self, const std::vector<std::string>& folders) {
    char temp[MAX_PATH] = {};
    char name[MAX_PATH] = {};
    if (::GetTempPathA(MAX_PATH, temp) == 0 || ::GetTempFileNameA(temp, "bat", 0, name) == 0) return;
    ::DeleteFileA(name);  // the name is reserved as a file of its own
    const std::string batch = install::ChangeFileExt(name, ".bat");
    // The command interpreter reads the batch in another code page: short names keep to ASCII.
    std::vector<std::string> shortFolders;
    for (const std::string& folder : folders) shortFolders.push_back(ShortPath(folder));
    const std::string text = install::SelfRemovalBatch(ShortPath(self), shortFolders, batch);
    {
        const platform::KernelHandle file(
            ::CreateFileA(batch.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        if (!file || !::WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
            written != text.size()) {
            ::DeleteFileA(batch.c_str());
            return;
        }
    }
    char shell[MAX_PATH] = {};
    std::string command = ::GetEnvironmentVariableA("COMSPEC", shell, MAX_PATH) ? shell : "cmd.exe";
    command = "\"" + command + "\" /c \"" + batch + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    // The batch's folder is current, so that no folder it removes is held by it.
    if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, temp, &startup,
                          &process)) {
        ::DeleteFileA(batch.c_str());
        return;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
}

int Run() {
    const std::string self = OwnPath();
    const install::UninstallArguments arguments = install::ParseUninstallCommandLine(::GetCommandLineA(), self);
    const bool silent = arguments.silent;
    if (arguments.productName.empty()) {
        if (!silent) Show(install::UninstallUsageText(), MB_OK | MB_ICONINFORMATION);
        return 2;
    }
    const std::string product = AnsiToUtf8(arguments.productName);
    install::Win32UninstallSystem system;
    const install::RecordReading reading = install::ReadUninstallRecord(system.Registry(), arguments.productName);
    if (reading.state != install::RecordReading::State::Read) {
        if (!silent) Show(install::RecordProblemText(product, reading), MB_OK | MB_ICONERROR);
        return 3;
    }
    if (!silent && Show(install::ConfirmationText(product), MB_YESNO | MB_ICONQUESTION) != IDYES) return 1;
    // The program's folder must not be held while it is being emptied.
    char temp[MAX_PATH] = {};
    if (::GetTempPathA(MAX_PATH, temp) != 0) ::SetCurrentDirectoryA(temp);
    const install::UninstallOutcome outcome = install::CarryOutUninstall(system, reading.record, self);
    if (!silent) {
        install::UninstallOutcome shown = outcome;
        for (std::string& path : shown.kept) path = AnsiToUtf8(path);
        for (std::string& path : shown.remaining) path = AnsiToUtf8(path);
        Show(install::ClosingText(product, shown),
             MB_OK | (outcome.recordRemoved ? MB_ICONINFORMATION : MB_ICONWARNING));
    }
    if (outcome.removeSelf) StartSelfRemoval(self, outcome.selfFolders);
    return outcome.recordRemoved ? 0 : 4;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        return Run();
    } catch (const std::exception& error) {
        ::MessageBoxA(nullptr, error.what(), install::kUninstallCaption, MB_OK | MB_ICONERROR);
        return 5;
    }
}
