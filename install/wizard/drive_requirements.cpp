/*
 * Sums the bytes each drive needs through a depth-first walk of the group tree, then orders the
 * drives by letter.
 */
#include "install/wizard/drive_requirements.h"

#include <algorithm>
#include <cctype>

namespace install {
namespace {

void Walk(const DriveGroup& group, std::vector<DriveNeed>& needs) {
    const std::string& path = group.destination;
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
        auto found =
            std::find_if(needs.begin(), needs.end(), [letter](const DriveNeed& n) { return n.letter == letter; });
        if (found == needs.end()) {
            // Once 25 drives are listed, a new drive gets no row. In that case found points at the
            // last row, whose letter differs, so the check below skips adding the size.
            if (needs.size() < kMaxDriveRows) needs.push_back({letter, 0});
            found = needs.end() - 1;
        }
        if (found->letter == letter && group.included) found->required += group.size;
    }
    if (!group.included) return;
    for (const DriveGroup* child : group.children)
        if (child) Walk(*child, needs);
}

}  // namespace

std::vector<DriveNeed> DriveRequirements(const DriveGroup& root) {
    std::vector<DriveNeed> needs;
    Walk(root, needs);
    std::sort(needs.begin(), needs.end(), [](const DriveNeed& a, const DriveNeed& b) { return a.letter < b.letter; });
    return needs;
}

// 0 rows give 25 pixels, 1 row gives 43, and 2 or more give 61.
int DriveListHeight(std::size_t rows) { return rows > 2 ? 61 : static_cast<int>(rows) * 18 + 25; }

}  // namespace install
