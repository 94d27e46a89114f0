// File versions read from PE fixtures that the build makes with known version resources,
// and the overwrite decisions built on them.
#include <gtest/gtest.h>

#include <functional>

#include "install/framework/file_system.h"
#include "install/framework/running_program.h"
#include "install/framework/memory_stream.h"
#include "install/framework/strings.h"
#include "install/tests/test_files.h"
#include "install/version/version_data.h"
#include "install/version/version_resource.h"

namespace install {
namespace {

using cmp_TVersion::TCharacterSet;
using cmp_TVersion::TLanguage;

// Fixtures are looked up in a fixtures folder beside the running test program, joined with a
// backslash, so the build has to place them there.
std::string Fixture(const std::string& name) { return ExtractFilePath(RunningProgramPath()) + "fixtures\\" + name; }

// The expected values are what the build wrote into the app.exe fixture. They come from the string
// table read by default, plus the fixed information.
TEST(VersionResource, ReadsTheFixedInformationAndEveryStringOfTheTable) {
    TVersionResource resource;
    resource.SetFileName(Fixture("app.exe"));
    const TVersionInfo& v = resource.VersionInfo();
    EXPECT_EQ(v.FileVersion, "1.2.3.4");
    EXPECT_EQ(v.ProductVersion, "5.6 beta") << "the string replaces the numeric product version";
    EXPECT_EQ(v.FileOS, "Windows NT with 32 bit Windows");
    EXPECT_EQ(v.FileType, "Application");
    // An application has no subtype, so FileSubType stays empty. Only types such as drivers and
    // fonts get one, as the next test shows.
    EXPECT_EQ(v.FileSubType, "");
    EXPECT_EQ(v.Comment, "Made by the build");
    EXPECT_EQ(v.CompanyName, "Fixture Makers");
    EXPECT_EQ(v.FileDescription, "Version fixture");
    EXPECT_EQ(v.InternalName, "app");
    EXPECT_EQ(v.LegalCopyright, "(c) Nobody");
    EXPECT_EQ(v.LegalTradeMarks, "None");
    EXPECT_EQ(v.OriginalFileName, "app.exe");
    EXPECT_EQ(v.PrivateBuild, "private");
    EXPECT_EQ(v.ProductName, "Fixture Suite");
    EXPECT_EQ(v.SpecialBuild, "special");

    // Another table key reads the other table; the fixed information stays.
    resource.SetLanguage(TLanguage::lnBrazilianPortuguese);
    // After the language changes, strings come from the Brazilian Portuguese table. That table has
    // no ProductName, so the value is empty.
    EXPECT_EQ(resource.VersionInfo().CompanyName, "Fabricantes");
    EXPECT_EQ(resource.VersionInfo().ProductName, "");
    // That table has no ProductVersion string, so the numeric product version from the fixed
    // information shows through instead of "5.6 beta".
    EXPECT_EQ(resource.VersionInfo().ProductVersion, "5.6.7.8");
    EXPECT_EQ(resource.VersionInfo().FileVersion, "1.2.3.4");
    // With the Unicode character set, the key names no table in the fixture, so every string reads
    // empty while the fixed fields remain.
    resource.SetCharacterSet(TCharacterSet::csUnicode);
    EXPECT_EQ(resource.VersionInfo().CompanyName, "");

    // Values outside the enumerations throw. The check that follows shows that a refused value
    // leaves the earlier language in place.
    EXPECT_THROW(resource.SetLanguage(static_cast<TLanguage>(0x999)), std::exception);
    EXPECT_THROW(resource.SetCharacterSet(static_cast<TCharacterSet>(1)), std::exception);
    EXPECT_EQ(resource.Language(), TLanguage::lnBrazilianPortuguese);
}

// plain.exe has no version resource and missing.exe does not exist. Both read as all-empty fields
// rather than failing. oddity.exe carries OS and type codes that read as "Unknown".
TEST(VersionResource, TypesSystemsAndFilesWithoutAResource) {
    const struct {
        const char* file;
        const char* version;
        const char* os;
        const char* type;
        const char* subtype;
    } cases[] = {
        {"library.dll", "2.0.0.0", "32 bit Windows", "Dynamic-Link Library", ""},
        {"driver.exe", "1.10.0.0", "Windows NT with 32 bit Windows", "Device Driver", "Display"},
        {"font.exe", "1.9.0.0", "Windows 3.0 or later with MS-Dos", "Font", "TrueType"},
        {"oddity.exe", "1.9.0.0", "Unknown", "Unknown", ""},
        {"plain.exe", "", "", "", ""},
        {"missing.exe", "", "", "", ""},
    };
    // One resource object is reused for every case, so each SetFileName must drop what the
    // previous file gave. The empty CompanyName check would catch a leftover.
    TVersionResource resource;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        resource.SetFileName(Fixture(c.file));
        const TVersionInfo& v = resource.VersionInfo();
        EXPECT_EQ(v.FileVersion, c.version);
        EXPECT_EQ(v.FileOS, c.os);
        EXPECT_EQ(v.FileType, c.type);
        EXPECT_EQ(v.FileSubType, c.subtype);
        EXPECT_EQ(v.CompanyName, "");
    }
}

// The system's reader where there is one (the windows build), else the reader every file goes through.
std::unique_ptr<VersionData> ReadBySystem(const std::string& path) {
#ifdef _WIN32
    return ReadVersionDataFromSystem(path);
#else
    // Without the system reader, this compares the reader every file goes through against the
    // portable one.
    return ReadVersionData(path);
#endif
}

// plain.exe has no resource, so both readers must return null for it. For the other files, the
// fixed fields and the string queries must match.
TEST(VersionResource, ThePortableReaderAgreesWithTheSystem) {
    for (const char* file : {"app.exe", "library.dll", "driver.exe", "plain.exe"}) {
        SCOPED_TRACE(file);
        const auto system = ReadBySystem(Fixture(file));
        const auto portable = ReadVersionDataPortable(Fixture(file));
        // Both readers must agree on whether a version exists at all before any field is compared.
        // A null pair skips to the next file.
        ASSERT_EQ(system == nullptr, portable == nullptr);
        if (!system) continue;
        const auto a = system->Fixed(), b = portable->Fixed();
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->fileVersionMS, b->fileVersionMS);
        EXPECT_EQ(a->fileVersionLS, b->fileVersionLS);
        EXPECT_EQ(a->fileType, b->fileType);
        // The lowercase table key and the missing "Nothing" name check that both readers treat
        // case and absence alike, whatever the answer is.
        for (const char* key : {"\\StringFileInfo\\040904E4\\CompanyName", "\\StringFileInfo\\040904e4\\ProductVersion",
                                "\\StringFileInfo\\041604E4\\CompanyName", "\\StringFileInfo\\040904E4\\Nothing"})
            EXPECT_EQ(system->QueryString(key), portable->QueryString(key)) << key;
    }
}

