// What the archive component does with the archives it meets: extraction under the
// overwrite rules, events, volume sets and disk changes, full disks, cancels, and damaged
// archives of every kind.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "install/archive/ambl_compress.h"
#include "install/archive/archive_errors.h"
#include "install/archive/volume_names.h"
#include "install/framework/strings.h"
#include "install/tests/test_files.h"

namespace install {
namespace {

using testing::Bytes;
using testing::TempDir;

using testing::MessageOf;

// Wraps a target stream in a CapacityLimitedStream of `capacity` bytes. The tests hand it back
// from OnOpenTarget so that writes past that size come up short, which drives the full-disk and
// volume-change paths below.
std::unique_ptr<Stream> Limited(std::unique_ptr<Stream> stream, std::int64_t capacity) {
    return std::make_unique<CapacityLimitedStream>(std::move(stream), capacity);
}

// An archive of a text, a binary and an empty file in a fresh folder.
struct Fixture {
    // Each Fixture owns a fresh folder, so the cases of a looped test never see each other's
    // output.
    TempDir dir;
    // Sizes are 120000 and 50000 bytes. With 30000-byte volumes, SpannedSet turns this into at
    // least three volumes, and one entry crosses a volume boundary.
    Bytes text = testing::SampleText(120000), binary = testing::SampleBinary(50000);
    // The ".1" name makes this the first member of the "files" volume set, as SameVolumeSet and
    // VolumeFileName treat numbered names.
    std::string archiveName = dir / "files.1";

