#pragma once
// Pages inside a frame dialog: each page is a child dialog (a DS_CONTROL | WS_CHILD
// template) laid over one area of the frame, and one page is shown at a time. With a tab
// control each page has a tab and choosing a tab shows its page; without one the frame
// switches pages itself (Next and Back). The pages follow the tabs (or another control) in
// the frame's tab order, so Tab moves from there through the shown page's controls and on to
// the frame's buttons, and the frame's own IsDialogMessage reaches them.
#include <string>
#include <vector>

#include "ui/dialog.h"
#include "ui/tab_control.h"

namespace ui {

// What a host asks of a page that owns its controls: it is told when it is shown, asked
// before it is left (it may refuse, and stays shown), and asked to take its controls' values.
class Page {
public:
    virtual ~Page() = default;
    // The page has just been shown.
    virtual void OnActivate() {}
    // The host is about to show another page; false keeps this one.
    [[nodiscard]] virtual bool CanLeave() { return true; }
    // Takes the values of the page's controls; false when one is not acceptable, and the
    // frame stays open on this page.
    virtual bool Commit() { return true; }
};

// A page. Enter and Esc are the frame's: the page passes IDOK and IDCANCEL on to it.
class DialogPage : public Dialog, public Page {
public:
    using Dialog::Dialog;

protected:
    bool OnInitDialog() override { return false; }  // the frame decides where the focus starts
    bool OnCommand(int id, int code, HWND control) final;
    // The page's own controls; IDOK and IDCANCEL never arrive here.
    virtual bool OnPageCommand(int /*id*/, int /*code*/, HWND /*control*/) { return false; }
    // Hands a message to the frame around the page and returns its answer.
    LRESULT PassToFrame(UINT message, WPARAM wParam, LPARAM lParam) const;
};

class PageHost {
public:
    // The pages cover `area` (the frame's client coordinates) and follow `after` in the tab
    // order; with a null `after` they come first. Call from the frame's WM_INITDIALOG.
    void Attach(HWND frame, const RECT& area, HWND after = nullptr);
    // The pages cover the display area of `tabs` and follow it in the tab order; each page
    // added gets a tab.
    void AttachTabs(HWND frame, TabControl tabs);

    // Creates the page, hidden; the caller keeps it alive as long as the frame. The page's
    // window takes its template's number as its control id. False when it cannot be made.
    bool AddPage(DialogPage& page, const std::string& caption = {});

    // Shows the page at `index` and hides the others, when the shown page lets itself be left;
    // false when it refuses (or there is no such page). A focus left on the hidden page moves
    // to the first control of the shown one.
    bool ShowPage(int index);
    [[nodiscard]] int CurrentPage() const { return current_; }
    [[nodiscard]] int PageCount() const { return static_cast<int>(pages_.size()); }
    [[nodiscard]] DialogPage& Page(int index) const { return *pages_.at(static_cast<std::size_t>(index)); }

    // The frame's WM_NOTIFY: true when the user chose another tab and its page is now shown.
    bool OnNotify(const NMHDR& header);

    // Commits the pages in order; the first that refuses is shown and false returned.
    bool CommitAll();

private:
    void Show(int index);

    HWND frame_ = nullptr;
    TabControl tabs_;
    RECT area_{};
    HWND after_ = nullptr;
    std::vector<DialogPage*> pages_;
    int current_ = -1;
};

}  // namespace ui
