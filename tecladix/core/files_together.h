#pragma once
// Data files that must change together or not at all (the student files, which pair
// names with passwords and positions by line number).
//
// A change goes in steps, each of which leaves something the next start can settle:
//   1. the new version of every file is written beside it (name + ".novo");
//   2. a change record is written (under a name of its own, moved into place in one step)
//      listing the files and whether each existed;
//   3. each file in turn is moved aside (name + ".antigo") and its new version moved in;
//   4. the record is removed: from here on the change is done; the old versions go.
// While the record exists the change is unfinished and is undone: the old versions are put
// back and the new ones removed. A failure during step 3 or 4 undoes at once; when the undo
// itself fails the record stays, and the next settle (at the next start or the next change of
// these files) finishes the undo before anything reads them.
#include <string>
#include <vector>

#include "common/file_system.h"
#include "tecladix/core/line_file.h"

namespace tecladix {

// Writes every file of `contents` together; refuses while `record` shows a change
// unfinished (SettleFilesTogether comes first). A failure names the file that could not be written or moved and leaves
// every file as it was (or, when even the undo failed, with the record that restores them).
FileResult SaveFilesTogether(common::FileSystem& files, const std::string& record, const FileContents& contents);

// Undoes a change that `record` shows unfinished, for the files among `paths` only, and
// removes what an interrupted change left beside `paths` (a new or old version with no record). CannotCreate when the
// undo failed (the record stays), CannotOpen when the record cannot be read.
FileResult SettleFilesTogether(common::FileSystem& files, const std::string& record,
                               const std::vector<std::string>& paths);

// The names beside a file that a change uses.
[[nodiscard]] std::string NewVersionPath(const std::string& path);
[[nodiscard]] std::string OldVersionPath(const std::string& path);

}  // namespace tecladix
