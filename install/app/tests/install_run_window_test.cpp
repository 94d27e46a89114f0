// install.exe for real under Wine: the test installation of run_test.form is installed from
// an archive made here into a temporary folder, one target held open by this process, and
// what the run leaves in the registry and on disk is read back. `wineboot -r` then carries
// out the delayed move and the run after the restart.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "common/file_names.h"
#include "common/testing/temp_folder.h"
#include "install/app/distribution/run_to_end.h"
#include "install/archive/ambl_compress.h"
#include "install/archive/sfx_trailer.h"
#include "install/framework/win32_registry.h"
#include "platform/handles.h"
#include "ui/testing/window_driver.h"

namespace {

using namespace std::chrono_literals;
using install::kHKeyLocalMachine;

const std::string kRecords = "\\SOFTWARE\\Ambrel\\Install";
const std::string kUninstall = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Run Test Product";
const std::string kRunOnce = "\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

using install::app::ProgramEnd;

// Runs a program to its end, answering its message boxes with OK.
ProgramEnd RunToEnd(const std::string& commandLine) { return install::app::RunToEnd(commandLine, 90s); }

class InstallRunWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        source = common::testing::MakeTempFolder("install_run");
        target = source + "\\Installed";
        std::filesystem::create_directories(target);
        // The test program lies beside this test.
        char self[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, self, MAX_PATH);
        program = common::ExtractFilePath(self) + "install-run-test.exe";
        ForgetRecordsOfTheProgram();
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(source, ignored);
        ForgetRecordsOfTheProgram();
        (void)registry.DeleteKeyTree(kHKeyLocalMachine, kUninstall);
    }

    // Records of earlier runs of the same test program would be found by size and date.
    void ForgetRecordsOfTheProgram() {
        for (const std::string& name : registry.SubkeyNames(kHKeyLocalMachine, kRecords))
            if (registry.ReadString(kHKeyLocalMachine, kRecords + "\\" + name, "Path", "") == program)
                (void)registry.DeleteKeyTree(kHKeyLocalMachine, kRecords + "\\" + name);
    }

    std::vector<std::string> RecordsOfTheProgram() {
        std::vector<std::string> keys;
        for (const std::string& name : registry.SubkeyNames(kHKeyLocalMachine, kRecords))
            if (registry.ReadString(kHKeyLocalMachine, kRecords + "\\" + name, "Path", "") == program)
                keys.push_back(kRecords + "\\" + name);
        return keys;
    }

    // The archive "files.1" beside the setup, one entry per UniqueID of the test form.
    void MakeArchive() {
        // Where the stored form says the files were when the archive was built.
        const std::string staging = "C:\\RunTestFiles\\";
        std::filesystem::remove_all(staging);
        std::filesystem::create_directories(staging);
        WriteFile(staging + "main.exe", "the main program");
        std::filesystem::copy_file(std::string(FIXTURE_DIR) + "\\app.exe", staging + "newer.dll");  // 1.2.3.4
        WriteFile(staging + "held.txt", "the new held file");
        WriteFile(staging + "guide.hlp", "help text");
        WriteFile(staging + "shared.dll", "a shared library");
        WriteFile(staging + "extra.txt", "only in a full install");
        install::TAmblCompress archive;
        archive.SetCompressedFile(source + "\\files.1");
        int id = 1;
        for (const char* name : {"main.exe", "newer.dll", "held.txt", "guide.hlp", "shared.dll", "extra.txt"}) {
            archive.SetFilesToProcess({staging + name});
            archive.Compress(id > 1, id);
            ++id;
        }
    }

    std::string Command(const std::string& switches) const { return "\"" + program + "\" " + switches; }

    install::Win32Registry registry;
    std::string source, target, program;
};

