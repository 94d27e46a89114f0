// The tutor's setup from end to end, in a Wine prefix of its own (it changes the machine):
// the distribution is built with "install.exe -b", setup.exe is started and its wizard walked
// in Portuguese through the real windows, and what the installation left is read back: the
// files, the shortcuts, the help and uninstall records, the shared library count. The
// installed tutor is started from its shortcut and signs in as the administrator; a second
// installation keeps the students' work and counts the shared library once more. An
// installation that meets a file in use ends on the restart page, and the restart finishes it.
// The steps build on each other and run in their stored order.
#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "common/png_writer.h"
#include "common/testing/temp_folder.h"
#include "install/app/distribution/make_distribution.h"
#include "install/framework/strings.h"
#include "install/framework/win32_registry.h"
#include "install/paths/system_paths.h"
#include "platform/handles.h"
#include "platform/shell_link.h"
#include "ui/screenshot.h"
#include "ui/testing/screenshot_path.h"

namespace {

using namespace std::chrono_literals;
using install::kHKeyLocalMachine;

const std::string kInstallFolder = "C:\\Program Files\\Tecladix 2.0";
const std::string kUninstall = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tecladix 2.0";
const std::string kRecords = "\\SOFTWARE\\Ambrel\\Install";
const std::string kSharedDlls = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
const std::string kRunOnce = "\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
const std::vector<std::string> kShortcuts = {"Como usar o Tecladix 2.LNK", "LEIA-ME do Tecladix 2.LNK",
                                             "Tecladix 2.LNK", "Ajuda do Tecladix 2.LNK"};

// Wizard buttons and the tutor's controls, as their windows number them.
constexpr int kProceedBtn = 1002, kFinishBtn = 1003, kRestartLater = 2002;
constexpr int kAdvancedOptions = 301, kAdminName = 703, kAdminPassword = 704, kOptionsTabs = 705, kOptionsClose = 519;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ShellFolder(int csidl) {
    char path[MAX_PATH] = {};
    return SUCCEEDED(::SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) ? path : "";
}

std::string SystemFolder() {
    char path[MAX_PATH] = {};
    ::GetSystemDirectoryA(path, MAX_PATH);
    return path;
}

std::string ProgramsFolder() { return ShellFolder(CSIDL_PROGRAMS) + "\\Tecladix 2.0"; }

// The 43 files of the tutor's folder (all but the shared library).
std::vector<std::string> TutorFiles() {
    std::vector<std::string> names = {"Usuarios.txt",   "Exercicios1.txt", "Posicao.txt",  "Posicao2.txt",
                                      "Posicao3.txt",   "Senhas.txt",      "Tempo.txt",    "TecladixFilme.exe",
                                      "Alteracoes.txt", "LEIA-ME.txt",     "Tecladix.exe", "Tecladix.hlp",
                                      "Senha.rew"};
    for (int i = 1; i <= 20; ++i) names.push_back("Modulo2." + std::to_string(i) + ".txt");
    for (int i = 1; i <= 10; ++i) names.push_back("Modulo3." + std::to_string(i) + ".txt");
    return names;
}

std::string WindowText(HWND window) {
    char text[512] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

// A visible top-level window of the class (of the process, when one is named).
HWND VisibleWindow(const std::string& className, DWORD process = 0) {
    struct Search {
        const std::string* className;
        DWORD process;
        HWND found = nullptr;
    } search{&className, process};
    ::EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(context);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (!::IsWindowVisible(window) || ClassOf(window) != *s.className || (s.process && owner != s.process))
                return TRUE;
            s.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A visible top-level window of the process that holds the control.
HWND WindowWithControl(DWORD process, int id) {
    struct Search {
        DWORD process;
        int id;
        HWND found = nullptr;
    } search{process, id};
    ::EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(context);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (owner != s.process || !::IsWindowVisible(window) || !::GetDlgItem(window, s.id)) return TRUE;
            s.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The page a wizard window shows: its one visible child.
HWND ShownPage(HWND wizard) {
    for (HWND child = ::GetWindow(wizard, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (::IsWindowVisible(child)) return child;
    return nullptr;
}

void Click(HWND dialog, int id) {
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

void SaveScreenshot(HWND window, const std::string& name) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    ::Sleep(300);
    const common::RgbImage image = ui::CaptureWindow(window);
    if (image.width > 0) (void)common::WritePngFile(ui::testing::ScreenshotPath(name), image);
}

struct Started {
    platform::ProcessHandles handles;
    DWORD id = 0;
};

Started StartLine(std::string line, const std::string& folder = {}) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    Started started;
    if (::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                         folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
        started.handles = platform::ProcessHandles(info);
        started.id = info.dwProcessId;
    }
    return started;
}

Started Start(const std::string& program, const std::string& arguments, const std::string& folder = {}) {
    return StartLine("\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments), folder);
}

// Waits for a condition while the process runs; true when it held in time.
template <typename Condition>
bool WaitFor(Condition condition, std::chrono::seconds limit = 30s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        ::Sleep(100);
    }
    return false;
}

// Opens the folder in the shell's window, saves a picture of it and closes it again.
void SaveFolderPicture(const std::string& folder, const std::string& name) {
    const Started shell = Start("C:\\windows\\explorer.exe", "\"" + folder + "\"");
    HWND window = nullptr;
    const bool shown = WaitFor(
        [&] {
            window = nullptr;
            for (HWND w = ::GetTopWindow(nullptr); w && !window; w = ::GetWindow(w, GW_HWNDNEXT))
                if (::IsWindowVisible(w) && WindowText(w).find("Tecladix 2.0") != std::string::npos) window = w;
            return window != nullptr;
        },
        15s);
    if (shown) {
        ::Sleep(1000);  // the folder's items are listed after the window shows
        SaveScreenshot(window, name);
        ::PostMessageA(window, WM_CLOSE, 0, 0);
    }
    if (shell.id && ::WaitForSingleObject(shell.handles.process.get(), 5000) != WAIT_OBJECT_0)
        ::TerminateProcess(shell.handles.process.get(), 1);
}

struct Answered {
    bool ended = false;
    int exitCode = -1;
    std::vector<std::string> boxes;  // the texts of its message boxes, in order
};

// Runs a command line to its end, answering Yes to its questions and OK to its messages.
Answered RunAnswering(const std::string& commandLine) {
    Answered run;
    const Started program = StartLine(commandLine);
    if (!program.id) return run;
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (::WaitForSingleObject(program.handles.process.get(), 100) == WAIT_TIMEOUT) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::TerminateProcess(program.handles.process.get(), 99);
            return run;
        }
        const HWND box = VisibleWindow("#32770", program.id);
        if (!box) continue;
        char text[2048] = {};
        ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        run.boxes.emplace_back(text);
        Click(box, ::GetDlgItem(box, IDYES) ? IDYES : IDOK);
        WaitFor([&] { return !::IsWindow(box) || !::IsWindowVisible(box); }, 10s);
    }
    DWORD code = 0;
    ::GetExitCodeProcess(program.handles.process.get(), &code);
    run.ended = true;
    run.exitCode = static_cast<int>(code);
    return run;
}

struct SetupRun {
    bool ended = false;
    int exitCode = -1;
    std::string mainWindow;             // the caption of the setup program's main window
    std::vector<std::string> pages;     // the captions of the wizard pages, in the order shown
    std::vector<std::string> messages;  // message boxes, answered OK
    bool restartDeclined = false;       // the restart page came up and was answered "no"
};

// Runs the command line and walks every wizard page it shows with Next, or Finish on the last;
// the restart page is answered "no restart now" first.
SetupRun WalkWizardOf(const std::string& commandLine, const std::string& screenshotPrefix) {
    SetupRun run;
    const Started setup = StartLine(commandLine);
    if (!setup.id) return run;
    HWND lastPage = nullptr;
    const auto deadline = std::chrono::steady_clock::now() + 180s;
    while (::WaitForSingleObject(setup.handles.process.get(), 100) == WAIT_TIMEOUT) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::TerminateProcess(setup.handles.process.get(), 99);
            return run;
        }
        // The setup program runs in a process of its own, started by setup.exe.
        if (HWND box = VisibleWindow("#32770")) {
            char text[2048] = {};
            ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
            run.messages.emplace_back(text);
            ::PostMessageA(box, WM_COMMAND, IDOK, 0);
            ::Sleep(300);
            continue;
        }
        const HWND wizard = VisibleWindow("TBaseFormContainer");
        const HWND page = wizard ? ShownPage(wizard) : nullptr;
        if (!page || page == lastPage) continue;
        ::Sleep(200);  // the page paints before it is pictured and left
        run.pages.push_back(WindowText(page));
        if (const HWND main = VisibleWindow("TTecladixInstall")) run.mainWindow = WindowText(main);
        if (!screenshotPrefix.empty()) {
            SaveScreenshot(wizard, screenshotPrefix + std::to_string(run.pages.size()) + ".png");
            if (run.pages.size() == 1)
                (void)common::WritePngFile(ui::testing::ScreenshotPath(screenshotPrefix + "screen.png"),
                                           ui::CaptureScreen());
        }
        if (const HWND later = ::GetDlgItem(page, kRestartLater)) {
            // A click is lost when another window takes the mouse between its press and its
            // release (a busy machine): click until the choice holds, and never let the
            // setup program restart the test's Wine.
            const auto declined = [later] { return ::SendMessageA(later, BM_GETCHECK, 0, 0) == BST_CHECKED; };
            for (int attempt = 0; attempt < 20 && !declined(); ++attempt) {
                ::SendMessageA(later, BM_CLICK, 0, 0);
                if (!declined()) ::Sleep(100);
            }
            run.restartDeclined = declined();
            if (!run.restartDeclined) {
                ::TerminateProcess(setup.handles.process.get(), 98);
                return run;
            }
        }
        Click(page, ::IsWindowVisible(::GetDlgItem(page, kProceedBtn)) ? kProceedBtn : kFinishBtn);
        lastPage = page;
    }
    DWORD code = 0;
    ::GetExitCodeProcess(setup.handles.process.get(), &code);
    run.ended = true;
    run.exitCode = static_cast<int>(code);
    return run;
}

SetupRun RunSetup(const std::string& setupExe, const std::string& screenshotPrefix) {
    return WalkWizardOf("\"" + setupExe + "\"", screenshotPrefix);
}

class TecladixSetup : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ForgetEarlierInstallations();
        work = new std::string(common::testing::MakeTempFolder("tecladix_setup"));
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        std::filesystem::remove_all(*work, ignored);
        delete work;
        work = nullptr;
    }

    // The prefix is kept between runs: what an earlier run installed goes first.
    static void ForgetEarlierInstallations() {
        install::Win32Registry registry;
        std::error_code ignored;
        std::filesystem::remove_all(kInstallFolder, ignored);
        std::filesystem::remove_all(ProgramsFolder(), ignored);
        std::filesystem::remove(ShellFolder(CSIDL_DESKTOPDIRECTORY) + "\\Tecladix 2.LNK", ignored);
        (void)registry.DeleteKeyTree(kHKeyLocalMachine, kUninstall);
        (void)registry.DeleteKeyTree(kHKeyLocalMachine, kRecords);
        (void)registry.DeleteValue(kHKeyLocalMachine, "\\SOFTWARE\\Microsoft\\Windows\\Help", "TECLADIX.HLP");
        // A restart run left waiting by a run that failed would start at the next restart.
        for (const std::string& name : RestartEntries()) (void)registry.DeleteValue(kHKeyLocalMachine, kRunOnce, name);
    }

    // The names of the waiting restart runs: "AmbrelUnfinished", numbered when there are more.
    static std::vector<std::string> RestartEntries() {
        install::Win32Registry registry;
        std::vector<std::string> names;
        for (const std::string& name : registry.ValueNames(kHKeyLocalMachine, kRunOnce))
            if (name.rfind("AmbrelUnfinished", 0) == 0) names.push_back(name);
        return names;
    }

    static std::string SetupExe() { return *work + "\\dist\\setup.exe"; }

    // The count of users of the system folder's SHLWAPI.dll, under its short or long name.
    static int SharedCount() {
        install::Win32Registry registry;
        const std::string path = SystemFolder() + "\\SHLWAPI.dll";
        char shortPath[MAX_PATH] = {};
        ::GetShortPathNameA(path.c_str(), shortPath, MAX_PATH);
        int count = registry.ReadInteger(kHKeyLocalMachine, kSharedDlls, shortPath, 0);
        if (!install::SameText(shortPath, path)) count += registry.ReadInteger(kHKeyLocalMachine, kSharedDlls, path, 0);
        return count;
    }

    static std::string* work;
    install::Win32Registry registry;
};

