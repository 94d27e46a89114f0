// Files as streams: every step is the file system's, so a failure carries the system's own
// error, and a test's file system decides what opens.
#include <gtest/gtest.h>

#include <string>

#include "common/testing/memory_file_system.h"
#include "install/framework/file_system.h"
#include "install/tests/test_files.h"

namespace install {
namespace {

using common::FileAccess;
using common::FileError;
using testing::Bytes;
using testing::TempDir;

TEST(FileStreamTest, WritesReadsBackAndKeepsWhatItDidNotOverwrite) {
    const TempDir dir;
    const std::string path = dir / "data.bin";
    FileError error;
    {
        const auto made = FileStream::Open(path, FileAccess::Create, error);
        ASSERT_TRUE(made) << error.text;
        ASSERT_EQ(made->Write("abcdef", 6), 6u);
        ASSERT_TRUE(made->Seek(2));
        char two[2] = {};
        ASSERT_EQ(made->Read(two, 2), 2u);  // read back what it wrote, from the middle
        EXPECT_EQ(std::string(two, 2), "cd");
        EXPECT_EQ(made->Position(), 4);
        EXPECT_EQ(made->Size(), 6);
    }
    {
        const auto opened = FileStream::Open(path, FileAccess::ReadWrite, error);
        ASSERT_TRUE(opened) << error.text;
        ASSERT_TRUE(opened->Seek(4));
        ASSERT_EQ(opened->Write("XY", 2), 2u);
        char rest[8] = {};
        EXPECT_EQ(opened->Read(rest, sizeof rest), 0u);  // at the end
    }
    EXPECT_EQ(testing::ReadBytes(path), (Bytes{'a', 'b', 'c', 'd', 'X', 'Y'}));
}

TEST(FileStreamTest, FailuresCarryTheSystemsError) {
    const TempDir dir;
    testing::WriteText(dir / "kept.txt", "kept");
    FileError error;
    // A missing file, an empty name and a folder do not open.
    EXPECT_FALSE(FileStream::Open(dir / "missing.txt", FileAccess::Read, error));
    EXPECT_EQ(error.code, 2);
    EXPECT_FALSE(error.text.empty());
    error = {};
    EXPECT_FALSE(FileStream::Open("", FileAccess::Read, error));
    EXPECT_EQ(error.code, 2);
    for (const FileAccess access : {FileAccess::Read, FileAccess::Create}) {
        error = {};
        EXPECT_FALSE(FileStream::Open(dir.Path(), access, error));
        EXPECT_NE(error.code, 0);
    }
    // Writing into a file opened to read is refused, with the system's reason.
    const auto reading = FileStream::Open(dir / "kept.txt", FileAccess::Read, error);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->Write("x", 1), 0u);
    EXPECT_NE(reading->LastError().code, 0);
    EXPECT_FALSE(reading->LastError().text.empty());
    EXPECT_EQ(testing::ReadBytes(dir / "kept.txt"), (Bytes{'k', 'e', 'p', 't'}));
}

TEST(FileStreamTest, OpensThroughTheFileSystemItIsGiven) {
    common::testing::MemoryFileSystem files;
    files.files["setup.1"] = "archive";
    FileError error;
    EXPECT_FALSE(FileStream::Open("setup.1", FileAccess::Read, error, files));
    EXPECT_EQ(error.text, "This file system cannot open a file at any position");
}

}  // namespace
}  // namespace install
