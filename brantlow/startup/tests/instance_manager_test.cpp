// Two real processes: the first instance receives the second one's command line.
#include "brantlow/startup/instance_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

namespace {

using namespace std::chrono_literals;

std::string ExeFolder() {
    char path[MAX_PATH] = {};
    // GetModuleFileNameA returns the count of characters copied, which sizes the string. The
    // folder keeps its trailing backslash, so file names can be appended directly.
    std::string module(path, ::GetModuleFileNameA(nullptr, path, MAX_PATH));
    return module.substr(0, module.find_last_of('\\') + 1);
}

struct Process {
    platform::KernelHandle handle;
    DWORD Wait(DWORD ms = 10000) const {
        // 0xDEAD is what Wait returns when the process has not ended within ms. It lies outside
        // the probe's exit codes 0 to 3.
        DWORD code = 0xDEAD;
        if (::WaitForSingleObject(handle.get(), ms) == WAIT_OBJECT_0) ::GetExitCodeProcess(handle.get(), &code);
        return code;
    }
};

// The probe must lie beside the test executable.
Process StartProbe(const std::string& arguments) {
    std::string commandLine = "\"" + ExeFolder() + "instance_probe.exe\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // CreateProcessA may write to its command-line buffer, hence the non-const data(). On failure
    // an empty Process is returned, and its Wait then gives 0xDEAD.
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return {};
    platform::ProcessHandles started(info);
    return {std::move(started.process)};
}

HWND WaitForInstanceWindow() {
    // 800 tries of 25 ms allow about 20 seconds.
    for (int i = 0; i < 800; ++i) {  // a cold Wine start of the probe may take seconds
        if (HWND window = ::FindWindowA("TInstanceManager", "BrantlowURL1")) return window;
        std::this_thread::sleep_for(25ms);
    }
    return nullptr;
}

std::string Record() {
    std::ifstream file(ExeFolder() + "handover.txt", std::ios::binary);
    // Reads the whole record as bytes; a missing file gives an empty string.
    return std::string(std::istreambuf_iterator<char>(file), {});
}

LRESULT SendText(HWND window, ULONG_PTR identifier, const std::string& text) {
    // The size passed is text.size(), so bytes after an embedded NUL are not sent.
    COPYDATASTRUCT data{identifier, static_cast<DWORD>(text.size()), const_cast<char*>(text.data())};
    return ::SendMessageA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

TEST(InstanceManager, ASecondInstanceHandsItsCommandLineToTheFirstAndEnds) {
    ::DeleteFileA((ExeFolder() + "handover.txt").c_str());
    Process first = StartProbe("");
    HWND window = WaitForInstanceWindow();
    ASSERT_TRUE(window);

    Process second = StartProbe("\"D:\\My Links\\Work.btw\" -min");
    EXPECT_EQ(0u, second.Wait()) << "the second instance ends after handing over";

    // Exactly the bytes sent, no terminator needed.
    EXPECT_EQ(1, SendText(window, 1555, std::string("abc\0def", 3)));
    EXPECT_EQ(1, SendText(window, 1555, "quit"));
    // Exit code 1 means the probe ran as the first instance until a handed-over text contained
    // "quit".
    EXPECT_EQ(1u, first.Wait());

    const std::string record = Record();
    EXPECT_NE(std::string::npos, record.find("instance_probe.exe\" \"D:\\My Links\\Work.btw\" -min\n")) << record;
    EXPECT_NE(std::string::npos, record.find("\nabc\n")) << record;
    EXPECT_FALSE(::FindWindowA("TInstanceManager", "BrantlowURL1")) << "the window goes with its program";
}

// A running instance that answers 0 lets the new one start as an ordinary instance.
LRESULT CALLBACK RefusingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) return 0;
    return ::DefWindowProcA(window, message, wParam, lParam);
}

TEST(InstanceManager, ARefusedHandOverStartsAnOrdinaryInstance) {
    // The test plays the first instance itself. The mutex is created without ownership, so the
    // probe's wait succeeds at once and it finds this refusing window.
    platform::KernelHandle mutex(::CreateMutexA(nullptr, FALSE, "BrantlowURL1"));
    WNDCLASSA wc{};
    wc.lpfnWndProc = &RefusingProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "TInstanceManager";
    ASSERT_TRUE(::RegisterClassA(&wc));
    platform::OwnedWindow refusing(::CreateWindowExA(0, "TInstanceManager", "BrantlowURL1", 0, 0, 0, 0, 0, nullptr,
                                                     nullptr, wc.hInstance, nullptr));
    ASSERT_TRUE(refusing);

    Process second = StartProbe("c:\\a.btw");
    // The probe's SendMessage needs this thread to answer it.
    DWORD code = 0xDEAD;
    // Messages sent from another thread are delivered only while this thread retrieves messages,
    // so the loop pumps, then waits 25 ms, up to 400 times.
    for (int i = 0; i < 400 && code == 0xDEAD; ++i) {
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
        code = second.Wait(25);
    }
    // Exit code 2 is Secondary: the answer 0 made the probe go on as an ordinary instance.
    EXPECT_EQ(2u, code);
    // The window is destroyed before its class is unregistered.
    refusing.reset();
    ::UnregisterClassA("TInstanceManager", wc.hInstance);
}

}  // namespace
