// The uninstaller on the real system under Wine: a small installation with the uninstaller,
// a shortcut to it, a data folder, a file the user changes afterwards and a library shared
// with another product is installed, then uninstall.exe is run as the record says, answered
// No and then Yes, and it removes what is its own, keeps the rest, and finally itself.
#include <windows.h>
#include <gtest/gtest.h>

#include "common/testing/scripted_message_box.h"
#include "install/engine/uninstall_exe.h"
#include "install/framework/win32_install_system.h"
#include "install/links/install_shell_link.h"
#include "install/links/shell_link_group.h"
#include "install/links/tests/links_fixture.h"
#include "install/paths/standard_specifiers.h"
#include "platform/handles.h"
#include "platform/registry.h"

namespace install {
namespace {

// The product name is both the key name under Uninstall and the argument given to uninstall.exe,
// as the UninstallString check expects.
const char* const kProduct = "Tecladix Teste de Remocao";
const std::string kUninstall = std::string("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + kProduct;
// Written with a leading backslash for system.Registry(); kUninstall has none because
// platform::DeleteRegistryTree takes it bare and Record adds the backslash.
const std::string kSharedDlls = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// True for folders as well as files, so it also checks Dados and the menu folder.
bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Waits for the uninstaller's batch, which runs after the program has ended.
bool GoneWithin(const std::string& path, int milliseconds) {
    // Polls every 100 ms; the last check follows the loop, so a path that vanishes at the very end
    // still counts as gone.
    for (int waited = 0; waited < milliseconds && Exists(path); waited += 100) ::Sleep(100);
    return !Exists(path);
}

// The uninstaller started without waiting for it.
class Started {
public:
    // The line is taken by value because CreateProcessA may write into its buffer; if starting
    // fails, handles_ stays empty.
    explicit Started(std::string line) {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
            handles_ = platform::ProcessHandles(process);
    }
    DWORD ExitCode() {
        // 1001 marks a process never started or not ended within 60 s, apart from the codes 0, 1
        // and 3 the test expects.
        if (!handles_.process || ::WaitForSingleObject(handles_.process.get(), 60000) != WAIT_OBJECT_0) return 1001;
        DWORD code = 0;
        ::GetExitCodeProcess(handles_.process.get(), &code);
        return code;
    }

private:
    platform::ProcessHandles handles_;
};

// Waits for the uninstaller's message box, presses one of its buttons and returns its text.
std::string Answer(int button) {
    for (int waited = 0; waited < 20000; waited += 100) {
        // Matches a window of the standard dialog class with the uninstaller's caption, polling
        // for up to 20 s.
        if (HWND box = ::FindWindowA("#32770", "Desinstalar")) {
            // The text is read before the button is posted, because the box closes afterwards.
            char text[4096] = {};
            ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
            ::PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(button), 0);
            // Waiting for the box to close keeps the next call from finding the same window again,
            // since Yes is followed at once by the OK on the closing message.
            for (int gone = 0; gone < 5000 && ::IsWindow(box); gone += 50) ::Sleep(50);
            return text;
        }
        ::Sleep(100);
    }
    // This text contains neither the product nor a path, so the find checks fail instead of the
    // test hanging.
    return "(no message box)";
}

class UninstallWindowsTest : public ::testing::Test {
protected:
    UninstallWindowsTest() {
        SetSystemPaths(&machine);
        install.product = kProduct;
        install.SetName("Install");
        install.SetDestDir(App());
        install.SetArchiveFile(dir / "files.1");
        install.running = true;
        group.SetName("Programs");
        group.SetContainer(&install);
        config.SetName("Config");
        config.SetContainer(&install);
        // Without a destination type config goes to dir\Config, outside App(), so its files are
        // the ones the test expects to stay behind.
        config.SetDestDirType(nullptr);
        config.SetDestDir(dir / "Config");
        main.SetName("MainGroup");
        main.SetContainer(&install);
        form.Context().SelfRegistrationFatal = false;
        (void)platform::DeleteRegistryTree(HKEY_LOCAL_MACHINE, kUninstall);
        (void)system.Registry().DeleteValue(kHKeyLocalMachine, kSharedDlls, SharedLibrary());
    }
    // The uninstall key and the SharedDLLs value live in the real HKLM, not in the temp folder, so
    // they are cleared both before and after.
    ~UninstallWindowsTest() override {
        SetSystemPaths(nullptr);
        (void)platform::DeleteRegistryTree(HKEY_LOCAL_MACHINE, kUninstall);
        (void)system.Registry().DeleteValue(kHKeyLocalMachine, kSharedDlls, SharedLibrary());
    }
    TCustomInstallFile& Add(TCustomInstallFile& file, TFileContainer& container, const std::string& folder,
                            const std::string& name, const std::string& content) {
        // count is static, so only the very first call in the process overwrites the archive and
        // later calls add to it.
        static int count = 0;
        // An empty content means the file is taken from an existing folder, as the uninstaller is
        // from UNINSTALL_DIR.
        if (!content.empty()) testing::WriteText(dir / ("src\\" + name), content);
        file.SetName("File" + std::to_string(++count));
        file.SetContainer(&container);
        file.SetIncludeFromDir(folder);
        file.SetFileName(name);
        file.AddToArchive = count == 1 ? TlzhCommand::lzcOverwrite : TlzhCommand::lzcOnlyAdd;
        file.CompressFile();
        return file;
    }
    [[nodiscard]] std::string App() const { return dir / "Programas\\Tecladix"; }
    [[nodiscard]] std::string SharedLibrary() const { return dir / "Config\\comum.dll"; }
    [[nodiscard]] std::string Record(const std::string& key, const std::string& name) {
        return system.Registry().ReadString(kHKeyLocalMachine, "\\" + kUninstall + key, name, "(none)");
    }

