/*
 * Implements assignment and storage release for bookmark texts. Every assignment from another text
 * or a string goes through Assign, which makes a heap copy. A move instead hands over the pointer,
 * size and ownership flag, and leaves the source as an empty text that owns nothing. Release frees
 * the bytes only when the text owns them.
 */
#include "brantlow/core/bookmark_text.h"

#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace brantlow {

BookmarkText& BookmarkText::operator=(const BookmarkText& other) {
    if (this != &other) Assign(other.View());
    return *this;
}

BookmarkText& BookmarkText::operator=(BookmarkText&& other) noexcept {
    if (this != &other) {
        Release();
        // The source is left viewing a static empty string, so its destructor frees nothing.
        data_ = std::exchange(other.data_, "");
        size_ = std::exchange(other.size_, 0);
        owned_ = std::exchange(other.owned_, false);
    }
    return *this;
}

BookmarkText& BookmarkText::operator=(std::string_view text) {
    Assign(text);
    return *this;
}

// The new bytes are copied before the old ones are freed: `text` may view them.
void BookmarkText::Assign(std::string_view text) {
    // size_ holds 32 bits, so a longer text is refused before anything is allocated or released,
    // and the old text stays as it was.
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("bookmark text too long");
    const char* copy = "";
    if (!text.empty()) {
        char* bytes = new char[text.size()];
        std::memcpy(bytes, text.data(), text.size());
        copy = bytes;
    }
    Release();
    data_ = copy;
    size_ = static_cast<std::uint32_t>(text.size());
    owned_ = !text.empty();
}

void BookmarkText::Release() {
    if (owned_) delete[] data_;
    data_ = "";
    size_ = 0;
    owned_ = false;
}

std::string BookmarkText::Joined(std::string_view a, std::string_view b) {
    std::string joined;
    joined.reserve(a.size() + b.size());
    joined.append(a).append(b);
    return joined;
}

std::ostream& operator<<(std::ostream& out, const BookmarkText& text) { return out << text.View(); }

}  // namespace brantlow
