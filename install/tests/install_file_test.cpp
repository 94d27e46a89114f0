// Install files over the recording system and real files: extraction from an archive the
// files themselves compressed, the replace decision, a target in use, the registrations
// and the uninstall record; then every setter rule.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "install/engine/notification_parameters.h"
#include "install/engine/unfinished_business.h"
#include "install/engine/uninstall_files.h"
#include "install/framework/file_stamp.h"
#include "install/net/tests/fake_internet.h"
#include "install/paths/standard_specifiers.h"
#include "install/tests/failing_file_system.h"

namespace install {
namespace {

using testing::RecordingDialog;
using testing::TempDir;
using testing::TestInstall;

// Set as the form's InstallRecordKey, so entries about unfinished moves and remembered local
// archives are written beneath it.
const std::string kRecord = "\\SOFTWARE\\Ambrel\\Install\\Install0";
// The product's uninstall entry. The installed files are listed under its Files subkey and the
// self-registered controls under its ActiveX subkey.
const std::string kUninstall = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tecladix 2.0";
// Holds the shared library usage counts, one value per library path: the short path when the
// system knows one, otherwise the long path.
const std::string kSharedDlls = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

using testing::MessageOf;

std::string ReadAll(const std::string& path) {
    const auto bytes = testing::ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Each test gets its own temporary folder, an in-memory recording system and a form. The members
// are declared in the order they must be built: the system before the form, and the form before
// the components it creates.
class InstallFileTest : public ::testing::Test {
protected:
    InstallFileTest() {
        install.SetName("Install");
        install.SetDestDir(dir / "app");
        install.SetArchiveFile(dir / "files.1");
        // The fixture acts as if an install run is under way.
        install.running = true;
        group.SetName("Group");
        group.SetContainer(&install);
        dialog.SetName("Dialog");
        dialog.SetContainer(&install);
        form.Context().InstallRecordKey = kRecord;
        // Off, so a failed self-registration is collected in FailedRegistrations and not raised.
        form.Context().SelfRegistrationFatal = false;
        // Collects the name of every file that reports progress through the group.
        group.OnStatus = [this](TCustomInstallFile& file, int, int) { statuses.push_back(file.Name()); };
    }

    // A file of the group with its source written and compressed into the archive.
    TInstallFile& AddFile(const std::string& name, const std::string& content) {
        // The source is written under src; the component gets the next name, f1, f2 and so on. The
        // first file overwrites files.1 and each later one is added to it, so all files share one
        // archive. CompressFile runs only after the container, folder and name are set.
        testing::WriteText(dir / ("src\\" + name), content);
        auto& file = form.Create<TInstallFile>();
        file.SetName("f" + std::to_string(++count_));
        file.SetContainer(&group);
        file.SetIncludeFromDir(dir / "src");
        file.SetFileName(name);
        file.AddToArchive = count_ == 1 ? TlzhCommand::lzcOverwrite : TlzhCommand::lzcOnlyAdd;
        file.CompressFile();
        return file;
    }
    // The full destination folder joined with the name, with a backslash added when needed.
    std::string Target(const std::string& name) const { return AddBackslash(install.GetFullDestDir()) + name; }

    TempDir dir;
    RecordingInstallSystem system;
    TInstallForm form{system};
    TestInstall& install = form.Create<TestInstall>();
    TInstallFileGroup& group = form.Create<TInstallFileGroup>();
    RecordingDialog& dialog = form.Create<RecordingDialog>();
    std::vector<std::string> statuses;

private:
    int count_ = 0;
};

TEST_F(InstallFileTest, ExtractsSelectedFilesRegistersAndRecordsThem) {
    // left.txt is built into the archive but excluded. It is neither written nor listed.
    auto& help = AddFile("Guide.hlp", "help text");
    auto& library = AddFile("shared.dll", "library bytes");
    auto& left = AddFile("left.txt", "not wanted");
    left.SetInclude(false);
    library.UpdateDLLCounter = true;
    system.shortNames[UpperCaseAnsi(Target("shared.dll"))] = "C:\\APP~1\\SHARED.DLL";
    // The counter is stored under the short name the system reports for the target, so an existing
    // count of 3 becomes 4.
    system.registry.WriteInteger(kHKeyLocalMachine, kSharedDlls, "C:\\APP~1\\SHARED.DLL", 3);
    install.ReadArchiveInfo();
    // 9 is the length of "help text"; ReadArchiveInfo takes it from the file's archive entry. The
    // .hlp extension alone turns on RegisterAsHelp.
    EXPECT_EQ(help.FileSize, 9);
    EXPECT_TRUE(help.InfoRead);
    EXPECT_TRUE(help.RegisterAsHelp);

    install.Process();
    EXPECT_EQ(ReadAll(Target("Guide.hlp")), "help text");
    EXPECT_EQ(ReadAll(Target("shared.dll")), "library bytes");
    EXPECT_FALSE(testing::Exists(Target("left.txt")));
    // The help file is listed under its name in upper case, with the destination folder as the
    // value.
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, "\\SOFTWARE\\Microsoft\\Windows\\Help", "GUIDE.HLP", ""),
              dir / "app");
    EXPECT_EQ(system.registry.ReadInteger(kHKeyLocalMachine, kSharedDlls, "C:\\APP~1\\SHARED.DLL", 0), 4);
    // The listed files are numbered from 1 in processing order. Entries holds their count, 2,
    // because the excluded file is not listed.
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, kUninstall + "\\Files", "File1", ""), Target("Guide.hlp"));
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, kUninstall + "\\Files", "File2", ""), Target("shared.dll"));
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, kUninstall + "\\Files", "Entries", ""), "2");
    // Progress reached the group's handler for both files and the dialogs heard the ends.
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "f1"), statuses.end());
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "f2"), statuses.end());
    EXPECT_NE(std::find(dialog.codes.begin(), dialog.codes.end(), bc::Progress), dialog.codes.end());
    // "help text" is 9 bytes and "library bytes" is 13, so DoneSize is 22; the excluded file adds
    // nothing.
    EXPECT_EQ(group.DoneSize, 9 + 13);
    EXPECT_FALSE(install.reboot);
}

