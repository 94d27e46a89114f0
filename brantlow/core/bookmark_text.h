#pragma once
// The URL or the description of a bookmark. A loaded collection keeps its texts in large
// blocks owned by its list (TURLInfoList), and a text then only views its bytes there; a
// text assigned afterwards (an added, edited or replaced bookmark, or a bookmark outside any
// list) holds a heap copy of its own. Copying a text always makes such a copy, so a copy
// never outlives the bytes it refers to.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace brantlow {

class BookmarkText {
public:
    BookmarkText() = default;
    BookmarkText(std::string_view text) { Assign(text); }  // NOLINT(google-explicit-constructor)
    BookmarkText(const std::string& text) : BookmarkText(std::string_view(text)) {}  // NOLINT
    BookmarkText(const char* text) : BookmarkText(std::string_view(text)) {}         // NOLINT
    BookmarkText(const BookmarkText& other) { Assign(other.View()); }
    BookmarkText(BookmarkText&& other) noexcept : data_(other.data_), size_(other.size_), owned_(other.owned_) {
        other.data_ = "";
        other.size_ = 0;
        other.owned_ = false;
    }
    BookmarkText& operator=(const BookmarkText& other);
    BookmarkText& operator=(BookmarkText&& other) noexcept;
    BookmarkText& operator=(std::string_view text);
    BookmarkText& operator=(const std::string& text) { return *this = std::string_view(text); }
    BookmarkText& operator=(const char* text) { return *this = std::string_view(text); }
    ~BookmarkText() {
        if (owned_) delete[] data_;
    }

    // A text that views `bytes`, which must outlive it: the loader's texts in the list's
    // blocks. Callers keep `bytes` shorter than 4 GB, as the data file does.
    [[nodiscard]] static BookmarkText Viewing(std::string_view bytes) {
        BookmarkText text;
        text.data_ = bytes.data();
        text.size_ = static_cast<std::uint32_t>(bytes.size());
        return text;
    }

    [[nodiscard]] std::string_view View() const { return {data_, size_}; }
    operator std::string_view() const { return View(); }          // NOLINT(google-explicit-constructor)
    operator std::string() const { return std::string(View()); }  // NOLINT(google-explicit-constructor)
    [[nodiscard]] std::string str() const { return std::string(View()); }
    [[nodiscard]] const char* data() const { return data_; }
    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] std::size_t length() const { return size_; }
    [[nodiscard]] bool empty() const { return size_ == 0; }
    [[nodiscard]] char operator[](std::size_t at) const { return data_[at]; }
    void clear() { *this = std::string_view(); }

    friend bool operator==(const BookmarkText& a, const BookmarkText& b) { return a.View() == b.View(); }
    friend bool operator==(const BookmarkText& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const BookmarkText& a, const std::string& b) { return a.View() == b; }
    friend bool operator==(const BookmarkText& a, const char* b) { return a.View() == b; }
    friend std::string operator+(const BookmarkText& a, std::string_view b) { return Joined(a.View(), b); }
    friend std::string operator+(std::string_view a, const BookmarkText& b) { return Joined(a, b.View()); }
    friend std::string operator+(const BookmarkText& a, const std::string& b) { return Joined(a.View(), b); }
    friend std::string operator+(const std::string& a, const BookmarkText& b) { return Joined(a, b.View()); }
    friend std::string operator+(const BookmarkText& a, const char* b) { return Joined(a.View(), b); }
    friend std::string operator+(const char* a, const BookmarkText& b) { return Joined(a, b.View()); }
    friend std::string operator+(const BookmarkText& a, const BookmarkText& b) { return Joined(a.View(), b.View()); }
    friend std::string operator+(std::string&& a, const BookmarkText& b) { return std::move(a.append(b.View())); }
    friend std::ostream& operator<<(std::ostream& out, const BookmarkText& text);

private:
    static std::string Joined(std::string_view a, std::string_view b);
    void Assign(std::string_view text);
    void Release();

    const char* data_ = "";
    std::uint32_t size_ = 0;
    bool owned_ = false;  // data_ is this text's own heap copy
};

}  // namespace brantlow
