/*
 * Finds pages by stepping from a start index in one direction past every page the skip test passes
 * over; Next and Back turn round when their own direction runs out.
 */
#include "install/wizard/page_sequence.h"

namespace install {

std::optional<int> PageSequence::ShowPage(int index, PageDirection direction) {
    const int step = direction == PageDirection::forward ? 1 : -1;
    for (int i = index; i >= 0 && i < count_; i += step) {
        if (skip_ && skip_(i)) continue;
        current_ = i;
        return i;
    }
    return std::nullopt;
}

std::optional<int> PageSequence::ShowFirst() {
    if (auto shown = ShowPage(0, PageDirection::backward)) return shown;
    return ShowPage(0, PageDirection::forward);
}

bool PageSequence::GoNext() {
    const int before = current_;
    // Backwards from current_+1 lands on current_ itself when every later page is skipped: with
    // count 3, current 1 and page 2 skipped, current stays 1, so the result is true.
    if (!ShowPage(current_ + 1, PageDirection::forward)) (void)ShowPage(current_ + 1, PageDirection::backward);
    return current_ == before;
}

void PageSequence::GoBack() {
    if (!ShowPage(current_ - 1, PageDirection::backward)) (void)ShowPage(current_ - 1, PageDirection::forward);
}

bool PageSequence::IsFirstPage() const {
    for (int i = 0; i < current_; ++i)
        if (!skip_ || !skip_(i)) return false;
    return true;
}

}  // namespace install
