// The main window's title block: every line shows whole, one under the other.
#include <windows.h>

#include "tecladix/app/resource.h"
#include "tutor_fixture.h"

namespace tecladix {
namespace {

using MainWindowLayout = testing::TutorWindows;

RECT PlaceOf(HWND control) {
    RECT place{};
    ::GetWindowRect(control, &place);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// The height the control's text takes in the control's own font.
int TextHeight(HWND control) {
    HDC dc = ::GetDC(control);
    const HGDIOBJ previous = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, previous);
    ::ReleaseDC(control, dc);
    return metrics.tmHeight;
}

TEST_F(MainWindowLayout, TheTitleLinesShowWholeAndDoNotOverlap) {
    MainWindow main(tutor_, false);
    ASSERT_TRUE(main.Create(nullptr));
    ::ShowWindow(main.handle(), SW_SHOWNORMAL);
    const int stack[] = {IDC_TITLE, IDC_SUBTITLE, IDC_PUBLISHER, IDC_EMAIL};
    for (std::size_t i = 0; i < std::size(stack); ++i) {
        HWND control = main.Item(stack[i]);
        RECT client{};
        ::GetClientRect(control, &client);
        EXPECT_GE(client.bottom, TextHeight(control)) << "control " << stack[i];
        if (i + 1 < std::size(stack)) {
            EXPECT_LE(PlaceOf(control).bottom, PlaceOf(main.Item(stack[i + 1])).top) << "control " << stack[i];
        }
    }
    // The module groups start below the title block.
    EXPECT_LE(PlaceOf(main.Item(IDC_EMAIL)).bottom, PlaceOf(main.Item(IDM_START1)).top);
    ::DestroyWindow(main.handle());
}

}  // namespace
}  // namespace tecladix
