// Numbers in the byte order of the binary formats, whatever the host's order.
#include <gtest/gtest.h>

#include <cstring>

#include "common/little_endian.h"

namespace common {
namespace {

TEST(LittleEndian, ReadsTheLowByteFirst) {
    const struct {
        unsigned char bytes[4];
        std::uint32_t value;
    } cases[] = {
        {{0x00, 0x00, 0x00, 0x00}, 0},          {{0x78, 0x56, 0x34, 0x12}, 0x12345678},
        {{0xFF, 0x00, 0x00, 0x00}, 0xFF},       {{0x00, 0x00, 0x00, 0x80}, 0x80000000},
        {{0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value, LittleEndian32(c.bytes));
        EXPECT_EQ(c.value, LittleEndian32(reinterpret_cast<const char*>(c.bytes)));  // signed chars too
        EXPECT_EQ(c.value & 0xFFFF, LittleEndian16(c.bytes));
        unsigned char written[4] = {};
        PutLittleEndian32(written, c.value);
        EXPECT_EQ(0, std::memcmp(written, c.bytes, 4)) << c.value;
    }
}

}  // namespace
}  // namespace common
