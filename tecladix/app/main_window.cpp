/*
 * Runs the program's main window: title, contact links, a demonstration button and a status bar
 * with a menu hint, the time and the long date. Menu commands open modal dialogs for signing in to
 * a module, adding students, advanced options, progress and about; one administrator password
 * window is kept for the whole run. OnInitDialog first grows the title block, then records every
 * child's position, and Layout re-centres the children from those positions on each WM_SIZE. A
 * one-second timer refreshes the clock.
 */
#include "tecladix/app/main_window.h"

#include <shellapi.h>

#include <algorithm>

#include "common/file_names.h"
#include "tecladix/app/access_dialog.h"
#include "tecladix/app/new_student_dialog.h"
#include "tecladix/app/progress_window.h"
#include "tecladix/app/resource.h"
#include "tecladix/app/result_windows.h"
#include "tecladix/app/sign_in_dialog.h"
#include "tecladix/core/portuguese_date.h"
#include "tecladix/core/texts.h"
#include "ui/font.h"

namespace tecladix {
namespace {

constexpr UINT_PTR kClockTimer = 1;

// GetModuleFileNameA returns the number of characters written, 0 on failure, so the view covers
// only the path itself.
std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return common::ExtractFilePath(std::string_view(path, length));
}

}  // namespace

MainWindow::MainWindow(Tutor& tutor, bool endsProgram)
    : Dialog(IDD_MAIN), tutor_(tutor), endsProgram_(endsProgram), adminPassword_(tutor) {}

bool MainWindow::OnInitDialog() {
    ::SetWindowTextA(handle(), std::string(texts::kProductTitle + " - " + texts::kPublisher).c_str());
    (void)tutor_.Check(LoadLines(tutor_.data.Path(files::kLimits), tutor_.limits));
    demoPath_ = ProgramFolder() + texts::kDemoProgram.str();

    titleFont_ = ui::CreatePointFont({"Times New Roman", 48, true, true});
    subtitleFont_ = ui::CreatePointFont({"Times New Roman", 16, true, false});
    linkFont_ = ui::CreatePointFont({"MS Sans Serif", 8, false, false});
    ui::SetControlFont(Item(IDC_TITLE), titleFont_);
    ui::SetControlFont(Item(IDC_SUBTITLE), subtitleFont_);
    FitTitleBlock();

    // Positions are recorded after FitTitleBlock, so they include its growth; the status bar is
    // created afterwards and is not among them.
    for (HWND child = ::GetWindow(handle(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT place{};
        ::GetWindowRect(child, &place);
        ::MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&place), 2);
        designPositions_.emplace_back(child, POINT{place.left, place.top});
    }
    // Part 0 holds the menu hints and part 1 the time; the -1 lets the date part take the
    // remaining width.
    status_.Create(handle(), IDC_STATUS, {340, 60, -1});  // the date takes the rest
    status_.SetText(0, texts::kReady);
    RefreshClock();
    clock_.Start(handle(), kClockTimer, 1000);
    return true;
}

namespace {

// The height a static control needs to show its one line whole in its own font, border included.
int NeededHeight(HWND control) {
    // The control's own font is selected to measure it, then the previous font is put back.
    // Example: tmHeight 75 with a 60-pixel window around a 56-pixel client gives 79.
    const platform::WindowDc screen(control);
    HDC dc = screen.get();
    const HGDIOBJ previous = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, previous);
    RECT window{}, client{};
    ::GetWindowRect(control, &window);
    ::GetClientRect(control, &client);
    return metrics.tmHeight + (window.bottom - window.top) - client.bottom;
}

}  // namespace

// The title and the subtitle use large fonts whose height depends on the system's fonts: each
// grows to show its text whole (the cedilla and the descenders too), and everything below it
// moves down by as much.
void MainWindow::FitTitleBlock() {
    for (const int id : {IDC_TITLE, IDC_SUBTITLE}) {
        HWND control = Item(id);
        RECT place{};
        ::GetWindowRect(control, &place);
        ::MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&place), 2);
        // Example: needed 79, current 60 gives growth 19. `place` still holds the old bottom, so
        // the controls below it are found before the resize shifted anything.
        const int growth = NeededHeight(control) - (place.bottom - place.top);
        if (growth <= 0) continue;
        ::SetWindowPos(control, nullptr, 0, 0, place.right - place.left, place.bottom - place.top + growth,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        for (HWND child = ::GetWindow(handle(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            RECT other{};
            ::GetWindowRect(child, &other);
            ::MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&other), 2);
            // The one-pixel slack also moves a control whose top touches the old bottom edge.
            if (child != control && other.top >= place.bottom - 1)
                ::SetWindowPos(child, nullptr, other.left, other.top + growth, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // Layout subtracts this growth when it centres the content vertically.
        extraHeight_ += growth;
    }
}

void MainWindow::RefreshClock() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    char time[64] = {};
    ::GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &now, nullptr, time, sizeof time);
    status_.SetText(1, time, true);
    status_.SetText(2, FormatLongDate(CurrentLocalDateTime()), true);
}

