#pragma once
// A FileSystem in memory for tests: every operation that can fail (opening, creating,
// each write, closing, removing, renaming, replacing) is counted, and the one numbered
// `failAt` fails. A file in `locked` cannot be opened (another program holds it), and a
// file opened gives at most `readLimit` bytes, as a read that fails midway does.
// `afterChange` runs after every change of the files, so that a test can check what a
// crash at that moment would leave.
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "common/file_system.h"

namespace common::testing {

class MemoryFileSystem final : public FileSystem {
public:
    std::map<std::string, std::string> files;
    int failAt = -1;     // the number of the operation that fails, from 0; -1: none
    int operations = 0;  // operations counted so far
    std::set<std::string> locked;
    std::size_t readLimit = static_cast<std::size_t>(-1);
    std::function<void()> afterChange = [] {};

    bool Exists(const std::string& path) override { return files.count(path) != 0; }
    bool Remove(const std::string& path) override {
        if (Fails() || !files.erase(path)) return false;
        afterChange();
        return true;
    }
    bool Rename(const std::string& from, const std::string& to) override {
        if (Fails() || !files.count(from) || files.count(to)) return false;
        Move(from, to);
        return true;
    }
    bool Replace(const std::string& from, const std::string& to, FileError& error) override {
        if (Fails() || !files.count(from)) {
            error = Failure();
            return false;
        }
        Move(from, to);
        return true;
    }
    std::unique_ptr<OutputFile> Create(const std::string& path, FileError& error) override {
        if (Fails()) {
            error = Failure();
            return nullptr;
        }
        files[path].clear();
        afterChange();
        return std::make_unique<Output>(*this, path);
    }
    std::unique_ptr<InputFile> Open(const std::string& path, bool, FileError& error) override {
        const auto found = files.find(path);
        if (Fails() || found == files.end() || locked.count(path)) {
            error = found == files.end() ? FileError{2, "The system cannot find the file specified."}
                    : locked.count(path)
                        ? FileError{32, "The process cannot access the file because it is being used by another "
                                        "process."}
                        : Failure();
            return nullptr;
        }
        return std::make_unique<Input>(found->second, readLimit);
    }

    static FileError Failure() { return {5, "Access is denied."}; }

private:
    bool Fails() { return operations++ == failAt; }
    void Move(const std::string& from, const std::string& to) {
        std::string content = std::move(files[from]);
        files.erase(from);
        files[to] = std::move(content);  // one step: `to` never goes missing
        afterChange();
    }

    struct Output final : OutputFile {
        Output(MemoryFileSystem& owner, std::string path) : owner_(owner), path_(std::move(path)) {}
        bool Write(const void* data, std::size_t size) override {
            if (owner_.Fails()) return Failed();
            owner_.files[path_].append(static_cast<const char*>(data), size);
            owner_.afterChange();
            return true;
        }
        bool Close() override { return owner_.Fails() ? Failed() : !failed_; }
        FileError LastError() const override { return error_; }
        bool Failed() {
            failed_ = true;
            error_ = {112, "There is not enough space on the disk."};
            return false;
        }
        MemoryFileSystem& owner_;
        std::string path_;
        FileError error_;
        bool failed_ = false;
    };
    struct Input final : InputFile {
        Input(const std::string& source, std::size_t limit) : source_(source), limit_(limit) {}
        std::size_t Read(void* data, std::size_t size) override {
            const std::size_t count = std::min({size, source_.size() - at_, limit_ - std::min(limit_, at_)});
            std::memcpy(data, source_.data() + at_, count);
            at_ += count;
            return count;
        }
        std::uint64_t Size() const override { return source_.size(); }
        std::string source_;  // a copy: the file may be replaced while it is open
        std::size_t limit_;
        std::size_t at_ = 0;
    };
};

}  // namespace common::testing
