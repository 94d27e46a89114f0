// Replacing a file through a temporary file: whatever step fails, and whenever the process
// stops, the target holds the old or the new content; the backup the old or the previous.
#ifdef _WIN32
#include <windows.h>
#endif
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/file_names.h"
#include "common/file_replacement.h"
#include "common/testing/memory_file_system.h"
#include "common/testing/temp_folder.h"

namespace common {
namespace {

using testing::MemoryFileSystem;

struct Scenario {
    const char* name;
    std::string target;
    std::string backup;        // asked-for backup name
    std::string backupStored;  // where the backup really goes
};

TEST(FileReplacement, EveryFailingStepLeavesTheOldContentAndNoTemporaryFile) {
    const Scenario scenarios[] = {
        {"no backup", "d/data.btw", "", ""},
        {"backup", "d/data.btw", "d/data.bak", "d/data.bak"},
        {"target named like its backup", "d/list.bak", "d/list.bak", "d/list.bak.bak"},
    };
    for (const Scenario& s : scenarios) {
        bool succeeded = false;
        for (int failAt = 0; !succeeded; ++failAt) {
            ASSERT_LT(failAt, 100) << s.name;
            MemoryFileSystem files;
            files.files = {{s.target, "old"}, {"d/other", "x"}};
            if (!s.backup.empty()) files.files[s.backupStored] = "older";
            files.failAt = failAt;
            // A crash at any moment: the target and the backup are each one whole version.
            files.afterChange = [&] {
                ASSERT_TRUE(files.files.count(s.target)) << s.name << " at " << failAt;
                const std::string& now = files.files[s.target];
                EXPECT_TRUE(now == "old" || now == "new") << s.name << " at " << failAt;
                if (!s.backup.empty()) {
                    const std::string& backup = files.files[s.backupStored];
                    EXPECT_TRUE(backup == "older" || backup == "old") << s.name << " at " << failAt;
                }
            };
            const ReplaceOutcome outcome = ReplaceFileSafely(files, {s.target, s.backup}, "new");
            succeeded = files.operations <= failAt;
            EXPECT_EQ(succeeded, outcome.ok()) << s.name << " at " << failAt;
            EXPECT_EQ(succeeded ? "new" : "old", files.files[s.target]) << s.name << " at " << failAt;
            std::size_t expected = 2;
            if (!s.backup.empty()) {
                ++expected;
                // Only the last step can fail after the backup took the old content.
                const std::string& backup = files.files[s.backupStored];
                EXPECT_TRUE(backup == "old" || (!succeeded && backup == "older")) << s.name << " at " << failAt;
            }
            EXPECT_EQ(expected, files.files.size()) << s.name << " at " << failAt << ": a temporary file was left";
        }
    }
}

TEST(FileReplacement, NamesTheStepThatFailedAndCanKeepTheNewContent) {
    struct Case {
        int failAt;
        ReplaceStep step;
    };
    // Operations: create, write, close, [open old, create copy, write, close, replace backup], replace.
    for (const Case c :
         {Case{0, ReplaceStep::CreateTemporary}, Case{1, ReplaceStep::Write}, Case{2, ReplaceStep::Write},
          Case{3, ReplaceStep::Backup}, Case{7, ReplaceStep::Backup}, Case{8, ReplaceStep::Replace}}) {
        MemoryFileSystem files;
        files.files = {{"d/a.txt", "old"}};
        files.failAt = c.failAt;
        Replacement replacement{"d/a.txt", "d/a.bak"};
        replacement.keepNewOnFailedReplace = true;
        const ReplaceOutcome outcome = ReplaceFileSafely(files, replacement, "new");
        EXPECT_EQ(c.step, outcome.failed) << c.failAt;
        EXPECT_NE(0, outcome.error.code) << c.failAt;
        if (c.step == ReplaceStep::Backup || c.step == ReplaceStep::Replace) {
            ASSERT_FALSE(outcome.kept.empty());
            EXPECT_EQ("new", files.files[outcome.kept]);
            EXPECT_TRUE(outcome.kept.ends_with(".tmp"));
        } else {
            EXPECT_TRUE(outcome.kept.empty());
        }
        EXPECT_EQ("old", files.files["d/a.txt"]);
    }
}

TEST(FileReplacement, TemporaryNamesAvoidTheGivenNamesAndExistingFiles) {
    MemoryFileSystem files;
    std::vector<std::string> avoid;
    for (int i = 0; i < 300; ++i) {
        const std::string name = TemporaryFileName(files, "d\\", ".$$$", avoid);
        ASSERT_EQ(14u, name.size());
        for (char c : name.substr(2, 8)) EXPECT_TRUE(c >= 'a' && c <= 'y') << name;
        EXPECT_TRUE(name.ends_with(".$$$"));
        EXPECT_FALSE(files.Exists(name));
        for (const std::string& other : avoid) EXPECT_FALSE(SamePath(other, name));
        // Half become files, half are names to avoid, in other letter case.
        if (i % 2)
            files.files[name] = "";
        else {
            std::string upper = name;
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            avoid.push_back(upper);
        }
    }
}

TEST(FileReplacement, StagedFilesReplaceNothingUntilAllAreWritten) {
    MemoryFileSystem files;
    files.files = {{"a", "old a"}, {"b", "old b"}};
    files.failAt = 4;  // create a, write a, close a, create b, then the write of b fails
    StagedFile a(files, {"a"});
    StagedFile b(files, {"b"});
    ASSERT_TRUE(a.Write([](OutputFile& out) { return out.Write("new a", 5); }).ok());
    EXPECT_EQ(ReplaceStep::Write, b.Write([](OutputFile& out) { return out.Write("new b", 5); }).failed);
    EXPECT_EQ("old a", files.files["a"]);
    EXPECT_EQ(3u, files.files.size());  // a's temporary file until `a` goes
}

// The real file system of the build: one-step replacement and the system's own errors.
class SystemFiles : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    testing::TempFolder temp_{"replace_test"};
    std::filesystem::path folder_ = temp_.path();
    SystemFileSystem files_;
};

TEST_F(SystemFiles, ReplacesAnExistingFileAndKeepsTheBackup) {
    std::ofstream(Path("a.ini"), std::ios::binary) << "old";
    std::ofstream(Path("a.bak"), std::ios::binary) << "older";
    ASSERT_TRUE(ReplaceFileSafely(files_, {Path("a.ini"), Path("a.bak")}, "new").ok());
    EXPECT_EQ("new", Read(Path("a.ini")));
    EXPECT_EQ("old", Read(Path("a.bak")));
    EXPECT_EQ(2, std::distance(std::filesystem::directory_iterator(folder_), {}));
    ASSERT_TRUE(ReplaceFileSafely(files_, {Path("fresh.txt")}, "first").ok());
    EXPECT_EQ("first", Read(Path("fresh.txt")));
}

TEST_F(SystemFiles, ErrorsAreTheSystemsOwn) {
    std::filesystem::create_directories(Path("folder"));
    FileError error;
    EXPECT_FALSE(files_.Create(Path("folder"), error));
#ifdef _WIN32
    const int denied = 5;  // ERROR_ACCESS_DENIED
#else
    const int denied = EISDIR;
#endif
    EXPECT_EQ(denied, error.code);
    EXPECT_EQ(SystemError(denied).text, error.text);

    EXPECT_FALSE(files_.Open(Path("missing.txt"), false, error));
    EXPECT_EQ(2, error.code);  // ERROR_FILE_NOT_FOUND, ENOENT
    EXPECT_EQ(SystemError(2).text, error.text);
#ifdef _WIN32
    // Not the C library's texts ("Permission denied", "No such file or directory").
    EXPECT_NE(std::string::npos, SystemError(denied).text.find("ccess"));
    EXPECT_NE("No such file or directory", error.text);
#endif
    const ReplaceOutcome outcome = ReplaceFileSafely(files_, {Path("no/such/folder/x.txt")}, "x");
    EXPECT_EQ(ReplaceStep::CreateTemporary, outcome.failed);
#ifdef _WIN32
    EXPECT_EQ(3, outcome.error.code);  // ERROR_PATH_NOT_FOUND
#else
    EXPECT_EQ(ENOENT, outcome.error.code);
#endif
}

// Two names of one file are the same file however the system lets them be spelled.
TEST_F(SystemFiles, SameFileComparesNamesAsTheSystemDoes) {
    const std::string name = Path("collection backup.bak");
    std::ofstream(name, std::ios::binary) << "x";
    for (const std::string& other : {Path("Collection Backup.BAK"), Path("collection backup.bak. "),
                                     Path("collection backup.bak ")})
        EXPECT_TRUE(SameFile(files_, other, name)) << other;
    EXPECT_FALSE(SameFile(files_, Path("collection backup.ba"), name));
    EXPECT_FALSE(SameFile(files_, Path("collection backup.bak.x"), name));
#ifdef _WIN32
    char shortName[MAX_PATH] = {};
    ASSERT_NE(0u, ::GetShortPathNameA(name.c_str(), shortName, MAX_PATH));
    ASSERT_NE(name, shortName);
    EXPECT_TRUE(SameFile(files_, shortName, name)) << shortName;
    // A name that does not exist yet, in a folder named by its short form.
    char shortFolder[MAX_PATH] = {};
    ASSERT_NE(0u, ::GetShortPathNameA(folder_.string().c_str(), shortFolder, MAX_PATH));
    EXPECT_TRUE(SameFile(files_, std::string(shortFolder) + "\\new.html", Path("new.html")));
#endif
}

// A file read whole stays readable in memory while the file itself is replaced (a data file
// is saved over while its loaded entries view the bytes); nothing keeps the file open.
TEST_F(SystemFiles, AFileReadWholeKeepsItsBytesWhileTheFileIsReplaced) {
    std::string content(300000, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 + i / 251);
    std::ofstream(Path("data.btw"), std::ios::binary) << content;
    std::ofstream(Path("empty.btw"), std::ios::binary).flush();
    FileError error;
    const auto bytes = files_.ReadAll(Path("data.btw"), true, error);
    ASSERT_TRUE(bytes) << error.text;
    EXPECT_EQ(content, bytes->View());

    ASSERT_TRUE(ReplaceFileSafely(files_, {Path("data.btw"), Path("data.bak")}, "new").ok());
    EXPECT_EQ(content, bytes->View());
    EXPECT_EQ("new", Read(Path("data.btw")));
    EXPECT_EQ(content, Read(Path("data.bak")));

    const auto empty = files_.ReadAll(Path("empty.btw"), false, error);
    ASSERT_TRUE(empty) << error.text;
    EXPECT_TRUE(empty->View().empty());
    EXPECT_FALSE(files_.ReadAll(Path("missing.btw"), false, error));
    EXPECT_EQ(2, error.code);  // ERROR_FILE_NOT_FOUND, ENOENT
    EXPECT_EQ(SystemError(2).text, error.text);
    std::filesystem::create_directories(Path("folder"));
    EXPECT_FALSE(files_.ReadAll(Path("folder"), false, error));
}

TEST(ReadAll, AnyFileSystemReadsWhatItsOpenGivesAndFailsAsOpenFails) {
    MemoryFileSystem files;
    files.files["d/data.btw"] = std::string("a\0b", 3);
    FileError error;
    const auto bytes = files.ReadAll("d/data.btw", true, error);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string("a\0b", 3), bytes->View());
    files.failAt = files.operations;
    EXPECT_FALSE(files.ReadAll("d/data.btw", true, error));
    EXPECT_EQ(MemoryFileSystem::Failure().text, error.text);
    files.locked = {"d/data.btw"};
    EXPECT_FALSE(files.ReadAll("d/data.btw", true, error));
    EXPECT_EQ(32, error.code);
}

