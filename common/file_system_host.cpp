// The file system of the host build: the C library and POSIX, with errno and its text.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/file_system.h"

namespace common {
namespace {

// Closes a stream the unique_ptr still owns; HostOutputFile::Close releases the pointer before its
// own fclose, so no stream is closed twice.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

class HostOutputFile final : public OutputFile {
public:
    explicit HostOutputFile(FilePtr file) : file_(std::move(file)) {}
    // A short fwrite counts as a failure, and the error is taken from errno at once, before
    // another call can change it. After Close the pointer is null, so writes return false without
    // setting a new error.
    bool Write(const void* data, std::size_t size) override {
        if (!file_) return false;
        if (std::fwrite(data, 1, size, file_.get()) == size) return true;
        error_ = LastSystemError();
        return false;
    }
    bool Close() override {
        if (!file_) return false;
        // fflush hands the buffered bytes to the system, ferror catches an earlier write that
        // failed, and fsync asks the system to put the data on the disk; && stops at the first
        // step that fails, so errno still belongs to it.
        bool ok = std::fflush(file_.get()) == 0 && !std::ferror(file_.get()) && ::fsync(::fileno(file_.get())) == 0;
        if (!ok) error_ = LastSystemError();
        // fclose runs whatever happened before, so the stream is always closed exactly once; its
        // own error is kept only when nothing failed earlier.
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

// Owns a POSIX descriptor and closes it when the scope ends; a negative value, as open() returns
// on failure, is held but never closed.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int get() const { return fd_; }

private:
    int fd_;
};

class HostRandomAccessFile final : public RandomAccessFile {
public:
    explicit HostRandomAccessFile(int fd) : file_(fd) {}
    // Example: asking for 100 bytes where read returns 60 and then 40 gives 100; a read returning
    // 0 at the end of the file stops the loop with what was gathered so far.
    std::size_t Read(void* data, std::size_t size) override {
        return Move(
            size, [&](std::size_t done) { return ::read(file_.get(), static_cast<char*>(data) + done, size - done); });
    }
    std::size_t Write(const void* data, std::size_t size) override {
        return Move(size, [&](std::size_t done) {
            return ::write(file_.get(), static_cast<const char*>(data) + done, size - done);
        });
    }
    bool Seek(std::uint64_t position) override {
        if (::lseek(file_.get(), static_cast<off_t>(position), SEEK_SET) >= 0) return true;
        error_ = LastSystemError();
        return false;
    }
    // A failing lseek gives 0, the same as the start of the file.
    std::uint64_t Position() const override {
        const off_t here = ::lseek(file_.get(), 0, SEEK_CUR);
        return here < 0 ? 0 : static_cast<std::uint64_t>(here);
    }
    // Asks the system on each call, so it sees writes made through this descriptor; 0 when fstat
    // fails.
    std::uint64_t Size() const override {
        struct stat info {};
        return ::fstat(file_.get(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    }
    FileError LastError() const override { return error_; }

private:
    // Repeats `step` (a read or write of the rest) until all is moved, the end is reached or
    // the system refuses; an interrupted call is repeated.
    template <typename Step>
    std::size_t Move(std::size_t size, Step step) {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = step(done);
            // EINTR means a signal arrived before anything moved, so the same step is tried again
            // at the same offset.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) error_ = LastSystemError();
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        return done;
    }

    Descriptor file_;
    FileError error_;
};

class MappedFileBytes final : public FileBytes {
public:
    MappedFileBytes(void* address, std::size_t size) : address_(address), size_(size) {}
    ~MappedFileBytes() override {
        // A size of 0 marks the empty file, which has no mapping to release.
        if (size_ > 0) ::munmap(address_, size_);
    }
    MappedFileBytes(const MappedFileBytes&) = delete;
    MappedFileBytes& operator=(const MappedFileBytes&) = delete;
    std::string_view View() const override { return {static_cast<const char*>(address_), size_}; }

private:
    void* address_;
    std::size_t size_;
};

}  // namespace

// Pairs the errno code with the C library's text for it.
FileError SystemError(int code) { return {code, std::strerror(code)}; }

// Must be called right after the failing call, before anything else can overwrite errno.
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
    // POSIX rename replaces an existing `to` in one step, so there is no moment where `to` is
    // missing.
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
    // setvbuf must come before any other operation on the stream; a 64 KiB buffer turns many small
    // writes into few system calls.
    std::setvbuf(file.get(), nullptr, _IOFBF, 1 << 16);
    return std::make_unique<HostOutputFile>(std::move(file));
}

std::unique_ptr<InputFile> SystemFileSystem::Open(const std::string& path, bool forWriting, FileError& error) {
    // Both modes need the file to exist; "r+b" also allows writing and, unlike "wb", does not
    // empty the file.
    FilePtr file(std::fopen(path.c_str(), forWriting ? "r+b" : "rb"));
    if (!file) {
        error = LastSystemError();
        return nullptr;
    }
    struct stat info {};
    // A failing fstat and a path that is not a regular file, such as a directory, are both
    // reported as EISDIR.
    if (::fstat(::fileno(file.get()), &info) != 0 || (info.st_mode & S_IFMT) != S_IFREG) {
        error = SystemError(EISDIR);
        return nullptr;
    }
    std::setvbuf(file.get(), nullptr, _IOFBF, 1 << 16);
    return std::make_unique<HostInputFile>(std::move(file), static_cast<std::uint64_t>(info.st_size));
}

std::unique_ptr<RandomAccessFile> SystemFileSystem::OpenRandomAccess(const std::string& path, FileAccess access,
                                                                     FileError& error) {
    // The third mode creates the file or empties an existing one; the 0666 permissions are
    // narrowed by the process umask.
    const int flags = access == FileAccess::Read        ? O_RDONLY
                      : access == FileAccess::ReadWrite ? O_RDWR
                                                        : O_RDWR | O_CREAT | O_TRUNC;
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = LastSystemError();
        return nullptr;
    }
    // Wrapping the descriptor first means the early return below closes it through Descriptor.
    auto file = std::make_unique<HostRandomAccessFile>(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || (info.st_mode & S_IFMT) != S_IFREG) {
        error = SystemError(EISDIR);
        return nullptr;
    }
    return file;
}

std::unique_ptr<FileBytes> SystemFileSystem::ReadAll(const std::string& path, bool forWriting, FileError& error) {
    // O_CLOEXEC keeps the descriptor from being inherited by programs started with exec.
    const Descriptor file(::open(path.c_str(), (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC));
    if (file.get() < 0) {
        error = LastSystemError();
        return nullptr;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || (info.st_mode & S_IFMT) != S_IFREG) {
        error = SystemError(EISDIR);
        return nullptr;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    // mmap refuses a length of 0, so an empty file gets an empty view with no mapping.
    if (size == 0) return std::make_unique<MappedFileBytes>(nullptr, 0);
    // Populated at once: one call maps every page of the page cache instead of a fault each.
    void* address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.get(), 0);
    // The descriptor closes when this function returns, but a mapping stays valid after its
    // descriptor is closed, so the returned bytes outlive it.
    if (address == MAP_FAILED) {
        error = LastSystemError();
        return nullptr;
    }
    return std::make_unique<MappedFileBytes>(address, size);
}

// On the host a path is returned unchanged.
std::string SystemFileSystem::LongName(const std::string& path) { return path; }

}  // namespace common
