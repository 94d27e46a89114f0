#pragma once
// The windows of a program a window test started as its own process.
#include <windows.h>

#include <string>

namespace tecladix::testing {

// The visible top-level window of `process` with that title.
inline HWND FindWindowOf(DWORD process, const std::string& title) {
    for (HWND window = ::FindWindowExA(nullptr, nullptr, nullptr, title.c_str()); window;
         window = ::FindWindowExA(nullptr, window, nullptr, title.c_str())) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == process && ::IsWindowVisible(window)) return window;
    }
    return nullptr;
}

}  // namespace tecladix::testing
