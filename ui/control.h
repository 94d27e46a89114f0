#pragma once
// A non-owning view of a control: a dialog item or a created child window. The window
// belongs to its parent; the view is only a typed way to talk to it, cheap to copy and to
// keep as a member bound when the dialog is initialised.
#include <windows.h>

#include <string>

namespace ui {

class Control {
public:
    Control() = default;
    explicit Control(HWND control) : hwnd_(control) {}
    Control(HWND dialog, int id) : hwnd_(::GetDlgItem(dialog, id)) {}

    [[nodiscard]] HWND handle() const { return hwnd_; }
    [[nodiscard]] explicit operator bool() const { return hwnd_ != nullptr; }
    [[nodiscard]] int Id() const { return ::GetDlgCtrlID(hwnd_); }

    [[nodiscard]] std::string Text() const;
    void SetText(const std::string& text) const;
    [[nodiscard]] bool Enabled() const { return ::IsWindowEnabled(hwnd_) != FALSE; }
    void Enable(bool enabled = true) const { ::EnableWindow(hwnd_, enabled ? TRUE : FALSE); }
    [[nodiscard]] bool Visible() const { return ::IsWindowVisible(hwnd_) != FALSE; }
    void Show(bool visible = true) const { ::ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE); }
    // Moves the keyboard focus here without the dialog's default-button bookkeeping
    // (ui::Dialog::FocusItem does that too).
    void Focus() const { ::SetFocus(hwnd_); }
    [[nodiscard]] bool HasFocus() const;  // the focus is here or in a child (a combo box's edit)
    [[nodiscard]] HFONT Font() const;
    void SetFont(HFONT font, bool redraw = false) const;
    void Invalidate() const { ::InvalidateRect(hwnd_, nullptr, TRUE); }

protected:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

private:
    HWND hwnd_ = nullptr;
};

}  // namespace ui
