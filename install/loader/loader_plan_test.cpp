// The loading program's decisions: where setup.1 lies, what it unpacks and how it starts
// the setup program.
#include <gtest/gtest.h>

#include "install/archive/ambl_compress.h"
#include "install/archive/sfx_trailer.h"
#include "install/loader/loader_plan.h"
#include "install/tests/test_files.h"

namespace install {
namespace {

using testing::Bytes;

// Writes two author files and a sample loader.exe, then packs the author files into setup.1 with
// install.exe first, the order unpacking must return.
struct SetupFiles {
    testing::TempDir dir;
    Bytes program = testing::SampleBinary(7000, 2), extra = testing::SampleText(3000, 3);

    SetupFiles() {
        testing::WriteBytes(dir / "author\\install.exe", program);
        testing::WriteBytes(dir / "author\\extra.dll", extra);
        testing::WriteBytes(dir / "loader.exe", testing::SampleBinary(2500, 4));
        TAmblCompress archive;
        archive.SetCompressedFile(dir / "setup.1");
        archive.SetFilesToProcess({dir / "author\\install.exe", dir / "author\\extra.dll"});
        archive.Compress(false, 0);
    }
};

TEST(LoadingProgram, UnpacksSetup1FromItsOwnTailOrFromBesideIt) {
    SetupFiles f;
    // The plain loading program: setup.1 beside it.
    const TSetupArchiveLocation beside = LocateSetupArchive(f.dir / "loader.exe");
    // The plain loader has no trailer, so the archive is setup.1 beside it, read from its start.
    EXPECT_EQ(beside.Path, f.dir / "setup.1");
    EXPECT_EQ(beside.Offset, 0);
    EXPECT_FALSE(beside.SelfExtracting);

    // A self-extracting file: setup.1 inside, found through the trailer.
    testing::WriteBytes(f.dir / "files.1", testing::SampleBinary(900, 5));
    // Builds setup.exe from the loader and both archives; the trailer it returns holds the offset
    // the lookup must find.
    const TSelfExtractTrailer trailer =
        MakeSelfExtracting(f.dir / "setup.exe", f.dir / "loader.exe", f.dir / "setup.1", f.dir / "files.1");
    const TSetupArchiveLocation inside = LocateSetupArchive(f.dir / "setup.exe");
    EXPECT_EQ(inside.Path, f.dir / "setup.exe");
    EXPECT_EQ(inside.Offset, trailer.InfoStart);
    EXPECT_TRUE(inside.SelfExtracting);

    // Both locations must give the same two files, in stored order and byte for byte, each into
    // its own fresh folder.
    for (const TSetupArchiveLocation& location : {beside, inside}) {
        testing::TempDir out;
        const std::vector<std::string> unpacked = UnpackSetupArchive(location, out.Path());
        EXPECT_EQ(unpacked, (std::vector<std::string>{out / "install.exe", out / "extra.dll"}));
        EXPECT_EQ(testing::ReadBytes(out / "install.exe"), f.program);
        EXPECT_EQ(testing::ReadBytes(out / "extra.dll"), f.extra);
    }
}

TEST(LoadingProgram, AFileWithoutTheSignatureIsNotSelfExtracting) {
    SetupFiles f;
    Bytes bytes = testing::SampleBinary(3000, 6);
    std::fill(bytes.end() - 56, bytes.end(), 0);  // a tail of zeros: offsets 0, no signature
    testing::WriteBytes(f.dir / "plain.exe", bytes);
    EXPECT_FALSE(LocateSetupArchive(f.dir / "plain.exe").SelfExtracting);
    // Three bytes is shorter than any trailer, so the size check fails before anything is read.
    testing::WriteBytes(f.dir / "tiny.exe", {1, 2, 3});
    EXPECT_FALSE(LocateSetupArchive(f.dir / "tiny.exe").SelfExtracting);
}

TEST(LoadingProgram, AMissingOrEmptySetupArchiveIsReported) {
    testing::TempDir dir;
    EXPECT_EQ(testing::MessageOf([&] {
                  // With no setup.1 at all, the archive's own open error is passed through
                  // unchanged.
                  UnpackSetupArchive({dir / "setup.1", 0, false}, dir / "out");
              }),
              "Cannot open the compressed file " + dir / "setup.1");
    // Five zero bytes open but list no entries, which UnpackSetupArchive reports itself.
    testing::WriteBytes(dir / "setup.1", {0, 0, 0, 0, 0});
    EXPECT_EQ(testing::MessageOf([&] {
                  UnpackSetupArchive({dir / "setup.1", 0, false}, dir / "out");
              }),
              "The setup archive " + dir / "setup.1" + " holds no setup program");
}

TEST(LoadingProgram, StartsTheSetupProgramWithItsSwitches) {
    const std::string program = "C:\\TEMP\\stp1.tmp\\install.exe", self = "D:\\My Setup\\setup.exe";
    // The quotes keep "D:\My Setup" in one argument; -e appears only for a self-extracting
    // program.
    EXPECT_EQ(SetupCommandLine(program, self, true, false),
              "\"C:\\TEMP\\stp1.tmp\\install.exe\" \"-sD:\\My Setup\" \"-esetup.exe\" -c");
    EXPECT_EQ(SetupCommandLine(program, self, false, false),
              "\"C:\\TEMP\\stp1.tmp\\install.exe\" \"-sD:\\My Setup\" -c");
    // A drive root's folder loses its backslash, and -f follows -c when disks are asked for.
    EXPECT_EQ(SetupCommandLine(program, "A:\\setup.exe", true, true),
              "\"C:\\TEMP\\stp1.tmp\\install.exe\" \"-sA:\" \"-esetup.exe\" -c -f");
    EXPECT_TRUE(AsksForDisks({"*todisk"}));
    // The match is the whole word with its star, in any case: "TODISK" lacks the star and
    // "*TODISK2" has more.
    EXPECT_FALSE(AsksForDisks({"TODISK", "*TODISK2"}));
}

}  // namespace
}  // namespace install
