// Bitmap files stored with the form are drawn only when every size in them fits the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "install/framework/picture.h"

namespace install {
namespace {

// Little-endian, as the bitmap format stores its fields: byte i takes bits 8*i to 8*i+7, so
// 0x01020304 is written as 04 03 02 01.
void Put32(std::vector<unsigned char>& file, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<unsigned char>(value >> (8 * i));
}
void Put16(std::vector<unsigned char>& file, std::size_t at, std::uint16_t value) {
    file[at] = static_cast<unsigned char>(value);
    file[at + 1] = static_cast<unsigned char>(value >> 8);
}

// A whole bitmap file: `colours` palette entries, rows padded to four bytes.
std::vector<unsigned char> BitmapFile(std::int32_t width, std::int32_t height, std::uint16_t depth, std::uint32_t colours) {
    // Each row is padded to a whole number of 32-bit words: width 5 at depth 8 gives (40 + 31) /
    // 32 * 4 = 8 bytes.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * depth + 31) / 32 * 4;
    // The 14-byte file header, then the 40-byte info header, then 4 bytes per palette entry; with
    // 16 colours the pixels start at 118.
    const std::uint32_t bits = 14 + 40 + 4 * colours;
    // A negative height, meaning rows stored from the top, still takes |height| rows of pixel
    // data.
    std::vector<unsigned char> file(bits + stride * static_cast<std::uint32_t>(height < 0 ? -height : height));
    file[0] = 'B';
    file[1] = 'M';
    // Offsets 2 and 10 hold the file size and the pixel offset, 14 to 28 the header size, width,
    // height, planes and depth, and 46 the colour count; compression at 30 stays zero.
    Put32(file, 2, static_cast<std::uint32_t>(file.size()));
    Put32(file, 10, bits);
    Put32(file, 14, 40);
    Put32(file, 18, static_cast<std::uint32_t>(width));
    Put32(file, 22, static_cast<std::uint32_t>(height));
    Put16(file, 26, 1);
    Put16(file, 28, depth);
    Put32(file, 46, colours);
    return file;
}

TEST(BitmapFile, OnlyAFileWhoseSizesFitIsDrawn) {
    struct Case {
        std::string what;
        std::function<void(std::vector<unsigned char>&)> change;
        bool usable;
    };
    // Each case changes a fresh 5x3, 8-bit, 16-colour file of 118 + 8 * 3 = 142 bytes; 17 colours
    // need 54 + 68 = 122 bytes, which runs past the pixel offset of 118, and 300 is more than the
    // 256 that depth 8 allows.
    const std::vector<Case> cases = {
        {"as made", [](auto&) {}, true},
        {"rows from the top", [](auto& f) { Put32(f, 22, static_cast<std::uint32_t>(-3)); }, true},
        {"pixels cut short", [](auto& f) { f.pop_back(); }, false},
        {"pixels said to lie past the end", [](auto& f) { Put32(f, 10, static_cast<std::uint32_t>(f.size() + 1)); }, false},
        {"colour table over the pixels", [](auto& f) { Put32(f, 46, 17); }, false},
        {"more colours than the depth has", [](auto& f) { Put32(f, 46, 300); }, false},
        {"compressed", [](auto& f) { Put32(f, 30, 1); }, false},
        {"no width", [](auto& f) { Put32(f, 18, 0); }, false},
        {"absurd height", [](auto& f) { Put32(f, 22, 0x7fffffff); }, false},
        {"an odd depth", [](auto& f) { Put16(f, 28, 7); }, false},
        {"header larger than its room", [](auto& f) { Put32(f, 14, 0xffffffff); }, false},
        {"not a bitmap", [](auto& f) { f[0] = 'P'; }, false},
        {"only the headers", [](auto& f) { f.resize(20); }, false},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> file = BitmapFile(5, 3, 8, 16);
        c.change(file);
        EXPECT_EQ(CheckBitmapFile(file).has_value(), c.usable) << c.what;
    }
    // With 24 bits and no palette, the info header sits at 14 and the pixels start right after
    // both headers, at 14 + 40 = 54.
    const auto parts = CheckBitmapFile(BitmapFile(2, 2, 24, 0));
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->infoOffset, 14u);
    EXPECT_EQ(parts->bitsOffset, 54u);
}

}  // namespace
}  // namespace install
