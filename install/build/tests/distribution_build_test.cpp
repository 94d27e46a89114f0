// Building a distribution from a form made in the test: the recording system seam with an
// in-memory registry (the framework's folder) and real files in a private folder.
#include <gtest/gtest.h>

#include "install/archive/ambl_compress.h"
#include "install/archive/sfx_trailer.h"
#include "install/build/container_compress.h"
#include "install/build/distribution_build.h"
#include "install/build/file_list.h"
#include "install/build/floppy_transfer.h"
#include "install/build/net_folder.h"
#include "install/build/safe_file_name.h"
#include "install/run/custom_install.h"
#include "install/engine/custom_install_file.h"
#include "install/engine/framework_folder.h"
#include "install/engine/install_file_group.h"
#include "install/framework/recording_install_system.h"
#include "install/net/net_install_location.h"
#include "install/paths/standard_specifiers.h"
#include "install/paths/system_paths.h"
#include "install/tests/test_files.h"
#include "install/wizard/dialog_manager.h"
#include "install/wizard/install_dialogs.h"
#include "install/wizard/wizard_windows.h"

namespace install {
namespace {

using testing::Bytes;
using testing::MessageOf;

// A net location as the stored form sets one up: an FTP folder on a server.
class TestNetLocation final : public TNetInstallLocation {
public:
    // Every test location gets the same login data, so NetFolder yields the host followed by
    // -pub-setup, the directory's slashes turned into dashes.
    explicit TestNetLocation(TComponent* owner) : TNetInstallLocation(owner) {
        LoginInformation().Hostname = "ftp.example.com";
        LoginInformation().Directory = "/pub/setup";
        LoginInformation().Protocol = TInternetProtocol::ipFTP;
    }
};

// Application seam: Parameters supplies the command line the TInstall reads when it is loaded, and
// Terminate counts how many times the program would have ended.
class RecordingApplication final : public TInstallApplication {
public:
    std::vector<std::string> Parameters() override { return parameters; }
    TInstallMainForm* MainForm() override { return nullptr; }
    void Terminate() override { ++terminated; }
    void ProcessMessages() override {}
    std::vector<std::string> parameters{"install.exe"};
    int terminated = 0;
};

// The form is also the application host, so TInstall objects created on it reach
// RecordingApplication.
class TestForm final : public TInstallForm, public TInstallApplicationHost {
public:
    TestForm(InstallSystem& system, RecordingApplication& app) : TInstallForm(system), app_(app) {}
    TInstallApplication* Application() override { return &app_; }

private:
    RecordingApplication& app_;
};

struct Entry {
    std::string name;
    std::int32_t uniqueID;
    Bytes content;
};

// Every entry of the archive at `offset` of `path`, inflated.
std::vector<Entry> ReadArchive(const std::string& path, std::int32_t offset, const std::string& outFolder) {
    // Extracts one entry at a time, each under its own name entry<i>, so entries cannot overwrite
    // each other. The offset lets the same routine read archives embedded in setup.exe.
    TAmblCompress archive;
    archive.SetCompressedFile(path);
    archive.Offset = offset;
    std::vector<Entry> entries;
    const int count = archive.FileCount();
    for (int i = 0; i < count; ++i) {
        // The UniqueID in the header is what ties an entry of files.1 back to its install file.
        const TFileHeaderRecord header = archive.Headers().GetFileHeaders(i).Header;
        archive.ExtractDirectory = outFolder;
        archive.DestName = "entry" + std::to_string(i);
        archive.SetFilesToProcess({header.StoredName});
        archive.Extract();
        entries.push_back({ExtractFileName(header.StoredName), header.UniqueID,
                           testing::ReadBytes(outFolder + "\\entry" + std::to_string(i))});
    }
    return entries;
}

class DistributionBuild : public ::testing::Test {
public:
    // Sets out the author's program, a framework folder holding its marker and loading program,
    // and three source files. The registry search path lists a folder without the marker first and
    // pads entries with spaces and a trailing backslash, so the build has to skip and trim.
    DistributionBuild() {
        program = dir / "author\\install.exe";
        testing::WriteBytes(program, programBytes);
        system.programPath = program;
        testing::WriteBytes(dir / "framework\\A32V35.TXT", {});
        testing::WriteBytes(dir / "framework\\AmbrelLoadProgram.exe", loaderBytes);
        // The first folder of the list does not hold the marker.
        system.registry.WriteString(kHKeyLocalMachine, kFrameworkKey, kFrameworkSearchPath,
                                    dir / "nothing;  " + dir / "framework\\ ;" + dir / "author");
        testing::WriteBytes(dir / "src\\readme.txt", readme);
        testing::WriteBytes(dir / "src\\data.bin", data);
        testing::WriteBytes(dir / "src\\extra.dll", extra);

        form = std::make_unique<TestForm>(system, app);
        install = &form->Create<TInstall>();
        install->RunAutomatic = false;
        group = &form->Create<TInstallFileGroup>();
        group->SetName("Main");
        group->SetContainer(install);
        readmeFile = &AddFile("Readme", "readme.txt");
        dataFile = &AddFile("Data", "data.bin");
        build = dir / "build";
    }

