/*
 * Gives the dialog and every descendant window the same font, which reaches the callback through
 * LPARAM; a null font changes nothing.
 */
#include "brantlow/app/dialog_fonts.h"

#include "ui/control.h"

namespace brantlow {

void ApplyDialogFont(HWND dialog, HFONT font) {
    if (!font) return;
    ui::Control(dialog).SetFont(font);
    ::EnumChildWindows(
        dialog,
        [](HWND child, LPARAM param) -> BOOL {
            ui::Control(child).SetFont(reinterpret_cast<HFONT>(param));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(font));
}

}  // namespace brantlow
