// Large blocks: a container or a block of megabytes keeps every value written to it, across
// growth, moves and release (on the host such blocks are mapped apart from the heap).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/large_block.h"

namespace common {
namespace {

TEST(LargeAllocator, AVectorGrowingFromBytesToMegabytesKeepsItsValues) {
    std::vector<std::uint32_t, LargeAllocator<std::uint32_t>> values;
    for (std::uint32_t i = 0; i < 3'000'000; ++i) values.push_back(i * 2654435761u);  // 12 MB at the end
    for (std::uint32_t i = 0; i < values.size(); i += 997) ASSERT_EQ(i * 2654435761u, values[i]) << i;
    ASSERT_EQ(2999999u * 2654435761u, values.back());
    values.resize(10);
    values.shrink_to_fit();  // from a mapped block back to the heap
    EXPECT_EQ(9u * 2654435761u, values.back());
}

TEST(LargeBlock, SmallAndLargeBlocksAreWholeAndMoveTheirMemory) {
    for (const std::size_t size : {std::size_t{16}, std::size_t{5} << 20, (std::size_t{6} << 20) + 3}) {
        LargeBlock block(size);
        block.get()[0] = std::byte{1};
        block.get()[size - 1] = std::byte{2};
        LargeBlock moved(std::move(block));
        EXPECT_EQ(nullptr, block.get());  // NOLINT(bugprone-use-after-move): a moved block is empty
        LargeBlock assigned(64);
        assigned = std::move(moved);
        EXPECT_EQ(std::byte{1}, assigned.get()[0]) << size;
        EXPECT_EQ(std::byte{2}, assigned.get()[size - 1]) << size;
    }
}

}  // namespace
}  // namespace common
