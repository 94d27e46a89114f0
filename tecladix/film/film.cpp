// TecladixFilme: the tutor's demonstration, a short animated lesson for beginners.
#include <windows.h>

#include "tecladix/film/film_window.h"
#include "ui/application.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    ui::Application::SetInstance(instance);
    tecladix::film::FilmWindow window;
    if (!window.Open()) return 1;
    return ui::Application::Run();
}
