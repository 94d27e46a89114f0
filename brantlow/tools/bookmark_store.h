#pragma once
// A collection file read whole into memory and written back with the safe replacement, for
// the command-line tool: the same data file format as the program's, records in file order.
#include <optional>
#include <string>
#include <vector>

#include "brantlow/core/file_system.h"
#include "brantlow/core/url_info.h"

namespace brantlow::tool {

struct StoredBookmark {
    std::string URL;
    std::string Description;
    TURLState State{};
};

struct Collection {
    std::vector<StoredBookmark> Bookmarks;
    bool OldFormat = false;  // written back in the current format
};

// The collection in `path`; an error text when it cannot be read, is not a data file, or
// holds fewer records than its count says (a change would lose the damaged rest).
// `missingIsEmpty` gives an empty collection for a file that does not exist.
[[nodiscard]] std::optional<Collection> LoadCollection(FileSystem& files, const std::string& path, bool missingIsEmpty,
                                                       std::string& error);
// Writes the collection in the current format in place of `path`, through a temporary file;
// on failure the old file stays as it was and `error` says why.
[[nodiscard]] bool SaveCollection(FileSystem& files, const std::string& path, const Collection& collection,
                                  std::string& error);

}  // namespace brantlow::tool
