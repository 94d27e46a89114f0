// The data file: its bytes, the reader of both formats with every message, the safe-replace
// writer under injected failures, and the file commands.
#include <gtest/gtest.h>

#include <cstring>

#include "brantlow/core/data_file.h"
#include "brantlow/core/file_names.h"
#include "brantlow/core/sample_copy.h"
#include "brantlow/tests/fakes.h"
#include "common/testing/memory_file_system.h"

namespace brantlow {
namespace {

using common::MessageAnswer;
using testing::ManagerFixture;
using testing::ReadFile;
using testing::WriteFile;

// Tests the bookmark collection's binary data file by building its bytes by hand: little-endian
// 32-bit counts and lengths, length-prefixed texts, and 8-byte dates in a per-record State block.
// The tests load those bytes through a fixture's manager and compare what the manager saves
// against the same bytes. The fixture turns AutoSave and backups off, so each test turns on only
// what it checks. The safe-replace tests arm a faulty file system to fail creating, writing,
// renaming or removing, then check that the previous data file, its backup and the messages come
// out as expected. The last tests cover the first-run sample copy and the helpers that derive
// page, path and browser names.
std::string Int32(std::int32_t value) {
    // Each byte takes the next 8 bits, low byte first, and the char cast keeps only those 8 bits.
    // For example, 300 (0x12C) gives 0x2C, 0x01, 0, 0, and -5 becomes 0xFFFFFFFB after the
    // unsigned cast, giving FB FF FF FF.
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i));
    return bytes;
}

std::string Double(double value) {
    std::string bytes(8, '\0');
    // The double's 8 bytes are copied exactly as held in memory, so the date compares bit for bit
    // with what the loader reads.
    std::memcpy(bytes.data(), &value, 8);  // little-endian machines only, as the file is
    return bytes;
}

// The prefix counts bytes of the std::string, not characters; an empty text is just four zero
// bytes.
std::string Text(const std::string& text) { return Int32(static_cast<std::int32_t>(text.size())) + text; }

// A current record; `reserved` fills bytes 1 and 10 to 14 of the State block.
std::string Record(const std::string& url, const std::string& description, double date, char shown = 1,
                   char reserved = 0) {
    return Text(url) + Text(description) + std::string(1, shown) + std::string(1, reserved) + Double(date) +
           std::string(5, reserved);
}

// Only the first four bytes are checked, against the signature that every current-format file in
// these tests starts with.
bool IsDataFileBytes(const std::string& bytes) { return bytes.starts_with(Int32(60002)); }

// The old layout has no State block: the two texts are followed directly by the date, so it
// carries no shown or reserved bytes.
std::string OldRecord(const std::string& url, const std::string& description, double date) {
    return Text(url) + Text(description) + Double(date);
}

// The setup is kept apart from ::testing::Test so that a loop can build a fresh one per case,
// starting each case with an empty list and no recorded messages.
struct DataFileSetup : ManagerFixture {
    DataFileSetup() {
        // AutoSave off keeps saves from happening unless a test calls them, and KeepBackup off
        // keeps a .bak file out of the folder unless a test asks for one.
        settings.Options.URLFileName = PageFile();
        settings.Options.AutoSave = false;
        settings.Options.KeepBackup = false;
    }
    // Writing some bytes into the page makes it exist. When withPage is false the page is missing,
    // and the load then saves at once (see MissingPageMakesTheLoadSaveAtOnce).
    void Load(const std::string& bytes, bool withPage = true) {
        WriteFile(DataFile(), bytes);
        if (withPage) WriteFile(PageFile(), "old page");
        manager.LoadDataFile();
    }
    // Lists leftover temporary files, which every successful or cleaned-up save must leave none
    // of.
    [[nodiscard]] std::vector<std::string> TempFiles() const {
        std::vector<std::string> temps;
        for (const std::string& name : folder.Names())
            if (name.ends_with(".tmp")) temps.push_back(name);
        return temps;
    }
};

struct DataFileTest : ::testing::Test, DataFileSetup {};

TEST_F(DataFileTest, LoadAndSaveAreByteExactIncludingReservedStateBytes) {
    // The reserved bytes 7 and 0xff, and a date with a fraction, must come back unchanged, so the
    // saver has to keep each record's State block rather than rebuild it.
    const std::string file = Int32(60002) + Int32(3) + Record("http://a.example/", "Alpha", 44000.75, 1, 7) +
                             Record("ftp://b.example/", "", 44001.5, 1, '\xff') +
                             Record("mailto:x@y", "Mail & more", 1.0, 1, 0);
    Load(file);
    ASSERT_EQ(3, manager.URLList().Count());
    EXPECT_TRUE(Texts().empty());
    // A clean load leaves the list saved, selects and focuses the first row, and adds the page to
    // the recent names.
    EXPECT_TRUE(manager.Saved());
    EXPECT_EQ(44000.75, manager.URLList().Items(0)->DateAdded());
    EXPECT_TRUE(rows.IsSelected(0));
    EXPECT_EQ(0, rows.focused);
    EXPECT_EQ(std::vector<std::string>{PageFile()}, recent.Names());

    ASSERT_TRUE(manager.Save());
    EXPECT_EQ(file, ReadFile(DataFile()));
}