    // Members are built in declaration order: machine needs dir, system needs boxes and form needs
    // system.
    testing::TempDir dir;
    testing::FolderMachine machine{dir.Path()};
    common::testing::ScriptedMessageBox boxes;
    Win32InstallSystem system{boxes};
    TInstallForm form{system};
    testing::TestInstall& install = form.Create<testing::TestInstall>();
    TInstallFileGroup& group = form.Create<TInstallFileGroup>();
    TInstallFileGroup& config = form.Create<TInstallFileGroup>();
    TMainLinkGroup& main = form.Create<TMainLinkGroup>();
};

TEST_F(UninstallWindowsTest, RemovesWhatTheInstallationLeftButChangedAndSharedFiles) {
    const std::string src = dir / "src";
    Add(form.Create<TInstallFile>(), group, src, "leia.txt", "Leia-me");
    auto& data = Add(form.Create<TInstallFile>(), group, src, "lista.txt", "lista de lições");
    data.SetDestDir("\\Dados");
    auto& uninstaller = Add(form.Create<TUninstallEXE>(), group, UNINSTALL_DIR, "uninstall.exe", "");
    Add(form.Create<TInstallFile>(), config, src, "notas.txt", "notas");
    auto& shared = Add(form.Create<TInstallFile>(), config, src, "comum.dll", "biblioteca");
    shared.UpdateDLLCounter = true;
    (void)system.Registry().TryWriteInteger(kHKeyLocalMachine, kSharedDlls, SharedLibrary(), 1);
    auto& link = form.Create<TInstallMainLink>();
    link.SetName("RemoveLink");
    link.SetObjectLink(&uninstaller);
    link.SetLinkName("Remover Tecladix.lnk");
    install.ReadArchiveInfo();
    install.Process();

    const std::string program = App() + "\\uninstall.exe";
    const std::string shortcut = link.LinkFilePath();
    ASSERT_TRUE(Exists(program));
    ASSERT_TRUE(Exists(shortcut));
    ASSERT_TRUE(Exists(App() + "\\Dados\\lista.txt"));
    EXPECT_EQ(Record("", "DisplayName"), kProduct);
    const std::string command = Record("", "UninstallString");
    // The path is quoted only when it holds a space, then the product name follows.
    EXPECT_EQ(command, (program.find(' ') == std::string::npos ? program : "\"" + program + "\"") + " " + kProduct);
    EXPECT_EQ(Record("\\Files", "Entries"), "6");
    EXPECT_EQ(system.Registry().ReadInteger(kHKeyLocalMachine, kSharedDlls, SharedLibrary(), 0), 2);

    // Changed after installing, notas.txt no longer matches what was installed, so it must be kept
    // and named.
    testing::WriteText(dir / "Config\\notas.txt", "notas do aluno, mais longas");
    // Asked once: No removes nothing.
    {
        Started declined("\"" + program + "\" " + kProduct);
        EXPECT_NE(Answer(IDNO).find(kProduct), std::string::npos);
        // No gives exit code 1 and leaves files and record in place.
        EXPECT_EQ(declined.ExitCode(), 1u);
        EXPECT_TRUE(Exists(App() + "\\leia.txt"));
        EXPECT_EQ(Record("", "DisplayName"), kProduct);
    }
    // Yes removes, and the closing message names the file kept.
    {
        Started removal("\"" + program + "\" " + kProduct);
        EXPECT_NE(Answer(IDYES).find(kProduct), std::string::npos);
        // The second box is the closing message; OK dismisses it after its text is checked for the
        // kept file.
        EXPECT_NE(Answer(IDOK).find(dir / "Config\\notas.txt"), std::string::npos);
        EXPECT_EQ(removal.ExitCode(), 0u);
    }

    EXPECT_FALSE(Exists(App() + "\\leia.txt"));
    EXPECT_FALSE(Exists(App() + "\\Dados"));
    EXPECT_FALSE(Exists(shortcut));
    EXPECT_FALSE(Exists(StripBackslash(ExtractFileDir(shortcut)))) << "the emptied menu folder goes too";
    EXPECT_TRUE(Exists(dir / "Config\\notas.txt")) << "changed by the user";
    EXPECT_TRUE(Exists(SharedLibrary())) << "still counted by another product";
    // Uninstalling lowers the count from 2 to 1, and the library stays because the count is not
    // zero.
    EXPECT_EQ(system.Registry().ReadInteger(kHKeyLocalMachine, kSharedDlls, SharedLibrary(), 0), 1);
    EXPECT_FALSE(system.Registry().KeyExists(kHKeyLocalMachine, "\\" + kUninstall));
    // The program is deleted by a batch after it ends, so the test waits instead of checking once.
    EXPECT_TRUE(GoneWithin(program, 20000)) << "the program removes itself once it has ended";
    EXPECT_TRUE(GoneWithin(App(), 5000));
    EXPECT_TRUE(GoneWithin(dir / "Programas", 5000));
    // Config survives because it still holds notas.txt and comum.dll.
    EXPECT_TRUE(Exists(dir / "Config"));

    // A second call finds no record and removes nothing.
    const std::string again = dir / "uninstall.exe";
    // A fresh copy is needed because the installed uninstall.exe has removed itself; with no
    // record left the exit code is 3.
    ASSERT_TRUE(::CopyFileA((std::string(UNINSTALL_DIR) + "\\uninstall.exe").c_str(), again.c_str(), FALSE));
    EXPECT_EQ(Started("\"" + again + "\" /s " + kProduct).ExitCode(), 3u);
    EXPECT_TRUE(Exists(dir / "Config\\notas.txt"));
}

}  // namespace
}  // namespace install
