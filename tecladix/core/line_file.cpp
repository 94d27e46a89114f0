/*
 * Reads and writes the data files as lists of lines through a common::FileSystem; the path-only
 * overloads use the system's files. Every save goes through SaveLinesTogether, which stages all
 * new texts before committing any.
 */
#include "tecladix/core/line_file.h"

#include "common/file_replacement.h"
#include "common/text_lines.h"

namespace tecladix {

// Cutting at the first NUL drops any zero-byte padding; with no NUL, find gives npos and the whole
// text is kept.
Lines SplitLines(std::string_view text) { return common::SplitLines(text.substr(0, text.find('\0'))); }

std::string JoinLines(const Lines& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

FileResult LoadLines(const std::string& path, Lines& lines) { return LoadLines(common::SystemFiles(), path, lines); }

FileResult SaveLines(const std::string& path, const Lines& lines) {
    return SaveLines(common::SystemFiles(), path, lines);
}

FileResult LoadLines(common::FileSystem& files, const std::string& path, Lines& lines) {
    common::FileError error;
    auto file = files.Open(path, false, error);
    // A file that cannot be opened and a file larger than kMaxDataFileSize both report CannotOpen
    // before any buffer is sized.
    if (!file || file->Size() > kMaxDataFileSize) return {FileStatus::CannotOpen, path};
    std::string text(static_cast<std::size_t>(file->Size()), '\0');
    // A short read also reports CannotOpen, and `lines` is assigned only on success.
    if (file->Read(text.data(), text.size()) != text.size()) return {FileStatus::CannotOpen, path};
    lines = SplitLines(text);
    return FileResult::Success();
}

FileResult SaveLines(common::FileSystem& files, const std::string& path, const Lines& lines) {
    return SaveLinesTogether(files, {{path, lines}});
}

FileResult SaveLinesTogether(common::FileSystem& files, const FileContents& contents) {
    std::vector<common::StagedFile> staged;
    staged.reserve(contents.size());
    for (const auto& [path, lines] : contents) {
        const std::string text = JoinLines(lines);
        staged.emplace_back(files, common::Replacement{path});
        // A failed staged write returns at once, and Commit is never reached for any file.
        if (!staged.back().Write([&text](common::OutputFile& out) { return out.Write(text.data(), text.size()); }).ok())
            return {FileStatus::CannotCreate, path};
    }
    // Reports the path of the first file whose commit fails; earlier commits are not undone here.
    for (std::size_t i = 0; i < staged.size(); ++i)
        if (!staged[i].Commit().ok()) return {FileStatus::CannotCreate, contents[i].first};
    return FileResult::Success();
}

}  // namespace tecladix
