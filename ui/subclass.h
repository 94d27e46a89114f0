#pragma once
// A control's messages seen first by the program (SetWindowSubclass), from Install until
// Remove, the owner's end or the control's end, whichever comes first. What the handler
// throws is shown in the default error box (ui/handler_errors.h) and the control goes on.
#include <windows.h>

#include <functional>

namespace ui {

// One message to a subclassed control.
struct ControlMessage {
    HWND control;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // The control's own handling of the message.
    [[nodiscard]] LRESULT Default() const;
};

class Subclass {
public:
    using Handler = std::function<LRESULT(const ControlMessage&)>;

    Subclass() = default;
    Subclass(const Subclass&) = delete;
    Subclass& operator=(const Subclass&) = delete;
    ~Subclass() { Remove(); }

    // Sends the messages of `control` to `handler` (instead of an earlier control's); false
    // when the control cannot be subclassed.
    bool Install(HWND control, Handler handler);
    void Remove();
    [[nodiscard]] HWND control() const { return control_; }

private:
    static LRESULT CALLBACK Procedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self);

    HWND control_ = nullptr;
    Handler handler_;
};

}  // namespace ui
