// install.exe as the install run's window test starts it: the stored test installation, and
// in place of the restart page (a later part of the wizard) a component that declines the
// restart, so that a run with a file in use never restarts the test machine's session.
#include <windows.h>

#include "install/app/install_main.h"
#include "install/run/custom_install.h"
#include "install/run/form_registration.h"
#include "install/engine/install_object.h"

namespace {

class TDeclineRestart final : public install::TInstallObject {
public:
    explicit TDeclineRestart(install::TComponent* owner) : TInstallObject(owner) {}
    [[nodiscard]] std::string ClassName() const override { return "TDeclineRestart"; }
    [[nodiscard]] int RegisteredType() const override { return install::kDialogType; }
    void HandleMessage(install::TInstallContainer* /*sender*/, int code, install::TObject* /*PO*/) override {
        if (code == install::bc::RebootQuestion && Context().Install) Context().Install->SetReboot(false);
    }
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    static install::FormClassRegistry classes;
    install::RegisterInstallClasses(classes);
    classes.Class<TDeclineRestart, install::TInstallObject>("TDeclineRestart");
    return install::app::RunInstallProgram(instance, classes);
}