    TCustomInstallFile& AddFile(const std::string& name, const std::string& fileName) {
        auto& file = form->Create<TInstallFile>();
        file.SetName(name);
        file.SetContainer(group);
        file.SetIncludeFromDir(dir / "src");
        file.SetFileName(fileName);
        return file;
    }

    // Both setters run with designing switched on, and designing is switched off again before the
    // tests build.
    TestNetLocation& MakeNetDistribution(TDistributeType type) {
        auto& location = form->Create<TestNetLocation>();
        install->SetDesigning(true);
        install->SetNetLocation(&location);
        install->SetDistributeType(type);
        install->SetDesigning(false);
        return location;
    }

    testing::TempDir dir;
    Bytes programBytes = testing::SampleBinary(20000, 3), loaderBytes = testing::SampleBinary(4000, 4);
    Bytes readme = testing::SampleText(30000), data = testing::SampleBinary(9000, 5),
          extra = testing::SampleBinary(700, 6);
    std::string program, build;
    RecordingInstallSystem system;
    RecordingApplication app;
    std::unique_ptr<TestForm> form;
    TCustomInstall* install = nullptr;
    TInstallFileGroup* group = nullptr;
    TCustomInstallFile* readmeFile = nullptr;
    TCustomInstallFile* dataFile = nullptr;
};

// setup.exe is the loading program, setup.1, files.1 and the trailer; the archives inside it
// read back with the archive code and hold the program, the presetup files and every file
// of the tree under its UniqueID.
TEST_F(DistributionBuild, AStandAloneBuildMakesOneSelfExtractingSetupFile) {
    // The blank second presetup entry is skipped, so setup.1 ends up holding exactly the program
    // and extra.dll.
    install->SetPresetupFiles({dir / "src\\extra.dll", "  "});
    // A second group shares files.1: it is appended to, not started anew.
    auto& second = form->Create<TInstallFileGroup>();
    second.SetName("Extras");
    second.SetContainer(install);
    auto& extraFile = form->Create<TInstallFile>();
    extraFile.SetContainer(&second);
    extraFile.SetIncludeFromDir(dir / "src");
    extraFile.SetFileName("extra.dll");
    // A files.1 of an earlier build is replaced, not appended to.
    testing::WriteBytes(build + "\\files.1", testing::SampleBinary(100, 9));
    // The trailing backslash on the build folder is accepted; the outputs still land directly in
    // build.
    BuildDistribution(*install, program, build + "\\", true);

    const Bytes setupExe = testing::ReadBytes(build + "\\setup.exe");
    const TSelfExtractTrailer trailer = ReadSelfExtractTrailer(build + "\\setup.exe");
    // setup.exe must be longer than the loader and trailer together, leaving room for both
    // archives.
    ASSERT_GT(setupExe.size(), loaderBytes.size() + kSelfExtractTrailerSize);
    EXPECT_TRUE(std::equal(loaderBytes.begin(), loaderBytes.end(), setupExe.begin()));
    // tail is where the trailer starts, counted from the start of setup.exe.
    const std::size_t tail = setupExe.size() - kSelfExtractTrailerSize;
    EXPECT_EQ(std::string(setupExe.begin() + static_cast<long>(tail), setupExe.begin() + static_cast<long>(tail) + 15),
              std::string("\x0eSELFEXTRACTING"));
    // With the 4000-byte loader, InfoStart is 4000. files.1 starts right after setup.1's last byte
    // and ends just before the trailer.
    EXPECT_EQ(trailer.InfoStart, static_cast<std::int32_t>(loaderBytes.size()));
    EXPECT_EQ(trailer.InfoEnd + 1, trailer.ArchiveStart);
    EXPECT_EQ(trailer.ArchiveEnd + 1, static_cast<std::int32_t>(tail));
    // The copies inside are byte for byte the archives beside it.
    const Bytes setup1 = testing::ReadBytes(build + "\\setup.1"), files1 = testing::ReadBytes(build + "\\files.1");
    // The ranges are inclusive, hence the + 1 on each end.
    EXPECT_EQ(Bytes(setupExe.begin() + trailer.InfoStart, setupExe.begin() + trailer.InfoEnd + 1), setup1);
    EXPECT_EQ(Bytes(setupExe.begin() + trailer.ArchiveStart, setupExe.begin() + trailer.ArchiveEnd + 1), files1);

    // setup.1 holds the program first, then the presetup files in their listed order.
    const std::vector<Entry> setup = ReadArchive(build + "\\setup.exe", trailer.InfoStart, dir / "out1");
    ASSERT_EQ(setup.size(), 2u);
    EXPECT_EQ(setup[0].name, "install.exe");
    EXPECT_EQ(setup[0].content, programBytes);
    EXPECT_EQ(setup[1].name, "extra.dll");
    EXPECT_EQ(setup[1].content, extra);

    // files.1 is read out of setup.exe itself. Entries follow the groups: Main's two files, then
    // Extras' one, and the stale 100-byte files.1 left no entries behind.
    const std::vector<Entry> files = ReadArchive(build + "\\setup.exe", trailer.ArchiveStart, dir / "out2");
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[2].uniqueID, extraFile.UniqueID());
    EXPECT_EQ(files[0].uniqueID, readmeFile->UniqueID());
    EXPECT_EQ(files[0].content, readme);
    EXPECT_EQ(files[1].uniqueID, dataFile->UniqueID());
    EXPECT_EQ(files[1].content, data);

