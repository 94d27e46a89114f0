/*
 * Runs the about box as a dialog with two tab pages. OnInitDialog adds the tabs, derives a bold
 * enlarged title font and an underlined link font, and shows page 0; OnNotify switches pages when
 * the selected tab changes. Double clicks on the e-mail and link labels go to the `open` callback,
 * with the e-mail prefixed by mailto:. WM_CTLCOLORSTATIC paints those labels blue, and a right
 * click on the e-mail or web label offers to copy either text through the `copy` callback.
 */
#include "brantlow/app/about_dialog/about_dialog.h"

#include <commctrl.h>

#include "brantlow/app/about_dialog/about_dialog_ids.h"
#include "platform/handles.h"
#include "ui/menu.h"
#include "ui/tab_control.h"

namespace brantlow {
namespace {

// The controls of each tab page; ShowPage shows the controls of one array and hides those of the
// other.
constexpr int kProgramPage[] = {IDC_ABOUT_NAME, IDC_ABOUT_VERSION, IDC_ABOUT_FREE, IDC_ABOUT_EMAIL, IDC_ABOUT_WEB};
constexpr int kCreditsPage[] = {IDC_CREDITS_TEXT, IDC_CREDITS_LINK1, IDC_CREDITS_LINK2, IDC_CREDITS_LINK3};

// Maps a link label's id to its address and gives null for every other id, including the e-mail
// label, which OnCommand and OnMessage test separately.
const char* LinkOf(int id) {
    switch (id) {
        case IDC_ABOUT_WEB: return TForm_About::kWeb;
        case IDC_CREDITS_LINK1: return "https://www.pcre.org/";
        case IDC_CREDITS_LINK2: return "https://www.mingw-w64.org/";
        case IDC_CREDITS_LINK3: return "https://www.winehq.org/";
        default: return nullptr;
    }
}

// Copies the control's current font and scales its height: a height of -13 at 160 percent gives
// -2080 / 100 = -20. Any percent above 100 also makes the font bold.
HFONT DerivedFont(ui::Control control, bool underline, int heightPercent) {
    LOGFONTA font{};
    ::GetObjectA(control.Font(), sizeof font, &font);
    font.lfUnderline = underline ? TRUE : FALSE;
    font.lfHeight = font.lfHeight * heightPercent / 100;
    if (heightPercent > 100) font.lfWeight = FW_BOLD;
    return ::CreateFontIndirectA(&font);
}

}  // namespace

TForm_About::TForm_About(std::function<void(const std::string&)> open, std::function<void(const std::string&)> copy)
    : Dialog(IDD_ABOUT), open_(std::move(open)), copy_(std::move(copy)) {}

bool TForm_About::OnInitDialog() {
    const auto tabs = ItemAs<ui::TabControl>(IDC_ABOUT_TABS);
    tabs.AddTab("BrantlowURL");
    tabs.AddTab("Credits");
    const auto name = ItemAs<ui::Control>(IDC_ABOUT_NAME);
    // The link font comes from the e-mail label at full height; both fonts are kept in members for
    // as long as the dialog uses them.
    linkFont_.reset(DerivedFont(ItemAs<ui::Control>(IDC_ABOUT_EMAIL), true, 100));
    titleFont_.reset(DerivedFont(name, false, 160));
    name.SetFont(titleFont_.get());
    for (int id : {IDC_ABOUT_EMAIL, IDC_ABOUT_WEB, IDC_CREDITS_LINK1, IDC_CREDITS_LINK2, IDC_CREDITS_LINK3})
        ItemAs<ui::Control>(id).SetFont(linkFont_.get());
    // The tab control comes first in the template; the pages' labels must paint above it.
    ::SetWindowPos(tabs.handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowPage(0);
    return true;
}

void TForm_About::ShowPage(int page) {
    for (int id : kProgramPage) ItemAs<ui::Control>(id).Show(page == 0);
    for (int id : kCreditsPage) ItemAs<ui::Control>(id).Show(page == 1);
}

INT_PTR TForm_About::OnNotify(const NMHDR& header) {
    if (header.idFrom == IDC_ABOUT_TABS && header.code == TCN_SELCHANGE)
        ShowPage(ItemAs<ui::TabControl>(IDC_ABOUT_TABS).SelectedIndex());
    return 0;
}

bool TForm_About::OnCommand(int id, int code, HWND) {
    // Only double clicks on the static labels act; a single click does nothing.
    if (code != STN_DBLCLK) return false;
    if (id == IDC_ABOUT_EMAIL) {
        open_(std::string("mailto:") + kEmail);
        return true;
    }
    if (const char* link = LinkOf(id)) {
        open_(link);
        return true;
    }
    return false;
}

bool TForm_About::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    if (message == WM_CTLCOLORSTATIC) {
        const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        if (id == IDC_ABOUT_EMAIL || LinkOf(id)) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(dc, RGB(0, 0, 200));
            ::SetBkMode(dc, TRANSPARENT);
            result = reinterpret_cast<INT_PTR>(::GetSysColorBrush(COLOR_BTNFACE));
            return true;
        }
        return false;
    }
    if (message != WM_CONTEXTMENU) return false;
    const HWND target = reinterpret_cast<HWND>(wParam);
    // Only the e-mail and web labels get the copy menu; any other target falls through to default
    // handling.
    if (target != Item(IDC_ABOUT_EMAIL) && target != Item(IDC_ABOUT_WEB)) return false;
    const platform::Menu menu(::CreatePopupMenu());
    ::AppendMenuA(menu.get(), MF_STRING, IDM_ABOUT_COPY_EMAIL, "Copy &E-mail address");
    ::AppendMenuA(menu.get(), MF_STRING, IDM_ABOUT_COPY_WEB, "Copy &Web URL");
    ::AppendMenuA(menu.get(), MF_STRING, IDM_ABOUT_CANCEL, "&Cancel");
    const int chosen = ui::TrackPopup(menu.get(), handle());
    if (chosen == IDM_ABOUT_COPY_EMAIL) copy_(kEmail);
    if (chosen == IDM_ABOUT_COPY_WEB) copy_(kWeb);
    // The message counts as handled even when Cancel or nothing was chosen.
    result = TRUE;
    return true;
}

}  // namespace brantlow