std::string* TecladixSetup::work = nullptr;

TEST_F(TecladixSetup, TheBuildMakesTheDistributionFromTheTutorsFolder) {
    // install.exe builds from where it lies: a copy of it in a folder of the test's.
    const std::string author = *work + "\\author";
    std::filesystem::create_directories(author);
    std::filesystem::copy_file(INSTALL_EXE, author + "\\install.exe");
    const std::string problems =
        install::app::MakeDistribution(author + "\\install.exe", FRAMEWORK_DIR, *work + "\\dist");
    ASSERT_EQ(problems, "");
    // Only setup.exe goes along: it carries setup.1 and files.1 in its tail.
    std::filesystem::remove(*work + "\\dist\\setup.1");
    std::filesystem::remove(*work + "\\dist\\files.1");
}

TEST_F(TecladixSetup, TheWizardInPortugueseInstallsTheTutorItsShortcutsAndRecords) {
    ASSERT_TRUE(std::filesystem::exists(SetupExe()));
    const std::string systemLibrary = SystemFolder() + "\\SHLWAPI.dll";
    const std::string libraryBefore = ReadFile(systemLibrary);
    const int countBefore = SharedCount();

    const SetupRun run = RunSetup(SetupExe(), "tecladix_setup_");
    ASSERT_TRUE(run.ended);
    EXPECT_TRUE(run.messages.empty()) << run.messages.front();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.mainWindow, "Programa de Instala\xE7\xE3o do Tecladix 2.0");
    EXPECT_EQ(run.pages, (std::vector<std::string>{"Selecionar um idioma", "Bem vindos",
                                                   "Selecionar os componentes a serem instalados.",
                                                   "Instala\xE7\xE3o terminada"}));

    for (const std::string& name : TutorFiles())
        EXPECT_EQ(ReadFile(kInstallFolder + "\\" + name), ReadFile(std::string(TECLADIX_DIR) + "\\" + name)) << name;

    // The system's own library is newer than the tutor's: it stays, and has one user more.
    EXPECT_EQ(ReadFile(systemLibrary), libraryBefore);
    EXPECT_EQ(SharedCount(), countBefore + 1);

    const std::vector<std::string> targets = {"TecladixFilme.exe", "LEIA-ME.txt", "Tecladix.exe", "Tecladix.hlp"};
    for (std::size_t i = 0; i < kShortcuts.size(); ++i) {
        const auto link = platform::ReadShellLink(ProgramsFolder() + "\\" + kShortcuts[i]);
        ASSERT_TRUE(link) << kShortcuts[i];
        EXPECT_TRUE(install::SameText(link->Target, kInstallFolder + "\\" + targets[i])) << link->Target;
        EXPECT_TRUE(install::SameText(link->WorkingFolder, kInstallFolder)) << link->WorkingFolder;
    }
    const auto desktop = platform::ReadShellLink(ShellFolder(CSIDL_DESKTOPDIRECTORY) + "\\Tecladix 2.LNK");
    ASSERT_TRUE(desktop);
    EXPECT_TRUE(install::SameText(desktop->Target, kInstallFolder + "\\Tecladix.exe")) << desktop->Target;

    SaveFolderPicture(ProgramsFolder(), "tecladix_start_menu.png");

    EXPECT_EQ(registry.ReadString(kHKeyLocalMachine, "\\SOFTWARE\\Microsoft\\Windows\\Help", "TECLADIX.HLP", ""),
              kInstallFolder);
    // Every file and shortcut is in the uninstall record; the run's own record is gone.
    std::vector<std::string> recorded;
    const int entries = std::stoi(registry.ReadString(kHKeyLocalMachine, kUninstall + "\\Files", "Entries", "0"));
    for (int i = 1; i <= entries; ++i)
        recorded.push_back(install::UpperCaseAnsi(
            registry.ReadString(kHKeyLocalMachine, kUninstall + "\\Files", "File" + std::to_string(i), "")));
    const auto isRecorded = [&](const std::string& path) {
        return std::find(recorded.begin(), recorded.end(), install::UpperCaseAnsi(path)) != recorded.end();
    };
    for (const std::string& name : TutorFiles()) EXPECT_TRUE(isRecorded(kInstallFolder + "\\" + name)) << name;
    for (const std::string& name : kShortcuts) EXPECT_TRUE(isRecorded(ProgramsFolder() + "\\" + name)) << name;
    EXPECT_TRUE(registry.SubkeyNames(kHKeyLocalMachine, kRecords).empty());
}

