/*
 * Carries out the staged replacement. StagedFile::Write creates a randomly named temporary file
 * beside the target and fills it; Commit first copies the old target over the backup through a
 * second temporary, then puts the temporary in the target's place with FileSystem::Replace. Each
 * failure goes through Fail, which removes the temporary file or reports it as kept.
 * ReplaceFileSafely runs Write and then Commit on a StagedFile that removes any leftover temporary
 * when it ends.
 */
#include "common/file_replacement.h"

#include <algorithm>
#include <random>
#include <utility>

#include "common/file_names.h"

namespace common {
namespace {

// After this many names that were taken, TemporaryFileName gives up and returns an empty name.
constexpr int kNameAttempts = 10000;

std::minstd_rand& NameSource() {
    // Each thread seeds its own generator once, so no generator state is shared between threads.
    thread_local std::minstd_rand source(std::random_device{}());
    return source;
}

// Copies `from` over a fresh `to`; false with `error` set when anything fails.
bool CopyInto(FileSystem& files, const std::string& from, const std::string& to, FileError& error) {
    auto input = files.Open(from, false, error);
    if (!input) return false;
    auto output = files.Create(to, error);
    if (!output) return false;
    std::vector<char> buffer(1 << 16);
    // Counted so that a source cut short while it was being copied fails with ShortReadError
    // instead of yielding a truncated backup.
    std::uint64_t copied = 0;
    bool ok = true;
    for (std::size_t got; ok && (got = input->Read(buffer.data(), buffer.size())) > 0; copied += got)
        ok = output->Write(buffer.data(), got);
    // Closed even after a failed write, so the copy's handle is released before the caller removes
    // it.
    const bool closed = output->Close();
    if (!ok || !closed) {
        error = output->LastError();
        return false;
    }
    if (copied != input->Size()) {
        error = ShortReadError();
        return false;
    }
    return true;
}

// Why no temporary file could be named beside `target`.
FileError NoTemporaryName(const std::string& target) {
    // A folder path alone at or past the limit leaves no room for any name, which gets its own
    // message.
    if (ExtractFilePath(target).size() >= kMaxPathLength)
        return {0, "The folder's path is too long for a temporary file"};
    return {0, "No unused temporary file name"};
}

ReplaceOutcome Failed(ReplaceStep step, std::string path, FileError error) {
    ReplaceOutcome outcome;
    outcome.failed = step;
    outcome.path = std::move(path);
    outcome.error = std::move(error);
    return outcome;
}

}  // namespace

std::string TemporaryFileName(FileSystem& files, const std::string& folder, const std::string& extension,
                              const std::vector<std::string>& avoid) {
    // In a folder near the path limit the name gets fewer letters, then no extension, so that
    // a file whose own name fits can still be replaced.
    std::string ending = extension;
    std::size_t letters = 8;
    // Example with ".tmp": a 252-character folder leaves room 7, so 3 letters fit (252+3+4=259);
    // at 255 the room 4 no longer exceeds the extension, which is dropped for 4 letters; at 259 or
    // more no letter fits and the name is empty.
    const std::size_t room = kMaxPathLength > folder.size() ? kMaxPathLength - folder.size() : 0;
    if (room < letters + ending.size()) {
        if (room <= ending.size()) ending.clear();
        letters = std::min(letters, room - ending.size());
    }
    if (letters == 0) return {};
    // Letters 'a' through 'y' inclusive.
    std::uniform_int_distribution<int> letter('a', 'y');
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string path = folder;
        for (std::size_t i = 0; i < letters; ++i) path += static_cast<char>(letter(NameSource()));
        path += ending;
        bool taken = false;
        // The avoided names are compared by spelling (case and slash ignored); existing files are
        // asked of the file system.
        for (const std::string& name : avoid) taken = taken || SamePath(name, path);
        if (!taken && !files.Exists(path)) return path;
    }
    return {};
}