TEST_F(InstallFileTest, AKeptTargetStillCountsTheSharedLibraryByItsLongName) {
    auto& library = AddFile("shared.dll", "new bytes");
    // owNever keeps a target that exists, but the kept library is still counted. With no short
    // name known, its counter goes under the long path, from 0 to 1.
    library.OverwriteMode = TOverwriteType::owNever;
    library.UpdateDLLCounter = true;
    testing::WriteText(Target("shared.dll"), "old");
    install.Process();
    EXPECT_EQ(ReadAll(Target("shared.dll")), "old");
    EXPECT_TRUE(library.TargetExisted);
    EXPECT_EQ(system.registry.ReadInteger(kHKeyLocalMachine, kSharedDlls, Target("shared.dll"), 0), 1);
    // 9 is the length of "new bytes", the archived size, which counts in full even though nothing
    // was written.
    EXPECT_EQ(group.DoneSize, 9) << "a kept file counts as complete";
}

// The stamps tell the removal what the product wrote; a file kept in place must not pass
// for the product's own copy, or removing the product would take the user's file with it.
TEST_F(InstallFileTest, AKeptFileIsRecordedWithTheStampOfTheCopyTheProductWrote) {
    auto& data = AddFile("data.txt", "as shipped");
    auto& library = AddFile("lib.dll", "ours");
    // data.txt has no target yet, so owNever still writes it (as the test of missing targets also
    // shows). lib.dll exists, so it is kept and gets kNotWrittenStamp.
    data.OverwriteMode = library.OverwriteMode = TOverwriteType::owNever;
    testing::WriteText(Target("lib.dll"), "the system's own");  // never written by the product
    install.Process();
    const std::string files = kUninstall + "\\Files";
    const std::string shipped = FileStampOf(Target("data.txt")).value();
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, files, "Stamp1", ""), shipped);
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, files, "Stamp2", ""), kNotWrittenStamp);

    // The user's work since; installing again keeps it, and its entry the shipped copy's stamp.
    testing::WriteText(Target("data.txt"), "the students' work, longer");
    // The second run appends File3 and File4 after the first run's two entries. Although the file
    // is now bigger, Stamp3 repeats the stamp of the copy the product wrote.
    install.Process();
    EXPECT_EQ(ReadAll(Target("data.txt")), "the students' work, longer");
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, files, "File3", ""), Target("data.txt"));
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, files, "Stamp3", ""), shipped);
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, files, "Stamp4", ""), kNotWrittenStamp);
}

TEST_F(InstallFileTest, ATargetInUseGoesBesideItUnderTheNextFreeNumberAndMovesAtRestart) {
    auto& library = AddFile("SHLWAPI.dll", "fresh");
    library.UpdateDLLCounter = true;
    // SHLWAPI.1 is already taken, so the copy beside the held target must take the next free
    // number, 2.
    testing::WriteText(Target("SHLWAPI.dll"), "held");
    testing::WriteText(Target("SHLWAPI.1"), "an earlier one");
    system.filesInUse.insert(UpperCaseAnsi(Target("SHLWAPI.dll")));
    install.Process();
    EXPECT_TRUE(library.DeferredReplace);
    // The number replaces the extension; the destination name stays changed after the run.
    EXPECT_EQ(library.DestName(), "SHLWAPI.2");
    EXPECT_EQ(ReadAll(Target("SHLWAPI.2")), "fresh");
    EXPECT_EQ(ReadAll(Target("SHLWAPI.dll")), "held");
    EXPECT_TRUE(install.reboot);
    EXPECT_NE(std::find(system.journal.begin(), system.journal.end(),
                        "move at restart " + Target("SHLWAPI.2") + " -> " + Target("SHLWAPI.dll")),
              system.journal.end());
    // The unfinished move is listed under the file's name, and the context counts it.
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, kRecord + "\\Unfinished", "f1", ""), "0");
    EXPECT_EQ(form.Context().UnfinishedCount, 1);
    // What is recorded is where the file will be after the restart.
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, kUninstall + "\\Files", "File1", ""),
              Target("SHLWAPI.dll"));
    // The counter goes under the final name, starting from 0.
    EXPECT_EQ(system.registry.ReadInteger(kHKeyLocalMachine, kSharedDlls, Target("SHLWAPI.dll"), 0), 1);
}

TEST_F(InstallFileTest, TheNinetyFiveFamilyRenamesThroughWininit) {
    AddFile("SHLWAPI.dll", "fresh");
    testing::WriteText(Target("SHLWAPI.dll"), "held");
    system.filesInUse.insert(UpperCaseAnsi(Target("SHLWAPI.dll")));
    // This OS version and these short names send the move through WININIT.INI. The expected entry
    // gives the short target path, then the short path of the new copy, numbered 1 because no .1
    // exists here.
    system.osVersion = OsVersion{1, 4, 10};
    system.shortNames[UpperCaseAnsi(Target("SHLWAPI.dll"))] = "C:\\APP\\SHLWAPI.DLL";
    system.shortNames[UpperCaseAnsi(dir / "app")] = "C:\\APP";
    install.Process();
    EXPECT_TRUE(install.reboot);
    EXPECT_NE(std::find(system.journal.begin(), system.journal.end(),
                        "ini C:\\WINDOWS\\WININIT.INI [Rename] C:\\APP\\SHLWAPI.DLL=C:\\APP\\SHLWAPI.1"),
              system.journal.end());
}