    // Writes the three sources under src and packs them into a new archive in that order. The
    // entry indexes 0, 1 and 2 used below follow this order.
    Fixture() {
        testing::WriteBytes(dir / "src\\readme.txt", text);
        testing::WriteBytes(dir / "src\\data.bin", binary);
        // A zero-length source checks that an entry with no data still gets a header and is
        // recreated as an empty file.
        testing::WriteBytes(dir / "src\\empty.txt", {});
        TAmblCompress archive;
        archive.SetCompressedFile(archiveName);
        archive.SetFilesToProcess({Src("readme.txt"), Src("data.bin"), Src("empty.txt")});
        // The first argument false builds a new archive rather than appending. The layout tests
        // show the second argument becoming the unique ID of every header in this batch, here 5.
        archive.Compress(false, 5);
    }
    // Entries are stored under their full source path, so this is also the name that extraction
    // looks them up by.
    std::string Src(const std::string& name) const { return dir / ("src\\" + name); }
    std::string Out(const std::string& name) const { return dir / ("out\\" + name); }
};

TEST(ArchiveExtract, RestoresContentAndStoredTimeOfEveryEntry) {
    Fixture f;
    TAmblCompress archive;
    archive.SetCompressedFile(f.archiveName);
    archive.ExtractDirectory = f.dir / "out";
    std::vector<TlzhFileStats> finished;
    // Collects only the records that close an entry, so there is one per extracted file.
    archive.OnStatus = [&](TAmblCompress&, const TlzhFileStats& s) {
        if (s.Finished) finished.push_back(s);
    };
    // The lookup ignores letter case and drops everything from ';' on. "READMe.TXT" finds
    // readme.txt and "data.bin;anything" finds data.bin.
    archive.SetFilesToProcess({f.Src("READMe.TXT"), f.Src("data.bin;anything"), f.Src("empty.txt")});
    archive.Extract();

    EXPECT_EQ(testing::ReadBytes(f.Out("readme.txt")), f.text);
    EXPECT_EQ(testing::ReadBytes(f.Out("data.bin")), f.binary);
    EXPECT_TRUE(testing::Exists(f.Out("empty.txt")));
    EXPECT_TRUE(testing::ReadBytes(f.Out("empty.txt")).empty());
    // Each extracted file takes the date stored in its header, which is the source file's date.
    for (const char* name : {"readme.txt", "data.bin", "empty.txt"})
        EXPECT_EQ(FileDateOf(f.Out(name)), FileDateOf(f.Src(name))) << name;
    // The empty entry is reported finished too, giving three records.
    ASSERT_EQ(finished.size(), 3u);
    EXPECT_EQ(finished[0].FilePercent, 100);
    EXPECT_EQ(finished.back().TotalPercent, 100);
    // TotalDone sums the uncompressed sizes: 120000 + 50000 + 0 = 170000.
    EXPECT_EQ(finished.back().TotalDone, static_cast<std::int32_t>(f.text.size() + f.binary.size()));
    // Extract consumes the request list and resets DestName, so neither carries over into the next
    // call.
    EXPECT_TRUE(archive.FilesToProcess().empty());
    EXPECT_TRUE(archive.DestName.empty());
}

TEST(ArchiveExtract, OverwriteModesDecideAboutAnExistingFile) {
    const struct {
        TOverwriteType mode;
        bool replaced;
    } cases[] = {{TOverwriteType::owAlways, true},
                 {TOverwriteType::owNever, false},
                 {TOverwriteType::owVersion, false},  // both without a version: the same
                 {TOverwriteType::owDate, true},      // the archived file is newer
                 {TOverwriteType::owVersionDate, true}};
    // Each mode runs against its own Fixture with a 3-byte "old" file already in place.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Fixture f;
        testing::WriteText(f.Out("readme.txt"), "old");
        // Sets the existing file's time well before the source's write time, so the archived copy
        // counts as newer under the date modes.
        ASSERT_TRUE(SetFileDate(f.Out("readme.txt"), EncodeDayCount(1999, 1, 1, 0, 0, 0)));
        TAmblCompress archive;
        archive.SetCompressedFile(f.archiveName);
        archive.ExtractDirectory = f.dir / "out";
        archive.Overwrite = c.mode;
        int replaceEvents = 0, finishedEvents = 0;
        archive.OnReplace = [&](TAmblCompress&, const TlzhFileStats&) { ++replaceEvents; };
        // Finished is a bool and is added as 0 or 1.
        archive.OnStatus = [&](TAmblCompress&, const TlzhFileStats& s) { finishedEvents += s.Finished; };
        archive.SetFilesToProcess({f.Src("readme.txt")});
        archive.Extract();
        // When the file is kept, it still holds "old", so comparing against the text tells
        // replaced from kept.
        EXPECT_EQ(testing::ReadBytes(f.Out("readme.txt")) == f.text, c.replaced);
        // OnReplace fires only when an existing file is actually overwritten.
        EXPECT_EQ(replaceEvents, c.replaced ? 1 : 0);
        EXPECT_EQ(finishedEvents, 1) << "a kept file is reported finished too";
    }
}

TEST(ArchiveExtract, AnEqualTimeUnderDateModeKeepsTheExistingFile) {
    Fixture f;
    testing::WriteText(f.Out("readme.txt"), "old");
    // Copies the source's own time onto the existing file, so the archived and existing dates are
    // equal.
    ASSERT_TRUE(SetFileDate(f.Out("readme.txt"), FileDateOf(f.Src("readme.txt")).value()));
    TAmblCompress archive;
    archive.SetCompressedFile(f.archiveName);
    archive.ExtractDirectory = f.dir / "out";
    archive.Overwrite = TOverwriteType::owDate;
    archive.SetFilesToProcess({f.Src("readme.txt")});
    archive.Extract();
    // owDate replaces only a strictly older file. With equal times, the "old" bytes stay.
    EXPECT_EQ(testing::ReadBytes(f.Out("readme.txt")), Bytes({'o', 'l', 'd'}));
}

TEST(ArchiveExtract, EventsRenameAndSkipEntries) {
    Fixture f;
    // Only data.bin gets an existing file, and only in the folder that its handler redirects it
    // to.
    testing::WriteText(f.dir / "elsewhere\\data.bin", "old");
    TAmblCompress archive;
    archive.SetCompressedFile(f.archiveName);
    archive.ExtractDirectory = f.dir / "out";
    // OnBeforeExtracting runs once per entry, before its file is opened. It can rename the target,
    // skip the entry, or change the folder.
    archive.OnBeforeExtracting = [&](TAmblCompress& a, const TlzhFileStats& s) {
        // The folders in DestName are dropped; the file lands in out as renamed.txt.
        if (s.FileName == f.Src("readme.txt")) a.DestName = "some\\folder\\renamed.txt";
        if (s.FileName == f.Src("empty.txt")) a.SkipFile = true;
        // Sends data.bin to a folder where data.bin already exists, so the default mode meets an
        // existing file there.
        if (s.FileName == f.Src("data.bin")) a.ExtractDirectory = f.dir / "elsewhere";
    };
    // Changing ExtractDirectory inside OnReplace moves the write itself. The file ends up in
    // "moved", and the existing file in "elsewhere" is not the one written.
    archive.OnReplace = [&](TAmblCompress& a, const TlzhFileStats&) { a.ExtractDirectory = f.dir / "moved"; };
    archive.SetFilesToProcess({f.Src("readme.txt"), f.Src("empty.txt"), f.Src("data.bin")});
    archive.Extract();
    EXPECT_EQ(testing::ReadBytes(f.Out("renamed.txt")), f.text) << "only the name part is used";
    // SkipFile set in the handler means no file is created for empty.txt.
    EXPECT_FALSE(testing::Exists(f.Out("empty.txt")));
    EXPECT_EQ(testing::ReadBytes(f.dir / "moved\\data.bin"), f.binary);
}

TEST(ArchiveExtract, AKeptEntryDoesNotLendItsNameToTheNextOne) {
    Fixture f;
    // The name that readme.txt will be renamed to already exists and must survive under owNever.
    testing::WriteText(f.Out("first.txt"), "keep me");
    TAmblCompress archive;
    archive.SetCompressedFile(f.archiveName);
    archive.ExtractDirectory = f.dir / "out";
    archive.Overwrite = TOverwriteType::owNever;
    archive.OnBeforeExtracting = [&](TAmblCompress& a, const TlzhFileStats& s) {
        // Only readme.txt is renamed. data.bin must get its own stored name back, which shows that
        // DestName is cleared after each entry, even one that was kept.
        if (s.FileName == f.Src("readme.txt")) a.DestName = "first.txt";
    };
    archive.SetFilesToProcess({f.Src("readme.txt"), f.Src("data.bin")});
    archive.Extract();
    // owNever kept the existing 7-byte file, even though the rename pointed at it.
    EXPECT_EQ(testing::ReadBytes(f.Out("first.txt")), Bytes({'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
    EXPECT_EQ(testing::ReadBytes(f.Out("data.bin")), f.binary);
}

TEST(ArchiveExtract, StoredNamesNeverLeadOutsideTheExtractionFolder) {
    TempDir dir;
    // Entries whose stored names climb out of their folder: only the last name part counts.
    testing::WriteText(dir / "a\\b\\evil.txt", "payload");
    TAmblCompress archive;
    archive.SetCompressedFile(dir / "files.1");
    archive.SetFilesToProcess({dir / "a\\b\\evil.txt"});
    // The second argument, 0, is the unique ID for this batch.
    archive.Compress(false, 0);

    archive.ExtractDirectory = dir / "deep\\out";
    // Mixes backslash, slash and ".." parts. Only the last part, "evil.txt", is used, so the file
    // stays directly under deep\out.
    archive.OnBeforeExtracting = [&](TAmblCompress& a, const TlzhFileStats&) { a.DestName = "..\\..\\x/../evil.txt"; };
    archive.SetFilesToProcess({dir / "a\\b\\evil.txt"});
    archive.Extract();
    EXPECT_TRUE(testing::Exists(dir / "deep\\out\\evil.txt"));
    EXPECT_FALSE(testing::Exists(dir / "evil.txt"));
    EXPECT_FALSE(testing::Exists(dir / "deep\\evil.txt"));

    // The last part here is "..". Joined to the folder, it names the folder itself, so creating
    // the file fails with that joined path.
    archive.OnBeforeExtracting = [&](TAmblCompress& a, const TlzhFileStats&) { a.DestName = "sub\\.."; };
    archive.SetFilesToProcess({dir / "a\\b\\evil.txt"});
    EXPECT_EQ(MessageOf([&] { archive.Extract(); }), "Cannot create the file " + dir / "deep\\out\\..");
}

TEST(ArchiveExtract, AnEmptyArchiveHasNoEntries) {
    TempDir dir;
    // Five zero bytes: a 4-byte entry count of 0 and a spanned flag of 0, with no headers after
    // them.
    testing::WriteBytes(dir / "empty.1", {0, 0, 0, 0, 0});
    TAmblCompress archive;
    archive.SetCompressedFile(dir / "empty.1");
    EXPECT_EQ(archive.FileCount(), 0);
    // Asks for a name that the archive cannot contain.
    archive.SetFilesToProcess({"x.txt"});
    EXPECT_EQ(MessageOf([&] { archive.Extract(); }),
              "The file <x.txt> was not found in the archive <" + dir / "empty.1" + ">");
    // Abort stays set after a thrown failure. Code reusing the component clears it first, as the
    // abort test does.
    EXPECT_TRUE(archive.Abort) << "a failure leaves Abort set";
    TlzhFileStats stats;
    // With no entries, every index is out of range, including 0.
    EXPECT_EQ(MessageOf([&] { archive.GetFileStats(0, stats); }),
              "Tried to access the 0th file. This file is not defined");
}

TEST(ArchiveExtract, ProgressRecordOfAnEntry) {
    Fixture f;
    TAmblCompress archive;
    archive.SetCompressedFile(f.archiveName);
    TlzhFileStats stats;
    // GetFileStats fills `stats` and also returns a copy. The copy carries the archive-wide total.
    const TlzhFileStats copy = archive.GetFileStats(1, stats);
    EXPECT_EQ(stats.FileName, f.Src("data.bin"));
    EXPECT_EQ(stats.UncompressedSize, 50000);
    // Ratio is Percentage(compressed, uncompressed), so it rounds the same way as the percentage
    // test.
    EXPECT_EQ(stats.Ratio, Percentage(stats.CompressedSize, 50000));
    EXPECT_EQ(stats.Header.StoredName, f.Src("data.bin"));
    // TotalUncompressed covers every entry, not only the one asked for: 120000 + 50000 + 0.
    EXPECT_EQ(copy.TotalUncompressed, static_cast<std::int32_t>(f.text.size() + f.binary.size()));
    EXPECT_EQ(archive.FileCount(), 3);
}

TEST(ArchivePercent, NearestWithTiesToEvenAndZeroForNothing) {
    // Rounds to nearest, with ties to the even neighbour: 12.5 goes down to 12 and 37.5 goes up to
    // 38.
    EXPECT_EQ(Percentage(1, 8), 12);  // 12.5
    EXPECT_EQ(Percentage(3, 8), 38);  // 37.5
    EXPECT_EQ(Percentage(1, 3), 33);
    EXPECT_EQ(Percentage(2, 3), 67);
    // A zero whole gives 0 instead of dividing.
    EXPECT_EQ(Percentage(5, 0), 0);
    // The result is not capped at 100.
    EXPECT_EQ(Percentage(101, 100), 101);
}

TEST(ArchiveSettings, CompressedFileAndFileListRules) {
    Fixture f;
    TAmblCompress archive;
    archive.SetCompressedFile(f.archiveName);
    ASSERT_EQ(archive.FileCount(), 3);
    // A name in the same set, even with a different case and volume number, keeps the loaded
    // headers.
    archive.SetCompressedFile(f.dir / "FILES.3");  // another volume of the same set
    EXPECT_TRUE(archive.HeadersLoaded());
    // A name outside the set drops them, so the next query reads headers again.
    archive.SetCompressedFile(f.dir / "other.1");
    EXPECT_FALSE(archive.HeadersLoaded());

    // Empty and whitespace-only items are removed when the list is set. Text after ';' is kept as
    // given and is only stripped when an item is used.
    archive.SetFilesToProcess({"a", "", "  \t", "b;c"});
    EXPECT_EQ(archive.FilesToProcess(), (std::vector<std::string>{"a", "b;c"}));
    // Set membership ignores case and accepts multi-digit volume numbers.
    EXPECT_TRUE(SameVolumeSet("A:\\files.1", "a:\\FILES.12"));
    EXPECT_FALSE(SameVolumeSet("A:\\files.1", "A:\\setup.1"));
    // Replaces the trailing volume number: 1 becomes 11.
    EXPECT_EQ(VolumeFileName("A:\\files.1", 11), "A:\\files.11");
}

// ---- volume sets -------------------------------------------------------------------------

struct SpannedSet {
    Fixture f;
    // Gets one entry per OnNewDisk call made while spanning, so its size is the number of volumes
    // minus one.
    std::vector<std::string> newDiskFolders;
    // Kept only for reference. Each volume target is limited through the lambda's own copy of
    // `size`.
    std::int64_t volumeSize;

    explicit SpannedSet(std::int64_t size = 30000) : volumeSize(size) {
        std::filesystem::create_directories(HostPath(f.dir / "disks"));
        TAmblCompress archive;
        archive.SetCompressedFile(f.archiveName);
        // Every volume written by SpanToDisks goes through this limit, so every volume except the
        // last fills to exactly `size` bytes.
        archive.OnOpenTarget = [size](std::unique_ptr<Stream> s) { return Limited(std::move(s), size); };
        // The handler leaves the path unchanged, so each new volume goes into the same disks
        // folder.
        archive.OnNewDisk = [&](TAmblCompress&, int, std::string& path) { newDiskFolders.push_back(path); };
        // Splits the Fixture's archive into files.1, files.2, and so on under disks, named from
        // the given first-volume name.
        archive.SpanToDisks(f.dir / "disks", "files.1");
    }
    // Path of volume n. The loop in the next test stops at the first number with no file.
    std::string Volume(int n) const { return f.dir / ("disks\\files." + std::to_string(n)); }
};

TEST(ArchiveSpan, VolumeOneHoldsAllHeadersAndTheDataRunsOnWithoutGaps) {
    SpannedSet set;
    const Bytes source = testing::ReadBytes(set.f.archiveName);
    std::vector<Bytes> volumes;
    // Reads volumes in order until one is missing.
    for (int n = 1; testing::Exists(set.Volume(n)); ++n) volumes.push_back(testing::ReadBytes(set.Volume(n)));
    ASSERT_GE(volumes.size(), 3u);
    EXPECT_EQ(set.newDiskFolders.size(), volumes.size() - 1);
    // Every volume except the last is filled to the limit, so the data continues across volumes
    // with no padding.
    for (std::size_t i = 0; i + 1 < volumes.size(); ++i) EXPECT_EQ(volumes[i].size(), 30000u);

    const Bytes& v1 = volumes[0];
    // The low byte of the little-endian count: three entries.
    EXPECT_EQ(v1[0], 3);
    // Byte 4 is the spanned flag. It is 0 in a single-file archive.
    EXPECT_EQ(v1[4], 1) << "spanned";
    Bytes data;
    for (std::size_t i = 0; i < volumes.size(); ++i)
        data.insert(data.end(), volumes[i].begin() + (i == 0 ? 5 + 3 * 172 : 0), volumes[i].end());
    Bytes expected;
    TAmblCompress reader;
    reader.SetCompressedFile(set.f.archiveName);
    for (int i = 0; i < reader.FileCount(); ++i) {
        const TFileHeaderRecord& h = reader.Headers().GetFileHeaders(i).Header;
        // EndOffset is inclusive, hence the +1. This gathers each entry's compressed bytes from
        // the single-file archive, in entry order.
        expected.insert(expected.end(), source.begin() + h.DataOffset, source.begin() + h.EndOffset + 1);
    }
    EXPECT_EQ(data, expected);

    for (int i = 0; i < 3; ++i) {
        // Header i starts at 5 + 172·i.
        const std::size_t at = 5 + 172 * static_cast<std::size_t>(i);
        std::int32_t next = 0;
        // NextHeader sits 124 bytes into a header.
        std::memcpy(&next, &v1[at + 124], 4);
        // With all headers packed together, each NextHeader points straight at the following
        // header. The third one points at 521, where the data starts.
        EXPECT_EQ(next, static_cast<std::int32_t>(at + 172));
    }
    TAmblCompress spanned;
    spanned.SetCompressedFile(set.Volume(1));
    ASSERT_EQ(spanned.FileCount(), 3);
    const TFileHeaderRecord& first = spanned.Headers().GetFileHeaders(0).Header;
    const TFileHeaderRecord& binary = spanned.Headers().GetFileHeaders(1).Header;
    // Volume numbers count from 1 in a set, while a single-file archive stores 0.
    EXPECT_EQ(first.FirstVolume, 1);
    EXPECT_GT(binary.LastVolume, binary.FirstVolume) << "an entry straddles two disks";
}

TEST(ArchiveSpan, ASpannedSetExtractsIdenticallyToTheSingleFile) {
    // With 20000-byte volumes, there are more volumes than in the default set.
    SpannedSet set(20000);
    TAmblCompress archive;
    // No OnNewDisk handler is set. The run succeeds because every volume sits beside volume 1.
    archive.SetCompressedFile(set.Volume(1));
    archive.ExtractDirectory = set.f.dir / "fromset";
    archive.SetFilesToProcess({set.f.Src("readme.txt"), set.f.Src("data.bin"), set.f.Src("empty.txt")});
    archive.Extract();
    EXPECT_EQ(testing::ReadBytes(set.f.dir / "fromset\\readme.txt"), set.f.text);
    EXPECT_EQ(testing::ReadBytes(set.f.dir / "fromset\\data.bin"), set.f.binary);
    // The stored date survives spanning too.
    EXPECT_EQ(FileDateOf(set.f.dir / "fromset\\data.bin"), FileDateOf(set.f.Src("data.bin")));
}

TEST(ArchiveSpan, AMissingVolumeIsAskedForAndFoundWhereTheUserPoints) {
    SpannedSet set;
    std::filesystem::create_directories(HostPath(set.f.dir / "drive-b"));
    // Moves volume 2 away, so it is not found where volume 1 is.
    std::filesystem::rename(HostPath(set.Volume(2)), HostPath(set.f.dir / "drive-b\\files.2"));
    TAmblCompress archive;
    archive.SetCompressedFile(set.Volume(1));
    archive.ExtractDirectory = set.f.dir / "out";
    std::vector<std::pair<int, std::string>> asked;
    // The handler gets the wanted volume number and a suggested folder that it may overwrite. It
    // points volume 2 at drive-b and any other volume back at disks.
    archive.OnNewDisk = [&](TAmblCompress&, int disk, std::string& path) {
        asked.emplace_back(disk, path);
        path = set.f.dir / (disk == 2 ? "drive-b" : "disks");
    };
    archive.SetFilesToProcess({set.f.Src("data.bin")});
    archive.Extract();
    // data.bin straddles volumes, so it needs both the moved volume 2 and volume 3.
    EXPECT_EQ(testing::ReadBytes(set.f.Out("data.bin")), set.f.binary);
    // Volume 3 is looked for where volume 2 was found, and then where the user points.
    ASSERT_EQ(asked.size(), 2u);
    // The first suggestion is the folder volume 1 came from.
    EXPECT_EQ(asked[0], std::make_pair(2, set.f.dir / "disks"));
    EXPECT_EQ(asked[1], std::make_pair(3, set.f.dir / "drive-b"));
    // CompressedFile() is updated to each volume as it is opened.
    EXPECT_TRUE(SameText(archive.CompressedFile(), set.f.dir / "disks\\files.3"))
        << "names the volume opened last: " << archive.CompressedFile();
}

TEST(ArchiveSpan, AVolumeThatNeverTurnsUpEndsTheExtraction) {
    SpannedSet set;
    std::filesystem::remove(HostPath(set.Volume(2)));
    TAmblCompress archive;
    archive.SetCompressedFile(set.Volume(1));
    archive.ExtractDirectory = set.f.dir / "out";
    archive.SetFilesToProcess({set.f.Src("data.bin")});
    // Without an OnNewDisk handler, a missing volume ends at once with its number in the message.
    EXPECT_EQ(MessageOf([&] { archive.Extract(); }), "Could not open the correct disk file 2");

    int attempts = 0;
    // Reloads from volume 1, since the failed run left the component on the missing volume.
    archive.SetCompressedFile(set.Volume(1));
    // The handler neither moves nor supplies the file, so each retry fails again.
    archive.OnNewDisk = [&](TAmblCompress&, int, std::string&) { ++attempts; };
    archive.SetFilesToProcess({set.f.Src("data.bin")});
    EXPECT_EQ(MessageOf([&] { archive.Extract(); }), "Cannot open the compressed file " + set.Volume(2));
    // The component asks four times before giving up with the path it last tried.
    EXPECT_EQ(attempts, 4);
}

TEST(ArchiveSpan, FullDisksWithoutAHandlerOrWithoutRoom) {
    Fixture f;
    std::filesystem::create_directories(HostPath(f.dir / "disks"));
    TAmblCompress archive;
    archive.SetCompressedFile(f.archiveName);
    // Volume 1 fills at 30000 bytes, and with no OnNewDisk handler no further volume can be
    // started.
    archive.OnOpenTarget = [](std::unique_ptr<Stream> s) { return Limited(std::move(s), 30000); };
    EXPECT_EQ(MessageOf([&] { archive.SpanToDisks(f.dir / "disks", "files.1"); }),
              "There was no event handler for the OnNewDisk event, therefore no new disk could be inserted");

    // 100 bytes cannot hold the 5-byte prefix plus three 172-byte headers, so spanning fails
    // before any data.
    archive.OnOpenTarget = [](std::unique_ptr<Stream> s) { return Limited(std::move(s), 100); };
    archive.OnNewDisk = [](TAmblCompress&, int, std::string&) {};
    EXPECT_EQ(MessageOf([&] { archive.SpanToDisks(f.dir / "disks", "files.1"); }),
              "Could not write the file headers for the compressed file");

    // Room for the prefix, the headers and 10 data bytes, so the first volume change happens
    // almost at once.
    archive.OnOpenTarget = [](std::unique_ptr<Stream> s) { return Limited(std::move(s), 5 + 3 * 172 + 10); };
    archive.OnNewDisk = [&](TAmblCompress& a, int, std::string&) {
        // Replacing OnOpenTarget from inside OnNewDisk affects the next volume's target, which
        // here can take no bytes at all.
        a.OnOpenTarget = [](std::unique_ptr<Stream> s) { return Limited(std::move(s), 0); };
    };
    EXPECT_EQ(MessageOf([&] { archive.SpanToDisks(f.dir / "disks", "files.1"); }),
              "There is too little space on this disk to operate");
}

// ---- full disks, cancels and failures while writing ---------------------------------------

TEST(ArchiveDiskFull, ExtractingOntoAFullDisk) {
    Fixture f;
    TAmblCompress archive;
    archive.SetCompressedFile(f.archiveName);
    archive.ExtractDirectory = f.dir / "out";
    // Only 1000 of the readme's bytes fit, and no OnFullDisk handler is set.
    archive.OnOpenTarget = [](std::unique_ptr<Stream> s) { return Limited(std::move(s), 1000); };
    archive.SetFilesToProcess({f.Src("readme.txt")});
    EXPECT_EQ(MessageOf([&] { archive.Extract(); }), "The disk is full");

    // A handler that makes room lets the write go on.
    std::int64_t room = 1000;
    // Unlike Limited, this stream reads the shared `room` on every write, so a handler that raises
    // it takes effect on the file that is already open.
    archive.OnOpenTarget = [&](std::unique_ptr<Stream> s) {
        struct Growing final : Stream {
            std::unique_ptr<Stream> inner;
            std::int64_t* room;
            std::size_t Read(void* b, std::size_t n) override { return inner->Read(b, n); }
            std::size_t Write(const void* b, std::size_t n) override {
                // Bytes still allowed at the current position, never negative. At position 1000
                // with room 1000 this is 0, and Write returns 0, which the component treats as a
                // full disk.
                const auto left = static_cast<std::size_t>(std::max<std::int64_t>(0, *room - inner->Position()));
                return inner->Write(b, std::min(n, left));
            }
            bool Seek(std::int64_t p) override { return inner->Seek(p); }
            std::int64_t Position() const override { return inner->Position(); }
            std::int64_t Size() const override { return inner->Size(); }
            bool Flush() override { return inner->Flush(); }
        };
        auto g = std::make_unique<Growing>();
        g->inner = std::move(s);
        g->room = &room;
        return std::unique_ptr<Stream>(std::move(g));
    };
    int fullDisks = 0;
    // The handler adds 2^30 bytes of room. The component then carries on writing the same file
    // instead of failing.
    archive.OnFullDisk = [&](TAmblCompress&) {
        ++fullDisks;
        room += 1 << 30;
    };
    archive.SetFilesToProcess({f.Src("readme.txt")});
    archive.Extract();
    // One full-disk event for a single 1000-byte limit.
    EXPECT_EQ(fullDisks, 1);
    EXPECT_EQ(testing::ReadBytes(f.Out("readme.txt")), f.text);
}

TEST(ArchiveAbort, ACancelStopsQuietlyAndRaisesOnAborted) {
    Fixture f;
    TAmblCompress archive;
    archive.SetCompressedFile(f.archiveName);
    archive.ExtractDirectory = f.dir / "out";
    int aborted = 0, steps = 0;
    archive.OnAborted = [&](TAmblCompress&) { ++aborted; };
    // ProcessMessages is called while work is under way. Setting Abort from it ends the run at the
    // next check.
    archive.ProcessMessages = [&] {
        if (++steps == 1) archive.Abort = true;  // the user clicks Cancel while the first file runs
    };
    archive.SetFilesToProcess({f.Src("readme.txt"), f.Src("data.bin")});
    archive.Extract();
    // A cancel raises OnAborted once and returns normally instead of throwing.
    EXPECT_EQ(aborted, 1);
    EXPECT_TRUE(archive.Abort);
    // The second file is never started.
    EXPECT_FALSE(testing::Exists(f.Out("data.bin")));

    // Compressing: the archive keeps its complete entries only.
    archive.Abort = false;
    steps = 0;
    archive.ProcessMessages = [&] {
        // Cancels on the second call, partway through the 400000-byte source.
        if (++steps == 2) archive.Abort = true;
    };
    testing::WriteBytes(f.dir / "big.bin", testing::SampleBinary(400000, 9));
    archive.SetCompressedFile(f.archiveName);
    archive.SetFilesToProcess({f.dir / "big.bin"});
    // Appends, with 6 as this batch's unique ID.
    archive.Compress(true, 6);
    EXPECT_EQ(aborted, 2);
    TAmblCompress reader;
    reader.SetCompressedFile(f.archiveName);
    // The half-written entry is not added, so the archive still lists the three original entries.
    EXPECT_EQ(reader.FileCount(), 3);
}

TEST(ArchiveCompress, AFailedAppendLeavesTheEarlierEntriesReadable) {
    Fixture f;
    const Bytes before = testing::ReadBytes(f.archiveName);
    TAmblCompress archive;
    archive.SetCompressedFile(f.archiveName);
    testing::WriteBytes(f.dir / "new.txt", testing::SampleText(30000, 4));
    // The first source exists and the second does not, so the append fails after the first file
    // has been packed.
    archive.SetFilesToProcess({f.dir / "new.txt", f.dir / "missing.txt"});
    EXPECT_EQ(MessageOf([&] { archive.Compress(true, 1); }), "Cannot open the file " + f.dir / "missing.txt");
    // The archive is byte-for-byte as it was, so the entry that did succeed is not kept either.
    EXPECT_EQ(testing::ReadBytes(f.archiveName), before);

    // A disk that fills up in the middle of the second file.
    archive.OnOpenTarget = [&](std::unique_ptr<Stream> s) {
        // Room for the old archive, one new 172-byte header and 100 data bytes. The header fits,
        // and the compressed text does not.
        return Limited(std::move(s), static_cast<std::int64_t>(before.size()) + 172 + 100);
    };
    archive.SetFilesToProcess({f.dir / "new.txt"});
    EXPECT_EQ(MessageOf([&] { archive.Compress(true, 1); }), "The disk is full");
    // A full disk during an append also leaves the old bytes untouched.
    EXPECT_EQ(testing::ReadBytes(f.archiveName), before);
}

TEST(ArchiveCompress, AppendingOntoAVolumeSetIsRefusedAndLeavesTheSetAlone) {
    SpannedSet set;
    const Bytes before = testing::ReadBytes(set.Volume(1));
    TAmblCompress archive;
    archive.SetCompressedFile(set.Volume(1));
    testing::WriteBytes(set.f.dir / "new.txt", testing::SampleText(3000, 4));
    archive.SetFilesToProcess({set.f.dir / "new.txt"});
    // Appending to any archive whose spanned flag is set is refused before anything is written.
    EXPECT_EQ(MessageOf([&] { archive.Compress(true, 1); }),
              "The archive " + set.Volume(1) + " is already a set of volumes");
    EXPECT_EQ(testing::ReadBytes(set.Volume(1)), before);

    archive.ExtractDirectory = set.f.dir / "fromset";
    archive.SetFilesToProcess({set.f.Src("data.bin")});
    // The refused append did not disturb loading or extracting from the set.
    archive.Extract();
    EXPECT_EQ(testing::ReadBytes(set.f.dir / "fromset\\data.bin"), set.f.binary);
}

TEST(ArchiveCompress, ASourceThatCannotBeOpened) {
    TempDir dir;
    TAmblCompress archive;
    archive.SetCompressedFile(dir / "files.1");
    archive.SetFilesToProcess({dir / "nothing.txt"});
    // The archive is not created when the first source cannot be opened.
    EXPECT_EQ(MessageOf([&] { archive.Compress(false, 0); }), "Cannot open the file " + dir / "nothing.txt");
    // A folder path cannot be opened as an archive file.
    archive.SetCompressedFile(dir.Path());  // a folder cannot become an archive
    archive.SetFilesToProcess({dir / "nothing.txt"});
    EXPECT_EQ(MessageOf([&] { archive.Compress(false, 0); }), "Cannot create the file " + dir.Path());
}

TEST(ArchiveSpan, TheSourceIsNeverOverwrittenByItsOwnFirstVolume) {
    Fixture f;
    const Bytes before = testing::ReadBytes(f.archiveName);
    TAmblCompress archive;
    archive.SetCompressedFile(f.archiveName);
    // Different case, same folder: "FILES.1" names the source itself, and spanning refuses to
    // create it.
    EXPECT_EQ(MessageOf([&] { archive.SpanToDisks(f.dir.Path(), "FILES.1"); }),
              "Cannot create the file " + f.dir / "FILES.1");
    // The refused span leaves the source as it was.
    EXPECT_EQ(testing::ReadBytes(f.archiveName), before);
}

TEST(ArchiveCopyFile, CopiesUnderTheOverwriteRule) {
    TempDir dir;
    const Bytes content = testing::SampleBinary(20000);
    testing::WriteBytes(dir / "source.bin", content);
    testing::WriteText(dir / "target\\copy.bin", "old");
    TAmblCompress archive;
    archive.Overwrite = TOverwriteType::owNever;
    // The existing 3-byte target survives under owNever.
    archive.CopyFile(dir / "source.bin", dir / "target\\copy.bin");
    EXPECT_EQ(testing::ReadBytes(dir / "target\\copy.bin").size(), 3u);
    archive.Overwrite = TOverwriteType::owAlways;
    std::vector<std::uint8_t> percents;
    // CopyFile reports progress through OnStatus, as Extract does.
    archive.OnStatus = [&](TAmblCompress&, const TlzhFileStats& s) { percents.push_back(s.FilePercent); };
    archive.CopyFile(dir / "source.bin", dir / "target\\copy.bin");
    EXPECT_EQ(testing::ReadBytes(dir / "target\\copy.bin"), content);
    EXPECT_EQ(FileDateOf(dir / "target\\copy.bin"), FileDateOf(dir / "source.bin"));
    EXPECT_EQ(percents.back(), 100);
    // CopyFile leaves DestName and ExtractDirectory set from the target path.
    EXPECT_EQ(archive.DestName, "copy.bin");
    EXPECT_EQ(archive.ExtractDirectory, dir / "target");

    // A skip asked for by an earlier extraction does not carry over to a copy.
    archive.SkipFile = true;
    archive.CopyFile(dir / "source.bin", dir / "target\\second.bin");
    EXPECT_EQ(testing::ReadBytes(dir / "target\\second.bin"), content);
}

// ---- damaged archives ---------------------------------------------------------------------

void Put32(Bytes& b, std::size_t at, std::int32_t value) {
    std::memcpy(&b[at], &value, 4);  // both builds are little-endian
}

TEST(ArchiveDamage, EveryDamagedArchiveEndsWithAClearMessage) {
    Fixture f;
    const Bytes good = testing::ReadBytes(f.archiveName);
    std::int32_t firstNext = 0, firstData = 0;
    // NextHeader of the first header: where the second header starts, which is just past the
    // readme's data.
    std::memcpy(&firstNext, &good[5 + 124], 4);
    // DataOffset of the first header, read at offset 132.
    std::memcpy(&firstData, &good[5 + 132], 4);
    const std::string corrupt =
        "Could not read the file headers for the compressed file. The Archive file could possible be corrupt";
    const std::string sizeMismatch =
        "The decompressed file's size does not match with the actual size of the file.  The file is " +
        f.Src("readme.txt");
    const struct {
        const char* what;
        std::function<void(Bytes&)> damage;
        std::string message;
    } cases[] = {
        {"prefix cut short", [](Bytes& b) { b.resize(3); },
         "Could not read the file header count for the compressed file"},
        {"two billion entries", [](Bytes& b) { Put32(b, 0, 2000000000); }, corrupt},
        {"negative count", [](Bytes& b) { Put32(b, 0, -1); }, corrupt},
        {"next header points back", [](Bytes& b) { Put32(b, 5 + 124, 0); }, corrupt},
        {"next header points at itself", [](Bytes& b) { Put32(b, 5 + 124, 5); }, corrupt},
        {"next header past the end", [&](Bytes& b) { Put32(b, 5 + 124, static_cast<std::int32_t>(b.size())); },
         corrupt},
        {"blank stored name",
         [](Bytes& b) {
             // Sets the stored name's length byte, at header offset 20, to 1, and the name to a
             // single space. A blank name is rejected when the headers are read.
             b[5 + 20] = 1;
             b[5 + 21] = ' ';
         },
         corrupt},
        {"data offset past the end", [](Bytes& b) { Put32(b, 5 + 132, 0x7FFFFF00); }, sizeMismatch},
        {"stream ends early", [&](Bytes& b) { Put32(b, 5 + 16, firstData + 100); }, sizeMismatch},
        {"stream runs long", [](Bytes& b) { Put32(b, 5 + 128, 1000); }, sizeMismatch},
        {"size claims more", [](Bytes& b) { Put32(b, 5 + 128, 2000000000); }, sizeMismatch},
        {"garbage data", [&](Bytes& b) { std::fill(b.begin() + firstData, b.begin() + firstData + 50, 0xFF); },
         "error"},
        {"archive cut in its data", [&](Bytes& b) { b.resize(static_cast<std::size_t>(firstNext) - 500); }, corrupt},
    };
    // Each case damages a fresh copy of the good archive and asks only for readme.txt. Cutting the
    // file short of the second header, or bending its offsets, fails while the headers are read.
    // Errors found inside the first entry's stream end with the size-mismatch message instead.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes damaged = good;
        c.damage(damaged);
        testing::WriteBytes(f.dir / "damaged.1", damaged);
        TAmblCompress archive;
        archive.SetCompressedFile(f.dir / "damaged.1");
        archive.ExtractDirectory = f.dir / "damaged-out";
        archive.SetFilesToProcess({f.Src("readme.txt")});
        EXPECT_EQ(MessageOf([&] { archive.Extract(); }), c.message);
        // Whatever is left behind is never longer than the real text.
        EXPECT_LE(testing::ReadBytes(f.dir / "damaged-out\\readme.txt").size(), f.text.size());
    }
}

TEST(ArchiveDamage, AMissingArchive) {
    TempDir dir;
    TAmblCompress archive;
    archive.SetCompressedFile(dir / "none.1");
    // SetCompressedFile does not open the file. The failure comes on the first query that needs
    // the headers.
    EXPECT_EQ(MessageOf([&] { (void)archive.FileCount(); }), "Cannot open the compressed file " + dir / "none.1");
}

TEST(ArchiveHeaders, ListRulesAndRecordRoundTrip) {
    TFileHeaders headers;
    // A default-constructed header is refused by Add.
    EXPECT_EQ(MessageOf([&] { headers.Add(std::make_unique<TFileHeader>()); }), "Tried to add an invalid file header");
    // An empty list has no valid index, so 0 fails with that index in the message.
    EXPECT_EQ(MessageOf([&] { (void)headers.GetFileHeaders(0); }),
              "0 is an invalid TFileHeader index in TFileHeaders.GetFileHeaders");
    TFileHeaderRecord r;
    r.FileNumber = 3;
    // FileDate is a floating day count and survives encoding exactly.
    r.FileDate = 36526.5;
    r.LastVolume = 2;
    // Negative offsets are written and read back unchanged.
    r.EndOffset = -7;
    // A 120-character name is cut to 100 by encoding.
    r.StoredName = std::string(120, 'x');
    r.NextHeader = 99;
    r.UncompressedSize = 1;
    r.DataOffset = 2;
    r.CompressedSize = 3;
    r.FirstVolume = 1;
    r.UniqueID = 1999;
    // A 22-character version is cut to 20.
    r.FileVersion = "1.2.3.4567890123456789";
    const TFileHeaderRecord back = DecodeFileHeader(EncodeFileHeader(r));
    EXPECT_EQ(back.StoredName, std::string(100, 'x'));
    EXPECT_EQ(back.FileVersion, r.FileVersion.substr(0, 20));
    // After the same cuts are made to the original, every field of the decoded record matches it.
    r.StoredName.resize(100);
    r.FileVersion.resize(20);
    EXPECT_EQ(back, r);
}

}  // namespace
}  // namespace install
