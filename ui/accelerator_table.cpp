/*
 * Owns an accelerator table built from a copy of the given entries and destroys it when replaced
 * or destroyed. Moving hands the handle over through release, leaving the source empty.
 */
#include "ui/accelerator_table.h"

#include <utility>
#include <vector>

namespace ui {

AcceleratorTable::AcceleratorTable(std::span<const ACCEL> keys) {
    if (keys.empty()) return;
    // The system takes the entries as writable, though it only copies them.
    std::vector<ACCEL> entries(keys.begin(), keys.end());
    table_ = ::CreateAcceleratorTableA(entries.data(), static_cast<int>(entries.size()));
}

AcceleratorTable& AcceleratorTable::operator=(AcceleratorTable&& other) noexcept {
    // Self-assignment is skipped because destroying first would free the table it then takes back.
    if (this != &other) {
        if (table_) ::DestroyAcceleratorTable(table_);
        table_ = other.release();
    }
    return *this;
}

AcceleratorTable::~AcceleratorTable() {
    if (table_) ::DestroyAcceleratorTable(table_);
}

HACCEL AcceleratorTable::release() noexcept { return std::exchange(table_, nullptr); }

}  // namespace ui
