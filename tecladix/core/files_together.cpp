#include "tecladix/core/files_together.h"

#include <algorithm>

namespace tecladix {
namespace {

struct Entry {
    bool existed;
    std::string path;
};

bool WriteWhole(common::FileSystem& files, const std::string& path, const std::string& text) {
    common::FileError error;
    auto out = files.Create(path, error);
    if (!out) return false;
    const bool written = out->Write(text.data(), text.size());
    return out->Close() && written;
}

// Removes `path` when it is there; false only when it is there and stays.
bool RemoveIfThere(common::FileSystem& files, const std::string& path) {
    return !files.Exists(path) || files.Remove(path);
}

// Puts back every file of an unfinished change and then removes the record. Every file is
// tried even when one fails, so as much as possible is back; the record stays when anything
// is left to do.
bool Undo(common::FileSystem& files, const std::string& record, const std::vector<Entry>& entries) {
    bool undone = true;
    for (const Entry& entry : entries) {
        const std::string old = OldVersionPath(entry.path);
        const std::string fresh = NewVersionPath(entry.path);
        common::FileError error;
        if (files.Exists(old)) {
            if (!files.Replace(old, entry.path, error)) undone = false;
        } else if (!entry.existed && !files.Exists(fresh)) {
            // A file that did not exist before and whose new version was moved in.
            if (!RemoveIfThere(files, entry.path)) undone = false;
        }
        if (!RemoveIfThere(files, fresh)) undone = false;
    }
    return undone && RemoveIfThere(files, NewVersionPath(record)) && files.Remove(record);
}

// Without a record, a new version is one never put in place and an old version one
// already replaced: both are left-overs.
FileResult RemoveLeftOvers(common::FileSystem& files, const std::string& record,
                           const std::vector<std::string>& paths) {
    if (!RemoveIfThere(files, NewVersionPath(record))) return {FileStatus::CannotCreate, NewVersionPath(record)};
    for (const std::string& path : paths)
        for (const std::string& leftOver : {NewVersionPath(path), OldVersionPath(path)})
            if (!RemoveIfThere(files, leftOver)) return {FileStatus::CannotCreate, leftOver};
    return FileResult::Success();
}

std::vector<Entry> ParseRecord(const Lines& lines) {
    std::vector<Entry> entries;
    for (const std::string& line : lines)
        if (line.size() > 1 && (line[0] == '+' || line[0] == '-')) entries.push_back({line[0] == '+', line.substr(1)});
    return entries;
}

}  // namespace

std::string NewVersionPath(const std::string& path) { return path + ".novo"; }
std::string OldVersionPath(const std::string& path) { return path + ".antigo"; }

FileResult SettleFilesTogether(common::FileSystem& files, const std::string& record,
                               const std::vector<std::string>& paths) {
    if (files.Exists(record)) {
        Lines lines;
        if (auto result = LoadLines(files, record, lines); !result.ok()) return result;
        // Only the files this change may concern are put back: a record edited by hand
        // never moves anything else.
        std::vector<Entry> entries = ParseRecord(lines);
        std::erase_if(entries, [&paths](const Entry& entry) {
            return std::find(paths.begin(), paths.end(), entry.path) == paths.end();
        });
        if (!Undo(files, record, entries)) return {FileStatus::CannotCreate, record};
    }
    return RemoveLeftOvers(files, record, paths);
}

FileResult SaveFilesTogether(common::FileSystem& files, const std::string& record, const FileContents& contents) {
    std::vector<std::string> paths;
    for (const auto& [path, lines] : contents) paths.push_back(path);
    // An unfinished change is the caller's to settle first, with every file it may concern.
    if (files.Exists(record)) return {FileStatus::CannotCreate, record};
    if (auto result = RemoveLeftOvers(files, record, paths); !result.ok()) return result;

    const auto dropNewVersions = [&] {
        for (const std::string& path : paths) (void)RemoveIfThere(files, NewVersionPath(path));
        (void)RemoveIfThere(files, NewVersionPath(record));
    };
    for (const auto& [path, lines] : contents) {
        if (!WriteWhole(files, NewVersionPath(path), JoinLines(lines))) {
            dropNewVersions();
            return {FileStatus::CannotCreate, path};
        }
    }

    std::vector<Entry> entries;
    Lines recordLines;
    for (const std::string& path : paths) {
        entries.push_back({files.Exists(path), path});
        recordLines.push_back((entries.back().existed ? "+" : "-") + path);
    }
    if (!WriteWhole(files, NewVersionPath(record), JoinLines(recordLines)) ||
        !files.Rename(NewVersionPath(record), record)) {
        dropNewVersions();
        return {FileStatus::CannotCreate, record};
    }

    for (const Entry& entry : entries) {
        const bool movedAside = !entry.existed || files.Rename(entry.path, OldVersionPath(entry.path));
        if (!movedAside || !files.Rename(NewVersionPath(entry.path), entry.path)) {
            (void)Undo(files, record, entries);
            return {FileStatus::CannotCreate, entry.path};
        }
    }
    if (!files.Remove(record)) {
        (void)Undo(files, record, entries);
        return {FileStatus::CannotCreate, record};
    }
    for (const std::string& path : paths) (void)RemoveIfThere(files, OldVersionPath(path));
    return FileResult::Success();
}

}  // namespace tecladix