TEST_F(DataFileTest, HiddenEntriesAreSavedWithTheirShownByteAndShownAfterLoading) {
    manager.AddBookmark("http://a/", "A", 2.0);
    manager.AddBookmark("http://b/", "B", 3.0);
    // Hiding the first entry and turning the filter on makes the save see a filtered list.
    // PromptOnFilteredSave off skips the question that SavingWhileFilteredAsksWhatToDo covers.
    manager.URLList().Items(0)->SetShown(false);
    manager.RebuildView();
    manager.SetFilterActive(true);
    settings.Options.PromptOnFilteredSave = false;
    ASSERT_TRUE(manager.Save());
    // The hidden entry is still written, with shown byte 0; the filter only changes what the view
    // shows.
    EXPECT_EQ(Int32(60002) + Int32(2) + Record("http://a/", "A", 2.0, 0) + Record("http://b/", "B", 3.0, 1),
              ReadFile(DataFile()));
    // Reloading shows every entry again and clears the filter, so both rows are visible.
    manager.LoadDataFile();
    EXPECT_EQ(2, rows.Count());
    EXPECT_TRUE(manager.URLList().Items(0)->Shown());
    EXPECT_FALSE(manager.FilterActive());
}

TEST_F(DataFileTest, OldFormatLoadsWithItsDatesAndConvertsAtTheFirstSave) {
    // The old-format records carry no State block; the load still keeps each record's date.
    Load(Int32(60001) + Int32(2) + OldRecord("http://a/", "A", 40000.5) + OldRecord("news:b", "", 40001.0));
    ASSERT_EQ(2, manager.URLList().Count());
    EXPECT_EQ(
        "You are trying to load an old format Brantlow file. The file will be loaded and automatically "
        "converted to new format when saving. Please click OK to continue.",
        Texts().at(0));
    // After an old-format load the page is not added to the recent names.
    EXPECT_TRUE(recent.Names().empty());
    ASSERT_TRUE(manager.Save());
    // The first save writes the current signature and fills every State block with shown 1 and
    // reserved 0.
    EXPECT_EQ(Int32(60002) + Int32(2) + Record("http://a/", "A", 40000.5) + Record("news:b", "", 40001.0),
              ReadFile(DataFile()));
}

TEST_F(DataFileTest, ARecordCutShortKeepsTheRecordsBeforeItAndTheNextSaveCorrectsTheCount) {
    // The header promises 5 records, but only 3 are whole: the fourth stops after its URL, and the
    // fifth is absent.
    Load(Int32(60002) + Int32(5) + Record("http://1/", "", 1) + Record("http://2/", "", 2) +
         Record("http://3/", "", 3) + Text("http://4/"));
    EXPECT_EQ(3, manager.URLList().Count());
    // The first message reports the found and expected counts; the second is a follow-up hint
    // shown with it.
    EXPECT_EQ(std::vector<std::string>(
                  {"Error reading Brantlow file: Found 3 URLs, instead of expected 5. Correcting discrepancy.",
                   "If you are installing a new version of BrantlowURL, please see file README.TXT for information "
                   "on how to restore the bookmarks you previously collected."}),
              Texts());
    ASSERT_TRUE(manager.Save());
    // Bytes 4 to 7 hold the record count that follows the signature, so the save now writes 3.
    EXPECT_EQ(Int32(3), ReadFile(DataFile()).substr(4, 4));
}

TEST_F(DataFileTest, ImpossibleLengthsAndCountsEndAsReadErrorsWithoutAllocating) {
    // Each case pairs the bytes with how many records must load. A length or count larger than the
    // bytes left must end the read with an error rather than reserve memory for it.
    const std::pair<std::string, int> cases[] = {
        {Int32(60002) + Int32(2) + Int32(0x7fffffff) + "abc", 0},               // 2 GB URL
        {Int32(60002) + Int32(1) + Text("http://x/") + Int32(-5) + "abc", 0},   // negative description
        {Int32(60002) + Int32(0x7fffffff) + Record("http://x/", "", 1), 1},     // count far beyond the file
        {Int32(60001) + Int32(3) + OldRecord("http://x/", "", 1) + "1234", 1},  // old record cut in its date
    };
    // Each case gets fresh state, so the message check sees only that case's messages.
    for (const auto& [bytes, loaded] : cases) {
        DataFileSetup fresh;
        fresh.Load(bytes);
        EXPECT_EQ(loaded, fresh.manager.URLList().Count());
        const auto texts = fresh.Texts();
        // Only the message's start is fixed, because the counts it names differ from case to case.
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
            return t.starts_with("Error reading Brantlow file: Found ");
        }));
    }
}

