#pragma once
// File names made from free text: page titles and bookmark descriptions.
#include <cstddef>
#include <string>
#include <string_view>

namespace brantlow {

// Every character outside `allowed` becomes "_", runs of "_" become one, "_" goes from both
// ends, and the result is cut to `limit` characters.
[[nodiscard]] std::string FileNameFromText(std::string_view text, std::size_t limit, std::string_view allowed);

// The longest full path the system accepts, without its terminating zero.
inline constexpr std::size_t kMaxPathLength = 259;

// A name made from text that is safe to create in a folder whose path has `folderLength`
// characters, with `extension` after it: cut so that the whole path fits the system's limit,
// and a device name ("con", "nul", "com1", "lpt1" ... also before a dot, as in "con.txt")
// gets a "_" so that it names a file, not the device.
[[nodiscard]] std::string SafeFileName(std::string name, std::string_view extension, std::size_t folderLength);

}  // namespace brantlow
