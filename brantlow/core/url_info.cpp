/*
 * Implements the bookmark's State accessors and the list's storage. Entries are built in place
 * inside raw entry blocks, and the places of destroyed entries are reused through a free list
 * whose links are kept in those places. Add copies texts into the text blocks through Stored, then
 * goes through AddStored and NewEntry, which take a place from FreePlace. Delete and DeleteIf go
 * through Destroy, which pushes the place onto the free list. Clear drops entries, blocks, texts
 * and kept file bytes together.
 */
#include "brantlow/core/url_info.h"

#if defined(__SANITIZE_ADDRESS__)
#define BRANTLOW_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRANTLOW_ASAN 1
#endif
#endif
#ifndef BRANTLOW_ASAN
#define BRANTLOW_ASAN 0
#endif
#if BRANTLOW_ASAN
#include <sanitizer/asan_interface.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>

#include "brantlow/core/text.h"

namespace brantlow {

// Only the shown byte is set; the other 14 bytes keep the zeroes of the member initialiser, so
// DateAdded reads 0.0.
TURLInfo::TURLInfo() { State[kStateShown] = 1; }

TDateTime TURLInfo::DateAdded() const {
    std::uint64_t bits = 0;
    // The loop starts at offset 7 and shifts left, so offset 0 ends up as the lowest byte: the
    // eight bytes read as little-endian whatever the host's byte order.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | State[kStateDateAdded + static_cast<std::size_t>(i)];
    return std::bit_cast<double>(bits);
}

void TURLInfo::SetDateAdded(TDateTime date) {
    auto bits = std::bit_cast<std::uint64_t>(date);
    // The lowest byte is written first, mirroring DateAdded.
    for (std::size_t i = 0; i < 8; ++i, bits >>= 8) State[kStateDateAdded + i] = static_cast<std::uint8_t>(bits);
}

TURLState MakeState(TDateTime date) {
    TURLInfo info;
    info.SetDateAdded(date);
    return info.State;
}

namespace {

// Entries per block when the list grows one entry at a time.
constexpr std::size_t kEntriesPerBlock = 1024;

// Under the address sanitizer the places that hold no entry are poisoned, so that a row or
// a pointer left behind by a deleted entry is caught as it would be with the entry freed.
#if BRANTLOW_ASAN
void Unusable(void* place, std::size_t size) { ASAN_POISON_MEMORY_REGION(place, size); }
void Usable(void* place, std::size_t size) { ASAN_UNPOISON_MEMORY_REGION(place, size); }
#else
void Unusable(void*, std::size_t) {}
void Usable(void*, std::size_t) {}
#endif

}  // namespace

void TURLInfoList::Reserve(std::size_t count) {
    // The growth at least doubles: with size 100, capacity 100 and count 10, it reserves 200, not
    // 110.
    if (items_.capacity() - items_.size() < count) items_.reserve(std::max(items_.size() + count, 2 * items_.size()));
    const std::size_t room = blocks_.empty() ? 0 : blocks_.back().capacity - blocks_.back().used;
    // If the last block's room plus the free places falls short, the new block holds `count`
    // entries by itself, because FreePlace takes new places only from the last block.
    if (room + freeCount_ < count) AddEntryBlock(count);
}

void TURLInfoList::AddEntryBlock(std::size_t capacity) {
    EntryBlock block;
    block.bytes = common::LargeBlock(capacity * sizeof(TURLInfo));  // not touched before it is used
    block.capacity = capacity;
    Unusable(block.bytes.get(), capacity * sizeof(TURLInfo));
    blocks_.push_back(std::move(block));
}

// A place for a new entry: a deleted entry's, or the next one of the last block.
void* TURLInfoList::FreePlace() {
    void* place = nullptr;
    if (freePlaces_ != nullptr) {
        place = freePlaces_;
        // The first bytes of a free place hold the next link; memcpy reads it without treating the
        // place as a pointer object.
        std::memcpy(&freePlaces_, place, sizeof freePlaces_);
        --freeCount_;
    } else {
        if (blocks_.empty() || blocks_.back().used == blocks_.back().capacity) AddEntryBlock(kEntriesPerBlock);
        EntryBlock& block = blocks_.back();
        place = block.bytes.get() + block.used++ * sizeof(TURLInfo);
    }
    // The whole place is unpoisoned before the caller constructs an entry in it.
    Usable(place, sizeof(TURLInfo));
    return place;
}

TURLInfo* TURLInfoList::Add(std::string_view url, std::string_view description, const TURLState& state) {
    return AddStored(Stored(url), Stored(description), state);
}

std::string_view TURLInfoList::Stored(std::string_view text) {
    // An empty text needs no bytes, and TextBlocks::Allocate asks for a size above zero.
    if (text.empty()) return {};
    char* bytes = texts_.Allocate(text.size());
    std::memcpy(bytes, text.data(), text.size());
    return {bytes, text.size()};
}

void TURLInfoList::Destroy(TURLInfo* entry) {
    // The destructor runs before the place's first bytes are reused for the link.
    entry->~TURLInfo();
    auto* place = reinterpret_cast<std::byte*>(entry);
    std::memcpy(place, &freePlaces_, sizeof freePlaces_);  // the link stays readable
    Unusable(place + sizeof freePlaces_, sizeof(TURLInfo) - sizeof freePlaces_);
    freePlaces_ = place;
    ++freeCount_;
}

void TURLInfoList::Delete(int index) {
    // The entry is destroyed before its pointer is erased; erasing shifts every later pointer down
    // by one.
    Destroy(items_[static_cast<std::size_t>(index)]);
    items_.erase(items_.begin() + index);
}

void TURLInfoList::Clear() {
    // Free places are not in items_, so no entry is destroyed twice.
    for (TURLInfo* entry : items_) entry->~TURLInfo();
    items_.clear();
    // The free list points into blocks that are dropped below, so it is emptied with them.
    freePlaces_ = nullptr;
    freeCount_ = 0;
    // Poisoned places are made usable again before their blocks are dropped.
    for (EntryBlock& block : blocks_) Usable(block.bytes.get(), block.capacity * sizeof(TURLInfo));
    blocks_.clear();
    texts_.Clear();
    kept_.clear();
}

int TURLInfoList::IndexOf(const TURLInfo* entry) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == entry) return static_cast<int>(i);
    return -1;
}

int TURLInfoList::IndexOfURL(std::string_view url) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->URL == url) return static_cast<int>(i);
    return -1;
}

int SchemeIndexOf(std::string_view url) {
    const std::string head = LowerCase(url.substr(0, 16));
    for (std::size_t i = 0; i < kBuiltInSchemes.size(); ++i)
        if (std::string_view(head).starts_with(kBuiltInSchemes[i])) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace brantlow
