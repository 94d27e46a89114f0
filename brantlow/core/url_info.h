#pragma once
// One bookmark (TURLInfo) and the list that owns the bookmarks in insertion order
// (TURLInfoList). The data file stores the 15-byte State block verbatim, so its reserved
// bytes survive a load and a save unchanged.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brantlow/core/bookmark_text.h"
#include "brantlow/core/text_blocks.h"
#include "common/file_system.h"
#include "common/large_block.h"

namespace brantlow {

// The bytes of a bookmark's State block.
using TURLState = std::array<std::uint8_t, 15>;

inline constexpr std::size_t kStateShown = 0;      // 1: passes the filter and has a row
inline constexpr std::size_t kStateDateAdded = 2;  // 8 bytes: little-endian double

// Days since 30 December 1899; the fraction is the local time of day.
using TDateTime = double;

class TURLInfo {
public:
    TURLInfo();  // Shown, DateAdded 0, reserved bytes 0
    TURLInfo(BookmarkText url, BookmarkText description, const TURLState& state)
        : URL(std::move(url)), Description(std::move(description)), State(state) {}

    BookmarkText URL;
    BookmarkText Description;
    TURLState State{};
    // The row that shows the entry, as the rows' owner identifies it; null while hidden.
    const void* ListItem = nullptr;

    [[nodiscard]] bool Shown() const { return State[kStateShown] != 0; }
    void SetShown(bool shown) { State[kStateShown] = shown ? 1 : 0; }
    [[nodiscard]] TDateTime DateAdded() const;
    void SetDateAdded(TDateTime date);
};

// A fresh State block: shown, added at `date`, reserved bytes 0.
[[nodiscard]] TURLState MakeState(TDateTime date);

// The list keeps its entries in blocks of many entries each; the texts of a loaded collection
// are views into the file's bytes, which the list keeps, and the texts of the entries it adds
// lie in large text blocks: a million bookmarks load with a handful of allocations, and
// removing entries frees no texts one by one. An entry never moves while it is in the list
// (rows and ListItem refer to it); a deleted entry's place is reused by a later one. The
// texts of deleted entries, and the former texts of edited ones, stay in the text blocks
// until the list is cleared or destroyed.
class TURLInfoList {
public:
    TURLInfoList() = default;
    TURLInfoList(const TURLInfoList&) = delete;
    TURLInfoList& operator=(const TURLInfoList&) = delete;
    ~TURLInfoList() { Clear(); }

    [[nodiscard]] int Count() const { return static_cast<int>(items_.size()); }
    [[nodiscard]] TURLInfo* Items(int index) const { return items_[static_cast<std::size_t>(index)]; }
    // Appends an entry whose texts are copied into this list's text blocks; returns it.
    TURLInfo* Add(std::string_view url, std::string_view description, const TURLState& state);
    // Appends an entry whose texts already lie in memory this list keeps (the loader's).
    TURLInfo* AddStored(std::string_view url, std::string_view description, const TURLState& state);
    void Delete(int index);
    // Deletes every entry for which `doomed(entry)` is true in one pass; the others keep
    // their order. Returns how many were deleted.
    template <typename Predicate>
    int DeleteIf(Predicate doomed);
    void Clear();
    [[nodiscard]] int IndexOf(const TURLInfo* entry) const;
    // Exact, case-sensitive comparison of the whole URL; -1 when absent.
    [[nodiscard]] int IndexOfURL(std::string_view url) const;
    // Room for `count` more entries without further allocation.
    void Reserve(std::size_t count);
    // Keeps a file's bytes until the list is cleared or destroyed: the loader's entries view them.
    void Keep(std::unique_ptr<common::FileBytes> bytes) { kept_.push_back(std::move(bytes)); }

private:
    template <typename... Fields>
    TURLInfo* NewEntry(Fields&&... fields);
    void* FreePlace();
    std::string_view Stored(std::string_view text);
    void AddEntryBlock(std::size_t capacity);
    void Destroy(TURLInfo* entry);

    std::vector<TURLInfo*, common::LargeAllocator<TURLInfo*>> items_;
    // Storage of the entries: raw blocks of entry-sized places, filled from the last one.
    struct EntryBlock {
        common::LargeBlock bytes;
        std::size_t capacity = 0;
        std::size_t used = 0;
    };
    std::vector<EntryBlock> blocks_;
    // The places of deleted entries, each holding the address of the next one.
    void* freePlaces_ = nullptr;
    std::size_t freeCount_ = 0;
    TextBlocks texts_;
    std::vector<std::unique_ptr<common::FileBytes>> kept_;
};

template <typename... Fields>
TURLInfo* TURLInfoList::NewEntry(Fields&&... fields) {
    void* place = FreePlace();
    items_.push_back(nullptr);  // may throw: before an entry exists that nobody would own
    TURLInfo* entry = new (place) TURLInfo(std::forward<Fields>(fields)...);
    items_.back() = entry;
    return entry;
}

inline TURLInfo* TURLInfoList::AddStored(std::string_view url, std::string_view description, const TURLState& state) {
    return NewEntry(BookmarkText::Viewing(url), BookmarkText::Viewing(description), state);
}

template <typename Predicate>
int TURLInfoList::DeleteIf(Predicate doomed) {
    std::size_t kept = 0;
    for (TURLInfo* entry : items_) {
        if (doomed(*entry))
            Destroy(entry);
        else
            items_[kept++] = entry;
    }
    const int deleted = static_cast<int>(items_.size() - kept);
    items_.resize(kept);
    return deleted;
}

// The built-in schemes; their order gives the image index of a row (1 to 10).
inline constexpr std::array<std::string_view, 10> kBuiltInSchemes = {
    "file://", "ftp://", "gopher://", "http://", "https://", "mailto:", "news:", "nntp://", "telnet://", "wais://"};

// 1 to 10 for a URL that starts with a built-in scheme (any letter case), 0 otherwise.
[[nodiscard]] int SchemeIndexOf(std::string_view url);

}  // namespace brantlow
