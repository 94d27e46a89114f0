/*
 * Supplies the out-of-line parts of the test fakes: file creation that can be refused or cut short
 * after a byte budget, whole-file read and write helpers, and the fixture constructor that wires a
 * bookmark manager to the fakes. Create consults failCreate first, then wraps each real file with
 * its own copy of failWriteAfter, so the budget counts per file.
 */
#include "brantlow/tests/fakes.h"

#include <fstream>
#include <iterator>

namespace brantlow::testing {
namespace {

class FaultyOutputFile final : public OutputFile {
public:
    FaultyOutputFile(std::unique_ptr<OutputFile> real, std::size_t budget) : real_(std::move(real)), budget_(budget) {}
    bool Write(const void* data, std::size_t size) override {
        // A write larger than what is left writes only the part that fits and latches the failure.
        // With a budget of 10, writes of 6 and 6 leave 4, then write 4 bytes and return false.
        if (size > budget_) {
            (void)real_->Write(data, budget_);
            budget_ = 0;
            failed_ = true;
            return false;
        }
        budget_ -= size;
        return real_->Write(data, size);
    }
    // The real file is closed even after a cut write, but Close still reports false then.
    bool Close() override { return real_->Close() && !failed_; }
    FileError LastError() const override {
        return failed_ ? FileError{28, "No space left on device"} : real_->LastError();
    }

private:
    std::unique_ptr<OutputFile> real_;
    std::size_t budget_;
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<OutputFile> FaultyFileSystem::Create(const std::string& path, FileError& error) {
    if (failCreate(path)) {
        error = {5, "Access is denied."};
        return nullptr;
    }
    auto file = real_.Create(path, error);
    if (!file) return nullptr;
    // Only paths whose file really opened are recorded.
    created.push_back(path);
    return std::make_unique<FaultyOutputFile>(std::move(file), failWriteAfter);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

ManagerFixture::ManagerFixture()
    : manager({settings, rows, window, messages, urlDialog, fileDialogs, clock, files, recent, config}) {
    settings.ProgramFolder = folder.Folder();
    // Row texts come from this fixture's own manager, so captions match what the list would show.
    rows.textsOf = [this](const TURLInfo& entry) { return manager.RowTextsOf(entry); };
    RestoreAllDefaults(settings);
}

std::vector<std::string> ManagerFixture::Texts() const {
    std::vector<std::string> texts;
    for (const auto& box : messages.shown) texts.push_back(box.text);
    return texts;
}

}  // namespace brantlow::testing
