/*
 * Checks IniFile against the profile functions: Parse turns text into sections and keys,
 * ReadString finds them regardless of case and gives nullopt when either is absent, and
 * WriteString, EraseSection and Serialize edit and give back the text. Save and Load go through a
 * real temporary folder or a MemoryFileSystem that fails at a chosen operation.
 * ParseProfileInteger is checked on its own against a table of accepted and rejected texts.
 */
#include "common/ini_file.h"
#include "common/testing/memory_file_system.h"
#include "common/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

using common::IniFile;
using common::ParseProfileInteger;

TEST(IniFile, ReadsValuesAsTheProfileFunctionsDo) {
    const IniFile ini =
        IniFile::Parse("; comment\n[Main]\r\n  Name = \"  padded  \" \r\nSingle='x'\nHalf=\"open\nEmpty=\nlong=" +
                       std::string(1500, 'a') + "\n[other]\nName=second\n");
    EXPECT_EQ("  padded  ", ini.ReadString("main", "NAME"));
    EXPECT_EQ("x", ini.ReadString("Main", "Single"));
    EXPECT_EQ("\"open", ini.ReadString("Main", "Half"));  // no closing quote: kept
    EXPECT_EQ("", ini.ReadString("Main", "Empty"));
    // A 1500-letter value comes back cut to 1023 letters.
    EXPECT_EQ(std::string(1023, 'a'), ini.ReadString("Main", "Long"));
    EXPECT_EQ("second", ini.ReadString("OTHER", "name"));
    EXPECT_EQ(std::nullopt, ini.ReadString("Main", "Missing"));
    EXPECT_EQ(std::nullopt, ini.ReadString("Absent", "Name"));
}

TEST(IniFile, WritingReplacesInPlaceAppendsNewKeysAndKeepsOtherLines) {
    IniFile ini = IniFile::Parse("; keep me\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    // The existing key takes the new spelling "X" in its own line; "z" goes after A's last key and
    // before the blank line, and the new section C goes at the end with CRLF endings.
    ini.WriteString("a", "X", "10");
    ini.WriteString("A", "z", "\"q\"");
    ini.WriteString("C", "w", "3");
    EXPECT_EQ("; keep me\r\n[A]\r\nX=10\r\nz=\"q\"\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=3\r\n", ini.Serialize());
    EXPECT_TRUE(ini.EraseSection("b"));
    EXPECT_FALSE(ini.SectionExists("B"));
    // The quotes written with the value are taken off again on reading.
    EXPECT_EQ("q", ini.ReadString("A", "Z"));
}

TEST(IniFile, SavesAndLoadsAFile) {
    const common::testing::TempFolder folder("ini_file_test");
    const std::string path = folder.File("ini_file_test.ini");
    IniFile ini;
    ini.WriteString("S", "k", "v");
    ASSERT_TRUE(ini.Save(path));
    IniFile loaded;
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ("v", loaded.ReadString("S", "k"));
    std::filesystem::remove(path);
    // Loading fails once the file is gone, and saving fails when the folder does not exist.
    EXPECT_FALSE(loaded.Load(path));
    EXPECT_FALSE(ini.Save(path + ".missing/dir/x.ini"));
}

TEST(IniFile, AFailedSaveLeavesTheOldFile) {
    IniFile ini;
    ini.WriteString("S", "k", "new");
    // Each pass fails one of the four operations; comparing the whole map shows the target
    // unchanged and no temporary file left.
    for (int failAt = 0; failAt < 4; ++failAt) {  // create, write, close, replace
        common::testing::MemoryFileSystem files;
        files.files["d/x.ini"] = "[S]\r\nk=old\r\n";
        files.failAt = failAt;
        EXPECT_FALSE(ini.Save(files, "d/x.ini"));
        EXPECT_EQ((std::map<std::string, std::string>{{"d/x.ini", "[S]\r\nk=old\r\n"}}), files.files) << failAt;
    }
}

TEST(ProfileInteger, ParsesDecimalAndBothHexForms) {
    // "$FFFFFFFF" fits 32 bits and reads as -1, while "$100000000" needs 33 bits and "2147483648"
    // exceeds INT32_MAX, so both fail; a leading space, trailing letters or a prefix without
    // digits fail too.
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {{"42", 42},
                                                                         {"-7", -7},
                                                                         {"+3", 3},
                                                                         {"$1F", 31},
                                                                         {"0x10", 16},
                                                                         {"0XfF", 255},
                                                                         {"-$10", -16},
                                                                         {"$FFFFFFFF", -1},
                                                                         {"2147483647", 2147483647},
                                                                         {"-2147483648", INT32_MIN},
                                                                         {"2147483648", std::nullopt},
                                                                         {"$100000000", std::nullopt},
                                                                         {"", std::nullopt},
                                                                         {"12a", std::nullopt},
                                                                         {"$", std::nullopt},
                                                                         {" 5", std::nullopt},
                                                                         {"0x", std::nullopt}};
    for (const auto& [text, value] : cases) EXPECT_EQ(value, ParseProfileInteger(text)) << text;
}

}  // namespace