TEST_F(InstallFileTest, WithoutDelayedMovesABatchFileRunsOnceAtTheNextStart) {
    auto& library = AddFile("SHLWAPI.dll", "fresh");
    system.delayedMovesWork = false;
    system.temporaryFolder = dir.Path();
    // The first RunOnce value name is taken, so the entry expected below uses the next name, with
    // 1 appended.
    system.registry.WriteString(kHKeyLocalMachine, kRunOnceKey, "AmbrelBatFile", "taken");
    // The tutor's folder holds a space; the batch names the files by their short paths, quoted.
    install.SetDestDir(dir / "Program Files\\Tecladix 2.0");
    testing::WriteText(Target("SHLWAPI.dll"), "held");
    system.filesInUse.insert(UpperCaseAnsi(Target("SHLWAPI.dll")));
    system.shortNames[UpperCaseAnsi(Target("SHLWAPI.dll"))] = "C:\\PROGRA~1\\TECLAD~1.0\\SHLWAPI.DLL";
    system.shortNames[UpperCaseAnsi(StripBackslash(ExtractFileDir(Target("SHLWAPI.dll"))))] =
        "C:\\PROGRA~1\\TECLAD~1.0";
    install.Process();
    // The batch file is written to the temporary folder set above.
    const std::string batch = dir / "AMB1.bat";
    // The batch first erases the held file, then moves the numbered copy onto its name. Lines end
    // in CRLF, and every path is short and quoted.
    EXPECT_EQ(ReadAll(batch),
              "erase \"C:\\PROGRA~1\\TECLAD~1.0\\SHLWAPI.DLL\"\r\n"
              "move \"C:\\PROGRA~1\\TECLAD~1.0\\SHLWAPI.1\" \"C:\\PROGRA~1\\TECLAD~1.0\\SHLWAPI.DLL\"\r\n");
    EXPECT_EQ(ReadAll(Target("SHLWAPI.1")), "fresh");
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, kRunOnceKey, "AmbrelBatFile1", ""), "\"" + batch + "\"");
    // The unfinished entry is listed under the batch file's path.
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, kRecord + "\\Unfinished", batch, ""), "1");

    // When even RunOnce refuses, the file says so.
    system.registry.RefuseWritesUnder(kHKeyLocalMachine, kRunOnceKey);
    // The run left the destination name at SHLWAPI.1, so it is set back before processing again.
    library.SetDestName("SHLWAPI.dll");
    EXPECT_EQ(MessageOf([&] { library.Process(); }),
              "f1 cannot register a routine in the register to move the files after the computer is reboot");
}

TEST_F(InstallFileTest, SelfRegistrationFailuresWaitForTheRetryDuringARunAndRaiseOutsideOne) {
    auto& control = AddFile("grid.ocx", "control");
    // The .ocx extension alone makes the file an ActiveX control and a system-wide library.
    EXPECT_TRUE(control.ActiveX());
    EXPECT_EQ(control.FileType(), TInstallFileType::iftSystemWideDLL);
    // A system-wide library goes to the system folder; here the test keeps it in the group.
    control.SetFileType(TInstallFileType::iftNormal);
    control.SetDestDirType(nullptr);
    control.SetDestDir(dir / "app");
    // The registration is answered with EntryFailed and a return value of -5, the value the later
    // message reports.
    system.registrations[UpperCaseAnsi(Target("grid.ocx"))] =
        SelfRegistration{SelfRegistration::Result::EntryFailed, -5, 0};
    install.Process();
    // The failure is only collected, and the control is still listed under ActiveX with the ";0"
    // suffix.
    EXPECT_EQ(form.Context().FailedRegistrations, (std::vector<TCustomInstallFile*>{&control}));
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, kUninstall + "\\ActiveX", "File1", ""),
              Target("grid.ocx") + ";0");

    form.Context().SelfRegistrationFatal = true;
    EXPECT_EQ(MessageOf([&] { control.RegisterServer(); }),
              "Could not register the ActiveX component, " + Target("grid.ocx") +
                  ", because the DllRegisterServer function returned a value of -5. The file component is f1");
    system.registrations[UpperCaseAnsi(Target("grid.ocx"))] =
        SelfRegistration{SelfRegistration::Result::LoadFailed, 0, 126};
    // A failed load reports the LoadLibrary call on the target path.
    EXPECT_NE(MessageOf([&] { control.RegisterServer(); }).find("LoadLibrary(" + Target("grid.ocx") + ") procedure"),
              std::string::npos);
    // The file name makes the component a program, while the destination name stays grid.ocx. The
    // command therefore names that path, and the text written there makes sure the path exists.
    control.SetFileName("tool.exe");  // a program registers itself through its command line
    testing::WriteText(Target("grid.ocx"), "x");
    control.SetDestName("grid.ocx");
    system.runResult = 2;
    EXPECT_NE(
        MessageOf([&] { control.RegisterServer(); }).find("WinExec(" + Target("grid.ocx") + " /REGSERVER,SW_HIDE)"),
        std::string::npos);
}

TEST_F(InstallFileTest, UninstallRecordMovesToTheNextFilesKeyWhenOneRefuses) {
    auto& file = AddFile("a.txt", "a");
    // The refused Files key sends the record to Files1. That key's existing count of 4 makes the
    // new entry File5 and the count 5.
    system.registry.RefuseWritesUnder(kHKeyLocalMachine, kUninstall + "\\Files");
    system.registry.WriteString(kHKeyLocalMachine, kUninstall + "\\Files1", "Entries", "4");
    file.RecordUninstall(kUninstall);
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, kUninstall + "\\Files1", "File5", ""), Target("a.txt"));
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, kUninstall + "\\Files1", "Entries", ""), "5");
}

