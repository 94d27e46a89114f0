#pragma once
// Historico.txt: one line per finished exercise (evaluated, approved or not) of every
// student, in the order they were finished. The other data files know only where a student
// stands; this one keeps how fast and how accurately they typed. Lines that cannot be read
// are skipped when reading and kept as they are when the file is rewritten.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tecladix/core/data_folder.h"
#include "tecladix/core/exercise_engine.h"
#include "tecladix/core/line_file.h"
#include "tecladix/core/portuguese_date.h"

namespace tecladix {

struct Attempt {
    std::string student;
    LocalDateTime when;  // the weekday is not stored
    int module = 1;
    int exercise = 1;
    int seconds = 0;  // on the stopwatch when the exercise was finished
    int keystrokes = 0;
    int characters = 0;  // model characters compared
    int errors = 0;
    bool approved = false;
    // The model characters mistyped, with how often, in character order.
    std::vector<std::pair<unsigned char, int>> misses;
};

// The attempt an exercise window has just judged.
[[nodiscard]] Attempt AttemptOf(const ExerciseEngine& engine, const std::string& student, const LocalDateTime& when,
                                bool approved);

// One line of the file: date, time, module, exercise, seconds, keystrokes, characters,
// errors, "A" (approved) or "R", the misses as "hex:count" separated by blanks, and the
// name last (a name may hold any character but a line break), separated by tabs.
[[nodiscard]] std::string FormatAttempt(const Attempt& attempt);
[[nodiscard]] std::optional<Attempt> ParseAttempt(std::string_view line);

// The attempts of the lines that can be read; of one student only when `student` is given.
[[nodiscard]] std::vector<Attempt> ReadAttempts(const Lines& lines, const std::string* student = nullptr);

// The file's lines; a file that does not exist yet holds none.
FileResult LoadHistory(const DataFolder& folder, Lines& lines);
// Adds one line through a safe replacement; a file that exists but cannot be read is never
// overwritten.
FileResult AppendAttempt(const DataFolder& folder, const Attempt& attempt);

// The lines without those of `student` (lines that cannot be read stay).
[[nodiscard]] Lines WithoutStudent(const Lines& lines, const std::string& student);

// Keystrokes per minute; nothing when the stopwatch had not reached a second.
[[nodiscard]] std::optional<int> KeystrokesPerMinute(const Attempt& attempt);
// Model characters typed right, in whole percent; nothing when nothing was compared.
[[nodiscard]] std::optional<int> AccuracyPercent(const Attempt& attempt);

struct ExerciseSummary {
    int module = 1;
    int exercise = 1;
    int attempts = 0;
    int approved = 0;
    Attempt best;  // the fastest, the more accurate of equally fast ones
    Attempt latest;
};
// One summary per exercise tried, by module and exercise number.
[[nodiscard]] std::vector<ExerciseSummary> SummarizeByExercise(const std::vector<Attempt>& attempts);

// The characters mistyped most over all the attempts, most often first, at most `count`.
[[nodiscard]] std::vector<std::pair<unsigned char, int>> MostMissed(const std::vector<Attempt>& attempts,
                                                                    std::size_t count);

// The attempts as delimited text for a spreadsheet: a heading line, then one line per
// attempt, fields separated by ";" and quoted where they hold ";" or a quote.
[[nodiscard]] Lines ExportLines(const std::vector<Attempt>& attempts);

}  // namespace tecladix
