#pragma once
// The file operations the programs' data files need, behind one interface so that tests
// can make any step fail. SystemFileSystem is the real one: binary mode throughout, and its
// errors are the system's own (GetLastError and its text on Windows, errno elsewhere).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace common {

// A failed operation: the system's error number and its text.
struct FileError {
    int code = 0;
    std::string text;
};

class OutputFile {
public:
    virtual ~OutputFile() = default;
    [[nodiscard]] virtual bool Write(const void* data, std::size_t size) = 0;
    // Flushes to the disk and closes; false when anything written did not reach the file.
    [[nodiscard]] virtual bool Close() = 0;
    [[nodiscard]] virtual FileError LastError() const = 0;
};

class InputFile {
public:
    virtual ~InputFile() = default;
    // Reads up to `size` bytes; fewer only at the end of the file or on an error.
    [[nodiscard]] virtual std::size_t Read(void* data, std::size_t size) = 0;
    [[nodiscard]] virtual std::uint64_t Size() const = 0;
};

// A file read and written at any position: an archive whose headers are read at their
// offsets, or one that is written and then read back. Nothing is buffered: every call is the
// system's, and a call that moves fewer bytes than asked leaves the system's error.
class RandomAccessFile {
public:
    virtual ~RandomAccessFile() = default;
    // Both return how many bytes were moved; fewer than asked: the end of the file, or an error.
    [[nodiscard]] virtual std::size_t Read(void* data, std::size_t size) = 0;
    [[nodiscard]] virtual std::size_t Write(const void* data, std::size_t size) = 0;
    [[nodiscard]] virtual bool Seek(std::uint64_t position) = 0;
    [[nodiscard]] virtual std::uint64_t Position() const = 0;
    [[nodiscard]] virtual std::uint64_t Size() const = 0;
    [[nodiscard]] virtual FileError LastError() const = 0;
};

// How a file is opened at any position: to read it, to read and write it, or made anew
// (created or truncated) to be written and read. Others may read and write it meanwhile.
enum class FileAccess { Read, ReadWrite, Create };

// The whole content of a file, read at once; the file is not kept open.
class FileBytes {
public:
    virtual ~FileBytes() = default;
    [[nodiscard]] virtual std::string_view View() const = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    [[nodiscard]] virtual bool Exists(const std::string& path) = 0;
    [[nodiscard]] virtual bool Remove(const std::string& path) = 0;
    // Moves a file to a name that does not exist yet.
    [[nodiscard]] virtual bool Rename(const std::string& from, const std::string& to) = 0;
    // Puts `from` in the place of `to` in one step: an existing `to` is replaced, and there
    // is no moment at which no file of that name exists.
    [[nodiscard]] virtual bool Replace(const std::string& from, const std::string& to, FileError& error) = 0;
    // Creates or truncates; null with `error` set on failure.
    virtual std::unique_ptr<OutputFile> Create(const std::string& path, FileError& error) = 0;
    // Opens for reading; `forWriting` also demands write access (a read-only file fails).
    virtual std::unique_ptr<InputFile> Open(const std::string& path, bool forWriting, FileError& error) = 0;
    // Opens a disk file at any position; null with `error` set on failure. A file system that
    // keeps only whole data files (a test's files in memory) does not support it.
    virtual std::unique_ptr<RandomAccessFile> OpenRandomAccess(const std::string& path, FileAccess access,
                                                               FileError& error);
    // The path in its full, long form where the system knows one (short "8.3" parts made
    // long, for the parts that exist); the path itself elsewhere.
    [[nodiscard]] virtual std::string LongName(const std::string& path) { return path; }
    // Opens as Open does and reads the whole file into memory the caller owns; null with
    // `error` set when it cannot be opened or not read to the end of the size it had when it
    // was opened (a read error and a file cut short meanwhile look alike: neither is the file).
    // This one reads through Open into one heap block.
    virtual std::unique_ptr<FileBytes> ReadAll(const std::string& path, bool forWriting, FileError& error);
};

class SystemFileSystem final : public FileSystem {
public:
    bool Exists(const std::string& path) override;
    bool Remove(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Replace(const std::string& from, const std::string& to, FileError& error) override;
    std::unique_ptr<OutputFile> Create(const std::string& path, FileError& error) override;
    std::unique_ptr<InputFile> Open(const std::string& path, bool forWriting, FileError& error) override;
    std::unique_ptr<RandomAccessFile> OpenRandomAccess(const std::string& path, FileAccess access,
                                                       FileError& error) override;
    // The host build maps the file (private, read-only) instead of copying it. The programs
    // never write a file in place (they replace it by renaming), so the mapping keeps the
    // bytes it was made with.
    std::unique_ptr<FileBytes> ReadAll(const std::string& path, bool forWriting, FileError& error) override;
    std::string LongName(const std::string& path) override;
};

// The one real file system of the process.
[[nodiscard]] FileSystem& SystemFiles();

// Reads a whole file; false with `error` set when it cannot be opened or not read to the
// end of the size it had when it was opened.
[[nodiscard]] bool ReadWholeFile(FileSystem& files, const std::string& path, std::string& contents, FileError& error);

// Whether two names open the same file: compared as the system compares them (letter case
// ignored, blanks and dots at the end of a part dropped, short and long forms alike).
[[nodiscard]] bool SameFile(FileSystem& files, const std::string& a, const std::string& b);

// The error of a file that gave fewer bytes than its size.
[[nodiscard]] FileError ShortReadError();

// The system's error of the last failed file operation of this thread, with its text.
[[nodiscard]] FileError LastSystemError();
// A system error number with the system's text for it.
[[nodiscard]] FileError SystemError(int code);

}  // namespace common
