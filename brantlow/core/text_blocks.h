#pragma once
// Large blocks of text bytes handed out piece by piece: the texts a list copies in.
// A piece stays where it is until the blocks are cleared or destroyed; nothing is freed
// piece by piece.
#include <cstddef>
#include <memory>
#include <vector>

namespace brantlow {

class TextBlocks {
public:
    // Room for `size` bytes (size > 0).
    [[nodiscard]] char* Allocate(std::size_t size) {
        if (size <= static_cast<std::size_t>(end_ - next_)) {
            char* piece = next_;
            next_ += size;
            return piece;
        }
        return AllocateInNewBlock(size);
    }
    void Clear();

private:
    char* AllocateInNewBlock(std::size_t size);
    void AddBlock(std::size_t size);

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;
    char* end_ = nullptr;
};

}  // namespace brantlow
