/*
 * Produces a file's stamp from the file system's size and last-write time, and reads every failure
 * as a missing file.
 */
#include "install/framework/file_stamp.h"

#include <chrono>
#include <filesystem>

#include "install/framework/file_system.h"

namespace install {

std::optional<std::string> FileStampOf(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path host(HostPath(path));
    std::error_code error;
    if (!fs::is_regular_file(host, error)) return std::nullopt;
    const auto size = fs::file_size(host, error);
    if (error) return std::nullopt;
    const auto written = fs::last_write_time(host, error);
    if (error) return std::nullopt;
    // Converted to the system clock and floored to whole seconds: 1234 bytes written 1000.7 s
    // after 1970 give "1234;1000".
    const auto seconds = std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(written));
    return std::to_string(size) + ";" + std::to_string(seconds.time_since_epoch().count());
}

}  // namespace install