    // The TInstall's and the files' archive settings are as they were.
    EXPECT_NE(dynamic_cast<TpsMainArchiveFile*>(install->ArchiveFileType()), nullptr);
    // The build swaps archive settings while it runs; these checks show the main-archive type, the
    // empty archive file and each file's settings are restored.
    EXPECT_EQ(install->ArchiveFile(), "");
    EXPECT_NE(dynamic_cast<TpsContainerArchiveFile*>(readmeFile->ArchiveFileType()), nullptr);
    EXPECT_EQ(readmeFile->AddToArchive, TlzhCommand::lzcOverwrite);
    EXPECT_EQ(readmeFile->ArchiveKind, 2);
}

TEST_F(DistributionBuild, FilesLeftOutAreCompressedTooAndASecondBuildStartsAfresh) {
    // An excluded file is still compressed. After two builds files.1 holds exactly two entries, so
    // the second build did not append.
    dataFile->SetInclude(false);
    BuildDistribution(*install, program, build, false);
    BuildDistribution(*install, program, build, false);
    EXPECT_EQ(testing::ReadBytes(build + "\\setup.exe"), loaderBytes);  // not stand-alone: the loader alone
    const std::vector<Entry> files = ReadArchive(build + "\\files.1", 0, dir / "out");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1].content, data);
    EXPECT_FALSE(dataFile->Include());
}

TEST_F(DistributionBuild, WithoutTheLoadingProgramOnlyTheProgramIsCopied) {
    // A stand-alone build needs the loading program, and the refusal comes before the build folder
    // is created.
    install->SetUseLoadingProgram(false);
    EXPECT_EQ(
        MessageOf([&] { BuildDistribution(*install, program, build, true); }),
        "Cannot build a stand alone executable if the UseLoadingProgram property of the TInstall is set to False");
    EXPECT_FALSE(testing::Exists(build));

    // Without the loading program the author's program is copied under its own name, and no
    // setup.1 is made.
    BuildDistribution(*install, program, build, false);
    EXPECT_EQ(testing::ReadBytes(build + "\\install.exe"), programBytes);
    EXPECT_FALSE(testing::Exists(build + "\\setup.1"));
    EXPECT_EQ(ReadArchive(build + "\\files.1", 0, dir / "out").size(), 2u);
}

