// The install dialog and the Help menu's setup commands on a real main window: the enable
// rule of "&Install", the association and shortcuts it creates, and the uninstall that
// removes them and closes the program without writing its keys back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "brantlow/app/install_dialog/install_dialog.h"
#include "brantlow/app/install_dialog/install_dialog_ids.h"
#include "brantlow/app/main_window/main_window.h"
#include "brantlow/app/main_window/main_window_ids.h"
#include "brantlow/app/tests/program_folder.h"
#include "brantlow/core/text.h"
#include "brantlow/win32/setup_system.h"
#include "platform/registry.h"
#include "platform/shell_folder.h"
#include "ui/testing/screenshot_path.h"
#include "ui/testing/window_driver.h"

namespace brantlow {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ui::testing::Pump;
using ui::testing::PumpUntil;
using ui::testing::WhenWindowAppears;
using ui::testing::WindowDriver;

// A message box keeps its text in the control with id 0xFFFF; this reads it.
std::string MessageText(HWND box) { return WindowDriver(box).Text(0xFFFF); }

TEST(InstallDialog, InstallIsEnabledWhileABoxIsTickedAndPassesTheBoxes) {
    std::optional<InstallChoices> chosen;
    // The dialog hands its choices to this callback. The test records them and returns true.
    TForm_Install dialog([&](const InstallChoices& choices) {
        chosen = choices;
        return true;
    });
    // Each flag starts at the opposite of its expected value, so a handler that never runs fails
    // the checks.
    bool enabledAtStart = false, enabledWithNone = true, enabledWithStartup = false;
    WhenWindowAppears("Install BrantlowURL", [&](HWND window) {
        WindowDriver driver(window);
        EXPECT_TRUE(::SendMessageA(driver.Control(IDC_INSTALL_ASSOCIATE), BM_GETCHECK, 0, 0) == BST_CHECKED);
        // By default Associate and Programs are ticked and Startup is not.
        EXPECT_TRUE(::SendMessageA(driver.Control(IDC_INSTALL_PROGRAMS), BM_GETCHECK, 0, 0) == BST_CHECKED);
        EXPECT_TRUE(::SendMessageA(driver.Control(IDC_INSTALL_STARTUP), BM_GETCHECK, 0, 0) == BST_UNCHECKED);
        EXPECT_FALSE(::IsWindowEnabled(driver.Control(IDC_INSTALL_HELP)));
        enabledAtStart = ::IsWindowEnabled(driver.Control(IDOK));
        EXPECT_TRUE(driver.SaveScreenshot(ui::testing::ScreenshotPath("brantlow_install.png")));
        driver.Click(IDC_INSTALL_ASSOCIATE);
        // Unticking both default boxes leaves nothing ticked, which disables "&Install".
        driver.Click(IDC_INSTALL_PROGRAMS);
        enabledWithNone = ::IsWindowEnabled(driver.Control(IDOK));
        driver.PressKey(0, VK_RETURN);  // Enter does nothing while nothing is ticked
        driver.Click(IDC_INSTALL_STARTUP);
        enabledWithStartup = ::IsWindowEnabled(driver.Control(IDOK));
        driver.Click(IDOK);
    });
    // ShowModal returns IDOK after the callback has received the choices.
    EXPECT_EQ(IDOK, dialog.ShowModal(nullptr));
    EXPECT_TRUE(enabledAtStart);
    EXPECT_FALSE(enabledWithNone);
    EXPECT_TRUE(enabledWithStartup);
    ASSERT_TRUE(chosen);
    EXPECT_FALSE(chosen->Associate);
    EXPECT_FALSE(chosen->Programs);
    EXPECT_TRUE(chosen->Startup);
}

struct SetupCommandsTest : ::testing::Test {
    // AutoSave=0 keeps the main window from writing its collection while the setup commands run.
    testing::ProgramFolder program{"brantlow_setup", "[BrantlowURL]\r\nAutoSave=0\r\n"};
    // A reference into program. It is declared after program, so it is initialised after program's
    // path exists.
    const std::string& folder = program.path;
    std::unique_ptr<TForm_Main> form;