// Records of every length, empty texts and a text of 300 KB load whole in both formats, and
// the current format saves back byte for byte.
TEST_F(DataFileTest, RecordsOfEveryLengthLoadWholeInBothFormats) {
    // The same records are built in both layouts; only the current format is compared after
    // saving.
    for (const bool oldFormat : {false, true}) {
        DataFileSetup fresh;
        std::vector<std::pair<std::string, std::string>> expected;
        std::string records;
        for (int i = 0; i < 4000; ++i) {
            // URL padding runs 0 to 300 bytes; for example, i = 50 gives 350 % 301 = 49 'u's.
            std::string url = "http://h/" + std::to_string(i) + std::string(static_cast<std::size_t>(i * 7 % 301), 'u');
            // Description length runs 0 to 172 bytes, and its letter cycles through the alphabet
            // with i.
            std::string description(static_cast<std::size_t>(i * 13 % 173), static_cast<char>('a' + i % 26));
            if (i == 2500) description = std::string(300000, 'L');
            // Every tenth URL is emptied, i = 0 included, so empty texts sit among the long ones.
            if (i % 10 == 0) url.clear();
            records +=
                oldFormat ? OldRecord(url, description, i) : Record(url, description, i, 1, static_cast<char>(i));
            expected.emplace_back(url, description);
        }
        const std::string file = Int32(oldFormat ? 60001 : 60002) + Int32(4000) + records;
        fresh.Load(file);
        ASSERT_EQ(4000, fresh.manager.URLList().Count()) << oldFormat;
        for (int i = 0; i < 4000; ++i) {
            const TURLInfo& entry = *fresh.manager.URLList().Items(i);
            ASSERT_EQ(expected[static_cast<std::size_t>(i)].first, entry.URL) << i;
            ASSERT_EQ(expected[static_cast<std::size_t>(i)].second, entry.Description) << i;
            ASSERT_EQ(static_cast<double>(i), entry.DateAdded()) << i;
        }
        // An old-format load converts at the save, so its bytes are not expected back.
        if (oldFormat) continue;
        ASSERT_TRUE(fresh.manager.Save());
        EXPECT_EQ(file, ReadFile(fresh.DataFile()));
    }
}

// A loaded entry's texts view the loaded file's bytes, which the list keeps; editing,
// removing and adding next to them changes only what they touch.
TEST_F(DataFileTest, LoadedEntriesCanBeEditedRemovedAndJoinedByNewOnes) {
    // ConfirmRemove off lets RemoveSelected proceed without a question being answered.
    settings.Options.ConfirmRemove = false;
    Load(Int32(60002) + Int32(3) + Record("http://a/", "Alpha", 1) + Record("http://b/", "Bravo", 2) +
         Record("http://c/", "Charlie", 3));
    // Row 1 is Bravo; its new description replaces the one taken from the loaded bytes.
    manager.ReplaceDescription(1, "Replaced", false);
    ASSERT_TRUE(rows.IsSelected(0));  // the load selects the first row
    // Removing the selected row drops Alpha, so Charlie moves to index 1, after Bravo.
    manager.RemoveSelected(false);
    manager.AddBookmark("http://d/", "Delta", 4);
    TURLInfo& charlie = *manager.URLList().Items(1);
    charlie.URL = "http://see/charlie/";
    charlie.URL = charlie.URL.View().substr(0, 11);  // from its own bytes
    ASSERT_TRUE(manager.Save());
    EXPECT_EQ(Int32(60002) + Int32(3) + Record("http://b/", "Replaced", 2) + Record("http://see/", "Charlie", 3) +
                  Record("http://d/", "Delta", 4),
              ReadFile(DataFile()));
}

// The loaded texts view the bytes of a file that each save replaces (and backs up): they stay
// the loaded ones through every later save and a load of what was saved.
TEST_F(DataFileTest, ALoadedCollectionIsSavedOverItsOwnDataFileAgainAndAgain) {
    // With KeepBackup on, each save moves the file it replaces into the .bak.
    settings.Options.KeepBackup = true;
    const std::string file = Int32(60002) + Int32(3) + Record("http://a/", "Alpha", 1) +
                             Record("http://b/", std::string(5000, 'b'), 2) + Record("http://c/", "Charlie", 3);
    Load(file);
    // Saving straight after the load must reproduce the loaded file exactly, even though that file
    // is replaced.
    ASSERT_TRUE(manager.Save());
    EXPECT_EQ(file, ReadFile(DataFile()));
    manager.ReplaceDescription(0, "Replaced", false);
    ASSERT_TRUE(manager.Save());
    const std::string edited = Int32(60002) + Int32(3) + Record("http://a/", "Replaced", 1) +
                               Record("http://b/", std::string(5000, 'b'), 2) + Record("http://c/", "Charlie", 3);
    EXPECT_EQ(edited, ReadFile(DataFile()));
    // The backup holds the file as loaded, from before the edit.
    EXPECT_EQ(file, ReadFile(ChangeFileExt(DataFile(), ".bak")));
    // Reloading reads the edited file. Its texts then view bytes of a file that the next save
    // moves into the backup and replaces.
    manager.LoadDataFile();
    ASSERT_TRUE(manager.Save());
    EXPECT_EQ(edited, ReadFile(DataFile()));
    EXPECT_EQ(edited, ReadFile(ChangeFileExt(DataFile(), ".bak")));
}

TEST_F(DataFileTest, ZeroOrNegativeCountLoadsNothingAndReportsNothing) {
    // A count of zero or below loads nothing and raises no message, even though record bytes
    // follow the count.
    for (std::int32_t count : {0, -3}) {
        DataFileSetup fresh;
        fresh.Load(Int32(60002) + Int32(count) + Record("http://x/", "", 1));
        EXPECT_EQ(0, fresh.manager.URLList().Count());
        EXPECT_TRUE(fresh.Texts().empty());
    }
}

TEST_F(DataFileTest, MissingPageMakesTheLoadSaveAtOnce) {
    Load(Int32(60002) + Int32(1) + Record("http://x/", "", 1), false);
    // The page was absent, so the load wrote it at once; the list is saved, and the page now has
    // content.
    EXPECT_TRUE(manager.Saved());
    EXPECT_NE("", ReadFile(PageFile()));
}

