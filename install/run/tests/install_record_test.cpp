// The setup program's registry record and the run's unfinished business, over the
// in-memory registry.
#include <gtest/gtest.h>

#include <cstring>

#include "install/run/install_record.h"
#include "install/run/run_leftovers.h"
#include "install/framework/memory_registry.h"

namespace install {
namespace {

// The same path as kInstallRecordRoot, spelled out so the expected keys can be written here.
const std::string kRoot = "\\SOFTWARE\\Ambrel\\Install";

// Size and date are what identify a record; the path and the run start time are only written.
TFindInstallRecordArgs SetupFile(bool create, std::int64_t size = 12345, double date = 36500.25) {
    TFindInstallRecordArgs args;
    args.program = {"E:\\SETUP\\install.exe", size, date};
    args.runStartTime = 46000.5;
    args.create = create;
    return args;
}

// Reads a date back as its 8 raw bytes, the layout FindInstallRecord writes and matches. A missing
// or odd-sized value fails the test and gives 0.
double StoredDate(MemoryRegistry& registry, const std::string& key, const std::string& name) {
    const auto bytes = registry.TryReadBinary(kHKeyLocalMachine, key, name);
    EXPECT_TRUE(bytes && bytes->size() == 8);
    double value = 0;
    if (bytes && bytes->size() == 8) std::memcpy(&value, bytes->data(), 8);
    return value;
}

TEST(InstallRecord, CreatedOnlyWhenAskedThenFoundBySizeAndDate) {
    MemoryRegistry registry;
    // Without create, an empty registry yields no key.
    EXPECT_EQ(FindInstallRecord(registry, SetupFile(false)), "");

    // The first record gets number 0 with all four values. It has no SelfExtract because
    // selfExtract is false.
    const std::string key = FindInstallRecord(registry, SetupFile(true));
    ASSERT_EQ(key, kRoot + "\\Install0");
    EXPECT_EQ(registry.ReadString(kHKeyLocalMachine, key, "Path", ""), "E:\\SETUP\\install.exe");
    EXPECT_EQ(registry.ReadInteger(kHKeyLocalMachine, key, "Size", 0), 12345);
    EXPECT_EQ(StoredDate(registry, key, "CreationDate"), 36500.25);
    EXPECT_EQ(StoredDate(registry, key, "LastRunDate"), 46000.5);
    EXPECT_FALSE(registry.ValueExists(kHKeyLocalMachine, key, "SelfExtract"));

    // A second run from another folder: same size, a date within the tolerance.
    TFindInstallRecordArgs again = SetupFile(true, 12345, 36500.25 + 0.5e-7);
    // A different path and run time still match, since 0.5e-7 is under the 1e-7 tolerance. Path
    // and LastRunDate are overwritten while CreationDate stays.
    again.program.path = "F:\\install.exe";
    again.runStartTime = 46001;
    EXPECT_EQ(FindInstallRecord(registry, again), key);
    EXPECT_EQ(registry.ReadString(kHKeyLocalMachine, key, "Path", ""), "F:\\install.exe");
    EXPECT_EQ(StoredDate(registry, key, "LastRunDate"), 46001);
    EXPECT_EQ(StoredDate(registry, key, "CreationDate"), 36500.25);
    // The second run reused the record rather than adding one.
    EXPECT_EQ(registry.SubkeyNames(kHKeyLocalMachine, kRoot).size(), 1u);
}

TEST(InstallRecord, AnotherSizeOrDateGetsTheFirstFreeNumber) {
    MemoryRegistry registry;
    // This key has no values, so it never matches, but its name still counts as taken regardless
    // of case.
    ASSERT_TRUE(registry.CreateKey(kHKeyLocalMachine, kRoot + "\\install1"));  // foreign, unreadable
    EXPECT_EQ(FindInstallRecord(registry, SetupFile(true)), kRoot + "\\Install0");
    // The size differs from Install0, and 1 is taken, so the new record is number 2.
    EXPECT_EQ(FindInstallRecord(registry, SetupFile(true, 12346)), kRoot + "\\Install2");
    // A date off by exactly 1e-7 is not within the tolerance, so it gets a new record.
    EXPECT_EQ(FindInstallRecord(registry, SetupFile(true, 12345, 36500.25 + 1e-7)), kRoot + "\\Install3");
    // A lookup without create finds the record by its size alone.
    EXPECT_EQ(FindInstallRecord(registry, SetupFile(false, 12346)), kRoot + "\\Install2");
}

TEST(InstallRecord, SelfExtractingSetupNotesItsFileAndWriteFailuresGiveNoKey) {
    MemoryRegistry registry;
    TFindInstallRecordArgs args = SetupFile(true);
    args.selfExtract = true;
    args.sourceFolder = "C:\\Downloads";
    args.selfExtractFile = "tecladix.exe";
    const std::string key = FindInstallRecord(registry, args);
    // The value is the source folder and the file name joined by a backslash.
    EXPECT_EQ(registry.ReadString(kHKeyLocalMachine, key, "SelfExtract", ""), "C:\\Downloads\\tecladix.exe");

    MemoryRegistry refusing;
    // Refused writes under the root end in an empty key rather than an exception.
    refusing.RefuseWritesUnder(kHKeyLocalMachine, kRoot);
    EXPECT_EQ(FindInstallRecord(refusing, SetupFile(true)), "");
}

TEST(UnfinishedBusiness, WrittenReadBackAndClearedUnderTheRecord) {
    MemoryRegistry registry;
    const std::string record = kRoot + "\\Install0";
    // The value name is the subject and the value is the kind.
    ASSERT_TRUE(registry.TryWriteString(kHKeyLocalMachine, record + "\\Unfinished", "TutorExe", "0"));
    ASSERT_TRUE(
        registry.TryWriteString(kHKeyLocalMachine, record + "\\Unfinished", "C:\\WINDOWS\\TEMP\\bat1.bat", "1"));
    EXPECT_EQ(ReadUnfinished(registry, record),
              (std::vector<std::string>{"TutorExe;0", "C:\\WINDOWS\\TEMP\\bat1.bat;1"}));
    ClearUnfinished(registry, record);
    EXPECT_TRUE(ReadUnfinished(registry, record).empty());
    // Clearing removes only the "Unfinished" subkey, not the record.
    EXPECT_TRUE(registry.KeyExists(kHKeyLocalMachine, record));

    const char* message = "The TInstall could not either write or read unfinished business from the registry";
    // An empty record key makes both calls throw the same message.
    for (const auto& call : std::vector<std::function<void()>>{[&] { ClearUnfinished(registry, ""); },
                                                               [&] { (void)ReadUnfinished(registry, ""); }}) {
        try {
            call();
            ADD_FAILURE();
        } catch (const IEInstall& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
}

TEST(UnfinishedBusiness, RestartRunTakesTheFirstFreeRunOnceName) {
    TCommandLine plain = ParseCommandLine({"-sE:\\"});
    // The trailing backslash of "E:\" is stripped. There is no "-e" part because the switch is
    // absent.
    EXPECT_EQ(RestartRunCommandLine("C:\\TEMP\\install.exe", "E:\\setup.exe", plain),
              "\"C:\\TEMP\\install.exe\" -r -s\"E:\"");
    TCommandLine sfx = ParseCommandLine({"-eTec 2.exe", "-sC:\\My Dl", "-c"});
    // Quoted values keep their spaces, and "-c" comes last.
    EXPECT_EQ(RestartRunCommandLine("C:\\TEMP\\install.exe", "C:\\My Dl\\Tec 2.exe", sfx),
              "\"C:\\TEMP\\install.exe\" -r -e\"Tec 2.exe\" -s\"C:\\My Dl\" -c");

    MemoryRegistry registry;
    // Because "AmbrelUnfinished" is already taken, the registrations land under numbered names:
    // "first" under 1 and "second" under 2.
    ASSERT_TRUE(registry.TryWriteString(kHKeyLocalMachine, kRunOnceKey, "AmbrelUnfinished", "other"));
    RegisterRestartRun(registry, "first");
    RegisterRestartRun(registry, "second");
    EXPECT_EQ(registry.ReadString(kHKeyLocalMachine, kRunOnceKey, "AmbrelUnfinished1", ""), "first");
    EXPECT_EQ(registry.ReadString(kHKeyLocalMachine, kRunOnceKey, "AmbrelUnfinished2", ""), "second");

    // Once RunOnce refuses writes, registration raises IEInstall.
    registry.RefuseWritesUnder(kHKeyLocalMachine, kRunOnceKey);
    try {
        RegisterRestartRun(registry, "third");
        ADD_FAILURE();
    } catch (const IEInstall& error) {
        EXPECT_STREQ(error.what(),
                     "Cannot register the install to be run on reboot in the RunOnce key in the registry");
    }
}

TEST(UnfinishedBusiness, DeleteDownloadsRemovesTheRecordAndEmptyParentsOnly) {
    MemoryRegistry registry;
    const std::string mine = kRoot + "\\Install0", other = kRoot + "\\Install1";
    // mine holds a download subkey with LocalFile and an "Unfinished" subkey without one.
    registry.WriteString(kHKeyLocalMachine, mine + "\\Tutor", "LocalFile", "C:\\TEMP\\files.1");
    registry.WriteString(kHKeyLocalMachine, mine + "\\Unfinished", "x", "0");
    registry.WriteString(kHKeyLocalMachine, other, "Path", "x");
    std::vector<std::string> deleted;
    const auto remember = [&](const std::string& path) { deleted.push_back(path); };

    // Only the LocalFile path reaches the callback. Since other remains, the install root stays.
    DeleteDownloads(registry, mine, remember);
    EXPECT_EQ(deleted, std::vector<std::string>{"C:\\TEMP\\files.1"});
    EXPECT_FALSE(registry.KeyExists(kHKeyLocalMachine, mine));
    EXPECT_TRUE(registry.KeyExists(kHKeyLocalMachine, other));

    // Removing the last record empties the root, so it and "\Software\Ambrel" go, while
    // "\SOFTWARE" stays.
    DeleteDownloads(registry, other, remember);
    EXPECT_FALSE(registry.KeyExists(kHKeyLocalMachine, kRoot));
    EXPECT_FALSE(registry.KeyExists(kHKeyLocalMachine, "\\Software\\Ambrel"));
    EXPECT_TRUE(registry.KeyExists(kHKeyLocalMachine, "\\SOFTWARE"));
}

}  // namespace
}  // namespace install