TEST_F(InstallRunWindowTest, AnInvalidCommandLineGivesItsMessage) {
    const ProgramEnd end = RunToEnd(Command("-x"));
    ASSERT_EQ(end.messages.size(), 1u);
    EXPECT_EQ(end.messages[0],
              "Invalid parameter <-x>. Valid command line parameters are: -b (Build), -d (Debug), -f (Transfer to "
              "floppies), -e (Called by self-extractor), -r (After reboot)");
    EXPECT_EQ(end.exitCode, 1);
    EXPECT_TRUE(RecordsOfTheProgram().empty());
}

TEST_F(InstallRunWindowTest, InstallsIntoAFolderKeepsItsRecordAndFinishesAfterTheRestart) {
    // A first run without an archive fails and keeps its record.
    const ProgramEnd failed = RunToEnd(Command("\"-s" + source + "\""));
    EXPECT_EQ(failed.messages.size(), 1u);
    const std::vector<std::string> records = RecordsOfTheProgram();
    ASSERT_EQ(records.size(), 1u);
    const std::string record = records[0];

    MakeArchive();
    std::filesystem::copy_file(std::string(FIXTURE_DIR) + "\\library.dll", target + "\\newer.dll");  // 2.0.0.0
    WriteFile(target + "\\held.txt", "the old held file");
    platform::KernelHandle held(::CreateFileA((target + "\\held.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);

    const ProgramEnd end = RunToEnd(Command("\"-s" + source + "\""));
    EXPECT_TRUE(end.messages.empty()) << end.messages.front();
    EXPECT_EQ(end.exitCode, 0);

    // The second run found the first run's record by the program's size and date.
    EXPECT_EQ(RecordsOfTheProgram(), std::vector<std::string>{record});
    EXPECT_EQ(registry.ReadInteger(kHKeyLocalMachine, record, "Size", 0),
              static_cast<int>(std::filesystem::file_size(program)));

    // Files: the Compact selection, the newer library kept, the held file not yet replaced.
    EXPECT_EQ(ReadFile(target + "\\main.exe"), "the main program");
    EXPECT_EQ(ReadFile(target + "\\guide.hlp"), "help text");
    EXPECT_EQ(ReadFile(target + "\\newer.dll"), ReadFile(std::string(FIXTURE_DIR) + "\\library.dll"));
    EXPECT_FALSE(std::filesystem::exists(target + "\\extra.txt"));
    EXPECT_EQ(ReadFile(target + "\\held.txt"), "the old held file");
    std::vector<std::string> waiting;
    for (const auto& entry : std::filesystem::directory_iterator(target))
        if (ReadFile(entry.path().string()) == "the new held file") waiting.push_back(entry.path().filename().string());
    EXPECT_EQ(waiting.size(), 1u);

    // Registry: help, shared library count, uninstall record, unfinished business, restart run.
    EXPECT_EQ(registry.ReadString(kHKeyLocalMachine, "\\SOFTWARE\\Microsoft\\Windows\\Help", "GUIDE.HLP", ""), target);
    char shortPath[MAX_PATH] = {};
    ::GetShortPathNameA((target + "\\shared.dll").c_str(), shortPath, MAX_PATH);
    const std::string shared = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
    EXPECT_EQ(registry.ReadInteger(kHKeyLocalMachine, shared, shortPath, 0) +
                  (std::string(shortPath) == target + "\\shared.dll"
                       ? 0
                       : registry.ReadInteger(kHKeyLocalMachine, shared, target + "\\shared.dll", 0)),
              1);
    EXPECT_EQ(registry.ReadString(kHKeyLocalMachine, kUninstall + "\\Files", "Entries", ""), "5");
    EXPECT_EQ(registry.ReadString(kHKeyLocalMachine, kUninstall + "\\Files", "File1", ""), target + "\\main.exe");
    EXPECT_EQ(registry.ReadString(kHKeyLocalMachine, record + "\\Unfinished", "HeldFile", ""), "0");
    const std::string restartCommand = "\"" + program + "\" -r -s\"" + source + "\"";
    auto restartEntries = [&] {
        std::vector<std::string> names;
        for (const std::string& name : registry.ValueNames(kHKeyLocalMachine, kRunOnce))
            if (registry.ReadString(kHKeyLocalMachine, kRunOnce, name, "") == restartCommand) names.push_back(name);
        return names;
    };
    // "AmbrelUnfinished", or a numbered name when an earlier run's entry is still waiting.
    const std::vector<std::string> entries = restartEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].rfind("AmbrelUnfinished", 0), 0u);

    // The restart: the delayed move puts the new file in place, the run after it ends well
    // and removes the record.
    held.reset();
    const ProgramEnd reboot = RunToEnd("wineboot.exe -r");
    EXPECT_EQ(reboot.exitCode, 0);
    EXPECT_EQ(ReadFile(target + "\\held.txt"), "the new held file");
    for (const auto& entry : std::filesystem::directory_iterator(target))
        EXPECT_NE(entry.path().extension(), ".1") << entry.path();
    EXPECT_FALSE(registry.KeyExists(kHKeyLocalMachine, record + "\\Unfinished"));
    EXPECT_TRUE(RecordsOfTheProgram().empty());
    EXPECT_TRUE(restartEntries().empty());
}

// The names in the temporary folder that match `pattern` ("stp*.tmp").
std::set<std::string> TemporaryEntries(const std::string& pattern) {
    char folder[MAX_PATH + 1] = {};
    ::GetTempPathA(sizeof folder, folder);
    std::set<std::string> names;
    WIN32_FIND_DATAA found{};
    const platform::FindHandle find(::FindFirstFileA((std::string(folder) + pattern).c_str(), &found));
    if (!find) return names;
    do names.insert(std::string(folder) + found.cFileName);
    while (::FindNextFileA(find.get(), &found));
    return names;
}

// Waits for what `left` reports to become empty: the setup's traces go after it has ended,
// removed by a batch file of their own.
bool GoneWithin(std::chrono::seconds limit, const std::function<std::set<std::string>()>& left) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!left().empty()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        ::Sleep(200);
    }
    return true;
}