TEST_F(DataFileTest, UnknownSignatureLeavesTheCollectionEmptyAndUnnamed) {
    // First run is on, yet an unreadable signature is still reported.
    manager.SetFirstRun(true);
    Load(Int32(12345) + Int32(1));
    EXPECT_EQ(0, manager.URLList().Count());
    // The page name is cleared, so the list is left bound to no file.
    EXPECT_EQ("", settings.Options.URLFileName);
    EXPECT_EQ(
        std::vector<std::string>(
            {"Brantlow file is corrupt:\r" + DataFile() + "\rUnable to load URLs. Please create a new Brantlow file.",
             "If you are installing a new version of BrantlowURL, please see file README.TXT for information "
             "on how to restore your bookmarks."}),
        Texts());
    EXPECT_EQ(common::MessageIcon::Error, messages.shown[0].icon);
}

TEST_F(DataFileTest, TooShortForItsHeaderReportsTheReadError) {
    // One file is shorter than a signature, and the other has a signature with only one byte of
    // the count. Both end in the stream error alone, and nothing loads.
    for (const std::string& bytes : {std::string("\x62\xea"), Int32(60002) + "\x01"}) {
        DataFileSetup fresh;
        fresh.Load(bytes);
        EXPECT_EQ(std::vector<std::string>{"Stream read error"}, fresh.Texts());
        EXPECT_EQ(0, fresh.manager.URLList().Count());
    }
}

TEST_F(DataFileTest, MissingDataFileIsReportedExceptOnAFirstRun) {
    // Not on a first run, so the missing file is reported with its path and a hint.
    manager.LoadDataFile();
    EXPECT_EQ(std::vector<std::string>{"Brantlow file does not exist:\r" + DataFile() +
                                       "\rIt will be created when you click \"Save\"."},
              Texts());
    // On a first run the same load adds no message, so the count stays at one.
    manager.SetFirstRun(true);
    manager.LoadDataFile();
    EXPECT_EQ(1u, messages.shown.size());
}

TEST_F(DataFileTest, SavingAnEmptyListNeedsSaveEmptyFile) {
    // An empty list counts as a successful save but writes nothing, only a notice.
    ASSERT_TRUE(manager.Save());
    EXPECT_EQ(std::vector<std::string>{"The URL list is empty. File will not be saved."}, Texts());
    // A fresh FaultyFileSystem with nothing armed checks whether the file exists.
    EXPECT_FALSE(testing::FaultyFileSystem().Exists(DataFile()));
    settings.Options.SaveEmptyFile = true;
    ASSERT_TRUE(manager.Save());
    // With SaveEmptyFile the file holds only the signature and a count of 0.
    EXPECT_EQ(Int32(60002) + Int32(0), ReadFile(DataFile()));
}

TEST_F(DataFileTest, BackupHoldsThePreviousSaveAndTemporaryNamesFollowTheirPattern) {
    settings.Options.KeepBackup = true;
    manager.AddBookmark("http://first/", "", 1);
    ASSERT_TRUE(manager.Save());
    const std::string first = ReadFile(DataFile());
    manager.AddBookmark("http://second/", "", 2);
    ASSERT_TRUE(manager.Save());
    manager.AddBookmark("http://third/", "", 3);
    ASSERT_TRUE(manager.Save());
    // Byte 4 is the low byte of the count: the data file holds 3 records.
    EXPECT_EQ(3, static_cast<int>(ReadFile(DataFile())[4]));
    // The backup holds the second save (2 records), not the first, so each save rotates the
    // previous data file into it.
    EXPECT_EQ(2, static_cast<int>(ReadFile(folder.Path("brantlow.bak"))[4]));
    EXPECT_NE(first, ReadFile(folder.Path("brantlow.bak")));
    EXPECT_TRUE(TempFiles().empty());
    // files.created records every path the manager created; only temporary files are checked
    // against the naming pattern.
    for (const std::string& path : files.created) {
        if (!path.ends_with(".tmp")) continue;
        const std::string name = ExtractFileName(path);
        // A temporary name is 12 characters: 8 letters from 'a' to 'y', then ".tmp".
        ASSERT_EQ(12u, name.size());
        for (char c : name.substr(0, 8)) EXPECT_TRUE(c >= 'a' && c <= 'y') << name;
    }
}

// The previous data survives every failure of the safe replace, where the writer promises.
struct SafeReplaceSetup : DataFileSetup {
    // The setup saves one URL, records those bytes, then adds a second URL so the next save would
    // write a count of 2.
    SafeReplaceSetup() {
        manager.AddBookmark("http://old/", "", 1);
        EXPECT_TRUE(manager.Save());
        previous = ReadFile(DataFile());
        manager.AddBookmark("http://new/", "", 2);
    }
    std::string previous;
};

struct SafeReplaceTest : ::testing::Test, SafeReplaceSetup {};

TEST_F(SafeReplaceTest, TemporaryFileNotCreatable) {
    for (bool keepBackup : {false, true}) {
        SafeReplaceSetup fresh;
        fresh.settings.Options.KeepBackup = keepBackup;
        // The data file's temporary file is the first made; the page's is made later.
        fresh.files.failCreate = [made = 0](const std::string& path) mutable {
            return path.ends_with(".tmp") && made++ == 0;
        };
        EXPECT_FALSE(fresh.manager.Save());
        EXPECT_FALSE(fresh.manager.Saved());
        // The data file keeps the earlier save, and the list stays marked unsaved.
        EXPECT_EQ(fresh.previous, ReadFile(fresh.DataFile()));
        const auto texts = fresh.Texts();
        ASSERT_EQ(2u, texts.size());
        EXPECT_TRUE(texts[0].starts_with("Error creating temporary file:\r" + fresh.folder.Folder())) << texts[0];
        // The system's text for the failure ends the first message; the second is a warning that
        // the save did not happen.
        EXPECT_TRUE(texts[0].ends_with(".tmp\rAccess is denied.")) << texts[0];
        EXPECT_EQ("There was an error saving Brantlow file. The file was not saved.", texts[1]);
        EXPECT_EQ(common::MessageIcon::Warning, fresh.messages.shown[1].icon);
        EXPECT_TRUE(ReadFile(fresh.PageFile()).find("http://new/") != std::string::npos);  // page still written
    }
}

