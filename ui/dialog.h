#pragma once
// Base of dialogs whose layout is a resource template. The object is linked to its window
// from WM_INITDIALOG to WM_NCDESTROY (ui/window_link.h); destroying a modeless dialog's
// object unlinks it first, then destroys the window.
#include <windows.h>

#include <functional>
#include <string>

#include "ui/window_link.h"

namespace ui {

class Dialog {
public:
    explicit Dialog(int templateId) : templateId_(templateId) {}
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;
    virtual ~Dialog();

    // Modal: returns the result given to EndDialog, or -1 when the template cannot be loaded.
    INT_PTR ShowModal(HWND owner);
    // Modeless: the dialog lives until Close() or the destructor.
    bool Create(HWND owner);
    void Close();

    [[nodiscard]] HWND handle() const { return link_.window(); }
    [[nodiscard]] int templateId() const { return templateId_; }
    [[nodiscard]] HWND Item(int id) const { return ::GetDlgItem(handle(), id); }
    [[nodiscard]] std::string ItemText(int id) const;
    void SetItemText(int id, const std::string& text) const;
    [[nodiscard]] bool IsChecked(int id) const;
    void SetChecked(int id, bool checked) const;
    void EnableItem(int id, bool enabled) const;
    // A typed view of an item: `ItemAs<ui::Edit>(IDC_NAME).Text()`.
    template <typename ControlType>
    [[nodiscard]] ControlType ItemAs(int id) const {
        return ControlType(handle(), id);
    }
    // Runs `action` from the message loop, after the messages already waiting; dropped
    // when the dialog or the object goes first.
    void PostLater(std::function<void()> action) { link_.PostLater(std::move(action)); }
    // Moves the focus to the control as Tab would, keeping the default button in step.
    void FocusItem(HWND control) const;
    void FocusItem(int id) const { FocusItem(Item(id)); }

protected:
    // Ends a modal dialog with `result`, or destroys a modeless one.
    void End(INT_PTR result);

    virtual bool OnInitDialog() { return true; }  // true: the system sets the focus
    // Return true when the command was handled. Unhandled IDOK and IDCANCEL end the dialog.
    virtual bool OnCommand(int /*id*/, int /*code*/, HWND /*control*/) { return false; }
    virtual INT_PTR OnNotify(const NMHDR& /*header*/) { return 0; }
    // Messages the two hooks above do not cover; return true when handled (result in `result`).
    virtual bool OnMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/, INT_PTR& /*result*/) {
        return false;
    }

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    int templateId_;
    WindowLink link_{this, DWLP_USER};
    bool modal_ = false;
};

}  // namespace ui
