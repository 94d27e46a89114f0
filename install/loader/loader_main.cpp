// setup.exe: unpacks the setup program and its presetup files into a fresh temporary folder
// and runs it; ends with the setup program's exit code. Errors are shown in a message box.
#include <windows.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "install/run/command_line.h"
#include "install/loader/loader_plan.h"
#include "platform/handles.h"

namespace {

std::string OwnPath() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) throw std::runtime_error("Cannot find the setup program's own file");
        if (n < path.size()) return path.substr(0, n);
        path.resize(path.size() * 2);
    }
}

// A new, empty folder below the system's temporary folder.
std::string FreshTemporaryFolder() {
    char base[MAX_PATH] = {};
    char name[MAX_PATH] = {};
    if (::GetTempPathA(MAX_PATH, base) == 0 || ::GetTempFileNameA(base, "stp", 0, name) == 0)
        throw std::runtime_error("Cannot create a temporary folder");
    // The name was reserved as a file: it becomes the folder.
    ::DeleteFileA(name);
    if (!::CreateDirectoryA(name, nullptr)) throw std::runtime_error("Cannot create a temporary folder");
    return name;
}

int RunSetup() {
    const std::string self = OwnPath();
    const std::vector<std::string> parameters = install::SplitParameters(::GetCommandLineA());
    const install::TSetupArchiveLocation location = install::LocateSetupArchive(self);
    const std::vector<std::string> unpacked = install::UnpackSetupArchive(location, FreshTemporaryFolder());
    std::string commandLine =
        install::SetupCommandLine(unpacked.front(), self, location.SelfExtracting,
                                  install::AsksForDisks(std::vector<std::string>(
                                      parameters.begin() + (parameters.empty() ? 0 : 1), parameters.end())));
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
        throw std::runtime_error("Cannot start the setup program " + unpacked.front());
    platform::KernelHandle thread(process.hThread), handle(process.hProcess);
    ::WaitForSingleObject(handle.get(), INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(handle.get(), &code);
    return static_cast<int>(code);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        return RunSetup();
    } catch (const std::exception& error) {
        ::MessageBoxA(nullptr, error.what(), "Setup", MB_OK | MB_ICONERROR);
        return 1;
    }
}