TEST_F(SafeReplaceTest, WriteFailsMidway) {
    for (bool keepBackup : {false, true}) {
        SafeReplaceSetup fresh;
        fresh.settings.Options.KeepBackup = keepBackup;
        // The fake is armed to fail the write partway through.
        fresh.files.failWriteAfter = 10;
        EXPECT_FALSE(fresh.manager.Save());
        EXPECT_EQ(fresh.previous, ReadFile(fresh.DataFile()));
        // The half-written temporary file must be removed after the failure.
        EXPECT_TRUE(fresh.TempFiles().empty());  // no partial file left to be mistaken for data
        EXPECT_EQ("No space left on device", fresh.Texts().at(0));
    }
}

// Failed saves in a row never lose the data file nor the backup that holds the save before it.
TEST_F(SafeReplaceTest, RepeatedFailuresKeepTheDataFileAndItsBackup) {
    struct Failure {
        const char* name;
        std::function<void(testing::FaultyFileSystem&)> arm;
    };
    // Each failure is tried three times in a row. The replace failure spares names ending in
    // .html, so only the page's rename goes through.
    const Failure failures[] = {
        {"create", [](auto& f) { f.failCreate = [](const std::string& p) { return p.ends_with(".tmp"); }; }},
        {"write", [](auto& f) { f.failWriteAfter = 10; }},
        {"replace", [](auto& f) { f.failReplaceTo = [](const std::string& p) { return !p.ends_with(".html"); }; }},
    };
    for (const Failure& failure : failures) {
        SafeReplaceSetup fresh;
        fresh.settings.Options.KeepBackup = true;
        // This successful save rotates `previous` into the backup; every later failed save must
        // leave both files as they are now.
        ASSERT_TRUE(fresh.manager.Save());  // the backup now holds `previous`, the data file one more URL
        const std::string saved = ReadFile(fresh.DataFile());
        fresh.manager.AddBookmark("http://newer/", "", 3);
        failure.arm(fresh.files);
        for (int attempt = 0; attempt < 3; ++attempt) {
            EXPECT_FALSE(fresh.manager.Save()) << failure.name;
            EXPECT_EQ(saved, ReadFile(fresh.DataFile())) << failure.name << " " << attempt;
            // A failed save must not rotate the backup; otherwise the backup would lose the save
            // before the data file's.
            EXPECT_EQ(fresh.previous, ReadFile(fresh.folder.Path("brantlow.bak"))) << failure.name << " " << attempt;
        }
    }
}

TEST_F(SafeReplaceTest, TheDataFileIsNeverDeletedToMakeRoom) {
    // Removing the data file is made to fail. The save still succeeds, so replacing it does not
    // depend on deleting it first.
    files.failRemove = [this](const std::string& path) { return path == DataFile(); };
    EXPECT_TRUE(manager.Save());
    EXPECT_EQ(Int32(2), ReadFile(DataFile()).substr(4, 4));
    EXPECT_TRUE(TempFiles().empty());
}

TEST_F(SafeReplaceTest, TemporaryFileCannotBeRenamed) {
    for (bool keepBackup : {false, true}) {
        SafeReplaceSetup fresh;
        fresh.settings.Options.KeepBackup = keepBackup;
        // Every rename except the page's fails, including the one that would make the backup.
        fresh.files.failReplaceTo = [](const std::string& to) { return !to.ends_with(".html"); };
        EXPECT_FALSE(fresh.manager.Save());
        EXPECT_EQ(fresh.previous, ReadFile(fresh.DataFile()));
        // The temporary file is kept rather than deleted, because it holds the only copy of the
        // new data.
        ASSERT_EQ(1u, fresh.TempFiles().size());  // the new data waits in the temporary file
        const std::string kept = fresh.folder.Path(fresh.TempFiles()[0]);
        EXPECT_EQ(Int32(2), ReadFile(kept).substr(4, 4));
        // ... and the user is told where.
        EXPECT_EQ(std::vector<std::string>(
                      {"Error replacing Brantlow file:\r" + fresh.DataFile() + "\rAccess is denied.\r" +
                           "The new data was left in:\r" + kept,
                       "There was an error saving Brantlow file. The file was not saved."}),
                  fresh.Texts());
    }
}

