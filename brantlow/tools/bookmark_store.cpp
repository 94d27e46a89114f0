/*
 * Reads a collection file whole into memory and writes it back through a replacement file.
 * LoadCollection checks that the file exists, reads all its bytes, accepts only the current or the
 * old signature with a non-negative count, and then reads exactly that many records, giving up at
 * the first short one. SaveCollection writes the header, each record and a final flush inside the
 * ReplaceFileSafely callback; a false return from any of these steps fails the whole replacement.
 */
#include "brantlow/tools/bookmark_store.h"

#include "brantlow/core/data_file.h"
#include "brantlow/exchange/text_search.h"

namespace brantlow::tool {

std::optional<Collection> LoadCollection(FileSystem& files, const std::string& path, bool missingIsEmpty,
                                         std::string& error) {
    // Existence is checked first so that add and import can start a new collection while list,
    // remove, export, stats and check report the missing file.
    if (!files.Exists(path)) {
        if (missingIsEmpty) return Collection{};
        error = "Brantlow file does not exist: " + path;
        return std::nullopt;
    }
    FileError failure;
    auto bytes = files.ReadAll(path, false, failure);
    if (!bytes) {
        error = IOErrorText(path, failure);
        return std::nullopt;
    }
    DataFileReader reader(bytes->View());
    std::int32_t signature = 0;
    std::int32_t count = 0;
    // Text that is not a data file, such as "not a data file", fails here and gets the "corrupt"
    // message rather than a record count error.
    if (!reader.ReadInt32(signature) || (signature != kSignatureCurrent && signature != kSignatureOld) ||
        !reader.ReadInt32(count) || count < 0) {
        error = "Brantlow file is corrupt: " + path;
        return std::nullopt;
    }
    Collection collection;
    collection.OldFormat = signature == kSignatureOld;
    // One entry is reused for every record; push_back copies it, so each stored bookmark keeps its
    // own values.
    StoredBookmark entry;
    for (std::int32_t read = 0; read < count; ++read) {
        // With a count of 2 and the second record cut short, this gives "Found 1 URLs, instead of
        // expected 2" and no collection.
        if (!reader.ReadRecord(collection.OldFormat, entry.URL, entry.Description, entry.State)) {
            error = "Error reading Brantlow file: Found " + std::to_string(read) + " URLs, instead of expected " +
                    std::to_string(count) + ": " + path;
            return std::nullopt;
        }
        collection.Bookmarks.push_back(entry);
    }
    return collection;
}

bool SaveCollection(FileSystem& files, const std::string& path, const Collection& collection, std::string& error) {
    common::Replacement replacement{path};
    // Returning false from the callback tells ReplaceFileSafely that the write failed. The flush
    // counts as part of success, so buffered bytes that cannot be written also fail the save.
    const common::ReplaceOutcome outcome = common::ReplaceFileSafely(files, replacement, [&](OutputFile& output) {
        DataFileWriter writer(output);
        if (!writer.WriteHeader(static_cast<std::int32_t>(collection.Bookmarks.size()))) return false;
        for (const StoredBookmark& bookmark : collection.Bookmarks) {
            const TURLInfo entry(BookmarkText(bookmark.URL), BookmarkText(bookmark.Description), bookmark.State);
            if (!writer.WriteRecord(entry)) return false;
        }
        return writer.Flush();
    });
    if (outcome.ok()) return true;
    // A failure in the final replace step is reported against the collection path; any earlier
    // failure names the file of the failing step.
    error = IOErrorText(outcome.failed == common::ReplaceStep::Replace ? path : outcome.path, outcome.error);
    return false;
}

}  // namespace brantlow::tool
