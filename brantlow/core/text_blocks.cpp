#include "brantlow/core/text_blocks.h"

#include <algorithm>
#include <utility>

namespace brantlow {
namespace {

// Blocks grow from 64 KB to 16 MB when nobody said how much will come.
constexpr std::size_t kFirstBlock = std::size_t{1} << 16;

}  // namespace

char* TextBlocks::AllocateInNewBlock(std::size_t size) {
    const std::size_t grown = kFirstBlock << std::min<std::size_t>(blocks_.size(), 8);
    AddBlock(std::max(size, grown));
    return Allocate(size);
}

void TextBlocks::AddBlock(std::size_t size) {
    // Not value-initialised: zeroing would touch every page of the block at once.
    std::unique_ptr<char[]> block(new char[size]);
    blocks_.push_back(std::move(block));
    next_ = blocks_.back().get();
    end_ = next_ + size;
}

void TextBlocks::Clear() {
    blocks_.clear();
    next_ = end_ = nullptr;
}

}  // namespace brantlow