TEST_F(DistributionBuild, EachMissingPieceEndsTheBuildWithItsMessage) {
    struct Case {
        const char* what;
        std::function<void(DistributionBuild&)> arrange;
        std::string message;
    };
    const std::string fw = dir / "framework";
    // Each case breaks one piece and checks the message. Before every case the loop restores the
    // framework files and the registry path; after it, the program and the data file's name.
    const std::vector<Case> cases = {
        {"no framework key",
         [](DistributionBuild& t) { (void)t.system.registry.DeleteKeyTree(kHKeyLocalMachine, kFrameworkKey); },
         "The HKEY_LOCAL_MACHINE | \\Software\\Corvane\\A32V35 key in the registry is either missing or points to an "
         "invalid Ambrel directory"},
        {"no marker in any folder",
         [fw](DistributionBuild&) { std::filesystem::remove(HostPath(fw + "\\A32V35.TXT")); },
         "The HKEY_LOCAL_MACHINE | \\Software\\Corvane\\A32V35 key in the registry is either missing or points to an "
         "invalid Ambrel directory"},
        {"no loading program",
         [fw](DistributionBuild&) { std::filesystem::remove(HostPath(fw + "\\AmbrelLoadProgram.exe")); },
         "The loader program " + fw + "\\AmbrelLoadProgram.exe was not found"},
        {"no program", [](DistributionBuild& t) { t.program = t.dir / "author\\gone.exe"; },
         "TInstall: Cannot find the executable file " + dir / "author\\gone.exe"},
        {"blank program", [](DistributionBuild& t) { t.program = "  "; },
         "Cannot create setup file. Executable is blank"},
        {"a source file missing", [](DistributionBuild& t) { t.dataFile->SetFileName("gone.bin"); },
         "Could not open or find the following file when trying to read the Size, Date, and Version :" +
             dir / "src\\gone.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DistributionBuild& self = *this;
        testing::WriteBytes(fw + "\\A32V35.TXT", {});
        testing::WriteBytes(fw + "\\AmbrelLoadProgram.exe", loaderBytes);
        system.registry.WriteString(kHKeyLocalMachine, kFrameworkKey, kFrameworkSearchPath, fw);
        const std::string keepProgram = program;
        c.arrange(self);
        // All cases build stand-alone, so each missing piece is reached before any output is
        // complete.
        EXPECT_EQ(MessageOf([&] { BuildDistribution(*install, program, build, true); }), c.message);
        // The archive settings are put back also when compressing fails.
        EXPECT_NE(dynamic_cast<TpsMainArchiveFile*>(install->ArchiveFileType()), nullptr);
        EXPECT_NE(dynamic_cast<TpsContainerArchiveFile*>(dataFile->ArchiveFileType()), nullptr);
        program = keepProgram;
        dataFile->SetFileName("data.bin");
    }
}

TEST_F(DistributionBuild, CompressRefusesContradictoryOptions) {
    // Both force options together are refused before any work. The option sets per distribute type
    // are pinned as plain numbers.
    EXPECT_EQ(MessageOf([&] { CompressContainer(*install, co::coForceNetFilesLocal | co::coForceFilesNet); }),
              "Cannot pass both coForceNetFilesLocal and coForceFilesNet to Compress");
    EXPECT_EQ(CompressOptionsFor(TDistributeType::dtTraditional), 46);
    EXPECT_EQ(CompressOptionsFor(TDistributeType::dtWeb), 54);
    EXPECT_EQ(CompressOptionsFor(TDistributeType::dtTraditionalNet), 38);
}

// A net build: the net files go into one archive per net group below the net folder, with
// "filelist.lst" beside them; the files that are not net stay in files.1.
TEST_F(DistributionBuild, ANetBuildWritesTheFileListAndAnArchivePerNetGroup) {
    MakeNetDistribution(TDistributeType::dtTraditionalNet);
    readmeFile->SetNet(true);
    dataFile->SetNet(false);
    TCustomInstallFile& versioned = AddFile("Extra", "extra.dll");
    versioned.SetNet(true);
    versioned.OverwriteMode = TOverwriteType::owVersion;  // an archive of its own
    // An archive of the file left by an earlier build is replaced, not appended to.
    testing::WriteBytes(build + "\\ftp.example.com\\-pub-setup\\Extra.1", testing::SampleBinary(300, 8));
    // Stand-alone net build: the net archives and the list go below build, in the host folder and
    // then -pub-setup.
    BuildDistribution(*install, program, build, true);

    const std::string net = build + "\\ftp.example.com\\-pub-setup";
    // files.1 keeps only the file that is not net.
    const std::vector<Entry> main = ReadArchive(build + "\\files.1", 0, dir / "o1");
    ASSERT_EQ(main.size(), 1u);
    EXPECT_EQ(main[0].uniqueID, dataFile->UniqueID());
    // Main's net files go into Main.1 below the net folder. Extra, overwritten by version, gets
    // its own Extra.1, which replaces the 300-byte leftover.
    const std::vector<Entry> netGroup = ReadArchive(net + "\\Main.1", 0, dir / "o2");
    ASSERT_EQ(netGroup.size(), 1u);
    EXPECT_EQ(netGroup[0].content, readme);
    const std::vector<Entry> own = ReadArchive(net + "\\Extra.1", 0, dir / "o3");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].content, extra);

    // Every compressed file is listed, net or not, in creation order: Readme, Data, Extra. Readme
    // has no version text.
    const auto list = DecodeFileList(testing::ReadBytes(net + "\\filelist.lst"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0],
              (TFileListRecord{static_cast<std::int32_t>(readme.size()), readmeFile->SourceDate, "Readme", ""}));
    EXPECT_EQ((*list)[1].Name, "Data");
    EXPECT_EQ((*list)[2].Size, static_cast<std::int32_t>(extra.size()));
    // 4 + 3 × 72 = 220 bytes.
    EXPECT_EQ(testing::ReadBytes(net + "\\filelist.lst").size(), 4 + 3 * kFileListRecordSize);
    // ArchiveKindNet marks which files went to a net archive.
    EXPECT_TRUE(readmeFile->ArchiveKindNet);
    EXPECT_FALSE(dataFile->ArchiveKindNet);
}