// A data file that could not be read (held open by another program, too large for memory)
// leaves the list bound to no file: the saves that follow, AutoSave's included, ask for a
// name and never replace the collection or its backup.
TEST_F(DataFileTest, ADataFileThatCouldNotBeReadIsNeverSavedOver) {
    struct Failure {
        const char* name;
        std::function<void(testing::FaultyFileSystem&, const std::string&)> arm;
        std::string message;
    };
    const Failure failures[] = {
        {"held open",
         [](auto& f, const std::string& data) { f.failOpen = [data](const std::string& p) { return p == data; }; },
         "Cannot access Brantlow file: "},
        {"out of memory",
         [](auto& f, const std::string& data) { f.exhaustOpen = [data](const std::string& p) { return p == data; }; },
         "Error reading Brantlow file:\r"},
    };
    for (const Failure& failure : failures) {
        DataFileSetup fresh;
        // AutoSave on makes ChangeEpilogue save, and KeepBackup on makes any replace of the data
        // file visible in the backup.
        fresh.settings.Options.AutoSave = true;
        fresh.settings.Options.KeepBackup = true;
        const std::string collection = Int32(60002) + Int32(3) + Record("http://1/", "", 1) +
                                       Record("http://2/", "", 2) + Record("http://3/", "", 3);
        const std::string backup = Int32(60002) + Int32(1) + Record("http://0/", "", 1);
        // The backup is written before the failure is armed, so the test can show that neither
        // file changes.
        WriteFile(fresh.folder.Path("brantlow.bak"), backup);
        failure.arm(fresh.files, fresh.DataFile());
        fresh.Load(collection);
        // Nothing was read, so the list is empty and flagged as unread.
        EXPECT_EQ(0, fresh.manager.URLList().Count()) << failure.name;
        EXPECT_TRUE(fresh.manager.DataFileUnread()) << failure.name;
        ASSERT_FALSE(fresh.Texts().empty()) << failure.name;
        EXPECT_TRUE(fresh.Texts()[0].starts_with(failure.message + fresh.DataFile())) << fresh.Texts()[0];
        EXPECT_EQ(common::MessageIcon::Error, fresh.messages.shown[0].icon);

        // Two captures with AutoSave on: each asks for a name; the first is cancelled.
        fresh.manager.AddBookmark("http://capture1/", "", 4);
        // No dialog answer is queued, so this name request is cancelled and nothing is written.
        fresh.manager.ChangeEpilogue();
        ASSERT_EQ(1u, fresh.fileDialogs.shown.size()) << failure.name;
        EXPECT_EQ("Save Brantlow file with a new name", fresh.fileDialogs.shown[0].Title);
        EXPECT_EQ(collection, ReadFile(fresh.DataFile())) << failure.name;
        EXPECT_EQ(backup, ReadFile(fresh.folder.Path("brantlow.bak"))) << failure.name;
        // The next name request is answered with a new file, which receives the two captures.
        fresh.fileDialogs.answers.push_back(fresh.folder.Path("captures.btw"));
        fresh.manager.AddBookmark("http://capture2/", "", 5);
        fresh.manager.ChangeEpilogue();
        EXPECT_TRUE(fresh.manager.Saved()) << failure.name;
        EXPECT_EQ(Int32(2), ReadFile(fresh.folder.Path("captures.btw")).substr(4, 4)) << failure.name;
        EXPECT_EQ(collection, ReadFile(fresh.DataFile())) << failure.name;
        EXPECT_EQ(backup, ReadFile(fresh.folder.Path("brantlow.bak"))) << failure.name;

        // Once readable, opening it binds the list to it again.
        fresh.files.failOpen = fresh.files.exhaustOpen = [](const std::string&) { return false; };
        // Opening by the page name reads the matching data file and clears the unread flag.
        fresh.manager.OpenFile(fresh.PageFile());
        EXPECT_FALSE(fresh.manager.DataFileUnread());
        EXPECT_EQ(3, fresh.manager.URLList().Count());
    }
}

// With KeepBackup on, a save whose backup cannot be made still saves, and says so.
TEST_F(SafeReplaceTest, ASaveWithoutItsBackupSaysSo) {
    settings.Options.KeepBackup = true;
    const std::string bak = folder.Path("brantlow.bak");
    // An existing backup whose content must stay as it is.
    WriteFile(bak, "older");
    // Only the rename onto the .bak fails, so the new data still replaces the data file.
    files.failReplaceTo = [](const std::string& to) { return to.ends_with(".bak"); };
    EXPECT_TRUE(manager.Save());
    EXPECT_EQ(Int32(2), ReadFile(DataFile()).substr(4, 4));
    EXPECT_EQ("older", ReadFile(bak));
    EXPECT_EQ(std::vector<std::string>{"Could not back up the previous Brantlow file to:\r" + bak +
                                       "\rAccess is denied."},
              Texts());
    // The missing backup is reported as a warning, not as a failed save.
    EXPECT_EQ(common::MessageIcon::Warning, messages.shown.at(0).icon);
    EXPECT_TRUE(TempFiles().empty());
}