// A read that stops before the end of the file is a failure, never a shorter file: whoever
// writes the content back would replace the file with a truncated copy.
TEST(ReadAll, AReadThatStopsShortFailsInEveryWholeFileRead) {
    MemoryFileSystem files;
    files.files["d/list.txt"] = std::string(200000, 'x');
    files.readLimit = 70000;
    FileError error;
    EXPECT_FALSE(files.ReadAll("d/list.txt", false, error));
    EXPECT_EQ(ShortReadError().text, error.text);
    std::string contents = "stale";
    error = {};
    EXPECT_FALSE(ReadWholeFile(files, "d/list.txt", contents, error));
    EXPECT_EQ(ShortReadError().text, error.text);
    EXPECT_TRUE(contents.empty());
    // Appending to it through a whole-file read never gets as far as replacing it.
    const ReplaceOutcome outcome = ReplaceFileSafely(files, {"d/list.txt", "d/list.bak"}, "new");
    EXPECT_EQ(ReplaceStep::Backup, outcome.failed);
    EXPECT_EQ(std::string(200000, 'x'), files.files["d/list.txt"]);
    files.readLimit = static_cast<std::size_t>(-1);
    ASSERT_TRUE(ReadWholeFile(files, "d/list.txt", contents, error));
    EXPECT_EQ(200000u, contents.size());
}

