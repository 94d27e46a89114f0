#include "ui/page_host.h"

#include <commctrl.h>

namespace ui {

bool DialogPage::OnCommand(int id, int code, HWND control) {
    if (id == IDOK || id == IDCANCEL) {
        PassToFrame(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
        return true;
    }
    return OnPageCommand(id, code, control);
}

LRESULT DialogPage::PassToFrame(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageA(::GetParent(handle()), message, wParam, lParam);
}

void PageHost::Attach(HWND frame, const RECT& area, HWND after) {
    frame_ = frame;
    area_ = area;
    after_ = after;
    // A frame shown again starts with no pages: those of its last showing went with it.
    pages_.clear();
    current_ = -1;
    tabs_ = TabControl();
}

void PageHost::AttachTabs(HWND frame, TabControl tabs) {
    Attach(frame, tabs.DisplayArea(), tabs.handle());
    tabs_ = tabs;
}

bool PageHost::AddPage(DialogPage& page, const std::string& caption) {
    if (!frame_ || !page.Create(frame_)) return false;
    const HWND window = page.handle();
    ::SetWindowLongPtrA(window, GWLP_ID, page.templateId());
    ::SetWindowPos(window, after_ ? after_ : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after_ = window;
    pages_.push_back(&page);
    if (tabs_) {
        // Another tab can start another row of tabs and so shrink the area under them.
        tabs_.AddTab(caption);
        area_ = tabs_.DisplayArea();
    }
    for (DialogPage* each : pages_)
        ::SetWindowPos(each->handle(), nullptr, area_.left, area_.top, area_.right - area_.left,
                       area_.bottom - area_.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

bool PageHost::ShowPage(int index) {
    if (index < 0 || index >= PageCount()) return false;
    if (current_ >= 0 && current_ != index && !Page(current_).CanLeave()) {
        if (tabs_ && tabs_.SelectedIndex() != current_) tabs_.SetSelectedIndex(current_);  // the tab goes back
        return false;
    }
    const bool changes = index != current_;
    Show(index);
    if (changes) Page(index).OnActivate();
    return true;
}

void PageHost::Show(int index) {
    const HWND focus = ::GetFocus();
    const bool focusLeaves = current_ >= 0 && current_ != index && focus && ::IsChild(Page(current_).handle(), focus);
    current_ = index;
    if (tabs_ && tabs_.SelectedIndex() != index) tabs_.SetSelectedIndex(index);
    const HWND shown = Page(index).handle();
    ::ShowWindow(shown, SW_SHOW);
    for (DialogPage* page : pages_)
        if (page->handle() != shown) ::ShowWindow(page->handle(), SW_HIDE);
    if (focusLeaves) {
        // Into the page's first tab stop, as the frame would move it there on Tab.
        const HWND first = ::GetNextDlgTabItem(shown, nullptr, FALSE);
        ::SendMessageA(frame_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first ? first : shown), TRUE);
    }
}

bool PageHost::OnNotify(const NMHDR& header) {
    if (!tabs_ || header.hwndFrom != tabs_.handle() || header.code != TCN_SELCHANGE) return false;
    ShowPage(tabs_.SelectedIndex());
    return true;
}

bool PageHost::CommitAll() {
    for (int i = 0; i < PageCount(); ++i) {
        if (Page(i).Commit()) continue;
        if (i != current_) {
            Show(i);  // the refusing page shows, whatever the shown one thinks of leaving
            Page(i).OnActivate();
        }
        return false;
    }
    return true;
}

}  // namespace ui
