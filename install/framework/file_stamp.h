#pragma once
// What an installed file looked like when it was written, so that its removal can later tell
// whether the user changed it since: its size and its last-write time.
#include <optional>
#include <string>

namespace install {

// "size;seconds", the seconds counted from 1970 in universal time (a change of the clock's
// season or time zone does not show as a change of the file); none when the file is missing.
[[nodiscard]] std::optional<std::string> FileStampOf(const std::string& path);

// The stamp of a file that was kept in place and that the product never wrote: it matches
// no file, so the removal leaves that file where it is.
inline constexpr char kNotWrittenStamp[] = "not written";

}  // namespace install
