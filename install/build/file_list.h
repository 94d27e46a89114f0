#pragma once
// "filelist.lst", the list of files of a net distribution: a signed 32-bit count, then one
// 72-byte record per file (little-endian):
//
//   0  4 uncompressed size (signed)
//   4  8 date of the source file, a day-count double
//  12 40 component name, NUL-terminated (at most 39 characters)
//  52 20 version text, NUL-terminated (at most 19 characters)
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace install {

class TFileContainer;

inline constexpr std::size_t kFileListRecordSize = 72;
inline constexpr char kFileListName[] = "filelist.lst";

struct TFileListRecord {
    std::int32_t Size = 0;
    double Date = 0;
    std::string Name;     // cut to 39 characters when written
    std::string Version;  // cut to 19 characters when written

    bool operator==(const TFileListRecord&) const = default;
};

[[nodiscard]] std::vector<unsigned char> EncodeFileList(const std::vector<TFileListRecord>& records);
// The records of a list; none when the bytes are shorter than the count promises or the
// count is negative.
[[nodiscard]] std::optional<std::vector<TFileListRecord>> DecodeFileList(const std::vector<unsigned char>& bytes);

// Writes the list of every file compressed in this build, in the order the files were
// made, into the net folder of the TInstall below the folder of its archive.
void WriteFileList(TFileContainer& install);

}  // namespace install
