#pragma once
// The order of a wizard's pages and the moves between them, apart from any window: pages are
// sorted by their Order, a page may ask to be passed over, and Next on the last page that is
// shown finishes the wizard.
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace install {

// Sorts by an exchange sort: for each position, every later entry with a smaller key is
// swapped into it. Entries with equal keys may change their relative order, and wizards rely
// on the exact order this gives, so no other sort stands in for it.
template <typename T, typename Key>
void ExchangeSortByOrder(std::vector<T>& items, Key key) {
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = i + 1; j < items.size(); ++j)
            if (key(items[j]) < key(items[i])) std::swap(items[i], items[j]);
}

enum class PageDirection { backward, forward };

class PageSequence {
public:
    // `skip` tells whether the page at an index asks to be passed over right now.
    PageSequence(int count, std::function<bool(int)> skip) : count_(count), skip_(std::move(skip)) {}

    [[nodiscard]] int Count() const { return count_; }
    [[nodiscard]] int Current() const { return current_; }

    // The page that showing `index` in `direction` lands on (skipped pages passed over), or
    // nothing when it runs off either end. On success it becomes the current page.
    std::optional<int> ShowPage(int index, PageDirection direction);
    // The first page: looked for backwards from 0, then forwards.
    std::optional<int> ShowFirst();
    // Next: true when the wizard is finished (no page after this one is shown).
    [[nodiscard]] bool GoNext();
    void GoBack();
    // Every page before the current one asks to be skipped.
    [[nodiscard]] bool IsFirstPage() const;
    [[nodiscard]] bool IsLastPage() const { return current_ == count_ - 1; }

private:
    int count_;
    std::function<bool(int)> skip_;
    int current_ = -1;
};

}  // namespace install
