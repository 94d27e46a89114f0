#pragma once
// The program's instance, its message loop, and the modal loops that wait on a window.
#include <windows.h>

#include <string>

namespace ui {

class Application {
public:
    static HINSTANCE Instance();
    static void SetInstance(HINSTANCE instance);

    // The program's title, the caption of its default error box; the program file's name
    // without its extension until the program sets one.
    static const std::string& Title();
    static void SetTitle(std::string title);

    // Runs until WM_QUIT; returns its exit code. Modeless dialogs get their keyboard
    // navigation through IsDialogMessage.
    static int Run();

    // The same, with the keys of an accelerator table turned into commands of `window` as
    // UseAccelerators does, while the loop runs.
    static int Run(HWND window, HACCEL accelerators);
    // The program's accelerator table of resource `acceleratorsId`; a missing table throws.
    static int Run(HWND window, int acceleratorsId);

    // Handles every message already waiting, then returns (long operations call it so the
    // windows stay responsive).
    static void ProcessPendingMessages();

    // Runs messages until `done` turns true or WM_QUIT arrives (re-posted for the outer loop).
    template <typename Predicate>
    static void RunUntil(Predicate done) {
        while (!done()) {
            MSG message;
            if (::GetMessageA(&message, nullptr, 0, 0) <= 0) {
                ::PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            Dispatch(message);
        }
    }

    static void Dispatch(MSG& message);

    // Turns the keys of an accelerator table into commands of `window` while the keyboard is
    // in that window or one of its controls, in every loop here (Run, RunUntil,
    // ProcessPendingMessages); the windows it opens (dialogs, message boxes) keep their keys,
    // and so does a list view's label editor (Del, Esc and Ctrl+C are the edit's there). The
    // keys come before the dialog keys (Tab, Enter, Esc). The table must stay alive while in
    // use; null ends it.
    static void UseAccelerators(HWND window, HACCEL accelerators);

    // Gives a window that is not a dialog the dialog keys for its controls (Tab, arrows,
    // Enter as IDOK, Esc as IDCANCEL), as a modeless dialog has them in every message loop.
    static void UseDialogKeys(HWND window);
};

}  // namespace ui
