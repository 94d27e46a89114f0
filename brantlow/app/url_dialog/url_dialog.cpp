/*
 * Shows the bookmark dialog modally for the main window. URLDialog::Run copies the request and
 * restores a minimised program first. It turns the tray commands off for as long as the dialog is
 * up and reads the clipboard only when the request pastes it. It then runs TForm_EditURL over the
 * copy and writes the copy back only on OK, before turning the tray commands on again and
 * minimising again if needed. TForm_EditURL fills its controls from the request when it opens. On
 * OK it writes the URL and description back, or ends as Cancel when the URL box is empty. The skip
 * box is copied into the shared PromptMemory on OK, on Cancel and each time the dialog is
 * activated.
 */
#include "brantlow/app/url_dialog/url_dialog.h"

#include "brantlow/app/dialog_fonts.h"
#include "brantlow/app/url_dialog/url_dialog_ids.h"
#include "ui/edit_control.h"
#include "ui/window.h"

namespace brantlow {

// Each form has its own caption; the return after the switch covers a value outside the listed
// forms and gives the edit caption.
const char* URLDialogCaption(URLDialogForm form) {
    switch (form) {
        case URLDialogForm::AddSingle: return "Add single URL";
        case URLDialogForm::AddMultiple: return "Add multiple URLs";
        case URLDialogForm::AddManually: return "Add URL manually";
        case URLDialogForm::Captured: return "URL captured from clipboard";
        case URLDialogForm::Edit: return "Edit URL";
        case URLDialogForm::Replace: return "Replace URL";
        case URLDialogForm::ReplaceDuplicate: return "Replace duplicate URL";
    }
    return "Edit URL";
}

TForm_EditURL::TForm_EditURL(URLDialogRequest& request, std::optional<std::string> clipboardText, HFONT font,
                             bool showHints, PromptMemory& prompts)
    : Dialog(IDD_EDIT_URL),
      request_(request),
      clipboardText_(std::move(clipboardText)),
      font_(font),
      showHints_(showHints),
      prompts_(prompts) {}

bool TForm_EditURL::OnInitDialog() {
    ApplyDialogFont(handle(), font_);
    (void)showHints_;  // the dialog's controls carry no hints of their own
    ::SetWindowTextA(handle(), URLDialogCaption(request_.Form));
    if (request_.Form == URLDialogForm::Replace || request_.Form == URLDialogForm::ReplaceDuplicate)
        SetItemText(IDC_LABEL_DESCRIPTION, "New &description:");
    // The clipboard text is used only when the request asks to paste and text was actually
    // supplied; otherwise the box shows the request's own URL.
    const bool paste = request_.PasteClipboard && clipboardText_.has_value();
    SetItemText(IDC_EDIT_URL, paste ? *clipboardText_ : request_.URL);
    ItemAs<ui::Edit>(IDC_EDIT_URL).SetReadOnly(!request_.URLEditable);
    SetItemText(IDC_EDIT_DESC, request_.Description);
    ItemAs<ui::Control>(IDC_LABEL_CANCEL).Show(request_.ShowCancelNote);
    ItemAs<ui::Control>(IDC_CHECK_NO_PROMPT).Show(request_.ShowSkipBox);
    SetChecked(IDC_CHECK_NO_PROMPT, false);
    // The URL box gets the focus only when it can be edited and the clipboard was pasted into it;
    // in every other form the description is focused and selected, ready to be typed over.
    const auto focus = ItemAs<ui::Edit>(request_.URLEditable && request_.PasteClipboard ? IDC_EDIT_URL : IDC_EDIT_DESC);
    focus.Focus();
    focus.SelectAll();
    return false;  // the focus is set
}

// A ticked box means "do not prompt again", so promptAgain is its inverse.
void TForm_EditURL::RememberSkipPrompts() { prompts_.promptAgain = !IsChecked(IDC_CHECK_NO_PROMPT); }

bool TForm_EditURL::OnMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR&) {
    // The box state is also recorded each time the dialog becomes active, besides on OK and
    // Cancel; returning false leaves the message to the default handling.
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) RememberSkipPrompts();
    return false;
}

bool TForm_EditURL::OnCommand(int id, int code, HWND) {
    if (id == IDOK && code == BN_CLICKED) {
        RememberSkipPrompts();
        const std::string url = ItemText(IDC_EDIT_URL);
        // An empty URL ends the dialog as Cancel, so the request keeps its old values and Run
        // returns false.
        if (url.empty()) {
            End(IDCANCEL);  // nothing to take
            return true;
        }
        // Both fields are written only here, after the empty check, so a cancelled dialog changes
        // neither.
        request_.URL = url;
        request_.Description = ItemText(IDC_EDIT_DESC);
        End(IDOK);
        return true;
    }
    if (id == IDCANCEL) {
        RememberSkipPrompts();
        End(IDCANCEL);
        return true;
    }
    return false;
}

bool URLDialog::Run(URLDialogRequest& request) {
    ApplicationWindow& application = *owner_.application;
    const bool wasMinimized = application.IsMinimized();
    application.Restore();
    owner_.enableTrayCommands(false);
    std::optional<std::string> clipboard;
    if (request.PasteClipboard) clipboard = owner_.clipboardText();
    // The dialog edits a copy, and the caller's request is replaced only when the dialog ends with
    // OK.
    URLDialogRequest edited = request;
    TForm_EditURL dialog(edited, clipboard, owner_.dialogFont(), owner_.showHints(), *owner_.prompts);
    const bool accepted = dialog.ShowModal(owner_.window()) == IDOK;
    if (accepted) request = edited;
    owner_.enableTrayCommands(true);
    // The program is minimised again only if it was minimised before, so a window the user had
    // open stays open.
    if (wasMinimized) application.Minimize();
    return accepted;
}

}  // namespace brantlow