TEST_F(InstallFileTest, ArchiveInformationIsTakenOnlyFromTheFilesOwnEntry) {
    auto& file = AddFile("a.txt", "abc");
    // The stranger has no source name and so no entry of its own in the archive. Reading the
    // archive leaves its values as set and InfoRead false.
    auto& stranger = form.Create<TInstallFile>();
    stranger.SetContainer(&group);
    stranger.FileSize = 77;
    stranger.VersionText = "1.0";
    install.ReadArchiveInfo();
    EXPECT_EQ(file.FileSize, 3);
    EXPECT_EQ(stranger.FileSize, 77);
    EXPECT_EQ(stranger.VersionText, "1.0");
    EXPECT_FALSE(stranger.InfoRead);
    auto& orphan = form.Create<TInstallFile>();
    orphan.SetName("Orphan");
    // A file with no container has no archive to read from.
    EXPECT_EQ(MessageOf([&] { orphan.ReadInfoFromArchive(); }),
              "Orphan cannot perform ReadInfoFromArchive because either no container is assigned or the container is "
              "not TFileContainer");
    file.ReadSourceInfo();
    EXPECT_EQ(file.FileSize, 3);
    file.SetFileName("missing.txt");
    // The message joins the source folder and the file name directly after the colon.
    EXPECT_EQ(MessageOf([&] { file.ReadSourceInfo(); }),
              "Could not open or find the following file when trying to read the Size, Date, and Version :" +
                  (dir / "src\\missing.txt"));
}

// No temporary folder and no run: these tests check only what the setters derive from one another.
class FileRulesTest : public ::testing::Test {
protected:
    RecordingInstallSystem system;
    TInstallForm form{system};
    TestInstall& install = form.Create<TestInstall>();
    TInstallFileGroup& group = form.Create<TInstallFileGroup>();
    TInstallFile& file = form.Create<TInstallFile>();
};

TEST_F(FileRulesTest, NamesTypesAndFoldersFollowEachOther) {
    group.SetContainer(&install);
    file.SetContainer(&group);
    // A .cnt name sets the destination name and turns on RegisterAsHelp.
    file.SetFileName("readme.cnt");
    EXPECT_EQ(file.DestName(), "readme.cnt");
    EXPECT_TRUE(file.RegisterAsHelp);
    file.SetFileName("");
    EXPECT_EQ(file.DestName(), "readme.cnt") << "a blank name leaves the destination name";

    file.SetFileName("lib.dll");
    // Placing a library in the Windows folder raises OverwriteMode to owVersionDate. Placing it in
    // the system folder makes it system-wide with its counter on.
    file.SetDestDirType(&FindSpecifier<TpsWindow>(form));
    EXPECT_EQ(file.OverwriteMode, TOverwriteType::owVersionDate);
    file.SetDestDirType(&FindSpecifier<TpsSystem>(form));
    EXPECT_EQ(file.FileType(), TInstallFileType::iftSystemWideDLL);
    EXPECT_TRUE(file.UpdateDLLCounter);

    file.UpdateDLLCounter = false;
    file.OverwriteMode = TOverwriteType::owAlways;
    // Each file type chooses its folder specifier. The application-specific type sets
    // OverwriteMode to owVersionDate and the relative folder \System. The system-wide type clears
    // that folder.
    file.SetFileType(TInstallFileType::iftApplicationSpecificDLL);
    EXPECT_EQ(file.OverwriteMode, TOverwriteType::owVersionDate);
    EXPECT_EQ(file.DestDirType(), &FindSpecifier<TpsMainInstall>(form));
    EXPECT_EQ(file.DestDir(), "\\System");
    file.SetFileType(TInstallFileType::iftVendorSharedDLL);
    EXPECT_TRUE(file.UpdateDLLCounter);
    EXPECT_EQ(file.DestDirType(), &FindSpecifier<TpsCommonFiles>(form));
    file.SetFileType(TInstallFileType::iftSystemWideDLL);
    EXPECT_EQ(file.DestDirType(), &FindSpecifier<TpsSystem>(form));
    EXPECT_EQ(file.DestDir(), "");

    // A file with no container is still classified by its extension.
    auto& plain = form.Create<TInstallFile>();
    plain.SetFileName("view.ocx");
    EXPECT_TRUE(plain.ActiveX());
    EXPECT_EQ(plain.FileType(), TInstallFileType::iftSystemWideDLL);
}

TEST_F(FileRulesTest, ContainersMustHoldFilesAndNoSourceTwice) {
    auto& dialog = form.Create<RecordingDialog>();
    file.SetName("File");
    // A container that does not descend from TFileContainer is refused, and the message names the
    // file.
    EXPECT_EQ(MessageOf([&] { file.SetContainer(&dialog); }),
              "The following TInstallFile component File requires the Container property to be a component descended "
              "from the TFileContainer component");
    file.SetIncludeFromDir("C:\\src");
    file.SetFileName("a.txt");
    file.SetContainer(&group);
    auto& twin = form.Create<TInstallFile>();
    // The folder and the name are compared regardless of case, so c:\SRC\A.TXT clashes with
    // C:\src\a.txt already in the group.
    twin.SetIncludeFromDir("c:\\SRC");
    twin.SetFileName("A.TXT");
    EXPECT_EQ(MessageOf([&] { twin.SetContainer(&group); }), "There is already a file with the name :c:\\SRC\\A.TXT");
    // A refused SetContainer leaves the file with no container.
    EXPECT_EQ(twin.GetContainer(), nullptr);
    twin.SetFileName("b.txt");
    twin.SetContainer(&group);
    // Renaming into a clash throws and keeps the old name.
    EXPECT_THROW(twin.SetFileName("a.TXT"), IEfcDuplicateFile);
    EXPECT_EQ(twin.FileName(), "b.txt");
}

