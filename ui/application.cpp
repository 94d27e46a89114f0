#include "ui/application.h"

#include <stdexcept>

#include "common/file_names.h"

namespace ui {
namespace {
HINSTANCE g_instance = nullptr;
std::string g_title;

constexpr const char* kDialogKeysProperty = "ui.DialogKeys";

bool IsDialogWindow(HWND window) {
    char className[16] = {};
    if (::GetClassNameA(window, className, sizeof className) && lstrcmpA(className, "#32770") == 0) return true;
    return ::GetPropA(window, kDialogKeysProperty) != nullptr;
}
}  // namespace

HINSTANCE Application::Instance() {
    if (!g_instance) g_instance = ::GetModuleHandleA(nullptr);
    return g_instance;
}

void Application::SetInstance(HINSTANCE instance) { g_instance = instance; }

const std::string& Application::Title() {
    if (g_title.empty()) {
        char path[MAX_PATH] = {};
        const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
        g_title = common::ChangeFileExt(common::ExtractFileName(std::string_view(path, length)), "");
    }
    return g_title;
}

void Application::SetTitle(std::string title) { g_title = std::move(title); }

void Application::Dispatch(MSG& message) {
    // A modeless dialog gets the keyboard first (Tab, Enter, Esc) for its controls.
    HWND root = message.hwnd ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root && IsDialogWindow(root) && ::IsDialogMessageA(root, &message)) return;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
}

void Application::UseDialogKeys(HWND window) { ::SetPropA(window, kDialogKeysProperty, reinterpret_cast<HANDLE>(1)); }

int Application::Run() { return Run(nullptr, static_cast<HACCEL>(nullptr)); }

int Application::Run(HWND window, HACCEL accelerators) {
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (accelerators && message.hwnd && ::GetAncestor(message.hwnd, GA_ROOT) == window &&
            ::TranslateAcceleratorA(window, accelerators, &message))
            continue;
        Dispatch(message);
    }
    return static_cast<int>(message.wParam);
}

int Application::Run(HWND window, int acceleratorsId) {
    // A table loaded from resources is freed with the module, so it needs no owner.
    HACCEL accelerators = ::LoadAcceleratorsA(Instance(), MAKEINTRESOURCEA(acceleratorsId));
    if (!accelerators)
        throw std::runtime_error("The accelerator table " + std::to_string(acceleratorsId) + " is missing.");
    return Run(window, accelerators);
}

void Application::ProcessPendingMessages() {
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        Dispatch(message);
    }
}

}  // namespace ui
