/*
 * Tracks which of the 2000 entry numbers are taken, giving run-time files the lowest free one and
 * checking the numbers that loaded files bring.
 */
#include "install/engine/unique_id_table.h"

namespace install {

int UniqueIDTable::Allocate() {
    for (int id = 0; id < kCount; ++id) {
        if (!used_[static_cast<unsigned>(id)]) {
            used_[static_cast<unsigned>(id)] = true;
            return id;
        }
    }
    return 0;
}

bool UniqueIDTable::MarkLoaded(int id) {
    if (!initialised_) {
        used_.fill(false);
        initialised_ = true;
    }
    // A number outside 0 to 1999 is accepted and nothing is marked.
    if (!InRange(id)) return true;
    if (used_[static_cast<unsigned>(id)]) return false;
    used_[static_cast<unsigned>(id)] = true;
    return true;
}

void UniqueIDTable::Free(int id) {
    if (InRange(id)) used_[static_cast<unsigned>(id)] = false;
}

}  // namespace install