TEST_F(DistributionBuild, AWebBuildSendsEveryFileToTheNet) {
    // A web build sends both files to the net without any SetNet call, so Main.1 holds two
    // entries.
    MakeNetDistribution(TDistributeType::dtWeb);
    BuildDistribution(*install, program, build, false);
    EXPECT_EQ(ReadArchive(build + "\\ftp.example.com\\-pub-setup\\Main.1", 0, dir / "o").size(), 2u);
    EXPECT_TRUE(DecodeFileList(testing::ReadBytes(build + "\\ftp.example.com\\-pub-setup\\filelist.lst")));
}

TEST(FileList, RecordsCutTheirTextsAndShortListsAreRefused) {
    // The 45 n's and 25 v's come back as 39 and 19. A negative size and empty texts round-trip
    // unchanged.
    const std::vector<TFileListRecord> records = {{5, 36526.25, std::string(45, 'n'), std::string(25, 'v')},
                                                  {-1, 0, "", ""}};
    const std::vector<unsigned char> bytes = EncodeFileList(records);
    ASSERT_EQ(bytes.size(), 4 + 2 * kFileListRecordSize);
    const auto back = DecodeFileList(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)[0], (TFileListRecord{5, 36526.25, std::string(39, 'n'), std::string(19, 'v')}));
    EXPECT_EQ((*back)[1], records[1]);
    // One byte short of the last record, or a count of -1, makes DecodeFileList return nothing.
    EXPECT_FALSE(DecodeFileList(std::vector<unsigned char>(bytes.begin(), bytes.end() - 1)));
    EXPECT_FALSE(DecodeFileList({0xff, 0xff, 0xff, 0xff}));
}

TEST(NetFolders, SafeNamesAndTheRootFolders) {
    // Separators and wildcards are dropped and the slash becomes a dash, while the control byte
    // and the 8-bit byte pass through unchanged.
    EXPECT_EQ(SafeFileName("a/b\\c:d*e?f\"g<h>i|j;k\x01\xe9"), "a-bcdefghijk\x01\xe9");

    RecordingInstallSystem system;
    TInstallForm form(system);
    auto& file = form.Create<TInstallFile>();
    file.SetName("Lonely");
    // With no net location on the file, its container or the TInstall, NetFolder raises an error
    // naming the file.
    EXPECT_EQ(MessageOf([&] { (void)NetFolder(file); }), "Could not find a net install location for Lonely");
    auto& location = form.Create<TestNetLocation>();
    file.SetNetLocation(&location);
    EXPECT_EQ(NetFolder(file), "ftp.example.com\\-pub-setup");
    // A whitespace-only directory counts as blank.
    location.LoginInformation().Directory = "  ";
    EXPECT_EQ(NetFolder(file), "ftp.example.com\\FTP Root directory");
    location.LoginInformation().Protocol = TInternetProtocol::ipHTTP;
    // Switching to HTTP picks the HTTP root name, and the colon before the port is dropped from
    // the host.
    location.LoginInformation().Hostname = "www.example.com:8080";
    EXPECT_EQ(NetFolder(file), "www.example.com8080\\HTTP Root directory");
}

