/*
 * Test helpers that drive this thread's windows by posting mouse, keyboard and command messages
 * and then pumping the message queue so they are handled before the call returns. Pump and
 * PumpUntil run the queue for a time or until a condition holds; FindProcessWindow looks up a
 * visible top-level window of the current thread by title; WhenWindowAppears runs a script once
 * such a window shows up, which lets a test act on a modal dialog while its loop runs.
 * WindowDriver addresses the controls of one window by id.
 */
#include "ui/testing/window_driver.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ui/application.h"
#include "ui/screenshot.h"
#include "ui/window.h"

namespace ui::testing {
namespace {

using Clock = std::chrono::steady_clock;

// A script waiting for a window with this title, and the thread timer that polls for it.
struct PendingScript {
    std::string title;
    std::function<void(HWND)> script;
    UINT_PTR timer = 0;
};
std::vector<std::unique_ptr<PendingScript>> g_pending;

// Each timer has its own entry; while the window is missing the timer keeps firing every 20 ms.
void CALLBACK CheckPendingScripts(HWND, UINT, UINT_PTR timer, DWORD) {
    for (auto it = g_pending.begin(); it != g_pending.end(); ++it) {
        if ((*it)->timer != timer) continue;
        HWND window = FindProcessWindow((*it)->title);
        if (!window) return;
        ::KillTimer(nullptr, timer);
        // The entry is taken out and the timer killed before the script runs, so a script that
        // calls WhenWindowAppears adds to g_pending without invalidating this iterator.
        std::unique_ptr<PendingScript> pending = std::move(*it);
        g_pending.erase(it);
        pending->script(window);
        return;
    }
}

// Holds the modifier keys down in this thread's keyboard state while it lives, so that
// controls asking GetKeyState see them.
class HeldModifiers {
public:
    // Copies the state twice: saved_ restores it on destruction, and the high bit set in the other
    // copy marks each key as down.
    explicit HeldModifiers(std::initializer_list<UINT> keys) {
        ::GetKeyboardState(saved_);
        BYTE state[256];
        ::GetKeyboardState(state);
        for (UINT key : keys) state[key] |= 0x80;
        ::SetKeyboardState(state);
    }
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;
    ~HeldModifiers() { ::SetKeyboardState(saved_); }

private:
    BYTE saved_[256]{};
};

LPARAM KeyData(UINT virtualKey, bool release) {
    // Maps the virtual key to its scan code; a key without one gives 0.
    const UINT scanCode = ::MapVirtualKeyA(virtualKey, 0 /* MAPVK_VK_TO_VSC */);
    // Repeat count 1 in the low word and the scan code from bit 16; a release also sets bit 30
    // (key was down) and bit 31 (being released).
    LPARAM data = 1 | (static_cast<LPARAM>(scanCode) << 16);
    if (release) data |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
    return data;
}

}  // namespace

void Pump(std::chrono::milliseconds duration) {
    const auto end = Clock::now() + duration;
    // The do-while processes the queue at least once, so Pump(0) handles what is already posted;
    // each wait is at most 10 ms and ends early on new input.
    do {
        Application::ProcessPendingMessages();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() > 0)
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<long long>(left.count(), 10)),
                                        QS_ALLINPUT);
    } while (Clock::now() < end);
    Application::ProcessPendingMessages();
}

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    // The condition is checked before the deadline, so it still succeeds when it first holds at
    // the last check.
    while (!condition()) {
        if (Clock::now() >= end) return false;
        Pump(std::chrono::milliseconds(10));
    }
    return true;
}

void ClickTab(HWND tabs, int index) {
    RECT item{};
    TabCtrl_GetItemRect(tabs, index, &item);
    // Both messages go to the middle of the tab's rectangle, in the tab control's client
    // coordinates.
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    ::PostMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageA(tabs, WM_LBUTTONUP, 0, at);
    Pump(std::chrono::milliseconds(0));
}

