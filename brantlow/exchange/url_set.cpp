/*
 * Holds a set of URL views in an open-addressing table with linear probing, whose size is always a
 * power of two once it has any slots, so a mask picks the slot. A hash of 0 marks an empty slot,
 * which is why HashOf sets the lowest bit. Insert grows the table before it would become more than
 * half full, so every probe run reaches an empty slot.
 */
#include "brantlow/exchange/url_set.h"

#include <bit>
#include <functional>

namespace brantlow {

std::uint64_t URLSet::HashOf(std::string_view url) {
    return static_cast<std::uint64_t>(std::hash<std::string_view>{}(url)) | 1;  // never 0
}

void URLSet::Reserve(std::size_t count) {
    // For example, a count of 10 gives bit_ceil(36) = 64 slots.
    const std::size_t wanted = std::bit_ceil(count * 2 + 16);
    if (wanted <= slots_.size()) return;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(wanted, Slot{});
    // The count is rebuilt by the Insert calls that move the old entries.
    count_ = 0;
    for (const Slot& slot : old)
        if (slot.hash != 0) Insert(slot.url);
}

// A table of 64 slots becomes bit_ceil(144) = 256 slots.
void URLSet::Grow() { Reserve(slots_.size()); }

void URLSet::Insert(std::string_view url) {
    // The first Insert finds no slots at all, and Grow then makes 16.
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    const std::uint64_t hash = HashOf(url);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = static_cast<std::size_t>(hash) & mask;; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.hash == 0) {
            slot = {hash, url};
            ++count_;
            return;
        }
        // A URL that is already present is not added again and does not change the count.
        if (slot.hash == hash && slot.url == url) return;
    }
}

bool URLSet::Contains(std::string_view url) const {
    // An empty table has no mask to use, so nothing can be found.
    if (slots_.empty()) return false;
    const std::uint64_t hash = HashOf(url);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = static_cast<std::size_t>(hash) & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.hash == 0) return false;
        if (slot.hash == hash && slot.url == url) return true;
    }
}

}  // namespace brantlow
