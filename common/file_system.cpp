/*
 * Supplies the FileSystem interface's default behaviour and the helpers built on it. ReadAll opens
 * through Open and fills one uninitialised heap block; OpenRandomAccess refuses unless overridden;
 * ReadWholeFile grows a string in 64 KiB reads. Both reading paths report fewer bytes than the
 * size seen at opening as ShortReadError. SameFile normalises names before and after LongName, so
 * trailing blanks or dots and short forms compare equal.
 */
#include "common/file_system.h"

#include "common/file_names.h"

#include <limits>
#include <new>

namespace common {
namespace {

class HeapFileBytes final : public FileBytes {
public:
    // Not value-initialised: the read fills the block, and zeroing would touch every page first.
    explicit HeapFileBytes(std::size_t size) : bytes_(new char[size]), size_(size) {}
    [[nodiscard]] char* Data() { return bytes_.get(); }
    std::string_view View() const override { return {bytes_.get(), size_}; }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_;
};

}  // namespace

std::unique_ptr<FileBytes> FileSystem::ReadAll(const std::string& path, bool forWriting, FileError& error) {
    auto file = Open(path, forWriting, error);
    if (!file) return nullptr;
    const std::uint64_t size = file->Size();
    // Where size_t is narrower than 64 bits a larger file cannot be held, and this fails as an
    // oversized allocation would.
    if (size > std::numeric_limits<std::size_t>::max()) throw std::bad_alloc();
    auto bytes = std::make_unique<HeapFileBytes>(static_cast<std::size_t>(size));
    // One Read for the whole size; any shortfall means the end came early or an error occurred.
    if (file->Read(bytes->Data(), static_cast<std::size_t>(size)) != size) {
        error = ShortReadError();
        return nullptr;
    }
    return bytes;
}

std::unique_ptr<RandomAccessFile> FileSystem::OpenRandomAccess(const std::string&, FileAccess, FileError& error) {
    error = {0, "This file system cannot open a file at any position"};
    return nullptr;
}

FileSystem& SystemFiles() {
    // Created on first use and shared by every caller of the process.
    static SystemFileSystem files;
    return files;
}

bool ReadWholeFile(FileSystem& files, const std::string& path, std::string& contents, FileError& error) {
    auto file = files.Open(path, false, error);
    if (!file) return false;
    contents.clear();
    char buffer[1 << 16];
    for (std::size_t got; (got = file->Read(buffer, sizeof buffer)) > 0;) contents.append(buffer, got);
    // Only a shortfall fails: a file that grew while being read keeps the extra bytes.
    if (contents.size() < file->Size()) {
        contents.clear();
        error = ShortReadError();
        return false;
    }
    return true;
}

bool SameFile(FileSystem& files, const std::string& a, const std::string& b) {
    // Trimmed before LongName so the system sees the name it would open, and again after on
    // whatever comes back; SamePath then ignores case and slash direction.
    return SamePath(SystemSpelling(files.LongName(SystemSpelling(a))),
                    SystemSpelling(files.LongName(SystemSpelling(b))));
}

FileError ShortReadError() { return {0, "The file could not be read to its end"}; }

}  // namespace common