TEST_F(FileRulesTest, WhileLoadingSettingsAreTakenAsStored) {
    TInstallForm loading(system);
    // While loading, each setter stores its value and derives nothing: no destination name, no
    // change of OverwriteMode and no help flag.
    loading.BeginLoading();
    auto& stored = loading.Create<TInstallFile>();
    stored.SetFileName("lib.dll");
    stored.SetDestDirType(&FindSpecifier<TpsWindow>(loading));
    stored.SetFileType(TInstallFileType::iftJustADLL);
    EXPECT_EQ(stored.DestName(), "");
    EXPECT_EQ(stored.OverwriteMode, TOverwriteType::owAlways);
    EXPECT_FALSE(stored.RegisterAsHelp);
}

TEST(UniqueIDTest, RunTimeFilesTakeTheLowestFreeNumberAndLoadedFilesTheirOwn) {
    RecordingInstallSystem system;
    TInstallForm form(system);
    auto& a = form.Create<TInstallFile>();
    auto& b = form.Create<TInstallFile>();
    // Files created at run time take the lowest free number, and a freed number is taken again.
    EXPECT_EQ(std::vector<int>({a.UniqueID(), b.UniqueID()}), std::vector<int>({0, 1}));
    form.FreeComponent(&a);
    EXPECT_EQ(form.Create<TInstallFile>().UniqueID(), 0) << "a freed number is taken again";

    UniqueIDTable table;
    // Allocate hands out 0 to kCount - 1 in turn. When all are used it returns 0 and marks
    // nothing.
    for (int i = 0; i < UniqueIDTable::kCount; ++i) ASSERT_EQ(table.Allocate(), i);
    EXPECT_EQ(table.Allocate(), 0) << "all used: 0, and nothing marked";

    TInstallForm loading(system);
    loading.BeginLoading();
    // While loading, both files keep the stored number 7. The clash is found only when Loaded
    // runs.
    auto& first = loading.Create<TInstallFile>();
    first.SetName("First");
    first.SetUniqueID(7);
    auto& second = loading.Create<TInstallFile>();
    second.SetName("Second");
    second.SetUniqueID(7);
    // The first loaded file clears the table and marks its own number. The second file's Loaded
    // then finds 7 taken.
    first.Loaded();
    EXPECT_TRUE(loading.Context().UniqueIDs.IsUsed(7));
    EXPECT_FALSE(loading.Context().UniqueIDs.IsUsed(1)) << "the first loaded file clears the table";
    EXPECT_EQ(MessageOf([&] { second.Loaded(); }), "The UniqueID 7 of Second is already used by another file");
}

}  // namespace
}  // namespace install

namespace install {
namespace {

TEST_F(InstallFileTest, ALocalArchiveCopyIsRememberedAndFoundWhileItExists) {
    auto& file = AddFile("a.txt", "abc");
    const std::string copy = dir / "copy.1";
    // The path is remembered under the group's name below the install record. It is found again
    // only while the file exists and while an install record key is set.
    group.RememberLocalArchive(copy);
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, kRecord + "\\Group", "LocalFile", ""), copy);
    EXPECT_EQ(group.FindLocalArchive(), "") << "not there yet";
    testing::WriteText(copy, "x");
    EXPECT_EQ(group.FindLocalArchive(), copy);
    EXPECT_TRUE(group.HasLocalArchive());
    form.Context().InstallRecordKey.clear();
    EXPECT_EQ(group.FindLocalArchive(), "");
    // The install has no net location, so Download has nowhere to fetch from.
    EXPECT_EQ(MessageOf([&] { file.Download(); }), "Could not find a net install location for f1");
}

TEST_F(InstallFileTest, AssigningAStateRunsTheOperationAndStatusTextsReachTheDialogs) {
    auto& file = AddFile("a.txt", "abc");
    // AddFile's CompressFile records the archive it wrote into and the archive kind.
    EXPECT_EQ(file.ArchiveKind, 2);
    EXPECT_EQ(file.LastArchiveName, dir / "files.1");
    install.ReadArchiveInfo();
    // Setting a state runs that operation at once and then returns to ifsNone.
    file.SetState(TInstallFileState::ifsInstall);
    EXPECT_EQ(ReadAll(Target("a.txt")), "abc");
    EXPECT_EQ(file.State(), TInstallFileState::ifsNone);
    file.SetDestDir(dir / "copied");
    file.SetDestDirType(nullptr);
    // With no folder specifier, the copy goes to the file's own DestDir.
    file.SetState(TInstallFileState::ifsCopying);
    EXPECT_EQ(ReadAll(dir / "copied\\a.txt"), "abc");

    dialog.codes.clear();
    std::string shown;
    // Status texts reach the dialogs inside a TMessageParameter, with the show and hide codes in
    // the order they were called.
    dialog.onMessage = [&](int code, TObject* PO) {
        if (code == bc::ShowStatusText) shown = dynamic_cast<TMessageParameter&>(*PO).Text;
    };
    file.ShowStatus("Reading file information...");
    file.HideStatus();
    EXPECT_EQ(dialog.codes, (std::vector<int>{bc::ShowStatusText, bc::HideStatusText}));
    EXPECT_EQ(shown, "Reading file information...");
}

}  // namespace
}  // namespace install