    void SetUp() override {
        ASSERT_TRUE(program.loaded);
        // Puts brantlow.exe in the folder. The association and the links are expected to name this
        // path.
        program.Write("brantlow.exe", "MZ");
        // Creates the shell folders the links go into, in case they do not exist under the test
        // account.
        fs::create_directories(platform::ShellFolder("PROGRAMS"));
        fs::create_directories(platform::ShellFolder("STARTUP"));
        form = testing::StartMainWindow(folder);
        ASSERT_TRUE(form);
        ::SetWindowTextA(form->handle(), "Main window under test");  // the boxes carry the program's caption
    }
    void TearDown() override {
        // After an uninstall the window has already destroyed itself and its handle is null, so
        // Destroy is skipped.
        if (form && form->handle()) form->Destroy();
        form.reset();
    }
    [[nodiscard]] WindowDriver Driver() const { return WindowDriver(form->handle()); }
    // Runs a setup command, answering its boxes in turn; the texts shown.
    std::vector<std::string> Run(int command, std::vector<int> answers) {
        // Each handler captures the shared vector by value, so a box that appears after Run
        // returns still writes to a live vector.
        auto shown = std::make_shared<std::vector<std::string>>();
        // One handler per answer, registered in order, so the nth box gets the nth answer.
        for (int answer : answers)
            WhenWindowAppears("BrantlowURL 1.58", [shown, answer](HWND box) {
                shown->push_back(MessageText(box));
                WindowDriver(box).Click(answer);
            });
        Driver().Command(command);
        // Waits until every expected box has been answered, for at most five seconds.
        PumpUntil([&] { return shown->size() == answers.size(); }, 5s);
        // Gives the command time to finish its work after the last box.
        Pump(100ms);
        return *shown;
    }
};

TEST_F(SetupCommandsTest, InstallCreatesTheAssociationAndLinksAndUninstallRemovesThem) {
    const std::string programsLink = platform::ShellFolder("PROGRAMS") + "\\BrantlowURL.lnk";
    const std::string startupLink = platform::ShellFolder("STARTUP") + "\\BrantlowURL.lnk";
    // Associate and Programs are ticked by default; this also ticks Startup, so all three items
    // are created.
    WhenWindowAppears("Install BrantlowURL", [](HWND dialog) {
        WindowDriver driver(dialog);
        driver.Click(IDC_INSTALL_STARTUP);
        driver.Click(IDOK);
    });
    // Install shows one box, the summary, answered with OK.
    const auto installed = Run(IDM_HELP_INSTALL, {IDOK});
    ASSERT_EQ(1u, installed.size());
    EXPECT_EQ(
        "The following items were created:\r\r- The '.btw' extension was associated with BrantlowURL\r"
        "- Link added to the Programs under Start Menu\r- BrantlowURL will be launched when Windows boots.",
        installed[0]);
    // The association stores the program path in lower case, followed by the quoted argument.
    const std::string path = LowerCase(folder + "brantlow.exe");
    EXPECT_EQ(path + " \"%1\"",
              platform::RegistryKey::Open(HKEY_CLASSES_ROOT, ".btw\\shell\\open\\command").ReadString(""));
    const auto startup = ReadShellLink(startupLink);
    ASSERT_TRUE(startup);
    EXPECT_EQ(folder + "brantlow.exe", startup->Target);
    // The startup link starts the program with -min.
    EXPECT_EQ("-min", startup->Arguments);
    ASSERT_TRUE(ReadShellLink(programsLink));

    // "No" keeps everything, and the program.
    const auto declined = Run(IDM_HELP_UNINSTALL, {IDNO});
    ASSERT_EQ(1u, declined.size());
    // The first box of the uninstall is the question; answering No ends the command there.
    EXPECT_EQ("Are you sure you want to uninstall BrantlowURL from your computer?", declined[0]);
    EXPECT_TRUE(fs::exists(startupLink));
    ASSERT_TRUE(::IsWindow(form->handle()));

    // Yes to the question, then OK to the completion box.
    const auto done = Run(IDM_HELP_UNINSTALL, {IDYES, IDOK});
    ASSERT_EQ(2u, done.size());
    EXPECT_EQ(0u, done[1].rfind("Uninstall complete.", 0));
    // The uninstall closes the main window itself; the test waits for its handle to become null.
    PumpUntil([&] { return form->handle() == nullptr; }, 5s);
    EXPECT_EQ(nullptr, form->handle());
    EXPECT_FALSE(fs::exists(programsLink));
    EXPECT_FALSE(fs::exists(startupLink));
    // The whole .btw key is removed, not just its command.
    EXPECT_FALSE(platform::RegistryKey::Open(HKEY_CLASSES_ROOT, ".btw"));
    // Closing did not write the window's state back.
    EXPECT_FALSE(platform::RegistryKey::Open(HKEY_CURRENT_USER, "Software\\Quillmoor\\BrantlowURL"));
    // The uninstall leaves the configuration file in place.
    EXPECT_TRUE(fs::exists(folder + "brantlow.ini"));
}

}  // namespace
}  // namespace brantlow
