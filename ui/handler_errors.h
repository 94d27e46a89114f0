#pragma once
// Exceptions that escape a message handler. They must not unwind through the system's
// window code (which would end the program and lose the user's unsaved work): each is
// shown in the program's default error box and the message loop goes on.
#include <windows.h>

#include <exception>
#include <string>

namespace ui {

// The text the default error box shows for an exception.
[[nodiscard]] std::string ExceptionText(const std::exception_ptr& error);

// Shows the exception in an error box titled with the application's title, owned by the
// active window. An exception raised while such a box is already open only beeps, so a
// handler that fails on every message cannot pile up boxes without end.
void ShowHandlerException(const std::exception_ptr& error);

// Runs `handler` and returns its result; an exception it throws is shown and `fallback`
// is returned instead. For window procedures, subclass procedures and callbacks.
template <typename Result, typename Handler>
Result GuardHandler(Result fallback, Handler&& handler) noexcept {
    try {
        return handler();
    } catch (...) {
        ShowHandlerException(std::current_exception());
        return fallback;
    }
}

}  // namespace ui
