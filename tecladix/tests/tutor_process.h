#pragma once
// The tutor's program started as its own process by a window test, and its windows found.
#include <windows.h>

#include <string>

#include "platform/handles.h"
#include "tecladix/tests/process_windows.h"

namespace tecladix::testing {

// A copy of tecladix.exe started in the test's data folder, ended when the test is over.
class TutorProcess {
public:
    explicit TutorProcess(const std::string& folder) {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        std::string commandLine = "\"" TECLADIX_EXE "\"";
        started_ = ::CreateProcessA(TECLADIX_EXE, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                    folder.c_str(), &startup, &info_) != FALSE;
        if (started_) handles_ = platform::ProcessHandles(info_);
    }
    TutorProcess(const TutorProcess&) = delete;
    TutorProcess& operator=(const TutorProcess&) = delete;
    ~TutorProcess() {
        if (!started_) return;
        if (!Ended(0)) ::TerminateProcess(info_.hProcess, 1);
    }

    [[nodiscard]] bool started() const { return started_; }
    [[nodiscard]] DWORD id() const { return info_.dwProcessId; }
    [[nodiscard]] bool Ended(DWORD milliseconds) const {
        return ::WaitForSingleObject(info_.hProcess, milliseconds) == WAIT_OBJECT_0;
    }
    [[nodiscard]] DWORD ExitCode() const {
        DWORD code = STILL_ACTIVE;
        ::GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION info_{};
    platform::ProcessHandles handles_;
    bool started_ = false;
};

}  // namespace tecladix::testing