TEST(BuildInf, TheFirstLineNamesTheBuildFolder) {
    testing::TempDir dir;
    const std::string missing =
        "Need to have a BUILD.INF file in this directory with the first line specifying the build directory";
    const std::string noLine = "Must be 1 line in BUILD.INF. This line should specify the build directory";
    EXPECT_EQ(MessageOf([&] { (void)ReadBuildFolder(dir.Path()); }), missing);
    struct Case {
        std::string text, folder, message;
    };
    // An empty file and a file whose first line is blank both fail, even when a later line names a
    // folder. Only the first line is used, with its line break removed.
    const std::vector<Case> cases = {{"", "", noLine},
                                     {" \r\nC:\\second", "", noLine},
                                     {"C:\\My Build\r\nignored\r\n", "C:\\My Build", "(no error)"},
                                     {"D:\\b", "D:\\b", "(no error)"}};
    for (const Case& c : cases) {
        testing::WriteText(dir / "BUILD.INF", c.text);
        std::string folder;
        EXPECT_EQ(MessageOf([&] { folder = ReadBuildFolder(dir.Path()); }), c.message) << c.text;
        EXPECT_EQ(folder, c.folder);
    }
}

// "-b" builds from the folder BUILD.INF names and ends the program; every error is shown.
TEST_F(DistributionBuild, TheBuildSwitchShowsItsErrorAndEnds) {
    // -b acts when loading finishes. Without BUILD.INF beside the program, the error appears in
    // one message box and the program ends once.
    app.parameters = {"install.exe", "-b"};
    install->BeginLoading();
    install->Loaded();
    EXPECT_EQ(app.terminated, 1);
    ASSERT_EQ(system.messageBoxes.shown.size(), 1u);
    EXPECT_EQ(system.messageBoxes.shown[0].text,
              "Need to have a BUILD.INF file in this directory with the first line specifying the build directory");
}

TEST_F(DistributionBuild, TheBuildSwitchBuildsIntoTheFolderOfBuildInf) {
    // BUILD.INF beside the program names the build folder. The build then succeeds with no message
    // box, and setup.exe carries a readable trailer.
    testing::WriteText(dir / "author\\BUILD.INF", build + "\r\n");
    app.parameters = {"install.exe", "-b"};
    install->BeginLoading();
    install->Loaded();
    EXPECT_EQ(app.terminated, 1);
    EXPECT_TRUE(system.messageBoxes.shown.empty());
    EXPECT_NO_THROW((void)ReadSelfExtractTrailer(build + "\\setup.exe"));
}

