#pragma once
// The component page's drive list: how many bytes the chosen groups need on each drive, and
// the height of the list that shows them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace install {

// A group of the component tree as the drive list sees it.
struct DriveGroup {
    std::string destination;  // the group's full destination folder
    bool included = false;
    std::int64_t size = 0;  // the group's own files
    std::vector<const DriveGroup*> children;
};

struct DriveNeed {
    char letter = 0;  // upper case
    std::int64_t required = 0;
    bool operator==(const DriveNeed&) const = default;
};

inline constexpr std::size_t kMaxDriveRows = 25;

// Walks the groups from the root: every group whose destination starts with a drive letter
// adds its size to that drive when it is included (a drive of an excluded group still gets a
// row); only included groups are descended into. Drives in order of their letters.
[[nodiscard]] std::vector<DriveNeed> DriveRequirements(const DriveGroup& root);

// The height of the drive list's panel for `rows` rows.
[[nodiscard]] int DriveListHeight(std::size_t rows);

}  // namespace install