// The entries of the archive at `offset` of `path`: stored file names and UniqueIDs.
std::vector<std::pair<std::string, int>> EntriesOf(const std::string& path, std::int32_t offset) {
    install::TAmblCompress archive;
    archive.SetCompressedFile(path);
    archive.Offset = offset;
    std::vector<std::pair<std::string, int>> entries;
    const int count = archive.FileCount();
    for (int i = 0; i < count; ++i) {
        const install::TFileHeaderRecord& header = archive.Headers().GetFileHeaders(i).Header;
        entries.emplace_back(common::ExtractFileName(header.StoredName), header.UniqueID);
    }
    return entries;
}

// "-b" beside a BUILD.INF builds one self-extracting setup.exe from the loading program of
// the framework folder the registry names; started alone, that setup.exe unpacks the setup
// program and installs from its own tail.
TEST_F(InstallRunWindowTest, ABuildMakesASetupFileThatInstallsFromItsOwnTail) {
    MakeArchive();  // the files where the stored form says they lie
    const std::string author = source + "\\author", build = source + "\\build";
    std::filesystem::create_directories(author);
    const std::string builder = author + "\\install-run-test.exe";
    std::filesystem::copy_file(program, builder);
    WriteFile(author + "\\BUILD.INF", build + "\r\n");
    const std::string frameworkKey = "\\Software\\Corvane\\A32V35";
    ASSERT_TRUE(registry.TryWriteString(kHKeyLocalMachine, frameworkKey, "SearchPath",
                                        source + ";" + std::string(FRAMEWORK_DIR)));

    const ProgramEnd built = RunToEnd("\"" + builder + "\" -b");
    (void)registry.DeleteKeyTree(kHKeyLocalMachine, frameworkKey);
    EXPECT_TRUE(built.messages.empty()) << built.messages.front();
    EXPECT_EQ(built.exitCode, 0);

    const std::string setupExe = build + "\\setup.exe";
    const install::TSelfExtractTrailer trailer = install::ReadSelfExtractTrailer(setupExe);
    EXPECT_EQ(trailer.InfoStart, static_cast<std::int32_t>(std::filesystem::file_size(std::string(FRAMEWORK_DIR) +
                                                                                      "\\AmbrelLoadProgram.exe")));
    const auto setup = EntriesOf(setupExe, trailer.InfoStart);
    ASSERT_EQ(setup.size(), 1u);
    EXPECT_EQ(setup[0].first, "install-run-test.exe");
    EXPECT_EQ(EntriesOf(build + "\\setup.1", 0), setup);
    const auto files = EntriesOf(setupExe, trailer.ArchiveStart);
    std::vector<int> ids;
    for (const auto& entry : files) ids.push_back(entry.second);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(EntriesOf(build + "\\files.1", 0), files);

    // Only setup.exe goes along: the run finds its archive through "-e".
    std::filesystem::remove(build + "\\setup.1");
    std::filesystem::remove(build + "\\files.1");
    const std::set<std::string> foldersBefore = TemporaryEntries("stp*.tmp"), batchesBefore = TemporaryEntries("*.bat");
    const ProgramEnd installed = RunToEnd("\"" + setupExe + "\"");
    EXPECT_EQ(installed.exitCode, 0);
    EXPECT_TRUE(installed.messages.empty()) << installed.messages.front();
    EXPECT_EQ(ReadFile(build + "\\Installed\\main.exe"), "the main program");
    EXPECT_EQ(ReadFile(build + "\\Installed\\held.txt"), "the new held file");

    // The loading program's temporary copy of the setup program, its folder and the batch
    // file that removes them are gone once the setup program has ended.
    auto added = [](const std::set<std::string>& before, const std::string& pattern) {
        std::set<std::string> now = TemporaryEntries(pattern);
        for (const std::string& name : before) now.erase(name);
        return now;
    };
    EXPECT_TRUE(GoneWithin(60s, [&] { return added(foldersBefore, "stp*.tmp"); }));
    EXPECT_TRUE(GoneWithin(60s, [&] { return added(batchesBefore, "*.bat"); }));

    // Again with the installed held.txt held open: the run ends for the restart and keeps its
    // temporary copy, whose restart run takes the same self-extracting file and removes the
    // copy once it has finished.
    const std::string held = build + "\\Installed\\held.txt";
    platform::KernelHandle holder(::CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder);
    const std::set<std::string> copiesBefore = TemporaryEntries("stp*.tmp");
    const ProgramEnd deferred = RunToEnd("\"" + setupExe + "\"");
    EXPECT_EQ(deferred.exitCode, 0);
    EXPECT_TRUE(deferred.messages.empty()) << deferred.messages.front();
    const std::set<std::string> copies = added(copiesBefore, "stp*.tmp");
    ASSERT_EQ(copies.size(), 1u);
    const std::string copy = *copies.begin() + "\\install-run-test.exe";
    const std::string restartCommand = "\"" + copy + "\" -r -e\"setup.exe\" -s\"" + build + "\" -c";
    bool registered = false;
    for (const std::string& name : registry.ValueNames(kHKeyLocalMachine, kRunOnce))
        registered |= registry.ReadString(kHKeyLocalMachine, kRunOnce, name, "") == restartCommand;
    EXPECT_TRUE(registered) << restartCommand;

    holder.reset();
    EXPECT_EQ(RunToEnd("wineboot.exe -r").exitCode, 0);
    EXPECT_TRUE(GoneWithin(60s, [&] { return added(copiesBefore, "stp*.tmp"); }));
    for (const auto& entry : std::filesystem::directory_iterator(build + "\\Installed"))
        EXPECT_NE(entry.path().extension(), ".1") << entry.path();
    for (const std::string& name : registry.SubkeyNames(kHKeyLocalMachine, kRecords))
        EXPECT_NE(registry.ReadString(kHKeyLocalMachine, kRecords + "\\" + name, "Path", ""), copy);
}

}  // namespace