void MainWindow::ShowHint(int commandId) {
    std::string hint;
    switch (commandId) {
        case IDM_NEW_STUDENT: hint = texts::kHintNewStudent; break;
        case IDM_ADVANCED: hint = texts::kHintAdvancedOptions; break;
        case IDM_PROGRESS: hint = texts::kHintProgress; break;
        case IDM_EXIT: hint = texts::kCloseProgram; break;
        case IDM_START1:
        case IDM_START2:
        case IDM_START3: hint = texts::kHintStartModule; break;
        case IDM_CONTINUE1:
        case IDM_CONTINUE2:
        case IDM_CONTINUE3: hint = texts::kHintContinueModule; break;
        case IDM_HELP: hint = texts::kHintHelpTopics; break;
        case IDM_ABOUT: hint = texts::kHintAbout; break;
        default: hint = texts::kReady; break;
    }
    status_.SetText(0, hint);
}

void MainWindow::StartDemonstration() {
    if (!OpenAddress(handle(), demoPath_)) tutor_.Say(texts::kDemoFailed);
}

void MainWindow::RunCommand(int id) {
    switch (id) {
        case IDM_START1:
        case IDM_START2:
        case IDM_START3:
            // The module commands are two ids apart: IDM_START1 + 4 gives 1 + 4 / 2, module 3.
            SignInDialog(tutor_, 1 + (id - IDM_START1) / 2, SignInDialog::Kind::Start).ShowModal(handle());
            break;
        case IDM_CONTINUE1:
        case IDM_CONTINUE2:
        case IDM_CONTINUE3:
            SignInDialog(tutor_, 1 + (id - IDM_CONTINUE1) / 2, SignInDialog::Kind::Continue).ShowModal(handle());
            break;
        case IDM_NEW_STUDENT: NewStudentDialog(tutor_).ShowModal(handle()); break;
        // adminPassword_ is a member, so the password window keeps its texts between openings.
        case IDM_ADVANCED: AccessDialog(tutor_, adminPassword_).ShowModal(handle()); break;
        case IDM_PROGRESS: ProgressWindow(tutor_, false).ShowModal(handle()); break;
        case IDM_EXIT:
            // Only the menu's Exit asks for confirmation; WM_CLOSE below destroys at once.
            if (tutor_.boxes.Confirm(texts::kCloseProgramQuestion, texts::kCloseProgram)) ::DestroyWindow(handle());
            break;
        case IDM_HELP: ::WinHelpA(handle(), texts::kHelpFile.c_str(), HELP_CONTENTS, 0); break;
        case IDM_ABOUT: AboutWindow().ShowModal(handle()); break;
        case IDC_DEMO: StartDemonstration(); break;
        default: break;
    }
}

bool MainWindow::OnCommand(int id, int code, HWND control) {
    // Clicks on the address links open them, the e-mail one with a mailto: prefix.
    if ((id == IDC_EMAIL || id == IDC_WEB) && code == STN_CLICKED) {
        (void)OpenAddress(handle(), (id == IDC_EMAIL ? "mailto:" : "") + ItemText(id));
        return true;
    }
    // Menu commands come with no control; from controls, only button clicks go on to RunCommand.
    if (id == IDOK || (control && code != BN_CLICKED)) return true;  // Enter does nothing here
    if (id == IDCANCEL) return true;                                 // neither does Esc
    RunCommand(id);
    return true;
}

void MainWindow::Layout(int width, int height) {
    status_.Resize();
    // The content keeps its designed size, centred above the status bar.
    RECT design{0, 0, 440, 230};
    ::MapDialogRect(handle(), &design);
    // Example: a width of 800 with the design 660 pixels wide gives dx 70. Both offsets stop at 0,
    // so the content never moves past the top or left edge.
    const int dx = std::max(0, static_cast<int>((width - design.right) / 2));
    const int dy = std::max(0, static_cast<int>((height - status_.Height() - design.bottom - extraHeight_) / 2));
    for (const auto& [child, origin] : designPositions_)
        ::SetWindowPos(child, nullptr, origin.x + dx, origin.y + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(handle(), nullptr, TRUE);
}

bool MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case WM_TIMER:
            if (wParam == kClockTimer) RefreshClock();
            return true;
        case WM_MENUSELECT:
            // HIWORD 0xFFFF with lParam 0 means the menu closed, and pop-ups carry no command id;
            // both show kReady through the default hint.
            ShowHint((HIWORD(wParam) == 0xFFFF && lParam == 0) || (HIWORD(wParam) & MF_POPUP) ? 0 : LOWORD(wParam));
            return true;
        case WM_SIZE: Layout(LOWORD(lParam), HIWORD(lParam)); return true;
        case WM_CTLCOLORSTATIC: {
            const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
            if (id != IDC_EMAIL && id != IDC_WEB && id != IDC_TITLE) return false;
            auto dc = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(dc, id == IDC_TITLE ? RGB(0, 0, 128) : RGB(0, 0, 255));
            ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
            result = reinterpret_cast<INT_PTR>(::GetSysColorBrush(COLOR_BTNFACE));
            return true;
        }
        case WM_CLOSE:
            ::DestroyWindow(handle());  // the title-bar button closes without asking
            return true;
        case WM_DESTROY:
            ::WinHelpA(handle(), texts::kHelpFile.c_str(), HELP_QUIT, 0);
            // Only the window that ends the program posts the quit message.
            if (endsProgram_) ::PostQuitMessage(0);
            return true;
        default: return false;
    }
}

}  // namespace tecladix
