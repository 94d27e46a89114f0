/*
 * Keeps the program's instance and title in file-level globals, filled in on first use, and sends
 * every message of its loops through Dispatch. Windows opt in to key handling through window
 * properties: an accelerator handle, or a dialog-keys mark. Dispatch reads these from the root of
 * the window a message is for. Run, RunUntil and ProcessPendingMessages all go through Dispatch,
 * so the same key handling holds in nested loops and in the outer one.
 */
#include "ui/application.h"

#include <commctrl.h>

#include <stdexcept>

#include "common/file_names.h"

namespace ui {
namespace {
HINSTANCE g_instance = nullptr;
std::string g_title;

constexpr const char* kDialogKeysProperty = "ui.DialogKeys";
constexpr const char* kAcceleratorsProperty = "ui.Accelerators";

// A window counts as a dialog when its class is the system dialog class "#32770" or when
// UseDialogKeys has marked it.
bool IsDialogWindow(HWND window) {
    char className[16] = {};
    if (::GetClassNameA(window, className, sizeof className) && lstrcmpA(className, "#32770") == 0) return true;
    return ::GetPropA(window, kDialogKeysProperty) != nullptr;
}

bool IsKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_CHAR || message == WM_SYSCHAR;
}

// The edit control a list view opens over an item's label while the user renames it.
bool IsLabelEditor(HWND control) {
    const HWND parent = ::GetParent(control);
    char className[32] = {};
    // Only a list view's own edit control counts; an edit whose parent is any other class keeps
    // the accelerators.
    if (!parent || !::GetClassNameA(parent, className, sizeof className) || lstrcmpA(className, WC_LISTVIEWA) != 0)
        return false;
    return ListView_GetEditControl(parent) == control;
}

// The keys of the accelerators `root` uses, turned into its commands.
bool TranslateWindowKeys(HWND root, MSG& message) {
    // Only key-down and character messages can be accelerators; everything else goes on to dialog
    // handling and normal dispatch.
    if (!IsKeyMessage(message.message)) return false;
    const auto accelerators = static_cast<HACCEL>(::GetPropA(root, kAcceleratorsProperty));
    // Keys typed into a list view's label editor skip the window's accelerators, so Del or Esc
    // reach the edit.
    return accelerators && !IsLabelEditor(message.hwnd) && ::TranslateAcceleratorA(root, accelerators, &message);
}
}  // namespace

HINSTANCE Application::Instance() {
    // A null module name gives the program file's own module.
    if (!g_instance) g_instance = ::GetModuleHandleA(nullptr);
    return g_instance;
}

void Application::SetInstance(HINSTANCE instance) { g_instance = instance; }

const std::string& Application::Title() {
    if (g_title.empty()) {
        char path[MAX_PATH] = {};
        const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
        // The file name without folder and extension, so a program at "...\\snapshot.exe" gets the
        // title "snapshot".
        g_title = common::ChangeFileExt(common::ExtractFileName(std::string_view(path, length)), "");
    }
    return g_title;
}

void Application::SetTitle(std::string title) { g_title = std::move(title); }

void Application::Dispatch(MSG& message) {
    // A window's accelerators come first, then a modeless dialog's keys (Tab, Enter, Esc).
    HWND root = message.hwnd ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root && TranslateWindowKeys(root, message)) return;
    if (root && IsDialogWindow(root) && ::IsDialogMessageA(root, &message)) return;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
}

// Only non-null matters, because IsDialogWindow tests the property against null.
void Application::UseDialogKeys(HWND window) { ::SetPropA(window, kDialogKeysProperty, reinterpret_cast<HANDLE>(1)); }

void Application::UseAccelerators(HWND window, HACCEL accelerators) {
    if (accelerators)
        ::SetPropA(window, kAcceleratorsProperty, accelerators);
    else
        ::RemovePropA(window, kAcceleratorsProperty);
}

int Application::Run() {
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) Dispatch(message);
    // GetMessage returns 0 on WM_QUIT, and wParam then holds the code given to PostQuitMessage.
    return static_cast<int>(message.wParam);
}

int Application::Run(HWND window, HACCEL accelerators) {
    if (window && accelerators) UseAccelerators(window, accelerators);
    const int exitCode = Run();
    // The property is removed only if the window still exists, because the loop may have ended
    // after it was destroyed.
    if (window && accelerators && ::IsWindow(window)) UseAccelerators(window, nullptr);
    return exitCode;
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
        // WM_QUIT is posted again so the outer loop also sees it and ends; any messages after it
        // stay queued for that loop.
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        Dispatch(message);
    }
}

}  // namespace ui
