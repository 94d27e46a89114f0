#pragma once
// Replacing a file so that a failure at any step, or a crash between steps, never leaves
// neither the old nor the new version under the file's name:
//   1. the new content goes into a temporary file in the same folder, which is flushed
//      to the disk and closed;
//   2. when a backup is asked for, a copy of the old file takes the backup's place (itself
//      through a temporary copy, so the previous backup also stays whole until then);
//   3. the temporary file replaces the target in one step.
// Nothing is deleted before its replacement exists. A failed step removes the temporary
// files it made and leaves the target (and the backup) as they were.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/file_system.h"

namespace common {

// Writes the new content; false when writing failed (the file's LastError then says why)
// or the content could not be produced (the writer then reports that itself).
using ContentWriter = std::function<bool(OutputFile&)>;

struct Replacement {
    Replacement() = default;
    Replacement(std::string target_, std::string backup_ = {})  // NOLINT: {target} reads well
        : target(std::move(target_)), backup(std::move(backup_)) {}

    std::string target;
    // The old target is kept under this name when it is not empty. A backup name equal to
    // the target (a target that itself ends in ".bak") becomes the target's name + ".bak".
    std::string backup;
    std::string temporaryExtension = ".tmp";
    // Names the temporary files must not take besides the target and the backup, such as
    // a source file that is still being read.
    std::vector<std::string> avoid;
    // Leaves the complete new content in its temporary file when steps 2 or 3 fail.
    bool keepNewOnFailedReplace = false;
    // A backup that cannot be made does not stop the replacement (the outcome says so).
    bool continueWithoutBackup = false;
};

enum class ReplaceStep { None, CreateTemporary, Write, Backup, Replace };

struct [[nodiscard]] ReplaceOutcome {
    ReplaceStep failed = ReplaceStep::None;
    std::string path;  // the file the failure concerns: the temporary file, the backup or the target
    FileError error;
    // The temporary file left holding the new content: with keepNewOnFailedReplace, or when
    // it could not be removed.
    std::string kept;
    bool backupFailed = false;  // with continueWithoutBackup: the backup was not made
    FileError backupError;
    [[nodiscard]] bool ok() const { return failed == ReplaceStep::None; }
};

// A new version written beside its target and not yet in its place. Several can be written
// first and committed only when all of them were written. An uncommitted temporary file is
// removed with the object.
class StagedFile {
public:
    StagedFile(FileSystem& files, Replacement replacement);
    ~StagedFile();
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Step 1.
    ReplaceOutcome Write(const ContentWriter& writer);
    // Steps 2 and 3; only after a successful Write.
    ReplaceOutcome Commit();
    // Instead of Commit: moves the new content to `name`, which must not exist yet; no
    // backup is made (the target stays as it is).
    ReplaceOutcome CommitAsNew(const std::string& name);
    // The temporary file holding the new content (empty before Write).
    [[nodiscard]] const std::string& TemporaryPath() const { return temporary_; }

private:
    ReplaceOutcome Fail(ReplaceStep step, std::string path, FileError error, bool keepNew);
    ReplaceOutcome RotateBackup();

    FileSystem* files_;
    Replacement r_;
    std::string temporary_;
    bool written_ = false;
};

// Steps 1 to 3 at once.
ReplaceOutcome ReplaceFileSafely(FileSystem& files, const Replacement& replacement, const ContentWriter& writer);
ReplaceOutcome ReplaceFileSafely(FileSystem& files, const Replacement& replacement, std::string_view contents);

// The longest path the programs' file functions take (the system's limit less its terminator).
inline constexpr std::size_t kMaxPathLength = 259;

// An unused name in `folder` (which ends with its separator or is empty): eight lower-case
// letters a to y and `extension`, never one of `avoid` (compared without regard to case, as
// the Windows file system does). Where that would pass kMaxPathLength, fewer letters and,
// if need be, no extension. Empty when no free name was found.
[[nodiscard]] std::string TemporaryFileName(FileSystem& files, const std::string& folder, const std::string& extension,
                                            const std::vector<std::string>& avoid);

}  // namespace common
