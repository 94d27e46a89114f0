/*
 * Draws and manages the setup program's main window. Create registers the class with no background
 * brush, and WM_ERASEBKGND is answered without erasing, so the painted backdrop and label cover
 * the client area themselves. Every message goes through HandleMessage, which wraps Handle in a
 * catch only while an exception handler is set. Handle answers close, activation, paint and
 * destroy itself and passes every message on to ui::Window, except erase, paint and destroy, and a
 * close the query refuses.
 */
#include "install/app/main_form.h"

#include "install/wizard/backdrop.h"

namespace install::app {

MainForm::MainForm(std::string caption, std::string productLabel) : caption_(std::move(caption)) {
    label_.Caption = std::move(productLabel);
}

bool MainForm::Create() {
    ui::Window::RegisterClass({.className = kClassName, .background = nullptr});
    return ui::Window::Create(kClassName,
                              {.title = caption_, .style = WS_OVERLAPPEDWINDOW, .width = 600, .height = 394});
}

void MainForm::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (handle()) ::SetWindowTextA(handle(), caption_.c_str());
}

void MainForm::Resize(int width, int height) {
    ::SetWindowPos(handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainForm::SetBackdrop(const TBackdrop& backdrop) {
    backdrop_ = backdrop;
    ::InvalidateRect(handle(), nullptr, TRUE);
}

void MainForm::SetProductLabel(const TRotate3DLabel& label, int height) {
    label_ = label;
    labelHeight_ = height;
    ::InvalidateRect(handle(), nullptr, TRUE);
}

int MainForm::Width() const {
    RECT r{};
    ::GetWindowRect(handle(), &r);
    return r.right - r.left;
}

int MainForm::Height() const {
    RECT r{};
    ::GetWindowRect(handle(), &r);
    return r.bottom - r.top;
}

void MainForm::MoveTo(int left, int top) {
    ::SetWindowPos(handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainForm::MaximizeAndRepaint() {
    ::ShowWindow(handle(), SW_MAXIMIZE);
    ::InvalidateRect(handle(), nullptr, TRUE);
    ::UpdateWindow(handle());
}

void MainForm::Paint(HDC dc, const RECT& client) const {
    backdrop_.Paint(dc, client);
    // The label gets an 8-pixel left inset and a strip labelHeight_ tall at the top. For a client
    // rect (0,0,584,355) and the default 65, the label rect is (8,0,584,65).
    label_.Paint(dc, {client.left + 8, client.top, client.right, client.top + labelHeight_});
}

LRESULT MainForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!exceptionHandler_) return Handle(message, wParam, lParam);
    try {
        return Handle(message, wParam, lParam);
    } catch (...) {
        // Outside a run the handler gives the exception back, to be shown as usual.
        exceptionHandler_(std::current_exception());
        // The message gets 0 as its result once the exception has gone to the handler.
        return 0;
    }
}

LRESULT MainForm::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            // Returning 0 without calling the base keeps the window open when the close query
            // refuses.
            if (canClose_ && !canClose_()) return 0;  // a run is going
            break;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && onActivate_) {
                // The handler may replace itself: run a copy.
                const ActivateHandler handler = onActivate_;
                handler();
            }
            break;
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            const platform::PaintDc paint(handle());
            RECT client{};
            ::GetClientRect(handle(), &client);
            Paint(paint.get(), client);
            return 0;
        }
        case WM_DESTROY:
            // Setting destroying_ before the quit message lets the run see, through IsDestroying,
            // that the window is going.
            destroying_ = true;
            ::PostQuitMessage(0);
            return 0;
        default: break;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace install::app
