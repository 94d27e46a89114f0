/*
 * Implements the data-file work of the options window: it loads the files the window shows,
 * chooses and checks exercise text, appends to the access log, and saves the limits and
 * credentials. LoadOptionsFiles stops at the first failure. Only its read flags tell an editor
 * whether its text came from the file. The save functions write whole files through SaveLines.
 */
#include "tecladix/core/administration.h"

#include <algorithm>
#include <fstream>

#include "tecladix/core/numbers.h"
#include "tecladix/core/texts.h"

namespace tecladix {

FileResult LoadOptionsFiles(const DataFolder& folder, OptionsFiles& files) {
    struct Read {
        std::string name;
        Lines* lines;
        bool* done;
    };
    // Students and the log have no flag, and only the three editors need to know whether their
    // text was read.
    const Read reads[] = {
        {files::kStudents, &files.students, nullptr},
        {files::kModule1Exercises, &files.module1, &files.module1Read},
        {ExerciseFileName(2, 1), &files.module2, &files.module2Read},
        {ExerciseFileName(3, 1), &files.module3, &files.module3Read},
        {files::kAccessLog, &files.log, nullptr},
    };
    for (const auto& read : reads) {
        // On the first failure the failing list is cleared and the files after it are not read.
        // Their lists and flags are not touched.
        if (auto result = LoadLines(folder.Path(read.name), *read.lines); !result.ok()) {
            read.lines->clear();
            return result;
        }
        if (read.done) *read.done = true;
    }
    return FileResult::Success();
}

std::string ExerciseTextFile(int module, int number) {
    return module == 1 ? std::string(files::kModule1Exercises) : ExerciseFileName(module, number);
}

// Any module other than 2 gets the module 3 count.
int ExerciseCount(int module) { return module == 2 ? kModule2Exercises : kModule3Exercises; }

std::optional<int> ChooseExercise(int module, std::string_view typed, int current) {
    const auto number = ParseWholeNumber(typed);
    if (!number) return std::nullopt;
    // "abc" gives nothing, while "0" or a number past the count gives current back.
    return *number >= 1 && *number <= ExerciseCount(module) ? *number : current;
}

Lines NonEmptyLines(const std::string& editorText) {
    Lines lines = SplitLines(editorText);
    std::erase_if(lines, [](const std::string& line) { return line.empty(); });
    return lines;
}

std::optional<Lines> ExerciseTextToSave(int module, const std::string& editorText) {
    Lines lines = NonEmptyLines(editorText);
    // Empty lines are dropped before counting, so blank lines never make a text too long.
    if (module != 1 && lines.size() > kFragmentLines) return std::nullopt;
    return lines;
}

FileResult AppendAccessLog(const DataFolder& folder, const std::string& administrator, const LocalDateTime& when,
                           Lines& log) {
    const std::string path = folder.Path(files::kAccessLog);
    // A missing log starts a new one; an unreadable one is never overwritten.
    if (auto result = LoadLines(path, log); !result.ok()) {
        std::ifstream exists(path, std::ios::binary);
        // A file that can be opened but not read returns its error without any write.
        if (exists) return result;
        log.clear();
    }
    log.push_back(AccessLogLine(administrator, when));
    return SaveLines(path, log);
}

FileResult SaveLimits(const DataFolder& folder, const std::array<std::string, kLimitLines>& fields, Lines& limits) {
    // A longer list keeps its lines after the sixth unchanged.
    if (limits.size() < kLimitLines) limits.resize(kLimitLines);
    std::copy(fields.begin(), fields.end(), limits.begin());
    return SaveLines(folder.Path(files::kLimits), limits);
}

std::optional<CredentialsProblem> NewCredentialsProblem(const std::string& name, const std::string& password) {
    // The name is checked first, so when both are empty the message and the focus concern the
    // name.
    if (name.empty()) return CredentialsProblem{texts::kAdminNeedsName.str(), true};
    if (password.empty()) return CredentialsProblem{texts::kAdminNeedsPassword.str(), false};
    return std::nullopt;
}

FileResult SaveCredentials(const DataFolder& folder, const std::string& name, const std::string& password) {
    return SaveLines(folder.Path(files::kAdministrator), {name, password});
}

}  // namespace tecladix
