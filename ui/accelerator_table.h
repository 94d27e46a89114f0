#pragma once
// A keyboard accelerator table made at run time (a program's keys from its own table rather
// than a resource), destroyed with its owner.
#include <windows.h>

#include <span>

namespace ui {

class AcceleratorTable {
public:
    AcceleratorTable() = default;
    // Empty when the system cannot make the table (or `keys` is empty).
    explicit AcceleratorTable(std::span<const ACCEL> keys);
    AcceleratorTable(AcceleratorTable&& other) noexcept : table_(other.release()) {}
    AcceleratorTable& operator=(AcceleratorTable&& other) noexcept;
    AcceleratorTable(const AcceleratorTable&) = delete;
    AcceleratorTable& operator=(const AcceleratorTable&) = delete;
    ~AcceleratorTable();

    [[nodiscard]] HACCEL handle() const { return table_; }
    [[nodiscard]] explicit operator bool() const { return table_ != nullptr; }

private:
    HACCEL release() noexcept;

    HACCEL table_ = nullptr;
};

}  // namespace ui
