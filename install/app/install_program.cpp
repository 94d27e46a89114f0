#include "install/app/install_program.h"

#include "install/run/command_line.h"
#include "install/paths/standard_specifiers.h"
#include "install/translator/installation_tables.h"
#include "ui/application.h"

namespace install::app {

std::vector<std::string> Win32InstallApplication::Parameters() { return SplitParameters(::GetCommandLineA()); }

void Win32InstallApplication::Terminate() { ::PostQuitMessage(0); }

void Win32InstallApplication::ProcessMessages() { ui::Application::ProcessPendingMessages(); }

TTecladixInstall::TTecladixInstall(InstallSystem& system, TInstallApplication& application)
    : TInstallForm(system), application_(application) {
    // The built-in path specifiers are components of the form, which the stored settings
    // name and the TInstall takes its defaults from.
    EnsureStandardSpecifiers(*this, true);
}

void TTecladixInstall::Loaded() {
    TInstallForm::Loaded();
    if (TTranslator* translator = FormTranslator(); translator && translator->lgEnglish().Strings().Count() == 0)
        ConfigureMainTranslator(*translator);
}

}  // namespace install::app