TEST(VersionResource, RawTranslationBytesOfTheVarFileInfoBlock) {
    using Bytes = std::vector<unsigned char>;
    const struct {
        const char* file;
        Bytes translation;
    } cases[] = {
        {"app.exe", Bytes{0x09, 0x04, 0xE4, 0x04, 0x16, 0x04, 0xE4, 0x04}},
        {"library.dll", Bytes{0x09, 0x04, 0xE4, 0x04}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Both readers are checked in turn against the same expected bytes.
        for (const auto& version : {ReadBySystem(Fixture(c.file)), ReadVersionDataPortable(Fixture(c.file))}) {
            ASSERT_NE(version, nullptr);
            EXPECT_EQ(version->QueryValue("\\VarFileInfo\\Translation"), c.translation);
            EXPECT_EQ(version->QueryValue("\\VarFileInfo\\Nothing"), std::nullopt);
        }
    }
    // Texts read as their bytes too: UTF-16 in the resource.
    const auto portable = ReadVersionDataPortable(Fixture("app.exe"));
    // "app" as UTF-16 is three two-byte units plus a two-byte terminator: 3 × 2 + 2 = 8 bytes.
    EXPECT_EQ(portable->QueryValue("\\StringFileInfo\\040904E4\\InternalName"), (Bytes{'a', 0, 'p', 0, 'p', 0, 0, 0}));
}

// The image is cut at 0, 97, 194 … bytes. Extraction may or may not find a block, and only
// requires that nothing read goes past what is there.
TEST(VersionResource, CutOrDamagedImagesReadAsHavingNoVersion) {
    const auto image = testing::ReadBytes(Fixture("app.exe"));
    ASSERT_GT(image.size(), 1000u);
    for (std::size_t size = 0; size < image.size(); size += 97) {
        MemoryStream cut(std::vector<unsigned char>(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(size)));
        const auto block = ExtractVersionResource(cut);
        if (block) (void)ParseVersionResource(*block);  // whatever survives parses safely
    }
    MemoryStream whole{std::vector<unsigned char>(image)};
    const auto block = ExtractVersionResource(whole);
    ASSERT_TRUE(block);
    auto damaged = *block;
    // The first two bytes of the block are the root's little-endian length. 0xFFFF gives 65535,
    // more than the block holds, so parsing must give null.
    damaged[0] = 0xFF;  // a root block longer than the resource
    damaged[1] = 0xFF;
    EXPECT_EQ(ParseVersionResource(damaged), nullptr);
}

// Where the parts of an image's resource tree lie, found by walking a good image.
struct ResourceLayout {
    // File offsets of the PE header, optional header, resource data-directory entry, section table
    // and resource tree.
    std::size_t pe = 0, optional = 0, resourceDirectory = 0, sections = 0, tree = 0;
    // File offsets of the version type's directory entry, the first language entry under its first
    // name, and the data entry that language points to.
    std::size_t typeEntry = 0, languageEntry = 0, dataEntry = 0;
    // Relative virtual address of the resource tree, as read from the data directory.
    std::uint32_t treeRva = 0;
};

// The offset at 0x3C locates the PE header. The 4-byte signature plus the 20-byte file header put
// the optional header 24 bytes further on.
ResourceLayout LayoutOf(const testing::Bytes& image) {
    auto u16 = [&](std::size_t at) { return static_cast<std::size_t>(image[at] | image[at + 1] << 8); };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    ResourceLayout l;
    l.pe = u32(0x3C);
    l.optional = l.pe + 24;
    // The magic value 0x20B marks PE32+, whose data directories start at 112 instead of 96.
    // Resources are directory 2, and each directory is 8 bytes, for example optional + 96 + 16 in
    // PE32.
    const bool plus = u16(l.optional) == 0x20B;
    l.resourceDirectory = l.optional + (plus ? 112 : 96) + 2 * 8;
    l.treeRva = static_cast<std::uint32_t>(u32(l.resourceDirectory));
    // The optional header's size sits at pe + 20, so the section table follows right after it.
    l.sections = l.optional + u16(l.pe + 20);
    // pe + 6 holds the section count, and each 40-byte header gives the virtual address at +12,
    // size at +16 and raw offset at +20. A tree RVA of 0x3000 in a section at 0x3000 with raw
    // offset 0x1200 maps to 0x1200.
    for (std::size_t i = 0; i < u16(l.pe + 6); ++i) {
        const std::size_t s = l.sections + 40 * i, rva = u32(s + 12);
        if (l.treeRva >= rva && l.treeRva < rva + u32(s + 16)) l.tree = u32(s + 20) + (l.treeRva - rva);
    }
    // Type 16, then the first name and the first language.
    std::size_t entry = l.tree + 16;
    while (u32(entry) != 16) entry += 8;
    // A directory has a 16-byte header followed by 8-byte entries, which is why the search starts
    // at tree + 16 and steps by 8 until it reaches type 16.
    l.typeEntry = entry;
    // The high bit of an entry's second word marks a subdirectory, so it is masked off to get the
    // offset within the tree.
    const std::size_t names = l.tree + (u32(entry + 4) & 0x7FFFFFFF);
    // names + 16 is the first entry of the name directory, and its second word leads to the
    // language directory.
    const std::size_t languages = l.tree + (u32(names + 16 + 4) & 0x7FFFFFFF);
    l.languageEntry = languages + 16;
    // A language entry points to a data entry, a leaf without the high bit, so its offset is used
    // unmasked.
    l.dataEntry = l.tree + u32(l.languageEntry + 4);
    return l;
}

// Writes value little-endian, lowest byte first, over four bytes at the given offset.
void Put32(testing::Bytes& image, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) image[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

// Each case damages one field of a fresh copy of library.dll, and extraction must then report no
// version.
TEST(VersionResource, ImagesWithFieldsPointingAstrayHaveNoVersion) {
    const auto good = testing::ReadBytes(Fixture("library.dll"));
    const ResourceLayout l = LayoutOf(good);
    // A tree offset of zero means no section held the tree RVA, so every offset derived from it
    // would be meaningless.
    ASSERT_NE(l.tree, 0u);
    {
        MemoryStream whole{testing::Bytes(good)};
        // Proving the untouched image has a version makes sure each failure below comes from its
        // damage alone.
        ASSERT_TRUE(ExtractVersionResource(whole)) << "the untouched image has a version";
    }
    const struct {
        const char* what;
        std::function<void(testing::Bytes&)> damage;
    } cases[] = {
        {"PE header beyond the end", [&](testing::Bytes& b) { Put32(b, 0x3C, 0x7FFFFFF0); }},
        {"no PE signature", [&](testing::Bytes& b) { b[l.pe] = 'X'; }},
        {"unknown optional header", [&](testing::Bytes& b) { b[l.optional] = 0x55; }},
        {"resource tree outside every section", [&](testing::Bytes& b) { Put32(b, l.resourceDirectory, 0x7FFF0000); }},
        {"version larger than a version can be", [&](testing::Bytes& b) { Put32(b, l.dataEntry + 4, 0x7FFFFFFF); }},
        {"version data past its section", [&](testing::Bytes& b) { Put32(b, l.dataEntry, 0xFFFFFF00); }},
        {"type entry that is not a folder", [&](testing::Bytes& b) { Put32(b, l.typeEntry + 4, 0x7FFFFFF0); }},
        {"language entry that is a folder again",
         [&](testing::Bytes& b) { Put32(b, l.languageEntry + 4, 0x80000000); }},
        {"section count larger than the image", [&](testing::Bytes& b) { b[l.pe + 6] = b[l.pe + 7] = 0xFF; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Copying the good image for each case keeps the damage from one case out of the next.
        auto image = good;
        c.damage(image);
        MemoryStream stream{std::move(image)};
        EXPECT_EQ(ExtractVersionResource(stream), std::nullopt);
    }
}

TEST(CompareVersions, PartByPartNumbersThenText) {
    const struct {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"1.2.3.4", "1.2.3.4", 0}, {"", "", 0},         {"1.10", "1.9", 1},  {"1.9", "1.10", 2}, {"2.0", "2.0.0.0", 2},
        {"1.2.0", "1.2", 1},       {"1.0a", "1.0b", 2}, {"1.0b", "1.0a", 1}, {"3", "", 1},       {"", "0", 2},
        {"1.x", "1.10", 1},        {"01.2", "1.2", 0},
    };
    // The result is 0 when equal, 1 when the first is greater and 2 when the second is. Parts
    // compare as numbers, so 1.10 > 1.9 and 01.2 = 1.2. A longer version ranks above its shorter
    // prefix, so 2.0 < 2.0.0.0.
    for (const auto& c : cases)
        EXPECT_EQ(TVersionResource::CompareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

// The first argument is the file to install and the second the existing one, as the owVersion
// cases with driver.exe and font.exe show.
TEST(ReplaceDecision, ByNameUnderEveryMode) {
    testing::TempDir dir;
    const std::string newer = Fixture("driver.exe"), older = Fixture("font.exe");
    using R = TReplaceDecision;
    using O = TOverwriteType;
    EXPECT_EQ(TVersionResource::IsFileNewerByName(older, newer, O::owAlways), R::rdReplace);
    EXPECT_EQ(TVersionResource::IsFileNewerByName(older, newer, O::owNever), R::rdKeep);
    // A blank or missing existing file is replaced even under owNever.
    EXPECT_EQ(TVersionResource::IsFileNewerByName(older, "  ", O::owNever), R::rdReplace);
    EXPECT_EQ(TVersionResource::IsFileNewerByName(older, dir / "none", O::owNever), R::rdReplace);
    EXPECT_EQ(TVersionResource::IsFileNewerByName(newer, older, O::owVersion), R::rdReplace);
    EXPECT_EQ(TVersionResource::IsFileNewerByName(older, newer, O::owVersion), R::rdKeep);
    // plain.exe has no version, and two empty versions compare equal, which gives rdSame.
    EXPECT_EQ(TVersionResource::IsFileNewerByName(Fixture("plain.exe"), Fixture("plain.exe"), O::owVersion), R::rdSame);
    // Under owDate, a missing existing file gives rdFailed rather than the replace owNever gave.
    EXPECT_EQ(TVersionResource::IsFileNewerByName(older, dir / "none", O::owDate), R::rdFailed);

    // Equal versions: the dates decide.
    testing::WriteBytes(dir / "a.exe", testing::ReadBytes(older));
    testing::WriteBytes(dir / "b.exe", testing::ReadBytes(Fixture("oddity.exe")));
    ASSERT_TRUE(SetFileDate(dir / "a.exe", EncodeDayCount(2001, 5, 6, 7, 8, 10)));
    // b.exe is dated two seconds after a.exe, one step of the file clock.
    ASSERT_TRUE(SetFileDate(dir / "b.exe", EncodeDayCount(2001, 5, 6, 7, 8, 12)));
    EXPECT_EQ(TVersionResource::IsFileNewerByName(dir / "a.exe", dir / "b.exe", O::owVersionDate), R::rdKeep);
    EXPECT_EQ(TVersionResource::IsFileNewerByName(dir / "b.exe", dir / "a.exe", O::owVersionDate), R::rdReplace);
    EXPECT_EQ(TVersionResource::IsFileNewerByName(dir / "a.exe", dir / "b.exe", O::owDate), R::rdKeep);
    ASSERT_TRUE(SetFileDate(dir / "b.exe", EncodeDayCount(2001, 5, 6, 7, 8, 10)));
    EXPECT_EQ(TVersionResource::IsFileNewerByName(dir / "a.exe", dir / "b.exe", O::owDate), R::rdSame);
    // Different versions: the dates do not matter.
    EXPECT_EQ(TVersionResource::IsFileNewerByName(newer, dir / "b.exe", O::owVersionDate), R::rdReplace);
}

// Here the new file is described by a version string and a day-count time, and only the existing
// file is read.
TEST(ReplaceDecision, ByStoredVersionAndTime) {
    testing::TempDir dir;
    testing::WriteBytes(dir / "lib.dll", testing::ReadBytes(Fixture("library.dll")));
    const double time = EncodeDayCount(2010, 1, 2, 3, 4, 6);
    ASSERT_TRUE(SetFileDate(dir / "lib.dll", time));
    using R = TReplaceDecision;
    using O = TOverwriteType;
    EXPECT_EQ(TVersionResource::IsFileNewerByInfo("2.0.0.1", dir / "lib.dll", O::owVersion, 0), R::rdReplace);
    EXPECT_EQ(TVersionResource::IsFileNewerByInfo("1.99", dir / "lib.dll", O::owVersion, 0), R::rdKeep);
    EXPECT_EQ(TVersionResource::IsFileNewerByInfo("2.0.0.0", dir / "lib.dll", O::owVersionDate, time), R::rdSame);
    // One added to a day count is one whole day later, so the newer stored time replaces.
    EXPECT_EQ(TVersionResource::IsFileNewerByInfo("2.0.0.0", dir / "lib.dll", O::owVersionDate, time + 1),
              R::rdReplace);
    EXPECT_EQ(TVersionResource::IsFileNewerByInfo("", dir / "lib.dll", O::owDate, time - 1), R::rdKeep);
    // A missing existing file gives rdFailed under owDate.
    EXPECT_EQ(TVersionResource::IsFileNewerByInfo("", dir / "gone.dll", O::owDate, time), R::rdFailed);
}

// The day count starts on 1899-12-30, so noon of that day is 0.5 and 2000-01-01 is 36526.
TEST(FileDates, TwoSecondStepsInLocalTime) {
    testing::TempDir dir;
    testing::WriteText(dir / "f.txt", "x");
    ASSERT_TRUE(SetFileDate(dir / "f.txt", EncodeDayCount(1998, 12, 31, 23, 59, 58)));
    EXPECT_EQ(FileDateOf(dir / "f.txt"), EncodeDayCount(1998, 12, 31, 23, 59, 58));
    ASSERT_TRUE(SetFileDate(dir / "f.txt", EncodeDayCount(2004, 2, 29, 12, 0, 7)));
    // Seconds are stored in two-second steps, so 7 reads back as 6. The leap day itself is
    // accepted.
    EXPECT_EQ(FileDateOf(dir / "f.txt"), EncodeDayCount(2004, 2, 29, 12, 0, 6));
    EXPECT_DOUBLE_EQ(EncodeDayCount(1899, 12, 30, 12, 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(EncodeDayCount(2000, 1, 1, 0, 0, 0), 36526.0);
}

// Each of these dates must be refused, and the file's date from before must survive.
TEST(FileDates, DatesTheFileClockCannotHoldAreRefusedAndLeaveTheFileAlone) {
    testing::TempDir dir;
    testing::WriteText(dir / "f.txt", "x");
    ASSERT_TRUE(SetFileDate(dir / "f.txt", EncodeDayCount(2001, 5, 6, 7, 8, 10)));
    for (const double date : {EncodeDayCount(9999, 12, 31, 0, 0, 0), EncodeDayCount(2500, 1, 1, 0, 0, 0),
                              EncodeDayCount(1700, 1, 1, 0, 0, 0), -657434.0})
        EXPECT_FALSE(SetFileDate(dir / "f.txt", date)) << date;
    EXPECT_EQ(FileDateOf(dir / "f.txt"), EncodeDayCount(2001, 5, 6, 7, 8, 10));
}

}  // namespace
}  // namespace install
