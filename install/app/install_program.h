#pragma once
// The pieces of install.exe around the engine: the program as the TInstall sees it
// (parameters, main form, ending) and the form component that owns the installation.
#include "install/app/main_form.h"
#include "install/run/custom_install.h"
#include "install/engine/install_context.h"

namespace install::app {

class Win32InstallApplication final : public TInstallApplication {
public:
    explicit Win32InstallApplication(app::MainForm& mainForm) : mainForm_(mainForm) {}
    std::vector<std::string> Parameters() override;
    TInstallMainForm* MainForm() override { return &mainForm_; }
    void Terminate() override;
    void ProcessMessages() override;

private:
    app::MainForm& mainForm_;
};

// The root of the stored form: it owns every component of the installation and the
// installation's context, and gives the TInstall the program.
class TTecladixInstall final : public TInstallForm, public TInstallApplicationHost {
public:
    TTecladixInstall(InstallSystem& system, TInstallApplication& application);
    [[nodiscard]] std::string ClassName() const override { return "TTecladixInstall"; }
    TInstallApplication* Application() override { return &application_; }

    // The form is loaded first of its components: a translator stored without texts gets the
    // installation's own tables here, before the TInstall can show a page (the run after a
    // restart shows its pages while the form loads).
    void Loaded() override;

    // The main window as the form stores it (empty or 0: the window's own).
    std::string Caption;
    int Width = 0, Height = 0;

private:
    TInstallApplication& application_;
};

}  // namespace install::app
