/*
 * Turns the Internet Shortcut (.url) files of a folder tree into bookmarks. StdFolderLister reads
 * the real disk through std::filesystem, and CollectShortcutFiles walks any FolderLister depth
 * first, listing a folder's own shortcuts before its subfolders. ReadShortcutURL takes the address
 * from the first line starting with "url=" in any case, and ShortcutDescription takes the
 * description from the file name. ImportFavorites ties these together: it collects the files,
 * keeps the list view locked while it adds each shortcut that has an address, and then reports the
 * count.
 */
#include "brantlow/browser/favorites.h"

#include <filesystem>
#include <memory>

#include "brantlow/core/file_names.h"
#include "brantlow/core/messages.h"
#include "brantlow/core/text.h"
#include "brantlow/exchange/line_reader.h"
#include "common/scope_guard.h"

namespace brantlow {
namespace {

namespace fs = std::filesystem;

bool EndsWithURLExtension(std::string_view name) {
    // The suffix test ignores case, so "News.URL" matches. A name shorter than four characters
    // cannot match.
    return name.size() >= 4 && SameTextIgnoringCase(name.substr(name.size() - 4), ".url");
}

}  // namespace

bool StdFolderLister::FolderExists(const std::string& folder) {
    std::error_code error;
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception.
    return fs::is_directory(fs::path(folder), error);
}

std::vector<std::string> StdFolderLister::ShortcutFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // A listing error ends the loop quietly and keeps the files gathered so far, so a missing
    // folder yields an empty list.
    for (fs::directory_iterator it(fs::path(folder), error), end; !error && it != end; it.increment(error)) {
        std::error_code statusError;
        // Folders whose names end in ".url" are skipped here. If the status query fails,
        // is_directory is false and the entry is judged by its name.
        if (it->is_directory(statusError)) continue;
        if (EndsWithURLExtension(it->path().filename().string())) files.push_back(it->path().string());
    }
    return files;
}

std::vector<std::string> StdFolderLister::SubFolders(const std::string& folder) {
    std::vector<std::string> folders;
    std::error_code error;
    for (fs::directory_iterator it(fs::path(folder), error), end; !error && it != end; it.increment(error)) {
        std::error_code statusError;
        // symlink_status reports a link to a folder as a link, not a directory, so linked folders
        // are not listed and the walk does not enter them.
        if (fs::is_directory(it->symlink_status(statusError))) folders.push_back(it->path().string());
    }
    return folders;
}

std::vector<std::string> CollectShortcutFiles(FolderLister& folders, const std::string& folder,
                                              bool includeSubfolders) {
    std::vector<std::string> found;
    // Depth first without recursion: a deep tree cannot exhaust the stack.
    std::vector<std::string> pending{folder};
    while (!pending.empty()) {
        const std::string current = std::move(pending.back());
        pending.pop_back();
        for (std::string& file : folders.ShortcutFiles(current)) found.push_back(std::move(file));
        // Without subfolders, only the starting folder is listed.
        if (!includeSubfolders) break;
        std::vector<std::string> subFolders = folders.SubFolders(current);
        // The subfolders are pushed in reverse so that the first listed one is popped next. For
        // example, if f lists b and then a, pending becomes [a, b], so b and all of b's subfolders
        // are finished before a.
        pending.insert(pending.end(), std::make_move_iterator(subFolders.rbegin()),
                       std::make_move_iterator(subFolders.rend()));
    }
    return found;
}

std::string ShortcutDescription(std::string_view path) {
    std::string name = ExtractFileName(path);
    // This removes the first ".url" found in any case, not necessarily the last one:
    // "My.url.backup.url" gives "My.backup.url". The folder part is cut off first, so
    // "f.url\plain.url" gives "plain".
    const std::size_t extension = LowerCase(name).find(".url");
    if (extension != std::string::npos) name.erase(extension, 4);
    return name;
}

std::optional<std::string> ReadShortcutURL(FileSystem& files, const std::string& path) {
    FileError error;
    const std::unique_ptr<InputFile> file = files.Open(path, false, error);
    if (!file) return std::nullopt;
    LineReader lines(*file, LineEnds::Any);
    std::string line;
    while (lines.Next(line)) {
        // The first matching line wins, even when it is "URL=" with nothing after it. In that case
        // the empty address is returned and later lines are never read.
        if (line.size() >= 4 && SameTextIgnoringCase(std::string_view(line).substr(0, 4), "url="))
            return line.substr(4);
    }
    return std::nullopt;
}

bool FavoritesFolderUsable(FolderLister& folders, const std::string& folder) {
    return !folder.empty() && folders.FolderExists(folder);
}

int ImportFavorites(const FavoritesImportServices& s, const std::string& folder, bool includeSubfolders) {
    // The lower-cased folder is both the one searched and the one named in the message.
    const std::string searched = LowerCase(folder);
    const std::vector<std::string> shortcuts = CollectShortcutFiles(s.folders, searched, includeSubfolders);
    const std::string caption(kAppTitle);
    if (shortcuts.empty()) {
        s.messages.Inform("Could not find any Internet Shortcuts in folder " + searched, caption);
        return 0;
    }
    int added = 0;
    {
        // The list view stays locked and the hourglass shown, whatever happens meanwhile.
        s.window.SetBusyCursor(true);
        s.rows.BeginUpdate();
        // The guard unlocks the rows and restores the cursor however the loop is left, including
        // by an exception from AddBookmark.
        const common::ScopeExit idle([&s] {
            s.rows.EndUpdate();
            s.window.SetBusyCursor(false);
        });
        for (const std::string& path : shortcuts) {
            // A file that cannot be read is passed over like one without an address line, and
            // so is an address line without an address: a bookmark without a URL is of no use.
            const std::optional<std::string> url = ReadShortcutURL(s.files, path);
            if (!url || url->empty()) continue;
            s.manager.AddBookmark(*url, ShortcutDescription(path), s.clock.Now());
            ++added;
        }
    }
    // The epilogue runs after the list view is unlocked, and it runs even when nothing was added.
    s.manager.BatchEpilogue(added);
    // A zero here means shortcut files were found but none had an address. No files at all was
    // reported earlier with a different message.
    if (added == 0)
        s.messages.Inform("Did not find any Internet Shortcuts in the specified directory.", caption);
    else
        s.messages.Inform("Imported " + std::to_string(added) + " Internet Shortcuts.", caption);
    return added;
}

}  // namespace brantlow