// A temporary file that cannot be removed after a failed step is named in the outcome.
TEST(FileReplacement, ATemporaryFileThatCannotBeRemovedIsNamed) {
    MemoryFileSystem files;
    files.files = {{"d/a.txt", "old"}};
    files.failAt = 1;  // create, then the write fails; the removal of the temporary file succeeds
    EXPECT_TRUE(ReplaceFileSafely(files, {"d/a.txt"}, "new").kept.empty());
    EXPECT_EQ(1u, files.files.size());

    // The replacement fails, and so does the removal of the temporary file after it.
    struct StuckFiles final : FileSystem {
        MemoryFileSystem& inner;
        explicit StuckFiles(MemoryFileSystem& files) : inner(files) {}
        bool Exists(const std::string& p) override { return inner.Exists(p); }
        bool Remove(const std::string&) override { return false; }
        bool Rename(const std::string& f, const std::string& t) override { return inner.Rename(f, t); }
        bool Replace(const std::string&, const std::string&, FileError& e) override {
            e = MemoryFileSystem::Failure();
            return false;
        }
        std::unique_ptr<OutputFile> Create(const std::string& p, FileError& e) override { return inner.Create(p, e); }
        std::unique_ptr<InputFile> Open(const std::string& p, bool w, FileError& e) override {
            return inner.Open(p, w, e);
        }
    } failing(files);
    files.failAt = -1;
    const ReplaceOutcome outcome = ReplaceFileSafely(failing, {"d/a.txt"}, "new");
    EXPECT_EQ(ReplaceStep::Replace, outcome.failed);
    ASSERT_FALSE(outcome.kept.empty());
    EXPECT_EQ("new", files.files[outcome.kept]);
    EXPECT_EQ("old", files.files["d/a.txt"]);
}

