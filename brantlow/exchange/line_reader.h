#pragma once
// Reads a file line by line through the core's FileSystem, in blocks, so that a file of any
// size is read in one pass with one line in memory at a time. With a limit, a longer line
// comes in pieces of that many characters, so that not even one line can fill the memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "brantlow/core/file_system.h"

namespace brantlow {

enum class LineEnds {
    Any,       // CR LF, LF or a lone CR ends a line
    LineFeeds  // LF or CR LF ends a line; a lone CR belongs to the line
};

// The limit the scanners of imported and stamped pages read lines with.
inline constexpr std::size_t kScannedLineLimit = 1 << 20;

class LineReader {
public:
    LineReader(InputFile& file, LineEnds ends, std::size_t limit = static_cast<std::size_t>(-1));
    // The next line without its end, or the next piece of a line longer than the limit;
    // false at the end of the file.
    [[nodiscard]] bool Next(std::string& line);
    // Whether the last piece read was cut at the limit: the line goes on in the next one.
    [[nodiscard]] bool Continues() const { return continues_; }
    // True when the file ended before its size said it would: a read error.
    [[nodiscard]] bool Failed() const { return ended_ && consumedTotal_ < file_.Size(); }

private:
    [[nodiscard]] bool Fill();
    [[nodiscard]] int Peek();

    InputFile& file_;
    LineEnds ends_;
    std::size_t limit_;
    bool continues_ = false;
    std::vector<char> buffer_;
    std::size_t at_ = 0;
    std::size_t size_ = 0;
    std::uint64_t consumedTotal_ = 0;
    bool ended_ = false;
};

}  // namespace brantlow