namespace install {
namespace {

TEST_F(InstallFileTest, AMissingDiskIsAskedForByHandlerOrByPrompt) {
    auto& file = AddFile("a.txt", "abc");
    install.ReadArchiveInfo();
    ASSERT_TRUE(ForceDirectories(dir / "disk"));
    // The archive leaves its place, so extracting needs another disk.
    std::filesystem::rename(HostPath(dir / "files.1"), HostPath(dir / "disk\\files.1"));

    std::vector<int> asked;
    // The handler gets the disk number and answers with the folder that now holds the archive; a
    // trailing backslash is included.
    file.OnNewDisk = [&](TCustomInstallFile&, int disk, std::string& path) {
        asked.push_back(disk);
        path = dir / "disk\\";
    };
    install.Process();
    EXPECT_EQ(ReadAll(Target("a.txt")), "abc");
    ASSERT_FALSE(asked.empty());
    EXPECT_TRUE(file.NewDiskAnswered);
    EXPECT_NE(std::find(dialog.codes.begin(), dialog.codes.end(), bc::NextDisk), dialog.codes.end());
    // A handler that answers means no message box is shown.
    EXPECT_TRUE(system.messageBoxes.shown.empty());
}

TEST_F(InstallFileTest, WithoutAHandlerTheUserIsAskedForTheDiskAndCancelStopsTheRun) {
    AddFile("a.txt", "abc");
    install.ReadArchiveInfo();
    ASSERT_TRUE(ForceDirectories(dir / "disk"));
    std::filesystem::rename(HostPath(dir / "files.1"), HostPath(dir / "disk\\files.1"));
    // With no OnNewDisk handler a message box asks for the disk. Cancel ends the run with
    // EAIUserAbort and sets the shared archive's Abort flag.
    system.messageBoxes.Answer(common::MessageAnswer::Cancel);
    EXPECT_THROW(install.Process(), EAIUserAbort);
    ASSERT_EQ(system.messageBoxes.shown.size(), 1u);
    EXPECT_EQ(system.messageBoxes.shown.front().text, "Please insert disk #1");
    EXPECT_EQ(system.messageBoxes.shown.front().buttons, common::MessageButtons::OkCancel);
    EXPECT_TRUE(form.Context().SharedArchive().Abort);
    EXPECT_FALSE(testing::Exists(Target("a.txt")));
}

std::string Text(const testing::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A file counts as recorded when the Files key has its Entries value.
bool Recorded(RecordingInstallSystem& system) {
    return system.registry.ValueExists(kHKeyLocalMachine, kUninstall + "\\Files", "Entries");
}

TEST_F(InstallFileTest, AReplacedTargetStaysWholeWhicheverStepOfTheNewOneFails) {
    // A 200,000-byte library over the one in place: creating the new file beside it, each
    // write, closing it and moving it into place fail in turn.
    const std::string fresh = Text(testing::SampleBinary(200000, 4));
    const std::string old = Text(testing::SampleText(150000, 5));
    auto& library = AddFile("system.dll", fresh);
    library.UpdateDLLCounter = true;
    install.ReadArchiveInfo();
    testing::FailingFileSystem files;
    form.Context().SharedArchive().Files = &files;
    // failAt moves the failure one step further on each round, until a round in which the fake
    // file system never reaches it. The limit of 100 rounds stops a loop that would never end.
    for (int failAt = 0;; ++failAt) {
        SCOPED_TRACE("step " + std::to_string(failAt));
        ASSERT_LT(failAt, 100);
        testing::WriteText(Target("system.dll"), old);
        // A fresh fake with the new failAt, so no failure or count carries over from the previous
        // round.
        files = testing::FailingFileSystem();
        files.failAt = failAt;
        const std::string error = MessageOf([&] { install.Process(); });
        // No failure was reached, so every step ran: the new copy is in place and listed.
        if (!files.failed) {
            EXPECT_EQ(error, "(no error)");
            EXPECT_EQ(ReadAll(Target("system.dll")), fresh);
            EXPECT_TRUE(Recorded(system));
            break;
        }
        EXPECT_NE(error, "(no error)");
        EXPECT_EQ(ReadAll(Target("system.dll")), old);
        EXPECT_FALSE(Recorded(system));
        // A failed replacement neither lists the library nor touches its counter.
        EXPECT_EQ(system.registry.ReadInteger(kHKeyLocalMachine, kSharedDlls, Target("system.dll"), 0), 0);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(HostPath(dir / "app")),
                                std::filesystem::directory_iterator()),
                  1)
            << "no temporary file is left beside the target";
    }
    EXPECT_EQ(std::find(system.journal.begin(), system.journal.end(), "delete " + Target("system.dll")),
              system.journal.end())
        << "the old file is never deleted before its replacement is complete";
}

TEST_F(InstallFileTest, ASilentAbortWhileExtractingInstallsNothingOfTheFile) {
    // With no file in place and with an old one: neither is touched, nothing is recorded,
    // registered or counted for the file, and the next file is installed as usual.
    int round = 0;
    // Each round gets a new folder, an empty registry and a zero DoneSize, so nothing from the
    // first round affects the second.
    for (const bool oldInPlace : {false, true}) {
        SCOPED_TRACE(oldInPlace ? "old file in place" : "empty folder");
        TempDir other;
        install.SetDestDir(other / "app");
        system.registry = MemoryRegistry();
        group.DoneSize = 0;
        if (oldInPlace) testing::WriteText(Target("Guide.hlp"), "old help");
        // A different source name each round avoids the duplicate-source rule. The same
        // destination name, Guide.hlp, is used both times.
        auto& help = AddFile("Guide" + std::to_string(++round) + ".hlp", Text(testing::SampleBinary(300000, 6)));
        help.SetDestName("Guide.hlp");
        help.UpdateDLLCounter = true;
        auto& next = AddFile("next" + std::to_string(round) + ".txt", "next");
        // EAbort from the progress handler, thrown while the file is partly written, stops this
        // file and not the run.
        help.OnStatus = [](TCustomInstallFile&, int filePercent, int) {
            if (filePercent > 0 && filePercent < 100) throw EAbort();
        };
        install.ReadArchiveInfo();
        install.Process();
        if (oldInPlace)
            EXPECT_EQ(ReadAll(Target("Guide.hlp")), "old help");
        else
            EXPECT_FALSE(testing::Exists(Target("Guide.hlp")));
        EXPECT_FALSE(help.WasProcessed());
        EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, kUninstall + "\\Files", "File1", ""),
                  Target(next.DestName()));
        EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, kUninstall + "\\Files", "Entries", ""), "1");
        EXPECT_FALSE(
            system.registry.ValueExists(kHKeyLocalMachine, "\\SOFTWARE\\Microsoft\\Windows\\Help", "GUIDE.HLP"));
        EXPECT_EQ(system.registry.ReadInteger(kHKeyLocalMachine, kSharedDlls, Target("Guide.hlp"), 0), 0);
        // "next" is 4 bytes, so only the next file counts toward DoneSize.
        EXPECT_EQ(group.DoneSize, 4) << "only the next file counts as done";
        EXPECT_EQ(ReadAll(Target(next.DestName())), "next");
        // Freeing both files keeps them out of the next round's run.
        form.FreeComponent(&help);
        form.FreeComponent(&next);
    }
}

