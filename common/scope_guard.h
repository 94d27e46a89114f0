#pragma once
// Guards for work that must be undone when a scope ends, whether it returns or throws:
// ScopeExit runs a callable, ValueRestore puts a variable back to the value it had.
#include <type_traits>
#include <utility>

namespace common {

// Runs `action` when the scope ends, unless Dismiss() was called first (the work it would
// undo has been kept).
template <typename Action>
class ScopeExit {
public:
    explicit ScopeExit(Action action) noexcept(std::is_nothrow_move_constructible_v<Action>)
        : action_(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() {
        if (active_) action_();
    }

    void Dismiss() noexcept { active_ = false; }

private:
    Action action_;
    bool active_ = true;
};

// Saves `variable` and puts the saved value back when the scope ends; the second
// constructor also sets the variable for the length of the scope.
template <typename T>
class ValueRestore {
public:
    explicit ValueRestore(T& variable) : variable_(variable), saved_(variable) {}
    ValueRestore(T& variable, T during) : variable_(variable), saved_(variable) { variable_ = std::move(during); }
    ValueRestore(const ValueRestore&) = delete;
    ValueRestore& operator=(const ValueRestore&) = delete;
    ~ValueRestore() { variable_ = std::move(saved_); }

private:
    T& variable_;
    T saved_;
};

}  // namespace common
