#include "common/file_system.h"

namespace common {

FileSystem& SystemFiles() {
    static SystemFileSystem files;
    return files;
}

bool ReadWholeFile(FileSystem& files, const std::string& path, std::string& contents, FileError& error) {
    auto file = files.Open(path, false, error);
    if (!file) return false;
    contents.clear();
    char buffer[1 << 16];
    for (std::size_t got; (got = file->Read(buffer, sizeof buffer)) > 0;) contents.append(buffer, got);
    return true;
}

}  // namespace common
