#pragma once
// The setup program's main form: a full-window backdrop with the product's name in large
// white letters, over which the wizard pages appear. It tells the install run when it is
// activated and lets the run move and maximise it.
#include <windows.h>

#include <exception>
#include <functional>
#include <string>

#include "install/engine/install_application.h"
#include "platform/handles.h"
#include "ui/window.h"

namespace install::app {

class MainForm final : public ui::Window, public TInstallMainForm {
public:
    static constexpr const char* kClassName = "TTecladixInstall";
    MainForm(std::string caption, std::string productLabel);

    bool Create();

    ActivateHandler OnActivate() const override { return onActivate_; }
    void SetOnActivate(ActivateHandler handler) override { onActivate_ = std::move(handler); }
    int Width() const override;
    int Height() const override;
    void MoveTo(int left, int top) override;
    void MaximizeAndRepaint() override;
    bool IsDestroying() const override { return destroying_; }
    void SetCloseQuery(std::function<bool()> canClose) override { canClose_ = std::move(canClose); }
    // Where an exception escaping one of the form's handlers goes (the installation's
    // handler); without one it is shown in the default error box.
    void SetExceptionHandler(std::function<void(std::exception_ptr)> handler) {
        exceptionHandler_ = std::move(handler);
    }

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc, const RECT& client) const;

    std::string caption_, productLabel_;
    ActivateHandler onActivate_;
    std::function<bool()> canClose_;
    std::function<void(std::exception_ptr)> exceptionHandler_;
    bool destroying_ = false;
};

}  // namespace install::app
