/*
 * Keeps every file as a path-to-content entry in `files` and implements `common::FileSystem` over
 * that map, so a test can make chosen operations fail and read what a writer left. Every operation
 * but `Exists` draws its number through `Fails`. Creates, writes, removes and moves record a
 * snapshot through `Changed`. Output and Input keep a reference to their owner, so they must not
 * outlive it. Input gets its own copy of the content at open time, so later writes do not reach an
 * open reader.
 */
#pragma once
// A file system in memory whose operations (open, each read, create, each write, close,
// remove, rename, replace) are numbered; a failing read comes up short; those from `failFrom` on fail, `failCount` of
// them (a disk that stays full fails every one). `snapshots` keeps the files after every change, each one what a crash
// at that moment would leave behind.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/file_system.h"

namespace tecladix::testing {

using FileMap = std::map<std::string, std::string>;

class FailingFiles final : public common::FileSystem {
public:
    // As a `failCount`, 2^30 makes every operation from `failFrom` on fail for any run a test
    // makes.
    static constexpr int kForever = 1 << 30;

    FileMap files;
    // -1 turns failures off.
    int failFrom = -1;
    int failCount = 1;
    // A healthy run's final count tells a test how many failure points exist to try, one per
    // number.
    int operations = 0;
    bool keepSnapshots = false;
    std::vector<FileMap> snapshots;

    bool Exists(const std::string& path) override { return files.count(path) != 0; }
    bool Remove(const std::string& path) override {
        if (Fails() || !files.erase(path)) return false;
        return Changed();
    }
    bool Rename(const std::string& from, const std::string& to) override {
        if (Fails() || !files.count(from) || files.count(to)) return false;
        return Move(from, to);
    }
    bool Replace(const std::string& from, const std::string& to, common::FileError& error) override {
        if (Fails() || !files.count(from)) {
            error = {5, "Access is denied."};
            return false;
        }
        return Move(from, to);
    }
    std::unique_ptr<common::OutputFile> Create(const std::string& path, common::FileError& error) override {
        if (Fails()) {
            error = {112, "There is not enough space on the disk."};
            return nullptr;
        }
        // Create empties any existing file and counts as a change at once, so a snapshot can show
        // the new file still empty.
        files[path].clear();
        Changed();
        return std::make_unique<Output>(*this, path);
    }
    std::unique_ptr<common::InputFile> Open(const std::string& path, bool, common::FileError& error) override {
        const auto found = files.find(path);
        if (Fails() || found == files.end()) {
            error = {2, "The system cannot find the file specified."};
            return nullptr;
        }
        return std::make_unique<Input>(*this, found->second);
    }

private:
    bool Fails() {
        const int number = operations++;
        // With `failFrom` 3 and `failCount` 1, only operation 3 fails; with `kForever`, 3 and
        // every later one fail.
        return failFrom >= 0 && number >= failFrom && number - failFrom < failCount;
    }
    bool Changed() {
        if (keepSnapshots) snapshots.push_back(files);
        return true;
    }
    bool Move(const std::string& from, const std::string& to) {
        // Callers check that `from` exists first; the content is moved out before erasing, and the
        // target is overwritten.
        std::string content = std::move(files[from]);
        files.erase(from);
        files[to] = std::move(content);
        return Changed();
    }

    struct Output final : common::OutputFile {
        Output(FailingFiles& owner, std::string path) : owner_(owner), path_(std::move(path)) {}
        bool Write(const void* data, std::size_t size) override {
            // A failed write marks the file, so the later `Close` fails too even when its own
            // operation succeeds.
            if (owner_.Fails()) return failed_ = true, false;
            owner_.files[path_].append(static_cast<const char*>(data), size);
            owner_.Changed();
            return true;
        }
        bool Close() override { return !owner_.Fails() && !failed_; }
        // Whatever failed, the error reported is the disk-full one.
        common::FileError LastError() const override { return {112, "There is not enough space on the disk."}; }
        FailingFiles& owner_;
        std::string path_;
        bool failed_ = false;
    };
    struct Input final : common::InputFile {
        Input(FailingFiles& owner, std::string source) : owner_(owner), source_(std::move(source)) {}
        std::size_t Read(void* data, std::size_t size) override {
            std::size_t count = std::min(size, source_.size() - at_);
            // A failing read returns half of what was available, a short read rather than nothing;
            // at the end of the data the count is already 0.
            if (owner_.Fails()) count /= 2;
            std::memcpy(data, source_.data() + at_, count);
            at_ += count;
            return count;
        }
        std::uint64_t Size() const override { return source_.size(); }
        FailingFiles& owner_;
        std::string source_;
        std::size_t at_ = 0;
    };
};

}  // namespace tecladix::testing
