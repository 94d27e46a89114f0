#pragma once
// The status window's texts: the newest one is shown; taking it away shows the one before,
// and the window hides when none is left.
#include <optional>
#include <string>
#include <vector>

namespace install {

class StatusTextStack {
public:
    // Returns the text to show now.
    const std::string& Push(std::string text) {
        texts_.push_back(std::move(text));
        return texts_.back();
    }
    // Returns the text to show now, or nothing: hide the window. Popping an empty stack is
    // harmless (a hide without a show).
    std::optional<std::string> Pop() {
        if (!texts_.empty()) texts_.pop_back();
        if (texts_.empty()) return std::nullopt;
        return texts_.back();
    }
    [[nodiscard]] std::size_t Size() const { return texts_.size(); }

private:
    std::vector<std::string> texts_;
};

}  // namespace install