// "-f" from a self-extracting setup.exe: the loading program and setup.1 on the first disk,
// files.1 as volumes over the next ones, each disk asked for; Cancel ends the transfer.
TEST_F(DistributionBuild, TransferToFloppiesSplitsTheInstallationOverDisks) {
    // The transfer needs a stand-alone setup.exe with a trailer.
    BuildDistribution(*install, program, build, true);
    const std::string floppy = dir / "floppy";
    std::filesystem::create_directories(HostPath(floppy));
    // -s and -e make the TInstall treat itself as started from build\setup.exe, which
    // TransferToFloppies requires.
    app.parameters = {"install.exe", "-s" + build, "-esetup.exe"};
    install->BeginLoading();
    install->Loaded();
    // Each file on a disk takes at most 6000 bytes, but for the first two.
    int opened = 0;
    // The first two targets, setup.exe and setup.1, get unlimited room. Each volume after them
    // gets 6000 bytes, so files.1 spans at least three disks.
    form->Context().SharedArchive().OnOpenTarget = [&opened](std::unique_ptr<Stream> stream) {
        const std::int64_t room = ++opened <= 2 ? INT32_MAX : 6000;
        return std::unique_ptr<Stream>(std::make_unique<CapacityLimitedStream>(std::move(stream), room));
    };
    // Ten Ok answers are queued, more than the prompts this transfer needs.
    for (int i = 0; i < 10; ++i) system.messageBoxes.Answer(common::MessageAnswer::Ok);
    TransferToFloppies(*install, floppy + "\\");

    EXPECT_EQ(testing::ReadBytes(floppy + "\\setup.exe"), loaderBytes);
    EXPECT_EQ(testing::ReadBytes(floppy + "\\setup.1"), testing::ReadBytes(build + "\\setup.1"));
    ASSERT_TRUE(testing::Exists(floppy + "\\files.3"));
    ASSERT_GE(system.messageBoxes.shown.size(), 2u);
    // The first prompt asks for disk 2, after the first disk has taken setup.exe, setup.1 and the
    // first volume.
    EXPECT_EQ(system.messageBoxes.shown[0].text, "Please insert disk 2");
    EXPECT_EQ(system.messageBoxes.shown[0].buttons, common::MessageButtons::OkCancel);
    // The spanned volumes read back as the two files, in their original order.
    const std::vector<Entry> files = ReadArchive(floppy + "\\files.1", 0, dir / "out");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].content, readme);
    EXPECT_EQ(files[1].content, data);

    // The user cancels at the second disk; a disk without room for setup.exe.
    EXPECT_EQ(system.messageBoxes.shown.size() + system.messageBoxes.PendingAnswers(), 10u);
    // Uses up the unused Ok answers, so the next transfer starts with only a Cancel queued.
    while (system.messageBoxes.PendingAnswers() > 0)
        (void)system.messageBoxes.Show({"", "", common::MessageButtons::OkCancel});
    system.messageBoxes.shown.clear();
    system.messageBoxes.Answer(common::MessageAnswer::Cancel);
    opened = 0;
    // The shared archive's compressed file is reset before the next transfer sets it again.
    form->Context().SharedArchive().SetCompressedFile("");
    // Cancel at the first prompt ends the transfer with Aborted by user after exactly one message
    // box.
    EXPECT_EQ(MessageOf([&] { TransferToFloppies(*install, floppy); }), "Aborted by user");
    EXPECT_EQ(system.messageBoxes.shown.size(), 1u);
    // With 1000 bytes per target, the 4000-byte loader no longer fits and the very first copy
    // fails.
    form->Context().SharedArchive().OnOpenTarget = [](std::unique_ptr<Stream> stream) {
        return std::unique_ptr<Stream>(std::make_unique<CapacityLimitedStream>(std::move(stream), 1000));
    };
    EXPECT_EQ(MessageOf([&] { TransferToFloppies(*install, floppy); }),
              "Cannot create setup.exe on the A drive. Probably not enough room");
}

// The change-disk page in place of its window: answers each disk as the test says (Proceed,
// Proceed pointing at another folder, Cancel, or a failure of its own).
class DiskPromptStandIn final : public WizardWindows {
public:
    // Registers itself as the wizard windows for its lifetime and unregisters itself in the
    // destructor.
    DiskPromptStandIn() { SetWizardWindows(this); }
    ~DiskPromptStandIn() override { SetWizardWindows(nullptr); }
    void RunWizard(TDialogManager&) override {}
    bool RunAlone(TCustomBaseInstallDlg&) override { return true; }
    void UpdateProgress(TDialogManager&, TFileStatusParameter*, TDownloadStatusParameter*) override {}
    void CloseProgress(TDialogManager&) override {}
    // Records each request as "disk file in folder", then follows the next queued answer. ok
    // proceeds; cancel, or an empty queue, refuses; fail throws; any other text becomes the folder
    // for the next volume.
    bool AskForDisk(TDialogManager&, TCustomInstallFile& file, TDiskParameter& disk) override {
        asked.push_back(std::to_string(disk.DiskNumber) + " " + ExtractFileName(file.SourcePath()) + " in " +
                        disk.Folder);
        const std::string answer = answers.empty() ? "cancel" : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        if (answer == "fail") throw std::runtime_error("the disk page failed");
        if (answer != "cancel" && answer != "ok") disk.Folder = answer;
        return answer != "cancel";
    }
    void ShowStatus(TInstallStatusDlg&, const std::string&) override {}
    void HideStatus(TInstallStatusDlg&) override {}

    std::vector<std::string> answers, asked;
};

