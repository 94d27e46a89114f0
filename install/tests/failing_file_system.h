#pragma once
// The real file system with one step made to fail: every creation, write, close, move and
// removal is counted, and the one numbered `failAt` (from 0) fails as a full or refusing disk
// would. A test fails each step in turn and checks what is left behind.
#include <memory>
#include <string>

#include "common/file_system.h"

namespace install::testing {

class FailingFileSystem final : public common::FileSystem {
public:
    int failAt = -1;      // -1: nothing fails
    int operations = 0;   // steps counted so far
    bool failed = false;  // the step failAt was reached

    bool Exists(const std::string& path) override { return real_.Exists(path); }
    bool Remove(const std::string& path) override { return !Fails() && real_.Remove(path); }
    bool Rename(const std::string& from, const std::string& to) override { return !Fails() && real_.Rename(from, to); }
    bool Replace(const std::string& from, const std::string& to, common::FileError& error) override {
        if (Fails()) return Refuse(error);
        return real_.Replace(from, to, error);
    }
    std::unique_ptr<common::OutputFile> Create(const std::string& path, common::FileError& error) override {
        if (Fails()) {
            Refuse(error);
            return nullptr;
        }
        auto inner = real_.Create(path, error);
        if (!inner) return nullptr;
        return std::make_unique<Output>(*this, std::move(inner));
    }
    std::unique_ptr<common::InputFile> Open(const std::string& path, bool forWriting,
                                            common::FileError& error) override {
        return real_.Open(path, forWriting, error);
    }
    std::unique_ptr<common::RandomAccessFile> OpenRandomAccess(const std::string& path, common::FileAccess access,
                                                               common::FileError& error) override {
        return real_.OpenRandomAccess(path, access, error);
    }

private:
    bool Fails() {
        if (operations++ != failAt) return false;
        failed = true;
        return true;
    }
    static bool Refuse(common::FileError& error) {
        error = {5, "Access is denied."};
        return false;
    }

    struct Output final : common::OutputFile {
        Output(FailingFileSystem& owner, std::unique_ptr<common::OutputFile> inner)
            : owner_(owner), inner_(std::move(inner)) {}
        bool Write(const void* data, std::size_t size) override {
            if (owner_.Fails()) return Full();
            return inner_->Write(data, size);
        }
        bool Close() override {
            const bool closed = inner_->Close();
            return owner_.Fails() ? Full() : closed;
        }
        common::FileError LastError() const override {
            return full_ ? common::FileError{112, "The disk is full."} : inner_->LastError();
        }
        bool Full() {
            full_ = true;
            return false;
        }
        FailingFileSystem& owner_;
        std::unique_ptr<common::OutputFile> inner_;
        bool full_ = false;
    };

    common::SystemFileSystem real_;
};

}  // namespace install::testing
