#include "tecladix/core/students.h"

#include <array>
#include <utility>
#include <vector>

#include "tecladix/core/files_together.h"
#include "tecladix/core/history.h"

namespace tecladix {
namespace {

std::array<std::string, 5> StudentFileNames() {
    return {files::kStudents, files::kPasswords, PositionFileName(1), PositionFileName(2), PositionFileName(3)};
}

FileResult LoadAll(const DataFolder& folder, std::array<Lines, 5>& lists) {
    const auto names = StudentFileNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (auto result = LoadLines(folder.files(), folder.Path(names[i]), lists[i]); !result.ok()) return result;
    return FileResult::Success();
}

// The five files and the history, which a deletion changes with them.
std::vector<std::string> StudentFilePaths(const DataFolder& folder) {
    std::vector<std::string> paths;
    for (const std::string& name : StudentFileNames()) paths.push_back(folder.Path(name));
    paths.push_back(folder.Path(files::kHistory));
    return paths;
}

// The five files change together or not at all: a name never ends up beside another
// student's password or position, whatever step fails or wherever the program stops.
FileResult SaveAll(const DataFolder& folder, const std::array<Lines, 5>& lists, const Lines* history = nullptr) {
    const auto names = StudentFileNames();
    FileContents contents;
    for (std::size_t i = 0; i < names.size(); ++i) contents.emplace_back(folder.Path(names[i]), lists[i]);
    if (history) contents.emplace_back(folder.Path(files::kHistory), *history);
    return SaveFilesTogether(folder.files(), folder.Path(files::kStudentsChange), contents);
}

}  // namespace

FileResult SettleStudentFiles(const DataFolder& folder) {
    return SettleFilesTogether(folder.files(), folder.Path(files::kStudentsChange), StudentFilePaths(folder));
}

FileResult LoadRoster(const DataFolder& folder, int module, Roster& roster) {
    if (auto r = SettleStudentFiles(folder); !r.ok()) return r;
    if (auto r = LoadLines(folder.files(), folder.Path(files::kStudents), roster.names); !r.ok()) return r;
    if (auto r = LoadLines(folder.files(), folder.Path(files::kPasswords), roster.passwords); !r.ok()) return r;
    return LoadLines(folder.files(), folder.Path(PositionFileName(module)), roster.positions);
}

std::optional<std::size_t> FindStudent(const Lines& names, const std::string& name) {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) found = i;
    return found;
}

FileResult AddStudent(const DataFolder& folder, const std::string& name, const std::string& password) {
    std::array<Lines, 5> lists;
    if (auto result = SettleStudentFiles(folder); !result.ok()) return result;
    if (auto result = LoadAll(folder, lists); !result.ok()) return result;
    // Hand-edited files may be shorter than the names: the new line must still be the
    // student's own line in each of them.
    const std::size_t line = lists[0].size();
    lists[0].push_back(name);
    lists[1].resize(line);
    lists[1].push_back(password);
    for (std::size_t i = 2; i < lists.size(); ++i) {
        lists[i].resize(line, "1");
        lists[i].push_back("1");
    }
    return SaveAll(folder, lists);
}

RemoveResult RemoveStudent(const DataFolder& folder, const std::string& name) {
    std::array<Lines, 5> lists;
    if (auto result = SettleStudentFiles(folder); !result.ok()) return {RemoveStatus::FileError, result};
    if (auto result = LoadAll(folder, lists); !result.ok()) return {RemoveStatus::FileError, result};
    const auto line = FindStudent(lists[0], name);
    if (!line) return {RemoveStatus::NotFound, FileResult::Success()};
    for (auto& list : lists)
        if (*line < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(*line));
    // The student's history goes with them, unless another student of the same name stays
    // (the history knows students only by name). A history that cannot be read stops the
    // deletion rather than be left behind.
    Lines history;
    if (auto result = LoadHistory(folder, history); !result.ok()) return {RemoveStatus::FileError, result};
    const bool historyChanges = !FindStudent(lists[0], name) && folder.files().Exists(folder.Path(files::kHistory));
    if (historyChanges) history = WithoutStudent(history, name);
    if (auto result = SaveAll(folder, lists, historyChanges ? &history : nullptr); !result.ok())
        return {RemoveStatus::FileError, result};
    return {RemoveStatus::Removed, FileResult::Success()};
}

FileResult StorePosition(const DataFolder& folder, int module, const std::string& name, int position) {
    Lines names;
    if (auto result = SettleStudentFiles(folder); !result.ok()) return result;
    if (auto result = LoadLines(folder.files(), folder.Path(files::kStudents), names); !result.ok()) return result;
    const auto line = FindStudent(names, name);
    if (!line) return FileResult::Success();
    const std::string path = folder.Path(PositionFileName(module));
    Lines positions;
    if (auto result = LoadLines(folder.files(), path, positions); !result.ok()) return result;
    if (positions.size() <= *line) positions.resize(*line + 1, "1");
    positions[*line] = std::to_string(position);
    return SaveLines(folder.files(), path, positions);
}

}  // namespace tecladix