// With a change-disk page on the form, the transfer asks for each disk through it: the folder
// the page ends with takes the next volume, Cancel ends the transfer, and a failing page ends
// it with its own message. No message box is shown.
TEST_F(DistributionBuild, TransferToFloppiesAsksThroughTheChangeDiskPage) {
    BuildDistribution(*install, program, build, true);
    const std::string floppy = dir / "floppy", other = dir / "other";
    std::filesystem::create_directories(HostPath(floppy));
    std::filesystem::create_directories(HostPath(other));
    // Loading the object with its container set lets Loaded attach the page to the change-disk
    // manager, which the assert below checks.
    auto place = [this](TInstallObject& object) {
        object.BeginLoading();
        object.SetContainer(install);
        object.Loaded();
    };
    auto& manager = form->Create<TDialogManager>();
    manager.SetName("DiskManager");
    manager.ManagerType = TManagerType::dmChangeDisk;
    place(manager);
    auto& page = form->Create<TChangeDiskDlg>();
    page.SetName("ChangeDiskDlg");
    place(page);
    ASSERT_EQ(page.DialogManager(), &manager);
    DiskPromptStandIn prompt;

    app.parameters = {"install.exe", "-s" + build, "-esetup.exe"};
    install->BeginLoading();
    install->Loaded();
    // Each call installs a fresh counter, so every transfer gives its first two targets unlimited
    // room and 6000 bytes to each one after.
    auto smallDisks = [this] {
        form->Context().SharedArchive().SetCompressedFile("");
        form->Context().SharedArchive().OnOpenTarget = [opened = 0](std::unique_ptr<Stream> stream) mutable {
            const std::int64_t room = ++opened <= 2 ? INT32_MAX : 6000;
            return std::unique_ptr<Stream>(std::make_unique<CapacityLimitedStream>(std::move(stream), room));
        };
    };

    smallDisks();
    // Disk 2 goes to floppy. For disk 3 the page answers other\, so files.3 lands in other
    // instead.
    prompt.answers = {"ok", other + "\\"};
    TransferToFloppies(*install, floppy);
    // The page is told about files.1, the temporary volume file, and the folder each disk is
    // expected in.
    EXPECT_EQ(prompt.asked, (std::vector<std::string>{"2 files.1 in " + floppy, "3 files.1 in " + floppy}));
    EXPECT_TRUE(system.messageBoxes.shown.empty());
    EXPECT_TRUE(testing::Exists(floppy + "\\files.2"));
    EXPECT_FALSE(testing::Exists(floppy + "\\files.3"));
    ASSERT_TRUE(testing::Exists(other + "\\files.3"));
    // files.3 is copied back so that all volumes sit in one folder and the archive can be read.
    std::filesystem::copy_file(HostPath(other + "\\files.3"), HostPath(floppy + "\\files.3"));
    const std::vector<Entry> files = ReadArchive(floppy + "\\files.1", 0, dir / "out");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1].content, data);

    struct Case {
        const char* answer;
        const char* message;
    };
    // Cancel from the page becomes Aborted by user, and the page's own exception passes through
    // with its message. In neither case does a message box appear.
    for (const Case& c : {Case{"cancel", "Aborted by user"}, Case{"fail", "the disk page failed"}}) {
        smallDisks();
        prompt.asked.clear();
        prompt.answers = {c.answer};
        EXPECT_EQ(MessageOf([&] { TransferToFloppies(*install, floppy); }), c.message);
        EXPECT_EQ(prompt.asked.size(), 1u) << c.answer;
        EXPECT_TRUE(system.messageBoxes.shown.empty()) << c.answer;
    }
    // The volume file the page was told about lives only while the transfer does.
    for (TCustomInstallFile* file : form->Context().Files.Items()) EXPECT_NE(file->FileName(), "files.1");
}

TEST_F(DistributionBuild, TransferToFloppiesOnlyFromTheSelfExtractingFile) {
    // -f without the self-extractor switches is refused; the error shows in a message box and the
    // program ends.
    app.parameters = {"install.exe", "-f"};
    install->BeginLoading();
    install->Loaded();
    EXPECT_EQ(app.terminated, 1);
    ASSERT_EQ(system.messageBoxes.shown.size(), 1u);
    EXPECT_EQ(system.messageBoxes.shown[0].text,
              "Sorry... You can only transfer this installation to floppies through the self-extracting file. Usage "
              "example: setup.exe *TODISK");
}

}  // namespace
}  // namespace install