// The page never replaces the data file, its backup or the template, however its name is
// spelled (a trailing blank or dot names the same file to the system).
TEST(PageNames, ThePageNeverReplacesTheDataFileItsBackupOrTheTemplate) {
    // Each case pairs a page name with the existing file it would replace, as the message names
    // that file. The match ignores letter case, and a trailing blank is dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"List.TPL", "list.tpl"},
        {"brantlow.bak", "brantlow.bak"},
        {"brantlow.btw ", "brantlow.btw"},
        {"brantlow.btw.", "brantlow.btw."},
    };
    for (const auto& [pageName, clashName] : cases) {
        DataFileSetup fresh;
        const std::string page = fresh.folder.Path(pageName);
        const std::string tpl = fresh.folder.Path("list.tpl");
        fresh.settings.Options.KeepBackup = true;
        fresh.settings.HTMLLayout.TPLFileName = tpl;
        WriteFile(tpl, "<HTML>__LINK__</HTML>");
        fresh.manager.AddBookmark("http://a/", "", 1);
        fresh.settings.Options.URLFileName = page;
        // Both layouts are tried: 0 and kLayoutTemplate, which reads the template.
        for (const std::uint8_t layout : {std::uint8_t{0}, kLayoutTemplate}) {
            fresh.settings.HTMLLayout.ListLayout = layout;
            fresh.messages.shown.clear();
            EXPECT_TRUE(fresh.manager.Save()) << page;
            // The template must be unchanged, and the data file must still hold data-file bytes.
            EXPECT_EQ("<HTML>__LINK__</HTML>", ReadFile(tpl)) << page;
            EXPECT_TRUE(IsDataFileBytes(ReadFile(fresh.manager.DataFileName()))) << page;
            // No page anywhere: not over the backup, and not beside the data file under a
            // name the system would not keep apart from it.
            for (const std::string& name : fresh.folder.Names())
                EXPECT_EQ(std::string::npos, ReadFile(fresh.folder.Path(name)).find("http://a/\">")) << page << name;
            // Exactly one message per save, telling the user to choose another page name.
            ASSERT_EQ(1u, fresh.Texts().size()) << page;
            EXPECT_EQ("The HTML file would replace another file:\r" + page + "\r" + fresh.folder.Path(clashName) +
                          "\rThe HTML file was not written. Please specify a different file name in the Options "
                          "dialog box (press F5).",
                      fresh.Texts()[0]);
        }
    }
}

TEST_F(DataFileTest, SavingWhileFilteredAsksWhatToDo) {
    manager.AddBookmark("http://a/", "", 1);
    manager.URLList().Items(0)->SetShown(false);
    manager.RebuildView();
    manager.SetFilterActive(true);
    // The queued answers are used in order by the three saves: Cancel, then No, then Yes.
    messages.Answer(MessageAnswer::Cancel).Answer(MessageAnswer::No).Answer(MessageAnswer::Yes);
    // Cancel stops the save, and it reports failure.
    EXPECT_FALSE(manager.Save());
    // No keeps the filter and saves only the shown entries. None are shown, so nothing is written,
    // yet the call reports success.
    EXPECT_TRUE(manager.Save());
    EXPECT_EQ("The URL list is empty after applying filter. File will not be saved until you clear the filter.",
              Texts().back());
    EXPECT_FALSE(testing::FaultyFileSystem().Exists(DataFile()));
    // Yes clears the filter and saves, so the hidden entry is shown again.
    EXPECT_TRUE(manager.Save());
    EXPECT_FALSE(manager.FilterActive());
    EXPECT_EQ(1, rows.Count());
    EXPECT_EQ(
        "A filter has recently been applied to the list. Only the items currently displayed will be saved to the "
        "HTML file if the filter is not cleared.\r\rWould you like to clear the filter now?",
        messages.shown[0].text);
}

TEST_F(DataFileTest, QuerySaveFollowsTheAnswer) {
    manager.AddBookmark("http://a/", "", 1);
    // With no change marked, QuerySave asks nothing and allows closing.
    EXPECT_TRUE(manager.QuerySave());  // nothing changed yet
    manager.ChangeEpilogue();
    messages.Answer(MessageAnswer::Cancel).Answer(MessageAnswer::No).Answer(MessageAnswer::Yes);
    // Cancel refuses, No allows without writing, and Yes writes the data file, then allows.
    EXPECT_FALSE(manager.QuerySave());
    EXPECT_TRUE(manager.QuerySave());
    EXPECT_FALSE(testing::FaultyFileSystem().Exists(DataFile()));
    EXPECT_TRUE(manager.QuerySave());
    EXPECT_TRUE(testing::FaultyFileSystem().Exists(DataFile()));
    EXPECT_EQ("Changes made to URL list have not been saved.\rSave now?", messages.shown[0].text);
}

// The first run's copy of the sample: whichever step fails, the data file is the whole
// sample or is not there at all; an existing collection is never replaced.
TEST(SampleCopy, TheCollectionIsTheWholeSampleOrNothing) {
    // The loop raises failAt until the copy succeeds, so each step of the copy fails once; the
    // bound of 50 ends a copy that never succeeds.
    const std::string sample(100000, 's');
    bool copied = false;
    for (int failAt = 0; !copied; ++failAt) {
        ASSERT_LT(failAt, 50);
        common::testing::MemoryFileSystem files;
        files.files = {{"p/sample.btw", sample}};
        files.failAt = failAt;
        // After every change to the fake, a data file that exists must hold the whole sample,
        // never part of it.
        files.afterChange = [&] {
            if (files.files.count("p/brantlow.btw")) {
                EXPECT_EQ(sample, files.files["p/brantlow.btw"]) << failAt;
            }
        };
        copied = CopySampleCollection(files, "p/sample.btw", "p/brantlow.btw");
        // One file (the sample alone) after a failure, two after a success, so no temporary file
        // survives either way.
        EXPECT_EQ(copied ? 2u : 1u, files.files.size()) << failAt;  // no temporary file left
    }
    common::testing::MemoryFileSystem files;
    files.files = {{"p/sample.btw", sample}, {"p/brantlow.btw", "mine"}};
    // An existing collection is not replaced, and the copy reports false.
    EXPECT_FALSE(CopySampleCollection(files, "p/sample.btw", "p/brantlow.btw"));
    EXPECT_EQ("mine", files.files["p/brantlow.btw"]);
    files.files.erase("p/brantlow.btw");
    // With reads limited to 5000 of the 100000 bytes, the copy fails and creates no data file.
    files.readLimit = 5000;  // the sample cannot be read whole
    EXPECT_FALSE(CopySampleCollection(files, "p/sample.btw", "p/brantlow.btw"));
    EXPECT_FALSE(files.Exists("p/brantlow.btw"));
}

