/*
 * Builds the two progress windows from their registered classes. The copy window holds a file
 * label, two pictures, two bars and Cancel, and Update refreshes them from either a file status or
 * a download status. The status window holds one picture and a label, which ShowText fills,
 * measures and recentres. Both load their bitmaps from the program's resources and keep the
 * handles in members for as long as the window lives.
 */
#include "install/wizard/progress_windows.h"

#include <commctrl.h>

#include "install/engine/notification_parameters.h"
#include "install/wizard/wizard_window.h"
#include "ui/application.h"

namespace install {
namespace {

constexpr const char* kCopyClass = "TCopyFileForm";
constexpr const char* kStatusClass = "TInstallStatusForm";
// These ids are looked up again with GetDlgItem after OnCreate; -1 marks controls that are never
// looked up.
enum : int { kFileLabel = 3001, kFileBar = 3002, kTotalBar = 3003, kDownloadPicture = 3004, kMessage = 3005 };

}  // namespace

// The handle is stored even when loading fails. It is kept for the window's life because a static
// control shows a bitmap without deleting it.
void TCopyFileForm::Picture(HWND control, const char* resource) {
    pictures_.emplace_back(
        static_cast<HBITMAP>(::LoadImageA(ui::Application::Instance(), resource, IMAGE_BITMAP, 0, 0, 0)));
    if (control && pictures_.back())
        ::SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(pictures_.back().get()));
}

bool TCopyFileForm::Create(const RECT& bounds, HWND owner) {
    ui::Window::RegisterClass({.className = kCopyClass});
    // A caption without border icons: Cancel is the only way out.
    return ui::Window::Create(kCopyClass, {.title = "Copying installation files",
                                           .style = WS_POPUP | WS_CAPTION,
                                           .exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT,
                                           .x = bounds.left,
                                           .y = bounds.top,
                                           .width = bounds.right - bounds.left,
                                           .height = bounds.bottom - bounds.top,
                                           .parent = owner});
}

void TCopyFileForm::OnCreate() {
    AddTextLabel(14, "Processing", {60, 8, 200, 24});
    AddControl("STATIC", "", SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS | SS_SUNKEN, {60, 26, 450, 44}, kFileLabel);
    // The copy picture, and the download picture over it while a file comes from the net.
    Picture(AddControl("STATIC", "", SS_BITMAP, {12, 8, 44, 40}, -1), "BM_COPYFILES");
    Picture(AddControl("STATIC", "", SS_BITMAP, {12, 8, 44, 40}, kDownloadPicture), "BM_DOWNLOAD");
    ::ShowWindow(::GetDlgItem(handle(), kDownloadPicture), SW_HIDE);
    AddTextLabel(15, "File progress", {12, 52, 150, 68});
    AddControl(PROGRESS_CLASSA, "", 0, {152, 52, 360, 66}, kFileBar);
    AddTextLabel(16, "Total progress", {12, 74, 150, 90});
    AddControl(PROGRESS_CLASSA, "", 0, {152, 74, 360, 88}, kTotalBar);
    AddTextButton(6, "Cancel", {375, 64, 450, 87}, IDCANCEL);
    ui::Application::UseDialogKeys(handle());
}

void TCopyFileForm::Update(const TFileStatusParameter* file, const TDownloadStatusParameter* download) {
    HWND picture = ::GetDlgItem(handle(), kDownloadPicture);
    // A file status wins when both are given. A download sets only the file bar and the label,
    // leaving the total bar where the last file status put it.
    if (file) {
        ::ShowWindow(picture, SW_HIDE);
        ::SendDlgItemMessageA(handle(), kTotalBar, PBM_SETPOS, file->TotalPercent, 0);
        ::SendDlgItemMessageA(handle(), kFileBar, PBM_SETPOS, file->FilePercent, 0);
        ::SetDlgItemTextA(handle(), kFileLabel, file->FileName.c_str());
    } else if (download) {
        ::ShowWindow(picture, SW_SHOW);
        ::SendDlgItemMessageA(handle(), kFileBar, PBM_SETPOS, download->TotalPercent, 0);
        ::SetDlgItemTextA(handle(), kFileLabel, download->FileName.c_str());
    }
    ::UpdateWindow(handle());
}

bool TCopyFileForm::OnCommand(int id, int, HWND) {
    if (id != IDCANCEL) return false;
    // The copy loop sees the flag at its next step, between pending messages.
    if (ConfirmUserAbort(Context())) Context().SharedArchive().Abort = true;
    // Cancel counts as handled whether or not the abort was confirmed; a declined confirmation
    // leaves Abort as it was.
    return true;
}

bool TInstallStatusForm::Create(HWND owner) {
    ui::Window::RegisterClass({.className = kStatusClass});
    // The window starts centred on the screen at a fixed 428 by 58; ShowText later fits the width
    // to the text and recentres it.
    return ui::Window::Create(kStatusClass, {.title = {},
                                             .style = WS_POPUP | WS_BORDER,
                                             .exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                                             .x = (::GetSystemMetrics(SM_CXSCREEN) - 428) / 2,
                                             .y = (::GetSystemMetrics(SM_CYSCREEN) - 58) / 2,
                                             .width = 428,
                                             .height = 58,
                                             .parent = owner});
}

void TInstallStatusForm::OnCreate() {
    HWND image = AddControl("STATIC", "", SS_BITMAP, {8, 12, 40, 44}, -1);
    // Owned by picture_, because the static control does not delete the bitmap it shows.
    picture_ = platform::BitmapHandle(
        static_cast<HBITMAP>(::LoadImageA(ui::Application::Instance(), "BM_COPYFILES", IMAGE_BITMAP, 0, 0, 0)));
    if (picture_) ::SendMessageA(image, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture_.get()));
    AddControl("STATIC", "", SS_LEFT | SS_NOPREFIX, {48, 20, 420, 38}, kMessage);
}

void TInstallStatusForm::ShowText(const std::string& english) {
    TTranslator* translator = Translator();
    // The texts come in English; the window shows them in the installation's language.
    const std::string text = translator ? translator->TranslateText(TAmblLanguage::alEnglish, english) : english;
    HWND label = ::GetDlgItem(handle(), kMessage);
    ::SetWindowTextA(label, text.c_str());
    HDC dc = ::GetDC(label);
    // The text is measured with TextFont selected into the label's DC. The previous object is put
    // back before the DC is released.
    HGDIOBJ previous = ::SelectObject(dc, TextFont());
    // DT_CALCRECT grows this rect from 0,0, so right becomes the text's width and bottom its
    // height.
    RECT measured{0, 0, 0, 0};
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, previous);
    ::ReleaseDC(label, dc);
    const int labelLeft = 48;
    RECT client{};
    ::GetClientRect(handle(), &client);
    // The label's top centres the text in the client area: a client height of 56 and a text height
    // of 16 give a top of 20.
    const int textHeight = measured.bottom - measured.top;
    ::MoveWindow(label, labelLeft, (client.bottom - textHeight) / 2, measured.right, textHeight, TRUE);
    // The width is the text plus the 48-pixel left margin, 25 pixels on the right and both
    // borders: text 300 wide with border 1 gives 375. Only x is recentred; the top and height
    // stay.
    const int width = measured.right + labelLeft + 25 + 2 * ::GetSystemMetrics(SM_CXBORDER);
    RECT window{};
    ::GetWindowRect(handle(), &window);
    const int height = window.bottom - window.top;
    ::SetWindowPos(handle(), HWND_TOPMOST, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2, window.top, width, height,
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::UpdateWindow(handle());
}

}  // namespace install
