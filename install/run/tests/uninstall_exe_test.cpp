// The uninstaller as an install file: what it records for the system's list of installed
// programs, where a new one finds its program, and a stored form that holds one.
#include <gtest/gtest.h>

#include "install/run/form_registration.h"
#include "install/engine/framework_folder.h"
#include "install/engine/uninstall_exe.h"
#include "install/form/form_binder.h"
#include "install/framework/file_stamp.h"
#include "install/tests/engine_fixture.h"

namespace install {
namespace {

using testing::MessageOf;
using testing::TempDir;
using testing::TestInstall;

// Key under which the tests expect the uninstall entry of the TestInstall's product.
const std::string kUninstall = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tecladix 2.0";

// Fixture: a TInstall with destination and archive under a temporary folder, marked as running so
// processing acts as it does during a run, with one file group inside it. Registration failures
// are not fatal.
class UninstallExeTest : public ::testing::Test {
protected:
    UninstallExeTest() {
        install.SetName("Install");
        install.SetDestDir(dir / "Program Files\\Tecladix");
        install.SetArchiveFile(dir / "files.1");
        install.running = true;
        group.SetName("Group");
        group.SetContainer(&install);
        form.Context().SelfRegistrationFatal = false;
    }
    // Missing values read as "(none)", so an absent entry shows clearly in a failure.
    std::string Read(const std::string& key, const std::string& name) {
        return system.registry.ReadString(kHKeyLocalMachine, key, name, "(none)");
    }

    TempDir dir;
    RecordingInstallSystem system;
    TInstallForm form{system};
    // Created on the form, which owns both the install and the group; form is declared first, so
    // it exists before them.
    TestInstall& install = form.Create<TestInstall>();
    TInstallFileGroup& group = form.Create<TInstallFileGroup>();
};

// Compressing, reading the archive information and processing install the program. The run records
// its display name, a call string of the quoted path followed by the product name, and a Files
// list with the path, its stamp and a count of one.
TEST_F(UninstallExeTest, RecordsTheProgramAndHowToCallItBesideTheFilesEntry) {
    testing::WriteText(dir / "src\\uninstall.exe", "program");
    auto& uninstaller = form.Create<TUninstallEXE>();
    uninstaller.SetName("Uninstaller");
    uninstaller.SetContainer(&group);
    uninstaller.SetIncludeFromDir(dir / "src");
    uninstaller.SetFileName("uninstall.exe");
    EXPECT_TRUE(uninstaller.Net());
    uninstaller.CompressFile();
    install.ReadArchiveInfo();
    install.Process();

    const std::string installed = dir / "Program Files\\Tecladix\\uninstall.exe";
    EXPECT_TRUE(testing::Exists(installed));
    EXPECT_EQ(Read(kUninstall, "DisplayName"), "Tecladix 2.0");
    EXPECT_EQ(Read(kUninstall, "UninstallString"), "\"" + installed + "\" Tecladix 2.0");
    EXPECT_EQ(Read(kUninstall + "\\Files", "File1"), installed);
    EXPECT_EQ(Read(kUninstall + "\\Files", "Stamp1"), FileStampOf(installed).value());
    EXPECT_EQ(Read(kUninstall + "\\Files", "Entries"), "1");

    // The call string follows the current DestDir, so changing it changes the result at once.
    install.SetDestDir(dir / "Tecladix");
    EXPECT_EQ(uninstaller.UninstallString("X"), dir / "Tecladix\\uninstall.exe X")
        << "a path without blanks needs no quotes (when the test folder has none)";
}

// With no TInstall in the context, recording fails with a message naming the component and writes
// no key; the pointer is restored afterwards for the fixture.
TEST_F(UninstallExeTest, WithoutATInstallNothingIsRecorded) {
    auto& uninstaller = form.Create<TUninstallEXE>();
    uninstaller.SetName("Uninstaller");
    uninstaller.SetContainer(&group);
    uninstaller.SetFileName("uninstall.exe");
    form.Context().Install = nullptr;
    EXPECT_EQ(MessageOf([&] { uninstaller.RecordUninstall(kUninstall); }),
              "Uninstaller could not write information about the uninstall to the registry because there was no "
              "TInstall component");
    EXPECT_FALSE(system.registry.KeyExists(kHKeyLocalMachine, kUninstall));
    form.Context().Install = &install;
}

// The frameworks folder is recognized by its marker file and found as the second entry of the
// search path. A new uninstaller takes the program name and folder from it only while designing
// and only when the program is there; otherwise the fields stay empty.
TEST_F(UninstallExeTest, ANewOneTakesTheProgramFromTheFrameworksFolderOnlyWhileDesigning) {
    const std::string framework = dir / "framework";
    testing::WriteText(framework + "\\" + kFrameworkMarker, "");
    system.registry.WriteString(kHKeyLocalMachine, kFrameworkKey, kFrameworkSearchPath, dir / "elsewhere;" + framework);
    struct Case {
        bool designing;
        bool programThere;
        bool found;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(std::to_string(c.designing) + std::to_string(c.programThere));
        // Each case writes or removes the program before the uninstaller is made.
        if (c.programThere)
            testing::WriteText(framework + "\\uninstall.exe", "program");
        else
            std::filesystem::remove(HostPath(framework + "\\uninstall.exe"));
        form.SetDesigning(c.designing);
        auto& uninstaller = form.Create<TUninstallEXE>();
        EXPECT_EQ(uninstaller.IncludeFromDir(), c.found ? framework : "");
        EXPECT_EQ(uninstaller.FileName(), c.found ? "uninstall.exe" : "");
        EXPECT_EQ(uninstaller.DestName(), c.found ? "uninstall.exe" : "");
        // Freed so that each case starts from a newly created uninstaller.
        form.FreeComponent(&uninstaller);
    }
}

// A stored uninstaller keeps its published settings, joins its folder and file name into
// SourcePath, and has not been processed after loading. An unpublished setting such as ActiveX
// makes loading fail.
TEST(UninstallExeForm, AStoredFormHoldsOneWithItsSettingsAndNoOperationRunsWhileLoading) {
    RecordingInstallSystem system;
    TInstallForm form{system};
    LoadFormText(
        "object Main: TInstallForm\n"
        "  object Uninstaller: TUninstallEXE\n"
        "    FileName = 'uninstall.exe'\n"
        "    IncludeFromDir = 'C:\\Framework'\n"
        "    OverwriteMode = owVersionDate\n"
        "    State = ifsInstall\n"
        "    UniqueID = 7\n"
        "  end\n"
        "end\n",
        form, InstallFormClasses());
    auto* uninstaller = dynamic_cast<TUninstallEXE*>(form.FindComponent("Uninstaller"));
    ASSERT_NE(uninstaller, nullptr);
    EXPECT_EQ(uninstaller->SourcePath(), "C:\\Framework\\uninstall.exe");
    EXPECT_EQ(uninstaller->OverwriteMode, TOverwriteType::owVersionDate);
    EXPECT_EQ(uninstaller->UniqueID(), 7);
    EXPECT_TRUE(uninstaller->Net());
    EXPECT_FALSE(uninstaller->WasProcessed());
    // The settings it does not publish are refused.
    TInstallForm other{system};
    EXPECT_NE(MessageOf([&] {
                  LoadFormText("object Main: TInstallForm\n  object U: TUninstallEXE\n    ActiveX = True\n  end\nend\n",
                               other, InstallFormClasses());
              }),
              "(no error)");
}

}  // namespace
}  // namespace install