TEST(PageExtension, NamesTheCollectionByItsPage) {
    // No extension, a trailing dot, or .btw in any case (trailing blanks and dots ignored) becomes
    // .html. The extensions .htm and .txt stay, and a dot in a folder name is not taken for an
    // extension.
    const std::pair<const char*, const char*> cases[] = {
        {"c:\\x\\list", "c:\\x\\list.html"},     {"c:\\x\\list.", "c:\\x\\list.html"},
        {"c:\\x\\list.btw", "c:\\x\\list.html"}, {"c:\\x\\list.BTW", "c:\\x\\list.html"},
        {"c:\\x\\list.htm", "c:\\x\\list.htm"},  {"c:\\x.y\\list", "c:\\x.y\\list.html"},
        {"c:\\x\\list.txt", "c:\\x\\list.txt"},  {"c:\\x\\list.btw ", "c:\\x\\list.html"},
        {"c:\\x\\list.btw.", "c:\\x\\list.html"}, {"c:\\x\\list. .", "c:\\x\\list.html"},
        {"c:\\x\\list.htm ", "c:\\x\\list.htm"}};
    for (const auto& [name, page] : cases) EXPECT_EQ(page, FixPageExtension(name)) << name;
    EXPECT_EQ("c:\\x\\list.btw", ChangeFileExt("c:\\x\\list.html", ".btw"));
}

TEST(NormalizePath, UnquotesTrimsPlacesAndLowerCases) {
    // Blanks are trimmed, a bare name is placed in the base folder, and the result is lower-cased.
    EXPECT_EQ("c:\\prog\\my.html", NormalizePath("  My.HTML ", "c:\\prog\\"));
    // A quoted path keeps only the quoted text and drops what follows.
    EXPECT_EQ("d:\\data\\a.html", NormalizePath("\"D:\\Data\\A.html\" -x", "c:\\prog\\"));
    EXPECT_EQ("c:\\prog\\", NormalizePath("", "c:\\prog\\"));
}

TEST(DefaultBrowser, CommandLineBecomesTheProgram) {
    // The program is the quoted part, or the text before a quoted argument; without one, the whole
    // command is kept, option included.
    EXPECT_EQ("C:\\Program Files\\Web\\web.exe",
              BrowserFromOpenCommand("\"C:\\Program Files\\Web\\web.exe\" -nohome \"%1\""));
    EXPECT_EQ("C:\\WEB\\WEB.EXE", BrowserFromOpenCommand("C:\\WEB\\WEB.EXE \"%1\""));
    EXPECT_EQ("C:\\WEB\\WEB.EXE -k", BrowserFromOpenCommand("C:\\WEB\\WEB.EXE -k"));
}

TEST_F(DataFileTest, NewFileRemembersTheNormalisedNameAndWritesNothing) {
    manager.AddBookmark("http://a/", "", 1);
    // A bare name is the answer; it is placed in the test folder and given the page extension.
    fileDialogs.answers.push_back(std::optional<std::string>("Fresh.BTW"));
    manager.NewFile();
    EXPECT_EQ(folder.Path("fresh.html"), settings.Options.URLFileName);
    EXPECT_EQ(0, manager.URLList().Count());
    EXPECT_EQ(0, rows.Count());
    // The settings are saved once, and no data file is written until a save.
    EXPECT_EQ(1, config.saves);
    EXPECT_EQ("Create new Brantlow file", fileDialogs.shown.at(0).Title);
    EXPECT_EQ("Brantlow URL files (*.btw)|*.btw|All Files (*.*)|*.*", fileDialogs.shown[0].Filter);
    EXPECT_FALSE(testing::FaultyFileSystem().Exists(folder.Path("fresh.btw")));
}

TEST_F(DataFileTest, SaveAsWritesUnderTheChosenNameAndOpenReadsItBack) {
    manager.AddBookmark("http://a/", "A", 1);
    // Choosing Other.btw binds the list to the page other.html and writes the data to other.btw,
    // both lower-cased.
    fileDialogs.answers.push_back(std::optional<std::string>(folder.Path("Other.btw")));
    manager.SaveAs();
    EXPECT_EQ(folder.Path("other.html"), settings.Options.URLFileName);
    EXPECT_EQ(Int32(60002) + Int32(1) + Record("http://a/", "A", 1), ReadFile(folder.Path("other.btw")));
    EXPECT_EQ(1, config.saves);

    settings.Options.URLFileName = PageFile();
    // The page keeps its .htm name, and the data file is found by switching to .btw.
    manager.OpenFile(folder.Path("other.htm"));  // the page is named; its data file is read
    EXPECT_EQ(folder.Path("other.htm"), settings.Options.URLFileName);
    EXPECT_EQ(1, manager.URLList().Count());
    EXPECT_TRUE(Texts().empty());
    EXPECT_NE("", ReadFile(folder.Path("other.htm")));  // no page yet: the load saved at once
}

}  // namespace
}  // namespace brantlow
