#pragma once
// The setup program's main form: a full-window backdrop with the product's name in large
// white letters, over which the wizard pages appear. It tells the install run when it is
// activated and lets the run move and maximise it.
#include <windows.h>

#include <exception>
#include <functional>
#include <string>

#include "install/engine/install_application.h"
#include "install/wizard/backdrop.h"
#include "platform/handles.h"
#include "ui/window.h"

namespace install::app {

class MainForm final : public ui::Window, public TInstallMainForm {
public:
    static constexpr const char* kClassName = "TTecladixInstall";
    MainForm(std::string caption, std::string productLabel);
    // A form still open when its object goes ends as a closed one does: the run learns it
    // is destroying and the message loop ends.
    ~MainForm() override { Destroy(); }

    bool Create();

    void SetCaption(const std::string& caption);
    void Resize(int width, int height);
    void SetBackdrop(const TBackdrop& backdrop);
    // The label is drawn in a strip of `height` pixels at the top of the backdrop.
    void SetProductLabel(const TRotate3DLabel& label, int height);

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

    std::string caption_;
    TBackdrop backdrop_;  // blue at the top to black at the bottom
    TRotate3DLabel label_;
    int labelHeight_ = 65;
    ActivateHandler onActivate_;
    std::function<bool()> canClose_;
    std::function<void(std::exception_ptr)> exceptionHandler_;
    bool destroying_ = false;
};

}  // namespace install::app
