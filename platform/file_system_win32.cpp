// The file system of the Windows build: the system's file functions, so that every error
// is the system's own number and text (GetLastError and FormatMessage).
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "common/file_system.h"
#include "platform/handles.h"

namespace common {
namespace {

// Device names ("con", "nul", "com1") open devices, not files: the programs' files are
// only ever disk files.
bool IsDiskFile(const platform::KernelHandle& file) { return ::GetFileType(file.get()) == FILE_TYPE_DISK; }

// Opens a disk file; an empty handle, with the reason in `error`, when the system refuses or
// the name is a device's.
platform::KernelHandle OpenDiskFile(const std::string& path, DWORD access, DWORD share, DWORD disposition,
                                    FileError& error) {
    platform::KernelHandle file(
        ::CreateFileA(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        error = LastSystemError();
    } else if (!IsDiskFile(file)) {
        error = SystemError(ERROR_INVALID_NAME);
        file.reset();
    }
    return file;
}

class WinOutputFile final : public OutputFile {
public:
    // The buffer's capacity is reserved once, so appends below kBufferSize do not reallocate.
    explicit WinOutputFile(platform::KernelHandle file) : file_(std::move(file)) { buffer_.reserve(kBufferSize); }
    bool Write(const void* data, std::size_t size) override {
        if (!file_ || failed_) return false;
        const char* bytes = static_cast<const char*>(data);
        // Example with 64 KiB: 60000 bytes buffered plus 10000 more exceeds 65536, so the buffer
        // is written first and the 10000 are buffered; a write of 65536 or more goes straight to
        // the file after any buffered bytes, keeping their order.
        if (buffer_.size() + size > kBufferSize && !Flush()) return false;
        if (size >= kBufferSize) return WriteAll(bytes, size);
        buffer_.insert(buffer_.end(), bytes, bytes + size);
        return true;
    }
    bool Close() override {
        if (!file_) return false;
        // Each step runs only while the earlier ones succeeded, so error_ keeps the first failure;
        // the handle is closed in every case, and a file that had failed returns false without
        // writing its buffer.
        bool ok = !failed_ && Flush();
        if (ok && !::FlushFileBuffers(file_.get())) ok = Fail();
        if (!file_.close() && ok) ok = Fail();
        return ok;
    }
    FileError LastError() const override { return error_; }

private:
    static constexpr std::size_t kBufferSize = 1 << 16;

    // Once failed_ is set, every later Write returns false at once.
    bool Fail() {
        error_ = LastSystemError();
        failed_ = true;
        return false;
    }
    bool Flush() {
        const bool ok = WriteAll(buffer_.data(), buffer_.size());
        // The buffer is emptied even after a failed write, so the same bytes are not offered
        // twice.
        buffer_.clear();
        return ok;
    }
    bool WriteAll(const char* data, std::size_t size) {
        while (size > 0) {
            // WriteFile takes a DWORD count, so at most 1 GiB goes per call; a 3 GiB block takes
            // three calls.
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
            DWORD written = 0;
            if (!::WriteFile(file_.get(), data, chunk, &written, nullptr)) return Fail();
            // A write that succeeds with zero bytes would loop for ever; it is reported as a full
            // disk instead.
            if (written == 0) {
                ::SetLastError(ERROR_DISK_FULL);
                return Fail();
            }
            data += written;
            size -= written;
        }
        return true;
    }

    platform::KernelHandle file_;
    std::vector<char> buffer_;
    FileError error_;
    bool failed_ = false;
};

class WinInputFile final : public InputFile {
public:
    // The size is taken once at open and not updated by reads.
    WinInputFile(platform::KernelHandle file, std::uint64_t size) : file_(std::move(file)), size_(size) {}
    // Stops short at the end of the file or on a refused read and returns what was read; no error
    // is kept, so the caller compares the count with size.
    std::size_t Read(void* data, std::size_t size) override {
        char* bytes = static_cast<char*>(data);
        std::size_t total = 0;
        while (total < size) {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - total, 1u << 30));
            DWORD got = 0;
            if (!::ReadFile(file_.get(), bytes + total, chunk, &got, nullptr) || got == 0) break;
            total += got;
        }
        return total;
    }
    std::uint64_t Size() const override { return size_; }

private:
    platform::KernelHandle file_;
    std::uint64_t size_;
};

class WinRandomAccessFile final : public RandomAccessFile {
public:
    explicit WinRandomAccessFile(platform::KernelHandle file) : file_(std::move(file)) {}
    std::size_t Read(void* data, std::size_t size) override {
        return Move(size, [&](std::size_t done, DWORD chunk, DWORD& moved) {
            return ::ReadFile(file_.get(), static_cast<char*>(data) + done, chunk, &moved, nullptr);
        });
    }
    std::size_t Write(const void* data, std::size_t size) override {
        return Move(size, [&](std::size_t done, DWORD chunk, DWORD& moved) {
            if (!::WriteFile(file_.get(), static_cast<const char*>(data) + done, chunk, &moved, nullptr)) return FALSE;
            // A write of zero bytes becomes a refusal with a full disk, so Move records that
            // error; a read of zero bytes is the end and leaves error_ unchanged.
            if (moved == 0) ::SetLastError(ERROR_DISK_FULL);
            return moved == 0 ? FALSE : TRUE;
        });
    }
    bool Seek(std::uint64_t position) override {
        LARGE_INTEGER to{};
        to.QuadPart = static_cast<LONGLONG>(position);
        // Positions above INT64_MAX would turn negative as a LONGLONG, so they are refused before
        // the call.
        if (position <= static_cast<std::uint64_t>(INT64_MAX) &&
            ::SetFilePointerEx(file_.get(), to, nullptr, FILE_BEGIN))
            return true;
        error_ = LastSystemError();
        return false;
    }
    std::uint64_t Position() const override {
        LARGE_INTEGER here{};
        // Moving by zero from the current place reports the position; 0 also comes back when the
        // system refuses.
        return ::SetFilePointerEx(file_.get(), LARGE_INTEGER{}, &here, FILE_CURRENT)
                   ? static_cast<std::uint64_t>(here.QuadPart)
                   : 0;
    }
    std::uint64_t Size() const override {
        LARGE_INTEGER size{};
        // 0 on failure as well as for an empty file.
        return ::GetFileSizeEx(file_.get(), &size) ? static_cast<std::uint64_t>(size.QuadPart) : 0;
    }
    FileError LastError() const override { return error_; }

private:
    // Repeats `step` (a read or write of the rest, at most 1 GiB) until all is moved, the end
    // is reached or the system refuses.
    template <typename Step>
    std::size_t Move(std::size_t size, Step step) {
        std::size_t done = 0;
        while (done < size) {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
            DWORD moved = 0;
            // A refused step records the system's error, and the count moved before it is
            // returned.
            if (!step(done, chunk, moved)) {
                error_ = LastSystemError();
                break;
            }
            if (moved == 0) break;
            done += moved;
        }
        return done;
    }

