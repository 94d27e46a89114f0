/*
 * Starts a command line and polls its process every 100 ms until it ends or the limit passes.
 * Between polls it looks for a visible box of the standard dialog class owned by that process. It
 * keeps the box's text and posts OK to it, so a program waiting on a box carries on.
 */
#include "install/app/distribution/run_to_end.h"

#include <windows.h>

#include "platform/handles.h"

namespace install::app {
namespace {

struct FindBox {
    DWORD process;
    HWND found = nullptr;
};

BOOL CALLBACK FindMessageBox(HWND window, LPARAM context) {
    auto& find = *reinterpret_cast<FindBox*>(context);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    char className[16] = {};
    ::GetClassNameA(window, className, sizeof className);
    if (owner == find.process && ::IsWindowVisible(window) && std::string(className) == "#32770") {
        find.found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

ProgramEnd RunToEnd(const std::string& commandLine, std::chrono::seconds limit) {
    ProgramEnd end;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    std::string line = commandLine;
    // A process that cannot be started returns the defaults: started false, timedOut false and
    // exitCode -1.
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return end;
    end.started = true;
    const platform::ProcessHandles process(info);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // On timeout the process is ended and given up to five seconds to go, so the exit code read
    // below is the one it was ended with.
    while (::WaitForSingleObject(process.process.get(), 100) == WAIT_TIMEOUT) {
        if (std::chrono::steady_clock::now() >= deadline) {
            end.timedOut = true;
            ::TerminateProcess(process.process.get(), 99);
            ::WaitForSingleObject(process.process.get(), 5000);
            break;
        }
        FindBox find{info.dwProcessId};
        ::EnumWindows(FindMessageBox, reinterpret_cast<LPARAM>(&find));
        if (!find.found) continue;
        char text[2048] = {};
        ::GetDlgItemTextA(find.found, 0xFFFF, text, sizeof text);
        end.messages.emplace_back(text);
        ::PostMessageA(find.found, WM_COMMAND, IDOK, 0);
        ::Sleep(300);  // the box closes before it is looked for again
    }
    DWORD code = 0;
    ::GetExitCodeProcess(process.process.get(), &code);
    end.exitCode = static_cast<int>(code);
    return end;
}

}  // namespace install::app