TEST_F(TecladixSetup, TheInstalledTutorStartsFromItsShortcutAndTheAdministratorSignsIn) {
    const auto link = platform::ReadShellLink(ProgramsFolder() + "\\Tecladix 2.LNK");
    ASSERT_TRUE(link);
    const std::string logBefore = ReadFile(kInstallFolder + "\\Alteracoes.txt");
    const Started tutor = Start(link->Target, link->Arguments, link->WorkingFolder);
    ASSERT_TRUE(tutor.id);
    HWND main = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (main = VisibleWindow("#32770", tutor.id)) != nullptr; }));
    SaveScreenshot(main, "tecladix_installed.png");

    // "Opções avançadas...": the administrator's name and password from the shipped Senha.rew.
    ::PostMessageA(main, WM_COMMAND, kAdvancedOptions, 0);
    HWND access = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (access = WindowWithControl(tutor.id, kAdminName)) != nullptr; }));
    ::SetDlgItemTextA(access, kAdminName, "ADMIN");
    ::SetDlgItemTextA(access, kAdminPassword, "TECLADIX");
    // A click, as the user's: the button takes the focus (Enter in the name field moves on).
    ::PostMessageA(::GetDlgItem(access, IDOK), BM_CLICK, 0, 0);
    // The tutor asks whether this is really the administrator.
    HWND question = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (question = WindowWithControl(tutor.id, IDYES)) != nullptr; }));
    Click(question, IDYES);
    HWND options = nullptr;
    EXPECT_TRUE(WaitFor([&] { return (options = WindowWithControl(tutor.id, kOptionsTabs)) != nullptr; }));
    // Signing in is logged in the installed folder.
    const std::string log = ReadFile(kInstallFolder + "\\Alteracoes.txt");
    EXPECT_GT(log.size(), logBefore.size());
    EXPECT_NE(log.find("ADMIN"), std::string::npos);

    if (options) Click(options, kOptionsClose);
    ::PostMessageA(main, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(tutor.handles.process.get(), 15000) != WAIT_OBJECT_0)
        ::TerminateProcess(tutor.handles.process.get(), 1);
}

