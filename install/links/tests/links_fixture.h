/*
 * Builds the scene for each shortcut test. Members are built in declaration order, so dir exists
 * before machine takes its path and system exists before form uses it. The constructor installs
 * machine as the global system paths, gives the TInstall its destination app inside dir, and puts
 * the file group named Programs under it. The destructor clears the system paths again. AddFile
 * places files in that group, while AddLink makes a shortcut with only a name, leaving its
 * container and object to the test.
 */
#pragma once
// What the shortcut tests share: an installation form over the recording system with a
// TInstall, a file group and files, and the machine's folders in a private folder (the
// Programs folder under its Start Menu, the desktop beside it).
#include <string>

#include "install/links/install_shell_link.h"
#include "install/links/shell_link_group.h"
#include "install/paths/system_paths.h"
#include "install/tests/engine_fixture.h"

namespace install::testing {

// The uninstall key under which the tests read the record; Recorded appends "\\Files" by default.
const std::string kUninstallKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tecladix 2.0";

// Every registry read fails. The Windows, system and current directories all lie inside the folder
// it is given.
class FolderMachine final : public SystemPaths {
public:
    explicit FolderMachine(std::string windows) : windows_(std::move(windows)) {}
    bool ReadRegistryString(int, const std::string&, const std::string&, std::string&) override { return false; }
    bool WindowsDirectory(std::string& path) override {
        path = windows_;
        return true;
    }
    bool SystemDirectory(std::string& path) override {
        path = windows_ + "\\SYSTEM";
        return true;
    }
    std::string CurrentDirectory() override { return windows_; }

private:
    std::string windows_;
};

class LinksTest : public ::testing::Test {
protected:
    LinksTest() {
        // The paths are global, so the destructor resets them and no later test sees this
        // fixture's machine after it is gone.
        SetSystemPaths(&machine);
        install.SetName("Install");
        install.SetDestDir(dir / "app");
        group.SetName("Programs");
        group.SetContainer(&install);
        group.SetGroupName("Main programs");
    }
    ~LinksTest() override { SetSystemPaths(nullptr); }

    TInstallFile& AddFile(const std::string& name, const std::string& fileName) {
        auto& file = form.Create<TInstallFile>();
        file.SetName(name);
        file.SetContainer(&group);
        file.SetFileName(fileName);
        return file;
    }
    template <typename Link>
    Link& AddLink(const std::string& name) {
        auto& link = form.Create<Link>();
        link.SetName(name);
        return link;
    }
    [[nodiscard]] std::string ProgramsFolder() const { return dir / "Startmen\\Programs"; }
    [[nodiscard]] std::string DesktopFolder() const { return dir / "Desktop"; }
    // Reads the value named File<n> under the uninstall key plus the given subkey, giving "" when
    // it is absent.
    [[nodiscard]] std::string Recorded(int n, const std::string& key = "\\Files") {
        return system.registry.ReadString(kHKeyLocalMachine, kUninstallKey + key, "File" + std::to_string(n), "");
    }

    TempDir dir;
    FolderMachine machine{dir.Path()};
    RecordingInstallSystem system;
    TInstallForm form{system};
    TestInstall& install = form.Create<TestInstall>();
    TInstallFileGroup& group = form.Create<TInstallFileGroup>();
};

}  // namespace install::testing