    platform::KernelHandle file_;
    FileError error_;
};

}  // namespace

FileError SystemError(int code) {
    char* text = nullptr;
    const DWORD length =
        ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&text), 0, nullptr);
    const platform::LocalMemory buffer(text);
    // FormatMessage allocates the text itself; LocalMemory holds that buffer for the rest of the
    // call, and the message is copied out by its length.
    std::string message = length > 0 && text ? std::string(text, length) : std::string();
    // System messages end with a line break, which is trimmed, as are trailing spaces.
    while (!message.empty() && (message.back() == '\r' || message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    // Example: a code with no system text, such as 1234, becomes "System error 1234".
    if (message.empty()) message = "System error " + std::to_string(code);
    return {code, message};
}

FileError LastSystemError() { return SystemError(static_cast<int>(::GetLastError())); }

bool SystemFileSystem::Exists(const std::string& path) {
    // True for folders too, and for any path whose attributes can be read.
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool SystemFileSystem::Remove(const std::string& path) { return ::DeleteFileA(path.c_str()) != 0; }

bool SystemFileSystem::Rename(const std::string& from, const std::string& to) {
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the target already exists.
    return ::MoveFileExA(from.c_str(), to.c_str(), 0) != 0;
}

bool SystemFileSystem::Replace(const std::string& from, const std::string& to, FileError& error) {
    // Overwrites `to`; MOVEFILE_WRITE_THROUGH makes the call return only after the move is flushed
    // to disk.
    if (::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    error = LastSystemError();
    return false;
}

std::unique_ptr<OutputFile> SystemFileSystem::Create(const std::string& path, FileError& error) {
    // CREATE_ALWAYS empties an existing file; other handles may read it while it is written, but
    // not write.
    platform::KernelHandle file = OpenDiskFile(path, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, error);
    if (!file) return nullptr;
    return std::make_unique<WinOutputFile>(std::move(file));
}

std::unique_ptr<InputFile> SystemFileSystem::Open(const std::string& path, bool forWriting, FileError& error) {
    const DWORD access = GENERIC_READ | (forWriting ? GENERIC_WRITE : 0);
    // Sharing read and write lets other handles keep the file open; the size is read once, here.
    platform::KernelHandle file = OpenDiskFile(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, error);
    if (!file) return nullptr;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) {
        error = LastSystemError();
        return nullptr;
    }
    return std::make_unique<WinInputFile>(std::move(file), static_cast<std::uint64_t>(size.QuadPart));
}

std::unique_ptr<RandomAccessFile> SystemFileSystem::OpenRandomAccess(const std::string& path, FileAccess access,
                                                                     FileError& error) {
    // Read opens read-only; any other access adds writing, and only Create makes or empties the
    // file.
    const DWORD rights = GENERIC_READ | (access == FileAccess::Read ? 0 : GENERIC_WRITE);
    const DWORD disposition = access == FileAccess::Create ? CREATE_ALWAYS : OPEN_EXISTING;
    platform::KernelHandle file = OpenDiskFile(path, rights, FILE_SHARE_READ | FILE_SHARE_WRITE, disposition, error);
    if (!file) return nullptr;
    return std::make_unique<WinRandomAccessFile>(std::move(file));
}

// Read into the heap, never mapped: a mapped data file could not be replaced by its next save.
std::unique_ptr<FileBytes> SystemFileSystem::ReadAll(const std::string& path, bool forWriting, FileError& error) {
    return FileSystem::ReadAll(path, forWriting, error);
}

std::string SystemFileSystem::LongName(const std::string& path) {
    auto call = [](auto function, const std::string& from) {
        // Example: for a 300-character result the first call returns 301, its length with the NUL,
        // since MAX_PATH is 260; the string grows to 301, the second call returns 300 and the
        // string is cut to that. A length of 0, a failure, gives an empty string.
        std::string to(MAX_PATH, '\0');
        DWORD length = function(from.c_str(), to.data(), static_cast<DWORD>(to.size()));
        if (length >= to.size()) {
            to.resize(length);
            length = function(from.c_str(), to.data(), static_cast<DWORD>(to.size()));
        }
        to.resize(length < to.size() ? length : 0);
        return to;
    };
    std::string full =
        call([](const char* from, char* to, DWORD size) { return ::GetFullPathNameA(from, size, to, nullptr); }, path);
    // A path that cannot be made full is returned as given.
    if (full.empty()) return path;
    // The parts that exist are made long; a name that does not exist yet follows its folder.
    if (std::string longName = call(::GetLongPathNameA, full); !longName.empty()) return longName;
    const std::size_t separator = full.find_last_of("\\/");
    if (separator == std::string::npos) return full;
    // With the file missing, its folder is expanded and the name is appended as given; if the
    // folder is missing too, the full path is returned.
    std::string folder = call(::GetLongPathNameA, full.substr(0, separator + 1));
    return folder.empty() ? full : folder + full.substr(separator + 1);
}

}  // namespace common