// EnumThreadWindows lists only top-level windows of the calling thread, and the first visible one
// with exactly this title, and this class when one is given, is returned; otherwise null.
HWND FindProcessWindow(std::string_view title, std::string_view className) {
    struct Search {
        std::string_view title, className;
        HWND found = nullptr;
    } search{title, className};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(param);
            if (!::IsWindowVisible(window) || WindowText(window) != s.title) return TRUE;
            if (!s.className.empty()) {
                char name[256] = {};
                ::GetClassNameA(window, name, sizeof name);
                if (s.className != name) return TRUE;
            }
            s.found = window;
            // Returning FALSE stops the enumeration at the first match.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void WhenWindowAppears(std::string title, std::function<void(HWND)> script) {
    auto pending = std::make_unique<PendingScript>(PendingScript{std::move(title), std::move(script)});
    // A timer with no window fires only while this thread dispatches messages, for example in Pump
    // or a dialog's modal loop.
    pending->timer = ::SetTimer(nullptr, 0, 20, &CheckPendingScripts);
    g_pending.push_back(std::move(pending));
}

HWND WindowDriver::Control(int id) const { return ::GetDlgItem(window_, id); }

std::string WindowDriver::Text() const { return WindowText(window_); }

std::string WindowDriver::Text(int id) const { return WindowText(Control(id)); }

void WindowDriver::Type(int id, std::string_view text) const {
    HWND control = Control(id);
    ::SetFocus(control);
    // The characters themselves: key-down messages would be translated into characters
    // again, without the case and accents of the text.
    for (char c : text) {
        const SHORT scan = ::VkKeyScanA(c);
        // VkKeyScanA gives -1 for a character no key produces, and then the key data carries scan
        // code 0.
        const UINT virtualKey = scan == -1 ? 0 : LOBYTE(scan);
        ::PostMessageA(control, WM_CHAR, static_cast<unsigned char>(c), KeyData(virtualKey, false));
    }
    Pump(std::chrono::milliseconds(0));
}

void WindowDriver::PressKey(int id, UINT virtualKey, std::initializer_list<UINT> modifiers) const {
    // Id 0 sends the keys to the window itself rather than to one of its controls.
    HWND control = id ? Control(id) : window_;
    ::SetFocus(control);
    // The modifiers stay held through the Pump below, so the control sees them in GetKeyState
    // while it handles the keys.
    HeldModifiers held(modifiers);
    // With Alt held (and not Ctrl) the system sends the "system" key messages, marked with
    // the Alt context bit.
    const bool alt = std::find(modifiers.begin(), modifiers.end(), VK_MENU) != modifiers.end() &&
                     std::find(modifiers.begin(), modifiers.end(), VK_CONTROL) == modifiers.end();
    // Bit 29 is the context code that marks a key pressed with Alt down.
    const LPARAM context = alt ? LPARAM{1} << 29 : 0;
    ::PostMessageA(control, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, KeyData(virtualKey, false) | context);
    ::PostMessageA(control, alt ? WM_SYSKEYUP : WM_KEYUP, virtualKey, KeyData(virtualKey, true) | context);
    Pump(std::chrono::milliseconds(0));
}

void WindowDriver::Click(int id) const {
    HWND control = Control(id);
    RECT client{};
    ::GetClientRect(control, &client);
    // The press and release go to the middle of the control's client area.
    const LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
    ::PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    ::PostMessageA(control, WM_LBUTTONUP, 0, middle);
    Pump(std::chrono::milliseconds(0));
}

void WindowDriver::Command(int id) const {
    ::PostMessageA(window_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    Pump(std::chrono::milliseconds(0));
}

bool WindowDriver::SaveScreenshot(const std::string& path) const {
    ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    Pump(std::chrono::milliseconds(100));
    const common::RgbImage image = CaptureWindow(window_);
    // False when the capture is empty or the PNG cannot be written.
    return image.width > 0 && common::WritePngFile(path, image);
}

}  // namespace ui::testing