TEST_F(InstallFileTest, AMissingTargetIsWrittenWhateverTheDecisionWouldKeep) {
    // Files without a version resource compare equal under the version modes.
    const TOverwriteType modes[] = {TOverwriteType::owVersion, TOverwriteType::owVersionDate, TOverwriteType::owNever,
                                    TOverwriteType::owDate};
    int n = 0;
    std::vector<TInstallFile*> files;
    // One file per mode, each with a target that is missing. Every mode writes the file, and the
    // entries are numbered in the order the files were added.
    for (TOverwriteType mode : modes) {
        ++n;
        auto& file = AddFile("newer" + std::to_string(n) + ".dll", "unversioned " + std::to_string(n));
        file.OverwriteMode = mode;
        files.push_back(&file);
    }
    install.ReadArchiveInfo();
    install.Process();
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]->DestName());
        EXPECT_EQ(ReadAll(Target(files[i]->DestName())), "unversioned " + std::to_string(i + 1));
        EXPECT_FALSE(files[i]->TargetExisted);
        EXPECT_EQ(
            system.registry.ReadString(kHKeyLocalMachine, kUninstall + "\\Files", "File" + std::to_string(i + 1), ""),
            Target(files[i]->DestName()));
    }
}

TEST_F(InstallFileTest, ASkippedFileIsRecordedOnlyWhenItIsThere) {
    auto& skipped = AddFile("skipped.txt", "new");
    auto& present = AddFile("present.txt", "new");
    auto& written = AddFile("written.txt", "new");
    // EAbort from OnBeforeInstall skips the file. A skipped file is listed only when its target
    // already exists.
    for (TInstallFile* file : {&skipped, &present}) file->OnBeforeInstall = [](TCustomInstallFile&) { throw EAbort(); };
    testing::WriteText(Target("present.txt"), "old");
    install.ReadArchiveInfo();
    install.Process();
    EXPECT_FALSE(testing::Exists(Target("skipped.txt")));
    EXPECT_EQ(ReadAll(Target("present.txt")), "old");
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, kUninstall + "\\Files", "File1", ""),
              Target("present.txt"));
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, kUninstall + "\\Files", "File2", ""),
              Target("written.txt"));
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, kUninstall + "\\Files", "Entries", ""), "2");
    // Three files of 3 bytes each ("new") make 9, because skipped files count in full.
    EXPECT_EQ(group.DoneSize, 9) << "skipped files count as complete for the progress";
    (void)written;
}

TEST_F(InstallFileTest, AReadOnlyTargetIsNotInUseAndIsReplacedNow) {
    AddFile("tutor.dat", "fresh");
    install.ReadArchiveInfo();
    testing::WriteText(Target("tutor.dat"), "old");
    // A read-only target is not treated as in use. Its mark is cleared, as the journal shows, and
    // it is replaced at once, with no restart.
    system.readOnlyFiles.insert(UpperCaseAnsi(Target("tutor.dat")));
    install.Process();
    EXPECT_EQ(ReadAll(Target("tutor.dat")), "fresh");
    EXPECT_FALSE(install.reboot);
    EXPECT_NE(std::find(system.journal.begin(), system.journal.end(), "writable " + Target("tutor.dat")),
              system.journal.end());

    // A mark that cannot be cleared stops with a clear message and leaves the file.
    testing::WriteText(Target("tutor.dat"), "old");
    system.readOnlyFiles.insert(UpperCaseAnsi(Target("tutor.dat")));
    // This time the mark stays after clearing, and the run stops with the message below.
    system.readOnlyStays = true;
    EXPECT_EQ(MessageOf([&] { install.Process(); }), "f1 cannot replace the read-only file " + Target("tutor.dat"));
    EXPECT_EQ(ReadAll(Target("tutor.dat")), "old");
}

TEST_F(InstallFileTest, AClosedSharedLibraryKeyReportsTheRegistrysOwnError) {
    auto& library = AddFile("shared.dll", "bytes");
    library.UpdateDLLCounter = true;
    install.ReadArchiveInfo();
    system.lastError = 183;  // left over from an earlier call of the system
    system.registry.RefuseWritesUnder(kHKeyLocalMachine, kSharedDlls);
    // The message carries the error from the refused SharedDLLs write and not the stale value set
    // above.
    EXPECT_EQ(MessageOf([&] { install.Process(); }),
              "Could not open the key SharedDLLs key in the registry. File component f1. GetLastError return: 5");
}

TEST_F(InstallFileTest, TheArchivesOfTheRunProcessPendingMessages) {
    AddFile("a.txt", Text(testing::SampleBinary(200000, 8)));
    auto& copied = AddFile("b.txt", Text(testing::SampleBinary(50000, 9)));
    // Excluded, so the run extracts only a.txt; b.txt is copied by itself afterwards.
    copied.SetInclude(false);
    install.ReadArchiveInfo();
    int pumped = 0;
    // Counts the calls the extraction and the copy make to the context's message pump.
    form.Context().MessagePump = [&] { ++pumped; };
    install.Process();
    EXPECT_GE(pumped, 4) << "at every progress step of the extraction";
    pumped = 0;
    copied.SetInclude(true);
    copied.CopyUncompressed();
    EXPECT_GE(pumped, 7) << "at every block of a copy";
}

}  // namespace
}  // namespace install

