/*
 * Walks up the path by trimming its last backslash part until isFolder accepts a prefix: "C:\a\b"
 * tries itself, then "C:\a", then "C:".
 */
#include "install/wizard/nearest_folder.h"

namespace install {

std::string NearestExistingFolder(const std::string& path, const std::function<bool(const std::string&)>& isFolder) {
    std::string candidate = path;
    while (!candidate.empty()) {
        if (isFolder(candidate)) return candidate;
        const std::size_t cut = candidate.find_last_of('\\');
        if (cut == std::string::npos) return {};
        candidate.resize(cut);
    }
    return {};
}

}  // namespace install
