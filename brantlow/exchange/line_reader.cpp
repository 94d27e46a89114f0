/*
 * Implements LineReader over a 64 KiB buffer. Fill reads the next block and counts the bytes for
 * Failed, and Peek refills at the buffer's end. Next copies up to a line end, the buffer's end or
 * the limit.
 */
#include "brantlow/exchange/line_reader.h"

#include <algorithm>

namespace brantlow {

LineReader::LineReader(InputFile& file, LineEnds ends, std::size_t limit)
    : file_(file), ends_(ends), limit_(limit == 0 ? 1 : limit), buffer_(1 << 16) {}

bool LineReader::Fill() {
    if (ended_) return false;
    size_ = file_.Read(buffer_.data(), buffer_.size());
    at_ = 0;
    consumedTotal_ += size_;
    if (size_ == 0) ended_ = true;
    return size_ > 0;
}

int LineReader::Peek() {
    if (at_ == size_ && !Fill()) return -1;
    return static_cast<unsigned char>(buffer_[at_]);
}

bool LineReader::Next(std::string& line) {
    line.clear();
    continues_ = false;
    // Once the file has ended, Next returns false; a last line without an end is still returned
    // first.
    if (Peek() < 0) return false;
    for (;;) {
        if (at_ == size_ && !Fill()) return true;
        const char* start = buffer_.data() + at_;
        const char* end = buffer_.data() + size_;
        const char* stop = ends_ == LineEnds::Any
                               ? std::find_if(start, end, [](char c) { return c == '\n' || c == '\r'; })
                               : std::find(start, end, '\n');
        if (static_cast<std::size_t>(stop - start) > limit_ - line.size()) {
            std::size_t take = limit_ - line.size();
            // A CR that may start the line's CR LF end stays with the next piece.
            if (take > 1 && start[take - 1] == '\r') --take;
            line.append(start, take);
            at_ += take;
            continues_ = true;
            return true;
        }
        line.append(start, stop);
        at_ += static_cast<std::size_t>(stop - start);
        if (stop == end) continue;
        const char c = buffer_[at_++];
        if (c == '\n') {
            if (ends_ == LineEnds::LineFeeds && !line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
        // A lone CR ends a line only with LineEnds::Any. A LF right after it is skipped, even when
        // it starts the next block.
        if (Peek() == '\n') ++at_;  // CR LF
        return true;
    }
}

}  // namespace brantlow