TEST_F(TecladixSetup, ASecondInstallationKeepsTheStudentsWorkAndCountsTheLibraryAgain) {
    // The students' work since the first installation: the access log grew above, and the
    // administrator edited an exercise.
    const std::string exercise = kInstallFolder + "\\Modulo2.1.txt";
    { std::ofstream(exercise, std::ios::binary | std::ios::app) << "Texto novo do administrador\r\n"; }
    const std::string edited = ReadFile(exercise), log = ReadFile(kInstallFolder + "\\Alteracoes.txt");
    const std::string systemLibrary = SystemFolder() + "\\SHLWAPI.dll";
    const std::string libraryBefore = ReadFile(systemLibrary);
    const int countBefore = SharedCount();
    std::filesystem::remove(kInstallFolder + "\\Tecladix.exe");  // a program file lost meanwhile

    const SetupRun run = RunSetup(SetupExe(), "");
    ASSERT_TRUE(run.ended);
    EXPECT_TRUE(run.messages.empty()) << run.messages.front();
    EXPECT_EQ(run.exitCode, 0);

    EXPECT_EQ(ReadFile(exercise), edited);
    EXPECT_EQ(ReadFile(kInstallFolder + "\\Alteracoes.txt"), log);
    EXPECT_EQ(ReadFile(kInstallFolder + "\\Tecladix.exe"), ReadFile(std::string(TECLADIX_DIR) + "\\Tecladix.exe"));
    EXPECT_EQ(ReadFile(systemLibrary), libraryBefore);
    EXPECT_EQ(SharedCount(), countBefore + 1);
}