namespace install {
namespace {

// A net distribution: the archives come from a stand-in server through the TInstall's net
// location (or a file's own), into temporary files recorded under the install record.
class NetInstallFileTest : public InstallFileTest {
protected:
    // The archives come through a fake loader backed by the in-memory server. The temporary folder
    // is created first because the downloads are written there. Each report of received data is
    // logged as "file total/size".
    NetInstallFileTest() {
        net.SetName("Net");
        net.LoadLibrary = testing::FakeLoader(server);
        net.LoginInformation().Hostname = "files.example";
        install.SetNetLocation(&net);
        install.distribution = TDistributeType::dtWeb;
        system.temporaryFolder = dir / "temp";
        std::filesystem::create_directories(HostPath(system.temporaryFolder));
        install.OnDataReceived = [this](TFileRelated&, const std::string& file, std::int32_t, std::int32_t total,
                                        std::int32_t size, const void*) {
            progress.push_back(file + " " + std::to_string(total) + "/" + std::to_string(size));
        };
    }
    // The location goes before the server (unless a test freed it: then nothing is found).
    ~NetInstallFileTest() override { form.FreeComponent(&net); }

    // Moves the built archive onto the server under the given name.
    void Publish(const std::string& name) {
        // The server keys files by a leading slash. Removing the local archive leaves the download
        // as the only source.
        server.files["/" + name] = ReadAll(dir / "files.1");
        std::filesystem::remove(HostPath(dir / "files.1"));
    }
    // Used to check that no download is left behind after a failure.
    [[nodiscard]] std::vector<std::string> Temporary() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(HostPath(system.temporaryFolder)))
            names.push_back(entry.path().filename().string());
        return names;
    }

    testing::FakeServer server;
    TNetInstallLocation& net = form.Create<TNetInstallLocation>();
    std::vector<std::string> progress;
};

TEST_F(NetInstallFileTest, FilesComeFromTheirContainersArchiveDownloadedOnce) {
    auto& first = AddFile("a.txt", "alpha");
    AddFile("b.txt", "beta");
    // The group has no location of its own, so its archive is published under the group's name.
    // The install's location fetches it once for both files.
    Publish("Group.1");
    install.Process();
    EXPECT_EQ(ReadAll(Target("a.txt")), "alpha");
    EXPECT_EQ(ReadAll(Target("b.txt")), "beta");
    EXPECT_EQ(std::count(server.calls.begin(), server.calls.end(), "HttpOpen /Group.1"), 1);
    const std::string local = system.registry.ReadString(kHKeyLocalMachine, kRecord + "\\Group", "LocalFile", "");
    EXPECT_EQ(local, group.LocalArchive);
    EXPECT_TRUE(testing::Exists(local)) << "the download stays for the run's end to delete";
    ASSERT_FALSE(progress.empty());
    const std::string size = std::to_string(server.files["/Group.1"].size());
    // The last progress report shows the whole archive received: total equals size.
    EXPECT_EQ(progress.back(), "Group.1 " + size + "/" + size);
    EXPECT_NE(std::find(dialog.codes.begin(), dialog.codes.end(), bc::DownloadProgress), dialog.codes.end());

    // The downloaded archive also answers for the files' information.
    first.InfoRead = false;
    first.FileSize = 0;
    first.ReadInfoFromArchive();
    EXPECT_EQ(first.FileSize, 5);
    EXPECT_TRUE(first.InfoRead);
}

TEST_F(NetInstallFileTest, AFileWithItsOwnLocationFetchesItsOwnArchive) {
    auto& file = AddFile("a.txt", "alpha");
    // A file with its own location fetches an archive named after the file. Its local copy is
    // remembered under the file's name.
    Publish("f1.1");
    file.SetNetLocation(&net);
    install.Process();
    EXPECT_EQ(ReadAll(Target("a.txt")), "alpha");
    EXPECT_EQ(server.calls.back(), "Send Accept: */*\r\n\r\n");
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, kRecord + "\\f1", "LocalFile", ""), file.LocalArchive);
    // Freeing the location clears it from the file and from the install.
    form.FreeComponent(&net);
    EXPECT_EQ(file.NetLocation(), nullptr) << "a location that goes is dropped by those that use it";
    EXPECT_EQ(install.NetLocation(), nullptr);
}

TEST_F(NetInstallFileTest, AFailedOrCancelledDownloadKeepsNoFileAndNoRecord) {
    AddFile("a.txt", "alpha");
    Publish("Group.1");
    struct Case {
        std::string step;
        bool cancel;
        std::string message;
    };
    for (const Case& c : {Case{"Read2", false, "Could not read from file Group.1 on the server"},
                          Case{"", true, "Installation cancelled by the user"}}) {
        SCOPED_TRACE(c.message);
        // The server fails at the step named "Read2", or the message pump sets the cancel flag. A
        // block limit of 16 bytes makes the archive come in many blocks, so either case strikes
        // mid-download.
        server.failing = {c.step};
        server.blockLimit = 16;  // several blocks
        form.Context().MessagePump = [&] {
            if (c.cancel) net.CancelledFlag = true;
        };
        const std::string error = MessageOf([&] { install.Process(); });
        // Only the start of the message is compared, since more text may follow it.
        EXPECT_EQ(error.substr(0, c.message.size()), c.message);
        EXPECT_TRUE(Temporary().empty());
        EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, kRecord + "\\Group", "LocalFile", ""), "");
        EXPECT_FALSE(testing::Exists(Target("a.txt")));
    }
}

}  // namespace
}  // namespace install
