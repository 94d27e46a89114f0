// Shortcuts on the real system under Wine: shortcut files read back through the shell-link
// object, an internet shortcut, the uninstall record in the registry, and Program Manager
// items through DDE with our Program Manager stand-in, which records the commands it gets.
#include <windows.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/testing/scripted_message_box.h"
#include "install/framework/win32_install_system.h"
#include "install/links/install_shell_link.h"
#include "install/links/shell_link_group.h"
#include "install/links/shortcut_lists.h"
#include "install/paths/standard_specifiers.h"
#include "install/tests/engine_fixture.h"
#include "links_fixture.h"
#include "platform/handles.h"
#include "platform/registry.h"
#include "platform/shell_link.h"

namespace install {
namespace {

const char* const kProduct = "Links Windows Test";
// The product's uninstall key under HKEY_LOCAL_MACHINE; the fixture deletes this whole tree before
// and after each test, so the record values a test reads come only from its own run.
const std::string kUninstall = std::string("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + kProduct;

std::string TestFolder() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string program(path);
    return program.substr(0, program.find_last_of('\\') + 1);
}

// Two upper-case hex digits per byte, high half first, so "AB" becomes "4142"; the items hold
// quotes and line breaks, and in hex they travel as one plain command-line word.
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : bytes) hex += {digits[c >> 4], digits[c & 15]};
    return hex;
}

// The whole file as bytes, with no newline translation; a file that cannot be opened gives an
// empty string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A missing Files subkey and a missing value both read as empty, so a test cannot tell them apart.
std::string RecordValue(const std::string& name) {
    const auto key = platform::RegistryKey::Open(HKEY_LOCAL_MACHINE, kUninstall + "\\Files");
    if (!key) return {};
    return key.ReadString(name).value_or("");
}

// The stand-in started with a group that may hold items already; it closes with the test.
class FakeProgramManager {
public:
    // The command line is the quoted program, the window class, the quoted log and group, then the
    // items in hex, or 00 when there are none, so that argument is never empty.
    FakeProgramManager(const std::string& log, const std::string& group, const std::string& items) {
        std::string line = "\"" + TestFolder() + "fake_program_manager.exe\" " + kClass + " \"" + log + "\" \"" +
                           group + "\" " + (items.empty() ? std::string("00") : Hex(items));
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        // When the program cannot start, process_ stays empty: Running then reports false and the
        // destructor does nothing.
        if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
            return;
        process_ = platform::ProcessHandles(process);
        // Polls up to 200 times at 50 ms, about ten seconds, for the window to exist, since the
        // DDE conversation needs it; on timeout the constructor returns anyway and the test's
        // Running check fails.
        for (int i = 0; i < 200 && !::FindWindowA(kClass, nullptr); ++i) ::Sleep(50);
    }
    FakeProgramManager(const FakeProgramManager&) = delete;
    FakeProgramManager& operator=(const FakeProgramManager&) = delete;
    ~FakeProgramManager() {
        if (!process_.process) return;
        if (HWND window = ::FindWindowA(kClass, nullptr)) ::PostMessageA(window, WM_CLOSE, 0, 0);
        if (::WaitForSingleObject(process_.process.get(), 5000) != WAIT_OBJECT_0)
            ::TerminateProcess(process_.process.get(), 1);
    }
    [[nodiscard]] bool Running() const { return ::FindWindowA(kClass, nullptr) != nullptr; }

private:
    static constexpr const char* kClass = "InstallLinksFakeProgman";
    platform::ProcessHandles process_;
};

class ShortcutsWindowsTest : public ::testing::Test {
protected:
    ShortcutsWindowsTest() {
        // System paths point at the temporary machine until the destructor resets them to null, so
        // the shortcut folders the tests check lie below dir.
        SetSystemPaths(&machine);
        install.product = kProduct;
        install.SetName("Install");
        install.SetDestDir(dir / "app");
        group.SetContainer(&install);
        main.SetName("MainGroup");
        main.SetContainer(&install);
        (void)platform::DeleteRegistryTree(HKEY_LOCAL_MACHINE, kUninstall);
    }
    ~ShortcutsWindowsTest() override {
        SetSystemPaths(nullptr);
        (void)platform::DeleteRegistryTree(HKEY_LOCAL_MACHINE, kUninstall);
    }
    TInstallFile& AddFile(const std::string& name, const std::string& fileName) {
        auto& file = form.Create<TInstallFile>();
        file.SetName(name);
        file.SetContainer(&group);
        file.SetFileName(fileName);
        file.SetWasProcessed(true);
        return file;
    }
    [[nodiscard]] std::string App() const { return dir / "app"; }
    [[nodiscard]] std::string MainFolder() const { return dir / "Startmen\\Programs\\Tecladix 2.0"; }

    // Declaration order matters: machine takes dir's path, system takes boxes, form takes system,
    // and the three references below are created by form, so each must follow what it uses.
    testing::TempDir dir;
    testing::FolderMachine machine{dir.Path()};
    common::testing::ScriptedMessageBox boxes;
    Win32InstallSystem system{boxes};
    TInstallForm form{system};
    testing::TestInstall& install = form.Create<testing::TestInstall>();
    TInstallFileGroup& group = form.Create<TInstallFileGroup>();
    TMainLinkGroup& main = form.Create<TMainLinkGroup>();
};

