#pragma once
// The numbers that key install files' entries in the archive: 2000 in-use flags. Files made
// at run time take the lowest free number; files loaded from the stored form bring their
// own, and the table is cleared once before the first of those is marked.
#include <array>

namespace install {

class UniqueIDTable {
public:
    static constexpr int kCount = 2000;

    // The lowest free number, now used; 0 (and nothing marked) when all are used.
    int Allocate();
    // Marks a stored number as used, clearing the table the first time. False when the
    // number was already used by another loaded file (two files would share one entry).
    [[nodiscard]] bool MarkLoaded(int id);
    void Free(int id);
    [[nodiscard]] bool IsUsed(int id) const { return InRange(id) && used_[static_cast<unsigned>(id)]; }
    [[nodiscard]] bool Initialised() const { return initialised_; }

private:
    static bool InRange(int id) { return id >= 0 && id < kCount; }
    std::array<bool, kCount> used_{};
    bool initialised_ = false;
};

}  // namespace install
