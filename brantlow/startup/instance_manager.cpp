/*
 * Decides at start-up whether this process becomes the first instance or hands its command line to
 * a running one. Start registers the window class and creates or opens the named mutex. If the
 * mutex already existed, it waits for the mutex, finds the first instance's hidden window and
 * sends the command line with WM_COPYDATA. Otherwise it creates that window while still holding
 * the mutex. On the receiving side, HandleMessage routes WM_COPYDATA to TakeHandOver, which stores
 * the text and identifier and passes the text to the handOver_ callback.
 */
#include "brantlow/startup/instance_manager.h"

#include <system_error>

#include "ui/handler_errors.h"

namespace brantlow {
namespace {

constexpr const char* kClassName = "TInstanceManager";
constexpr const char* kName = "BrantlowURL1";
// If the mutex stays held longer than 5000 ms, Start reports HandedOver and this process ends
// without sending anything.
constexpr DWORD kHandOverWaitMs = 5000;

// GetLastError is read inside, so no API call may come between the failure and this call. Start
// saves and restores the error around ReleaseMutex for that reason.
[[noreturn]] void ThrowLastError(const char* what) {
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), what);
}

}  // namespace

InstanceManager::StartResult InstanceManager::Start(std::string_view commandLine) {
    if (!RegisterClass({.className = kClassName})) ThrowLastError("cannot register the instance window class");

    // Initial ownership is granted only to the creator. When the mutex already exists, this
    // process does not own it until the wait below succeeds.
    mutex_.reset(::CreateMutexA(nullptr, TRUE, kName));
    if (!mutex_) ThrowLastError("cannot create the instance mutex");

    // ERROR_ALREADY_EXISTS must be read right after CreateMutexA, before another call changes the
    // last error.
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        // Any result but WAIT_OBJECT_0 counts as HandedOver, including WAIT_ABANDONED and
        // WAIT_FAILED.
        if (::WaitForSingleObject(mutex_.get(), kHandOverWaitMs) != WAIT_OBJECT_0) return StartResult::HandedOver;
        HWND running = ::FindWindowA(kClassName, kName);
        // A zero last error is replaced with ERROR_FILE_NOT_FOUND, so the exception never carries
        // code 0.
        if (!running) {
            const DWORD error = ::GetLastError();
            ::ReleaseMutex(mutex_.get());
            ::SetLastError(error ? error : ERROR_FILE_NOT_FOUND);
            ThrowLastError("cannot find the running instance");
        }
        COPYDATASTRUCT data{};
        data.dwData = kHandOverIdentifier;
        data.cbData = static_cast<DWORD>(commandLine.size());
        data.lpData = const_cast<char*>(commandLine.data());
        // SendMessageA blocks until the receiving window procedure answers. HandleMessage answers
        // 1, giving HandedOver, while an answer of 0 makes this process Secondary. The mutex is
        // held meanwhile, so other starting instances queue behind it.
        const LRESULT answer = ::SendMessageA(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
        ::ReleaseMutex(mutex_.get());
        return answer > 0 ? StartResult::HandedOver : StartResult::Secondary;
    }

    // The mutex is still held, so an instance starting at the same moment cannot look for the
    // window before it exists. The error is saved before ReleaseMutex can change it.
    const bool created = Create(kClassName, {.title = kName, .style = 0, .x = 0, .y = 0, .width = 0, .height = 0});
    const DWORD error = ::GetLastError();
    ::ReleaseMutex(mutex_.get());
    if (!created) {
        ::SetLastError(error);
        ThrowLastError("cannot create the instance window");
    }
    return StartResult::Primary;
}

LRESULT InstanceManager::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Only WM_COPYDATA is handled here; every other message goes to the base window.
    if (message != WM_COPYDATA) return Window::HandleMessage(message, wParam, lParam);
    TakeHandOver(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    // The sending Start reads this 1 as HandedOver.
    return 1;
}

void InstanceManager::TakeHandOver(const COPYDATASTRUCT& data) {
    // Exactly cbData bytes: the sender adds no terminator.
    lastText_.assign(static_cast<const char*>(data.lpData), data.lpData ? data.cbData : 0);
    // Stored before the callback runs, so lastText() and lastIdentifier() are set even when the
    // callback fails.
    lastIdentifier_ = data.dwData;
    // The text was taken even when opening it fails: the other instance ends either way.
    if (handOver_)
        (void)ui::GuardHandler<int>(0, [this] {
            handOver_(lastText_);
            return 0;
        });
}

}  // namespace brantlow