TEST_F(ShortcutsWindowsTest, MainFolderAndDesktopShortcutsReadBackThroughTheShellLinkObject) {
    auto& exe = AddFile("MainExe", "Tecladix.exe");
    auto& program = form.Create<TInstallMainLink>();
    program.SetName("ProgramLink");
    program.SetObjectLink(&exe);
    program.SetLinkName("Tecladix 2.LNK");
    program.Parameters = "/start";
    // The hot key value is only checked to come back unchanged from the shortcut file.
    program.HotKey = 0x0654;
    auto& desktop = form.Create<TInstallShellLink>();
    desktop.SetName("DesktopLink");
    desktop.SetContainer(&install);
    desktop.SetObjectLink(&exe);
    desktop.SetDestDirType(&FindSpecifier<TpsDesktopMenu>(desktop));
    auto& site = form.Create<TInstallMainLink>();
    site.SetName("Site");
    site.SetObjectLocation("http://www.example.com");

    // The main group runs before the desktop link, which fixes the record numbering: File1 and
    // File2 come from the main group, File3 from the desktop link.
    main.Process();
    desktop.Process();

    const auto inMain = platform::ReadShellLink(MainFolder() + "\\Tecladix 2.LNK");
    ASSERT_TRUE(inMain);
    EXPECT_EQ(inMain->Target, App() + "\\Tecladix.exe");
    EXPECT_EQ(inMain->Arguments, "/start");
    EXPECT_EQ(inMain->WorkingFolder, App());
    EXPECT_EQ(inMain->HotKey, 0x0654);
    // With no link name, the desktop shortcut takes the target's base name and a lower-case .lnk.
    const auto onDesktop = platform::ReadShellLink(dir / "Desktop\\Tecladix.lnk");
    ASSERT_TRUE(onDesktop);
    EXPECT_EQ(onDesktop->Target, App() + "\\Tecladix.exe");
    EXPECT_NE(ReadText(MainFolder() + "\\www.example.com.URL").find("URL=http://www.example.com"), std::string::npos);

    EXPECT_EQ(RecordValue("Entries"), "3");
    EXPECT_EQ(RecordValue("File1"), MainFolder() + "\\Tecladix 2.LNK");
    EXPECT_EQ(RecordValue("File2"), MainFolder() + "\\www.example.com.URL");
    EXPECT_EQ(RecordValue("File3"), dir / "Desktop\\Tecladix.lnk");
}

TEST_F(ShortcutsWindowsTest, ALinkFileTheShellCannotSaveIsReportedWithItsCode) {
    auto& exe = AddFile("MainExe", "Tecladix.exe");
    auto& link = form.Create<TInstallMainLink>();
    link.SetName("TooLong");
    link.SetObjectLink(&exe);
    link.SetLinkName(std::string(300, 'x') + ".lnk");  // longer than any file name may be
    const std::string message = testing::MessageOf([&] { link.Process(); });
    // rfind starting at position 0 can only match at the start, so this checks that the message
    // begins with the fixed text.
    EXPECT_EQ(message.rfind("The TCustomInstallShellLink TooLong name could not be installed. The following error "
                            "was reported ",
                            0),
              0u)
        << message;
    // A failing shell result has its high bit set, so printed as a signed number it carries a
    // minus sign.
    EXPECT_NE(message.find("Error code -"), std::string::npos) << message;
}

TEST_F(ShortcutsWindowsTest, ProgramManagerGetsTheItemsAndASecondRunReplacesThemInPlace) {
    const std::string log = dir / "progman.log";
    // The group already holds two items, one per CRLF line, each as quoted name, command and
    // folder; the second has the same name as the new link.
    const FakeProgramManager manager(log, "Tecladix", "\"Old first\",x.exe,C:\\\r\n\"Tecladix 2\",old.exe,C:\\old");
    ASSERT_TRUE(manager.Running());
    auto& exe = AddFile("MainExe", "Tecladix.exe");
    auto& link = form.Create<TInstallShellLink>();
    link.SetName("Item");
    link.SetContainer(&install);
    link.SetObjectLink(&exe);
    link.SetLinkName("Tecladix 2.LNK");
    link.SetDestDirType(&FindSpecifier<TpsProgramMenu>(link));
    link.SetDestDir("\\Tecladix");
    link.Method = TMethodType::mtProgramManager;
    link.Parameters = "-r";

    EXPECT_EQ(testing::MessageOf([&] { link.Process(); }), "(no error)") << ReadText(log);

    const std::string add = "[AddItem(\"" + App() + "\\Tecladix.exe\" -r,Tecladix 2,,0,,,\"" + App() + "\",)]";
    // Each group command is followed by a request for the group's items; the existing item named
    // Tecladix 2 brings a ReplaceItem before the AddItem.
    EXPECT_EQ(ReadText(log),
              "[CreateGroup(\"Tecladix\")]\n"
              "request Tecladix\n"
              "[ShowGroup(Tecladix,8)]\n"
              "[ReplaceItem(\"Tecladix 2\")]\n"
              "request Tecladix\n"
              "[ShowGroup(Tecladix,8)]\n" +
                  add + "\nrequest Tecladix\n");
    // The shortcut context keeps the item list from the last request, with items and fields
    // counted from 1.
    auto& links = *form.Context().Shortcuts;
    // The new item took the old one's place, after the item before it.
    ASSERT_EQ(links.ProgramManager.ItemCount(), 2);
    EXPECT_EQ(links.ProgramManager.ItemField(1, 1), "Old first");
    EXPECT_EQ(links.ProgramManager.ItemField(2, 1), "Tecladix 2");
    // The field loses its first quote only: the command line is quoted up to its arguments.
    EXPECT_EQ(links.ProgramManager.ItemField(2, 2), App() + "\\Tecladix.exe\" -r");
    // The Program Manager item is still recorded as a shortcut file path under the program menu's
    // Tecladix folder.
    EXPECT_EQ(RecordValue("File1"), dir / "Startmen\\Programs\\Tecladix\\Tecladix 2.LNK");
}

}  // namespace
}  // namespace install
