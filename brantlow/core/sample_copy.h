#pragma once
// The first run's copy of the sample collection.
#include <string>

#include "brantlow/core/file_system.h"

namespace brantlow {

// Copies `sample` to `dataFile` when that does not exist yet. The copy is written beside it
// and takes the name only once it is complete, so a copy cut short (a full disk, a crash)
// never stands as the collection. False when nothing was copied.
[[nodiscard]] bool CopySampleCollection(FileSystem& files, const std::string& sample, const std::string& dataFile);

}  // namespace brantlow
