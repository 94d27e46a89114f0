// The file system of the host build: the C library and POSIX, with errno and its text.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/file_system.h"

namespace common {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

class HostOutputFile final : public OutputFile {
public:
    explicit HostOutputFile(FilePtr file) : file_(std::move(file)) {}
    bool Write(const void* data, std::size_t size) override {
        if (!file_) return false;
        if (std::fwrite(data, 1, size, file_.get()) == size) return true;
        error_ = LastSystemError();
        return false;
    }
    bool Close() override {
        if (!file_) return false;
        bool ok = std::fflush(file_.get()) == 0 && !std::ferror(file_.get()) && ::fsync(::fileno(file_.get())) == 0;
        if (!ok) error_ = LastSystemError();
        if (std::fclose(file_.release()) != 0 && ok) {
            error_ = LastSystemError();
            ok = false;
        }
        return ok;
    }
    FileError LastError() const override { return error_; }

private:
    FilePtr file_;
    FileError error_;
};

class HostInputFile final : public InputFile {
public:
    HostInputFile(FilePtr file, std::uint64_t size) : file_(std::move(file)), size_(size) {}
    std::size_t Read(void* data, std::size_t size) override { return std::fread(data, 1, size, file_.get()); }
    std::uint64_t Size() const override { return size_; }

private:
    FilePtr file_;
    std::uint64_t size_;
};

}  // namespace

FileError SystemError(int code) { return {code, std::strerror(code)}; }

FileError LastSystemError() { return SystemError(errno); }

bool SystemFileSystem::Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool SystemFileSystem::Remove(const std::string& path) { return std::remove(path.c_str()) == 0; }

bool SystemFileSystem::Rename(const std::string& from, const std::string& to) {
    // rename() would replace an existing file; a move to a new name must not.
    if (Exists(to)) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool SystemFileSystem::Replace(const std::string& from, const std::string& to, FileError& error) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = LastSystemError();
    return false;
}

std::unique_ptr<OutputFile> SystemFileSystem::Create(const std::string& path, FileError& error) {
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = LastSystemError();
        return nullptr;
    }
    std::setvbuf(file.get(), nullptr, _IOFBF, 1 << 16);
    return std::make_unique<HostOutputFile>(std::move(file));
}

std::unique_ptr<InputFile> SystemFileSystem::Open(const std::string& path, bool forWriting, FileError& error) {
    FilePtr file(std::fopen(path.c_str(), forWriting ? "r+b" : "rb"));
    if (!file) {
        error = LastSystemError();
        return nullptr;
    }
    struct stat info {};
    if (::fstat(::fileno(file.get()), &info) != 0 || (info.st_mode & S_IFMT) != S_IFREG) {
        error = SystemError(EISDIR);
        return nullptr;
    }
    std::setvbuf(file.get(), nullptr, _IOFBF, 1 << 16);
    return std::make_unique<HostInputFile>(std::move(file), static_cast<std::uint64_t>(info.st_size));
}

}  // namespace common