TEST_F(TecladixSetup, RemovingThroughTheRecordKeepsTheStudentsWorkAndCountsTheLibraryDown) {
    EXPECT_EQ(registry.ReadString(kHKeyLocalMachine, kUninstall, "DisplayName", ""), "Tecladix 2.0");
    const std::string command = registry.ReadString(kHKeyLocalMachine, kUninstall, "UninstallString", "");
    ASSERT_FALSE(command.empty());
    // The students' work: what changed before the second installation, and a student's
    // progress since.
    const std::string exercise = ReadFile(kInstallFolder + "\\Modulo2.1.txt");
    const std::string log = ReadFile(kInstallFolder + "\\Alteracoes.txt");
    { std::ofstream(kInstallFolder + "\\Posicao.txt", std::ios::binary | std::ios::app) << "1\r\n"; }
    const std::string position = ReadFile(kInstallFolder + "\\Posicao.txt");
    const std::string systemLibrary = SystemFolder() + "\\SHLWAPI.dll";
    const std::string libraryBefore = ReadFile(systemLibrary);
    const int countBefore = SharedCount();

    const Answered removal = RunAnswering(command);
    ASSERT_TRUE(removal.ended);
    EXPECT_EQ(removal.exitCode, 0);
    EXPECT_EQ(removal.boxes.size(), 2u);  // the question and the closing message

    for (const char* name : {"Tecladix.exe", "TecladixFilme.exe", "LEIA-ME.txt", "Tecladix.hlp"})
        EXPECT_FALSE(std::filesystem::exists(kInstallFolder + "\\" + name)) << name;
    EXPECT_FALSE(std::filesystem::exists(ProgramsFolder()));
    EXPECT_FALSE(std::filesystem::exists(ShellFolder(CSIDL_DESKTOPDIRECTORY) + "\\Tecladix 2.LNK"));
    EXPECT_EQ(ReadFile(kInstallFolder + "\\Modulo2.1.txt"), exercise);
    EXPECT_EQ(ReadFile(kInstallFolder + "\\Alteracoes.txt"), log);
    EXPECT_EQ(ReadFile(kInstallFolder + "\\Posicao.txt"), position);
    // Each installation counted the system's library once, and each is counted down; the
    // library, which the product never wrote, stays.
    EXPECT_EQ(SharedCount(), countBefore - 2);
    EXPECT_EQ(ReadFile(systemLibrary), libraryBefore);
}

