// install.exe: the setup program. The TInstall of its stored form does the work at the
// first activation of the main form.
#include <windows.h>

#include "install/app/install_main.h"
#include "install/app/main_form_look.h"
#include "install/run/form_registration.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    static install::FormClassRegistry classes;
    install::RegisterInstallClasses(classes);
    install::app::RegisterMainFormClasses(classes);
    return install::app::RunInstallProgram(instance, classes);
}
