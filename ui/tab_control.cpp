/*
 * Wraps a tab control's messages sent through Send: tabs are appended and selected by index, and
 * DisplayArea gives the rectangle under the tabs where a page goes.
 */
#include "ui/tab_control.h"

#include <commctrl.h>

namespace ui {

int TabControl::AddTab(const std::string& caption) const {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(caption.c_str());
    // Inserting at the current count appends the tab; TCM_INSERTITEMA answers -1 on failure.
    const LRESULT index = Send(TCM_INSERTITEMA, static_cast<WPARAM>(Count()), reinterpret_cast<LPARAM>(&item));
    return index < 0 ? -1 : static_cast<int>(index);
}

int TabControl::Count() const { return static_cast<int>(Send(TCM_GETITEMCOUNT)); }

int TabControl::SelectedIndex() const { return static_cast<int>(Send(TCM_GETCURSEL)); }

void TabControl::SetSelectedIndex(int index) const { Send(TCM_SETCURSEL, static_cast<WPARAM>(index)); }

RECT TabControl::DisplayArea() const {
    RECT area{};
    ::GetWindowRect(handle(), &area);
    ::MapWindowPoints(nullptr, ::GetParent(handle()), reinterpret_cast<POINT*>(&area), 2);
    // The rectangle has been mapped from screen to the parent's client coordinates, and
    // TCM_ADJUSTRECT with FALSE shrinks it from the whole control to the area under the tabs,
    // which gets shorter as more rows of tabs appear.
    Send(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    return area;
}

}  // namespace ui