TEST_F(TecladixSetup, AnInstallationThatMeetsAFileInUseIsFinishedByTheRestart) {
    // The tutor installed again, and its guide changed since: the next installation puts the
    // shipped guide back, but finds it open.
    const SetupRun first = RunSetup(SetupExe(), "");
    ASSERT_TRUE(first.ended);
    ASSERT_EQ(first.exitCode, 0);
    const std::string guide = kInstallFolder + "\\LEIA-ME.txt";
    { std::ofstream(guide, std::ios::binary | std::ios::trunc) << "Guia antigo\r\n"; }
    const auto folderNames = [] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(kInstallFolder))
            names.insert(entry.path().filename().string());
        return names;
    };
    const std::set<std::string> namesBefore = folderNames();
    platform::KernelHandle holder(::CreateFileA(guide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder);

    const SetupRun run = RunSetup(SetupExe(), "tecladix_restart_");
    ASSERT_TRUE(run.ended);
    EXPECT_TRUE(run.messages.empty()) << run.messages.front();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.restartDeclined);
    EXPECT_EQ(ReadFile(guide), "Guia antigo\r\n");
    const std::vector<std::string> records = registry.SubkeyNames(kHKeyLocalMachine, kRecords);
    ASSERT_EQ(records.size(), 1u);
    const std::string unfinished = kRecords + "\\" + records[0] + "\\Unfinished";
    EXPECT_TRUE(registry.KeyExists(kHKeyLocalMachine, unfinished));
    EXPECT_EQ(RestartEntries(), std::vector<std::string>{"AmbrelUnfinished"});

    // The restart puts the new guide in place, and the run after it shows the finished page
    // and leaves neither the record nor its entry nor the waiting copy.
    holder.reset();
    const SetupRun reboot = WalkWizardOf("wineboot.exe -r", "");
    ASSERT_TRUE(reboot.ended);
    EXPECT_EQ(reboot.exitCode, 0);
    EXPECT_TRUE(reboot.messages.empty()) << reboot.messages.front();
    // The finished page, in the language the installation was shown in.
    EXPECT_EQ(reboot.pages, std::vector<std::string>{"Instala\xE7\xE3o terminada"});
    EXPECT_EQ(ReadFile(guide), ReadFile(std::string(TECLADIX_DIR) + "\\LEIA-ME.txt"));
    EXPECT_EQ(folderNames(), namesBefore);
    EXPECT_FALSE(registry.KeyExists(kHKeyLocalMachine, unfinished));
    EXPECT_TRUE(registry.SubkeyNames(kHKeyLocalMachine, kRecords).empty());
    EXPECT_TRUE(RestartEntries().empty());
}

}  // namespace