// A file whose own name fits the path limit can be replaced even when eight letters and an
// extension beside it would not fit; the name grows no longer than the limit allows.
TEST(FileReplacement, TemporaryNamesFitThePathLimit) {
    MemoryFileSystem files;
    for (const std::size_t folderLength : {240u, 250u, 252u, 254u}) {
        const std::string folder = "c:\\" + std::string(folderLength - 4, 'f') + "\\";
        ASSERT_EQ(folderLength, folder.size());
        const std::string target = folder + "x.btw";
        files.files[target] = "old";
        const ReplaceOutcome outcome = ReplaceFileSafely(files, {target, folder + "x.bak"}, "new");
        EXPECT_TRUE(outcome.ok()) << folderLength << ": " << outcome.error.text;
        EXPECT_EQ("new", files.files[target]);
        for (const auto& [name, content] : files.files) EXPECT_LE(name.size(), kMaxPathLength) << name;
        files.files.clear();
    }
    const std::string full(kMaxPathLength - 1, 'f');
    EXPECT_EQ("", TemporaryFileName(files, full + "\\", ".tmp", {}));
    const ReplaceOutcome tooLong = ReplaceFileSafely(files, {full + "\\x"}, "new");
    EXPECT_EQ("The folder's path is too long for a temporary file", tooLong.error.text);
}

}  // namespace
}  // namespace common
