/*
 * Runs the next-disk prompt as a modal window with its own message loop. ShowModal creates the
 * window, and OnCreate adds the controls. BeforeShow then fills in the prompt and the folder, the
 * owner is disabled, and the loop runs until OnCommand sets done_. Proceed and Cancel end the loop
 * with result_ set, while Browse only replaces the Folder of the TDiskParameter held by reference,
 * so the caller reads the chosen folder from that parameter.
 */
#include "install/wizard/change_disk_form.h"

#include "install/engine/notification_parameters.h"
#include "install/framework/text_format.h"
#include "install/translator/translate_string.h"
#include "install/wizard/open_folder_dialog.h"
#include "install/wizard/wizard_window.h"
#include "ui/application.h"

namespace install {
namespace {
constexpr const char* kClass = "TChangeDiskForm";
}

INT_PTR TChangeDiskForm::ShowModal(HWND owner) {
    ui::Window::RegisterClass({.className = kClass});
    // The client area is 413 by 178. AdjustWindowRectEx grows it by the caption and frame so that
    // the outer size can be centred on the primary screen.
    RECT outer{0, 0, 413, 178};
    const DWORD style = WS_POPUP | WS_CAPTION;  // no border icons
    ::AdjustWindowRectEx(&outer, style, FALSE, WS_EX_DLGMODALFRAME);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    // When the window cannot be created, the prompt counts as cancelled.
    if (!Create(kClass, {.title = "Setup needs the next disk",
                         .style = style,
                         .exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT,
                         .x = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                         .y = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2,
                         .width = width,
                         .height = height,
                         .parent = owner}))
        return IDCANCEL;
    ui::Application::UseDialogKeys(handle());
    BeforeShow();
    Translate();
    // The owner is re-enabled afterwards only if it was enabled before. This happens before
    // Destroy, so Windows hands activation back to the owner instead of to another application.
    const bool ownerWasEnabled = owner && ::IsWindowEnabled(owner);
    if (ownerWasEnabled) ::EnableWindow(owner, FALSE);
    ::ShowWindow(handle(), SW_SHOW);
    ::SetFocus(::GetDlgItem(handle(), kInstallBtn));
    // Keeps processing messages until OnCommand sets done_.
    ui::Application::RunUntil([this] { return done_; });
    if (ownerWasEnabled) ::EnableWindow(owner, TRUE);
    Destroy();
    return result_;
}

void TChangeDiskForm::OnCreate() {
    HWND picture = AddControl("STATIC", "", SS_BITMAP, {12, 12, 60, 60}, -1);
    picture_ = platform::BitmapHandle(
        static_cast<HBITMAP>(::LoadImageA(ui::Application::Instance(), "BM_DISK", IMAGE_BITMAP, 0, 0, 0)));
    // The bitmap is kept in picture_ for the form's life, because a static control does not delete
    // an image set with STM_SETIMAGE.
    if (picture_) ::SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture_.get()));
    AddControl("STATIC", "", SS_LEFT | SS_NOPREFIX, {72, 12, 400, 30}, kPromptDiskLabel);
    AddTextLabel(46,
                 "If the files on this disk can be found in another location, for example, in another drive, enter its "
                 "full path or click the Browse button to select its path.",
                 {72, 32, 400, 100});
    AddTextLabel(47, "&Path:", {12, 108, 100, 124});
    // The edit is read-only, so the folder changes only through Browse.
    AddControl("EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY | WS_BORDER, {102, 104, 310, 126}, kPathEdit);
    AddTextButton(48, "&Browse...", {318, 103, 400, 127}, kDiskBrowse);
    AddTextButton(49, "Proceed", {230, 144, 310, 168}, kInstallBtn, BS_DEFPUSHBUTTON);
    AddTextButton(6, "Cancel", {318, 144, 400, 168}, IDCANCEL);
}

void TChangeDiskForm::BeforeShow() {
    const std::string prompt =
        FormatText(TranslateString("Please insert disk number %d"), {std::int64_t{disk_.DiskNumber}});
    ::SetDlgItemTextA(handle(), kPromptDiskLabel, prompt.c_str());
    ::SetDlgItemTextA(handle(), kPathEdit, disk_.Folder.c_str());
}

bool TChangeDiskForm::OnCommand(int id, int, HWND) {
    switch (id) {
        case kInstallBtn:
            result_ = IDOK;
            done_ = true;
            return true;
        case IDCANCEL:
            // When the user declines to abort, done_ stays false and the prompt remains open.
            if (ConfirmUserAbort(Context())) {
                result_ = IDCANCEL;
                done_ = true;
            }
            return true;
        case kDiskBrowse: {
            // The plain system browser: no new-folder button, no path line.
            TOpenFolderDialog browser;
            browser.ShowCreateButton = false;
            browser.ShowPathEdit = false;
            browser.Directory = disk_.Folder;
            // A cancelled browser leaves the folder as it was; the edit is refreshed either way.
            if (browser.Browse(handle())) disk_.Folder = browser.Directory;
        }
            ::SetDlgItemTextA(handle(), kPathEdit, disk_.Folder.c_str());
            return true;
        default: return false;
    }
}

bool TChangeDiskForm::OnClose() {
    // A close request goes through the same abort confirmation as the Cancel button.
    OnCommand(IDCANCEL, 0, nullptr);
    return true;
}

}  // namespace install
