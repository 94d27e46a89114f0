/*
 * Checks a whole bitmap file before a window draws it. It reads the fixed little-endian fields of
 * the file header and the info header and rejects compressed, unusual or oversized images. It then
 * makes sure the colour table and every pixel row fit inside the file, and only then returns where
 * the info header and the pixels start.
 */
#include "install/framework/picture.h"

#include <cstdint>
#include <cstdlib>

#include "common/little_endian.h"

namespace install {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;  // the smallest header with width, height and depth
constexpr std::int64_t kLargestSide = 16384;

}  // namespace

std::optional<BitmapFileParts> CheckBitmapFile(const std::vector<unsigned char>& file) {
    const std::size_t size = file.size();
    // Requiring 54 bytes keeps every field read below, up to coloursUsed at offset 46, inside the
    // file.
    if (size < kFileHeaderSize + kInfoHeaderSize || file[0] != 'B' || file[1] != 'M') return std::nullopt;
    const unsigned char* at = file.data();
    const std::uint32_t bitsOffset = common::LittleEndian32(at + 10);
    const std::uint32_t headerSize = common::LittleEndian32(at + 14);
    const auto width = static_cast<std::int32_t>(common::LittleEndian32(at + 18));
    const auto height = static_cast<std::int32_t>(common::LittleEndian32(at + 22));
    const std::uint16_t planes = common::LittleEndian16(at + 26);
    const std::uint16_t depth = common::LittleEndian16(at + 28);
    const std::uint32_t compression = common::LittleEndian32(at + 30);
    const std::uint32_t coloursUsed = common::LittleEndian32(at + 46);

    if (headerSize < kInfoHeaderSize || bitsOffset > size) return std::nullopt;
    if (width <= 0 || width > kLargestSide || height == 0 || std::llabs(height) > kLargestSide) return std::nullopt;
    if (planes != 1 || compression != 0) return std::nullopt;  // uncompressed pixels only
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32) return std::nullopt;

    std::uint64_t colours = 0;
    // A coloursUsed of zero means the full table. Depth 8 gives 256 entries of 4 bytes, so with a
    // 40-byte header the pixels may start no earlier than 14 + 40 + 1024 = 1078.
    if (depth <= 8) {
        const std::uint64_t most = std::uint64_t{1} << depth;
        if (coloursUsed > most) return std::nullopt;
        colours = coloursUsed ? coloursUsed : most;
    }
    if (kFileHeaderSize + std::uint64_t{headerSize} + 4 * colours > bitsOffset) return std::nullopt;
    // Rows are padded to 4 bytes: width 3 at depth 24 is 72 bits, and (72 + 31) / 32 * 4 = 12
    // bytes. A negative height (rows stored top down) counts by its size, and the 64-bit sums
    // cannot overflow.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * depth + 31) / 32 * 4;
    if (stride * static_cast<std::uint64_t>(std::llabs(height)) > size - bitsOffset) return std::nullopt;
    return BitmapFileParts{kFileHeaderSize, bitsOffset};
}

}  // namespace install
