#pragma once
// The link between a window and the object that handles its messages, shared by ui::Window
// and ui::Dialog. The object is kept in one of the window's pointer slots (GWLP_USERDATA for
// the programs' own window classes, DWLP_USER for dialogs) from the message that brings it
// until WM_NCDESTROY, or until the object goes first: from then on the window gets default
// handling, so no message reaches an object that is gone or half destroyed.
//
// The link also keeps the actions its window posts to itself for later: each runs when its
// message comes round, in the order posted; those still waiting are dropped with the window
// or the object, whichever goes first.
#include <windows.h>

#include <deque>
#include <functional>

namespace ui {

class WindowLink {
public:
    WindowLink(void* owner, int slot) : owner_(owner), slot_(slot) {}
    WindowLink(const WindowLink&) = delete;
    WindowLink& operator=(const WindowLink&) = delete;
    ~WindowLink() { (void)Unlink(); }

    // Links `window` to the owner; from its creation message (WM_NCCREATE, WM_INITDIALOG).
    void Link(HWND window);
    // Breaks the link and gives back the window it had (null when none); the window stays.
    HWND Unlink();
    [[nodiscard]] HWND window() const { return window_; }

    // Runs `action` once the messages already waiting for the window have been handled;
    // nothing happens when there is no window.
    void PostLater(std::function<void()> action);
    // The message that brings the next waiting action, and what the owner does with it.
    [[nodiscard]] static UINT LaterMessage();
    void RunLater();

private:
    void* owner_;
    int slot_;
    HWND window_ = nullptr;
    std::deque<std::function<void()>> later_;
};

// For a window procedure: the object linked to `window` in `slot` that handles `message`.
// Null when the window has none, and at WM_NCDESTROY, where the link ends and the window's
// last message gets default handling.
template <typename Owner>
[[nodiscard]] Owner* LinkedOwner(HWND window, int slot, UINT message, WindowLink Owner::*link) {
    auto* owner = reinterpret_cast<Owner*>(::GetWindowLongPtrA(window, slot));
    if (owner && message == WM_NCDESTROY) {
        (void)(owner->*link).Unlink();
        return nullptr;
    }
    return owner;
}

}  // namespace ui
