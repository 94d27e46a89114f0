#pragma once
// The list of files of a net distribution ("filelist.lst"): a 32-bit count, then one 72-byte
// record per file with its size, date, component name and version text.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "install/framework/file_system.h"

namespace install {

struct RemoteFileRecord {
    std::int32_t Size = 0;
    double Date = 0.0;    // a day count, as the archive entry's FileDate
    std::string Name;     // the install file's component name
    std::string Version;  // the version text
};

// The records of the list; none when the stream ends before the count says (a short read)
// or the count is negative.
[[nodiscard]] std::optional<std::vector<RemoteFileRecord>> ReadRemoteFileList(Stream& stream);

}  // namespace install
