// The tutor's running program starts its demonstration and its help from the files the
// build puts beside it.
#include <windows.h>

#include <filesystem>
#include <string>

#include "tecladix/app/resource.h"
#include "tecladix/core/texts.h"
#include "tecladix/film/film_window.h"
#include "tutor_fixture.h"
#include "tutor_process.h"
#include "ui/testing/window_driver.h"

namespace tecladix {
namespace {

using testing::TutorProcess;
using ui::testing::PumpUntil;

constexpr AnsiText kHelpTitle = "Ajuda do Tecladix 2.0";

using ShippedPrograms = testing::TutorWindows;

// A visible top-level window of another process whose title is `title`.
HWND FindOtherWindow(DWORD notProcess, const std::string& title) {
    for (HWND window = ::FindWindowExA(nullptr, nullptr, nullptr, title.c_str()); window;
         window = ::FindWindowExA(nullptr, window, nullptr, title.c_str())) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner != notProcess && ::IsWindowVisible(window)) return window;
    }
    return nullptr;
}

TEST_F(ShippedPrograms, TheDemonstrationAndTheHelpOpenFromTheMainWindow) {
    TutorProcess program(folder_.string());
    ASSERT_TRUE(program.started());
    const std::string mainTitle = texts::kProductTitle + " - " + texts::kPublisher;
    HWND main = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (main = testing::FindWindowOf(program.id(), mainTitle)) != nullptr; },
                          std::chrono::seconds(30)));

    // "Como Usar o Programa" starts TecladixFilme.exe from the program's folder.
    ::PostMessageA(main, WM_COMMAND, IDC_DEMO, 0);
    HWND film = nullptr;
    EXPECT_TRUE(PumpUntil([&] { return (film = FindOtherWindow(program.id(), film::kFilmTitle.str())) != nullptr; },
                          std::chrono::seconds(30)));
    if (film) {
        ::PostMessageA(film, WM_CLOSE, 0, 0);
        EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(film); }, std::chrono::seconds(30)));
    }

    // "Tópicos de Ajuda" opens Tecladix.HLP of the working folder (where the installation puts
    // it with the data) in the system's viewer, which the tutor closes again when it ends.
    std::filesystem::copy_file(std::filesystem::path(TECLADIX_EXE).parent_path() / "Tecladix.hlp",
                               folder_ / "Tecladix.hlp");
    ::PostMessageA(main, WM_COMMAND, IDM_HELP, 0);
    HWND help = nullptr;
    EXPECT_TRUE(PumpUntil([&] { return (help = FindOtherWindow(program.id(), kHelpTitle.str())) != nullptr; },
                          std::chrono::seconds(30)));

    ::PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.Ended(30000));
    if (help) {
        EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(help); }, std::chrono::seconds(30)));
    }
}

}  // namespace
}  // namespace tecladix
