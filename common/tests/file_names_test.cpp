// Windows file names taken apart and compared.
#include <gtest/gtest.h>

#include "common/file_names.h"

namespace common {
namespace {

// Each row is one path split five ways; "dir\" has no name, so ChangeFileExt only appends, and
// ".hidden" counts wholly as an extension, so changing it leaves just ".new".
TEST(FileNames, TakeANameApartAtTheLastSeparatorAndDot) {
    const struct {
        const char* path;
        const char* folder;  // ExtractFilePath
        const char* dir;     // ExtractFileDir
        const char* name;
        const char* extension;
        // The folder keeps its last separator while the dir drops it, except at a root such as
        // "C:\" or "\", where dropping it would name another folder.
        const char* changed;  // ChangeFileExt(path, ".new")
    } cases[] = {
        {"C:\\dir\\name.ext", "C:\\dir\\", "C:\\dir", "name.ext", ".ext", "C:\\dir\\name.new"},
        {"name", "", "", "name", "", "name.new"},
        {"C:\\dir.d\\name", "C:\\dir.d\\", "C:\\dir.d", "name", "", "C:\\dir.d\\name.new"},
        {"C:\\a.tar.gz", "C:\\", "C:\\", "a.tar.gz", ".gz", "C:\\a.tar.new"},
        {"C:name.x", "C:", "C:", "name.x", ".x", "C:name.new"},
        {"/tmp/dir/file.", "/tmp/dir/", "/tmp/dir", "file.", ".", "/tmp/dir/file.new"},
        {"\\file", "\\", "\\", "file", "", "\\file.new"},
        {"dir\\", "dir\\", "dir", "", "", "dir\\.new"},
        {".hidden", "", "", ".hidden", ".hidden", ".new"},
        {"", "", "", "", "", ".new"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.folder, ExtractFilePath(c.path)) << c.path;
        EXPECT_EQ(c.dir, ExtractFileDir(c.path)) << c.path;
        EXPECT_EQ(c.name, ExtractFileName(c.path)) << c.path;
        EXPECT_EQ(c.extension, ExtractFileExt(c.path)) << c.path;
        EXPECT_EQ(c.changed, ChangeFileExt(c.path, ".new")) << c.path;
    }
    // An empty new extension removes the old one together with its dot.
    EXPECT_EQ("C:\\dir\\name", ChangeFileExt("C:\\dir\\name.ext", ""));
}

// Upper and lower case of A to Z are one letter, and "\" and "/" are one separator; any other
// difference, even a trailing space, makes the paths differ.
TEST(FileNames, SamePathFoldsAsciiLettersAndSeparatorsOnly) {
    EXPECT_TRUE(SamePath("C:\\Dir\\NAME.txt", "c:/dir/name.TXT"));
    EXPECT_FALSE(SamePath("C:\\dir\\name.txt", "C:\\dir\\name.txt "));
    EXPECT_FALSE(SamePath("C:\\dir\\a.txt", "C:\\dir\\b.txt"));
    EXPECT_FALSE(SamePath("\xC9t\xE9.txt", "\xE9t\xE9.txt"));  // Windows-1252 letters keep their case
}

}  // namespace
}  // namespace common
