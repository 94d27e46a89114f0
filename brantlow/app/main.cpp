// brantlow.exe: one instance per user session; a later instance hands its command line to
// the running one and ends.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "brantlow/app/main_window/main_window.h"
#include "brantlow/startup/instance_manager.h"
#include "ui/application.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    ui::Application::SetInstance(instance);
    brantlow::InstanceManager instances;
    try {
        // A second instance passes its command line to the running one and exits with 0. A system
        // error raised while starting is shown in a message box and exits with 1.
        if (instances.Start(::GetCommandLineA()) == brantlow::InstanceManager::StartResult::HandedOver) return 0;
    } catch (const std::system_error& error) {
        ::MessageBoxA(nullptr, error.what(), "Brantlow URL", MB_OK | MB_ICONERROR);
        return 1;
    }

    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    brantlow::MainWindowOptions options;
    // Only the characters copied are used, so the buffer's trailing zeros never enter the path. A
    // failed call returns 0 and gives an empty path.
    options.programPath.assign(path, length);
    // Index 0 is the program itself, so only the real arguments are passed on.
    for (int i = 1; i < __argc; ++i) options.arguments.emplace_back(__argv[i]);
    options.instances = &instances;

    // instances is declared earlier, so it outlives the form that keeps its address.
    brantlow::TForm_Main form(std::move(options));
    if (!form.CreateMain()) return 1;
    form.Show(showCommand);
    return ui::Application::Run();
}