StagedFile::StagedFile(FileSystem& files, Replacement replacement) : files_(&files), r_(std::move(replacement)) {
    // A backup named as the target would overwrite it: "list.bak" with backup "list.bak" gets
    // "list.bak.bak".
    if (!r_.backup.empty() && SamePath(r_.backup, r_.target)) r_.backup = r_.target + ".bak";
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : files_(other.files_), r_(std::move(other.r_)), temporary_(std::move(other.temporary_)), written_(other.written_) {
    // The moved-from object keeps no temporary name, so its destructor removes nothing.
    other.temporary_.clear();
    other.written_ = false;
}

StagedFile::~StagedFile() {
    if (!temporary_.empty()) (void)files_->Remove(temporary_);
}

ReplaceOutcome StagedFile::Fail(ReplaceStep step, std::string path, FileError error, bool keepNew) {
    std::string kept;
    // A temporary file that cannot be removed is named too, so that nobody is left with a
    // stray copy of the new content under a random name.
    if (keepNew || (!temporary_.empty() && !files_->Remove(temporary_))) kept = temporary_;
    temporary_.clear();
    written_ = false;
    ReplaceOutcome outcome = Failed(step, std::move(path), std::move(error));
    outcome.kept = std::move(kept);
    return outcome;
}

ReplaceOutcome StagedFile::Write(const ContentWriter& writer) {
    std::vector<std::string> avoid = r_.avoid;
    // The target and backup are avoided so the temporary can never take the name of either.
    avoid.push_back(r_.target);
    if (!r_.backup.empty()) avoid.push_back(r_.backup);
    std::string temporary = TemporaryFileName(*files_, ExtractFilePath(r_.target), r_.temporaryExtension, avoid);
    if (temporary.empty())
        return Fail(ReplaceStep::CreateTemporary, ExtractFilePath(r_.target), NoTemporaryName(r_.target), false);
    FileError error;
    auto output = files_->Create(temporary, error);
    if (!output) return Fail(ReplaceStep::CreateTemporary, temporary, error, false);
    // Recorded right after creation, so a failed write below still removes the file, through Fail
    // or the destructor.
    temporary_ = temporary;
    const bool written = writer(*output);
    const bool closed = output->Close();
    if (!written || !closed) return Fail(ReplaceStep::Write, temporary, output->LastError(), false);
    written_ = true;
    return {};
}

ReplaceOutcome StagedFile::RotateBackup() {
    std::vector<std::string> avoid = r_.avoid;
    // The staged temporary is avoided too, so the backup copy cannot overwrite the new content.
    for (const std::string* name : {&r_.target, &r_.backup, &temporary_}) avoid.push_back(*name);
    const std::string copy = TemporaryFileName(*files_, ExtractFilePath(r_.backup), r_.temporaryExtension, avoid);
    // Stays the error when no name was found; CopyInto or Replace overwrite it on their failures.
    FileError error = NoTemporaryName(r_.backup);
    // The target is copied, not moved, so it keeps its name until the final replacement.
    if (!copy.empty() && CopyInto(*files_, r_.target, copy, error) && files_->Replace(copy, r_.backup, error))
        return {};
    // Removes a partial or unplaced copy; the old backup is untouched.
    if (!copy.empty()) (void)files_->Remove(copy);
    return Failed(ReplaceStep::Backup, r_.backup, error);
}

ReplaceOutcome StagedFile::Commit() {
    if (!written_) return Failed(ReplaceStep::Write, r_.target, {0, "Nothing was written"});
    ReplaceOutcome done;
    // A target that does not exist yet has nothing to back up.
    if (!r_.backup.empty() && files_->Exists(r_.target)) {
        ReplaceOutcome backup = RotateBackup();
        // Without continueWithoutBackup the replacement stops here; otherwise the failure is only
        // recorded in the outcome.
        if (!backup.ok() && !r_.continueWithoutBackup)
            return Fail(ReplaceStep::Backup, backup.path, backup.error, r_.keepNewOnFailedReplace);
        done.backupFailed = !backup.ok();
        done.backupError = backup.error;
    }
    FileError error;
    if (!files_->Replace(temporary_, r_.target, error)) {
        ReplaceOutcome failed = Fail(ReplaceStep::Replace, r_.target, error, r_.keepNewOnFailedReplace);
        // A replace failure also carries any backup failure already recorded.
        failed.backupFailed = done.backupFailed;
        failed.backupError = done.backupError;
        return failed;
    }
    // The temporary now holds the target's name, so the destructor must no longer remove it.
    temporary_.clear();
    written_ = false;
    return done;
}

ReplaceOutcome StagedFile::CommitAsNew(const std::string& name) {
    if (!written_) return Failed(ReplaceStep::Write, name, {0, "Nothing was written"});
    // Rename, not Replace: no backup, and an existing name counts as failure.
    if (!files_->Rename(temporary_, name))
        return Fail(ReplaceStep::Replace, name, {0, "The file could not be moved"}, r_.keepNewOnFailedReplace);
    temporary_.clear();
    written_ = false;
    return {};
}

ReplaceOutcome ReplaceFileSafely(FileSystem& files, const Replacement& replacement, const ContentWriter& writer) {
    StagedFile staged(files, replacement);
    // A failed Write has already cleared its temporary, so Commit is reached only with written
    // content.
    if (ReplaceOutcome written = staged.Write(writer); !written.ok()) return written;
    return staged.Commit();
}

ReplaceOutcome ReplaceFileSafely(FileSystem& files, const Replacement& replacement, std::string_view contents) {
    return ReplaceFileSafely(files, replacement,
                             [contents](OutputFile& output) { return output.Write(contents.data(), contents.size()); });
}

}  // namespace common
