/*
 * Joins a Window object to its window. Create passes the object as the creation parameter, and
 * WindowProc links it at WM_NCCREATE. From then on each message is looked up through the link and
 * handed to HandleMessage, which routes it to the virtual handlers or to default handling.
 * LinkedOwner gives null at WM_NCDESTROY and once the object has unlinked itself, so those
 * messages go to DefWindowProcA. Each arrival of the registered later message runs one queued
 * action.
 */
#include "ui/window.h"

#include "ui/application.h"
#include "ui/cursors.h"
#include "ui/handler_errors.h"

namespace ui {

std::string WindowText(HWND window) {
    const int length = ::GetWindowTextLengthA(window);
    // The buffer is one byte longer than the length, for the terminating null. The count actually
    // copied sets the final size, so a failed read or an empty title gives "".
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

Window::~Window() {
    // The object is unlinked before the window is destroyed, so WM_DESTROY and the messages after
    // it get default handling rather than reaching this half-destroyed object.
    if (const HWND window = link_.Unlink()) ::DestroyWindow(window);
}

bool Window::RegisterClass(const WindowClassOptions& options) {
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    // A class that is already registered is kept as it is, with the options of its first
    // registration.
    if (::GetClassInfoExA(Application::Instance(), options.className, &existing)) return true;

    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = options.style;
    wc.lpfnWndProc = &Window::WindowProc;
    wc.hInstance = Application::Instance();
    wc.hIcon = options.icon;
    wc.hIconSm = options.icon;
    wc.hCursor = options.cursor ? options.cursor : LoadStandardCursor(StandardCursor::Arrow);
    wc.hbrBackground = options.background;
    wc.lpszMenuName = options.menuName;
    wc.lpszClassName = options.className;
    return ::RegisterClassExA(&wc) != 0;
}

bool Window::Create(const char* className, const WindowCreateOptions& options) {
    return ::CreateWindowExA(options.exStyle, className, options.title.c_str(), options.style, options.x, options.y,
                             options.width, options.height, options.parent, options.menu, Application::Instance(),
                             this) != nullptr;
}

void Window::Destroy() {
    if (const HWND window = handle()) ::DestroyWindow(window);  // WM_NCDESTROY unlinks it
}

std::string Window::Text() const { return WindowText(handle()); }

void Window::SetText(const std::string& text) const { ::SetWindowTextA(handle(), text.c_str()); }

LRESULT Window::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcA(handle(), message, wParam, lParam);
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: OnCreate(); return 0;
        case WM_COMMAND:
            // When OnCommand returns false, the message goes on to default handling.
            if (OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam))) return 0;
            break;
        case WM_NOTIFY: return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
        case WM_SIZE: OnSize(LOWORD(lParam), HIWORD(lParam)); return 0;
        case WM_CLOSE:
            if (OnClose()) return 0;
            break;
        case WM_DESTROY: OnDestroy(); return 0;
        default:
            // The later message's number is only known at run time, so it cannot be a case label.
            if (message == WindowLink::LaterMessage()) {
                link_.RunLater();
                return 0;
            }
            break;
    }
    return DefaultHandling(message, wParam, lParam);
}

LRESULT CALLBACK Window::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams)->link_.Link(hwnd);
    Window* self = LinkedOwner(hwnd, GWLP_USERDATA, message, &Window::link_);
    if (!self) return ::DefWindowProcA(hwnd, message, wParam, lParam);
    return GuardHandler<LRESULT>(0, [&] { return self->HandleMessage(message, wParam, lParam); });
}

}  // namespace ui
