#include "ui/window_link.h"

#include <utility>

namespace ui {

void WindowLink::Link(HWND window) {
    window_ = window;
    ::SetWindowLongPtrA(window, slot_, reinterpret_cast<LONG_PTR>(owner_));
}

HWND WindowLink::Unlink() {
    const HWND window = std::exchange(window_, nullptr);
    if (window) ::SetWindowLongPtrA(window, slot_, 0);
    later_.clear();
    return window;
}

void WindowLink::PostLater(std::function<void()> action) {
    if (!window_) return;
    later_.push_back(std::move(action));
    if (!::PostMessageA(window_, LaterMessage(), 0, 0)) later_.pop_back();
}

UINT WindowLink::LaterMessage() {
    static const UINT message = ::RegisterWindowMessageA("ui.WindowLink.Later");
    return message;
}

void WindowLink::RunLater() {
    if (later_.empty()) return;
    const std::function<void()> action = std::move(later_.front());
    later_.pop_front();
    // The action may end the window or its owner: nothing of the link is touched after it.
    action();
}

}  // namespace ui
