// An existing destination is replaced only by a complete new file: whatever stops the
// extraction or the copy (a refused step of the disk, a Cancel, a silent abort, a corrupt
// entry) leaves the old file as it was and no stray temporary file beside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "install/archive/ambl_compress.h"
#include "install/archive/archive_errors.h"
#include "install/tests/failing_file_system.h"
#include "install/tests/test_files.h"

namespace install {
namespace {

using testing::Bytes;
using testing::TempDir;

// One entry of 200,000 bytes and an older file of that name already in place.
struct ReplaceFixture {
    TempDir dir;
    Bytes fresh = testing::SampleBinary(200000, 7);
    Bytes old = testing::SampleText(150000, 3);
    std::string archiveName = dir / "files.1";
    std::string source = dir / "src\\library.dll";
    std::string target = dir / "out\\library.dll";

    ReplaceFixture() {
        testing::WriteBytes(source, fresh);
        TAmblCompress writer;
        writer.SetCompressedFile(archiveName);
        writer.SetFilesToProcess({source});
        writer.Compress(false, 1);
        testing::WriteBytes(target, old);
    }
    void Prepare(TAmblCompress& archive) const {
        archive.SetCompressedFile(archiveName);
        archive.ExtractDirectory = dir / "out";
        archive.SetFilesToProcess({source});
    }
    // The names in the destination folder.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(HostPath(dir / "out")))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST(ArchiveReplace, EveryFailedStepOfTheDiskLeavesTheOldFileWhole) {
    // Extracting, then copying: each step of the disk (creating the temporary file, each
    // write, closing it, moving it into place) fails in turn.
    for (const bool copying : {false, true}) {
        int steps = 0;
        for (int failAt = 0;; ++failAt) {
            SCOPED_TRACE((copying ? "copy, step " : "extract, step ") + std::to_string(failAt));
            ReplaceFixture f;
            testing::FailingFileSystem files;
            files.failAt = failAt;
            TAmblCompress archive;
            archive.Files = &files;
            const std::string error = testing::MessageOf([&] {
                if (copying) {
                    archive.CopyFile(f.source, f.target);
                } else {
                    f.Prepare(archive);
                    archive.Extract();
                }
            });
            if (!files.failed) {
                EXPECT_EQ(error, "(no error)");
                EXPECT_EQ(testing::ReadBytes(f.target), f.fresh);
                steps = failAt;
                break;
            }
            EXPECT_NE(error, "(no error)");
            EXPECT_EQ(testing::ReadBytes(f.target), f.old);
            EXPECT_EQ(f.Names(), std::vector<std::string>{"library.dll"});
            ASSERT_LT(failAt, 100);
        }
        // Creating, at least four writes of 64 KB, closing and moving into place.
        EXPECT_GE(steps, 7);
    }
}

TEST(ArchiveReplace, ACancelOrACorruptEntryLeavesTheOldFileWhole) {
    {
        SCOPED_TRACE("Cancel in the middle of the entry");
        ReplaceFixture f;
        TAmblCompress archive;
        f.Prepare(archive);
        int steps = 0;
        archive.ProcessMessages = [&] {
            if (++steps == 2) archive.Abort = true;  // after 65,536 bytes were written
        };
        EXPECT_FALSE(archive.Extract());
        EXPECT_EQ(testing::ReadBytes(f.target), f.old);
        EXPECT_EQ(f.Names(), std::vector<std::string>{"library.dll"});
    }
    {
        SCOPED_TRACE("a silent abort from a progress handler");
        ReplaceFixture f;
        TAmblCompress archive;
        f.Prepare(archive);
        archive.OnStatus = [](TAmblCompress&, const TlzhFileStats& stats) {
            if (stats.FileDone >= 65536) throw EAbort();
        };
        EXPECT_FALSE(archive.Extract()) << "a silent abort is not a finished extraction";
        EXPECT_EQ(testing::ReadBytes(f.target), f.old);
        EXPECT_EQ(f.Names(), std::vector<std::string>{"library.dll"});
    }
    {
        SCOPED_TRACE("an entry whose data is damaged in the middle");
        ReplaceFixture f;
        Bytes archiveBytes = testing::ReadBytes(f.archiveName);
        for (std::size_t i = archiveBytes.size() / 2; i < archiveBytes.size() / 2 + 64; ++i) archiveBytes[i] ^= 0x5A;
        testing::WriteBytes(f.archiveName, archiveBytes);
        TAmblCompress archive;
        f.Prepare(archive);
        EXPECT_NE(testing::MessageOf([&] { archive.Extract(); }), "(no error)");
        EXPECT_EQ(testing::ReadBytes(f.target), f.old);
        EXPECT_EQ(f.Names(), std::vector<std::string>{"library.dll"});
    }
    {
        SCOPED_TRACE("a Cancel while copying");
        ReplaceFixture f;
        TAmblCompress archive;
        int steps = 0;
        archive.ProcessMessages = [&] {
            if (++steps == 3) archive.Abort = true;
        };
        archive.CopyFile(f.source, f.target);
        EXPECT_EQ(testing::ReadBytes(f.target), f.old);
        EXPECT_EQ(f.Names(), std::vector<std::string>{"library.dll"});
    }
}

TEST(ArchiveReplace, ACompleteEntryTakesThePlaceWithItsStoredTime) {
    ReplaceFixture f;
    TAmblCompress archive;
    f.Prepare(archive);
    EXPECT_TRUE(archive.Extract());
    EXPECT_EQ(testing::ReadBytes(f.target), f.fresh);
    EXPECT_EQ(FileDateOf(f.target), FileDateOf(f.source));
    EXPECT_EQ(f.Names(), std::vector<std::string>{"library.dll"});
}

}  // namespace
}  // namespace install
