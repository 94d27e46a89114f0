/*
 * Runs install.exe. It sets the application title and common controls, creates the main form, and
 * builds the TTecladixInstall form from the "INSTALLFORM" resource before showing the window and
 * entering the message loop. The message boxes, install system, application wrapper and wizard
 * windows are declared before the inner block, so they are destroyed after the form made in it. A
 * load failure is shown in a box and ends the program with 1.
 */
#include "install/app/install_main.h"

#include <windows.h>
#include <commctrl.h>

#include <stdexcept>
#include <string>

#include "install/app/install_program.h"
#include "install/app/main_form.h"
#include "install/app/main_form_look.h"
#include "install/form/form_binder.h"
#include "install/framework/win32_install_system.h"
#include "install/wizard/win32_wizard_windows.h"
#include "ui/application.h"
#include "ui/system_message_box.h"

namespace {

// "Programa de Instalação do Tecladix 2.0" in the Windows code page.
constexpr const char* kCaption = "Programa de Instala\xE7\xE3o do Tecladix 2.0";
constexpr const char* kProductLabel = " Tecladix 2.0";

std::string StoredForm() {
    HRSRC resource = ::FindResourceA(nullptr, "INSTALLFORM", MAKEINTRESOURCEA(10));  // RT_RCDATA
    HGLOBAL loaded = resource ? ::LoadResource(nullptr, resource) : nullptr;
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (!data) throw std::runtime_error("The installation's stored form is missing from the program");
    // The size comes from the resource itself, so the form text may hold zero bytes.
    return std::string(static_cast<const char*>(data), ::SizeofResource(nullptr, resource));
}

}  // namespace

namespace install::app {

int RunInstallProgram(HINSTANCE instance, const FormClassRegistry& classes) {
    ui::Application::SetInstance(instance);
    ui::Application::SetTitle(kCaption);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);

    ui::SystemMessageBox boxes;
    install::Win32InstallSystem system(boxes);
    install::app::MainForm mainForm(kCaption, kProductLabel);
    // The owner of the boxes and the wizard windows below need the window's handle, so creation
    // comes first and its failure ends with 1.
    if (!mainForm.Create()) return 1;
    boxes.SetOwner(mainForm.handle());
    install::app::Win32InstallApplication application(mainForm);
    install::Win32WizardWindows wizardWindows(mainForm.handle());
    {
        // The form goes before its main window: the TInstall gives the window back its handler.
        install::app::TTecladixInstall form(system, application);
        // The installation (its TInstall, once there is one) handles what escapes the form's handlers.
        mainForm.SetExceptionHandler(
            [&form](std::exception_ptr error) { form.Context().HandleUnhandledException(error); });
        try {
            install::LoadFormText(StoredForm(), form, classes);
            ApplyStoredLook(form, mainForm);
            if (!form.Caption.empty()) ui::Application::SetTitle(form.Caption);
        } catch (const std::exception& error) {
            boxes.Inform(error.what(), kCaption, common::MessageIcon::Error);
            return 1;
        }
        ::ShowWindow(mainForm.handle(), SW_SHOWNORMAL);
        ::UpdateWindow(mainForm.handle());
        ui::Application::Run();
        // Cleared before the form leaves scope, since the handler captures the form by reference.
        mainForm.SetExceptionHandler(nullptr);
    }
    return 0;
}

}  // namespace install::app
