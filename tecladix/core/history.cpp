/*
 * Turns finished exercises into history records and back. AttemptOf copies an engine's counters,
 * FormatAttempt writes one tab-separated line that ParseAttempt reads back under strict checks,
 * and AppendAttempt settles the student files and then rewrites the whole history with one more
 * line. ReadAttempts and WithoutStudent filter those lines by student; the first drops lines that
 * do not parse and the second keeps them. The parsed attempts yield speed and accuracy, the best
 * and latest attempt per exercise, the most missed characters and semicolon-separated export
 * lines.
 */
#include "tecladix/core/history.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <map>

#include "tecladix/core/ansi_text.h"
#include "tecladix/core/numbers.h"
#include "tecladix/core/students.h"

namespace tecladix {
namespace {

// The name is everything after the tenth tab, so it may itself contain tabs.
constexpr std::size_t kFixedFields = 10;  // the name follows them
// Eleven column titles, in the order ExportLines writes its fields.
constexpr AnsiText kExportHeading =
    "Usuário;Data;Hora;Módulo;Exercício;Tempo;Toques;Erros;Toques por minuto;Acerto (%);Resultado";

// 7 gives "07"; values of 10 or more are written unchanged.
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::string DateField(const LocalDateTime& when) {
    return std::to_string(when.year) + "-" + TwoDigits(when.month) + "-" + TwoDigits(when.day);
}
std::string TimeField(const LocalDateTime& when) {
    return TwoDigits(when.hour) + ":" + TwoDigits(when.minute) + ":" + TwoDigits(when.second);
}

std::optional<int> Count(std::string_view text) {
    // Only plain digits reach ParseWholeNumber, so a sign, a space or an empty field is refused
    // here.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    return ParseWholeNumber(text);
}

// "yyyy-mm-dd" or "hh:mm:ss" into three numbers within their ranges.
bool ParseTriple(std::string_view text, char separator, std::array<int, 3>& parts, const std::array<int, 3>& lowest,
                 const std::array<int, 3>& highest) {
    for (std::size_t i = 0; i < 3; ++i) {
        // The first two parts end at the separator and the last takes the rest: "09:05:30" gives
        // {9, 5, 30}, while "09:05:30:1" fails because "30:1" is not all digits. Days accept up to
        // 31 in any month.
        const std::size_t end = i < 2 ? text.find(separator) : text.size();
        if (end == std::string_view::npos) return false;
        const auto value = Count(text.substr(0, end));
        if (!value || *value < lowest[i] || *value > highest[i]) return false;
        parts[i] = *value;
        text.remove_prefix(i < 2 ? end + 1 : end);
    }
    return true;
}

std::optional<std::vector<std::pair<unsigned char, int>>> ParseMisses(std::string_view text) {
    std::vector<std::pair<unsigned char, int>> misses;
    while (!text.empty()) {
        // Tokens are split at single spaces; two spaces in a row make an empty token, which fails.
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::string_view token = text.substr(0, end);
        text.remove_prefix(end == text.size() ? end : end + 1);
        unsigned code = 0;
        // A token must be two hex digits, a colon and a positive count. find_first_not_of
        // returning 2 proves that the first two characters are hex and that the third is not.
        const auto count = token.size() > 3 && token[2] == ':' ? Count(token.substr(3)) : std::nullopt;
        if (!count || *count == 0 || token.find_first_not_of("0123456789abcdefABCDEF") != 2 ||
            std::sscanf(std::string(token.substr(0, 2)).c_str(), "%2x", &code) != 1)
            return std::nullopt;
        misses.emplace_back(static_cast<unsigned char>(code), *count);
    }
    return misses;
}

std::string Quoted(const std::string& field) {
    // A field holding a semicolon or a quote is wrapped in quotes with each inner quote doubled:
    // a"b becomes "a""b".
    if (field.find_first_of(";\"") == std::string::npos) return field;
    std::string quoted = "\"";
    for (const char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// 125 seconds gives "2:05".
std::string Duration(int seconds) { return std::to_string(seconds / 60) + ":" + TwoDigits(seconds % 60); }

std::string Figure(const std::optional<int>& value) { return value ? std::to_string(*value) : std::string(); }

// The better of two attempts at one exercise: the faster, then the more accurate.
bool Better(const Attempt& a, const Attempt& b) {
    // A missing speed counts as -1, so any measured attempt beats one with no time; the strict
    // comparison keeps the earlier best on a full tie.
    const int speedA = KeystrokesPerMinute(a).value_or(-1), speedB = KeystrokesPerMinute(b).value_or(-1);
    if (speedA != speedB) return speedA > speedB;
    return AccuracyPercent(a).value_or(-1) > AccuracyPercent(b).value_or(-1);
}

}  // namespace

Attempt AttemptOf(const ExerciseEngine& engine, const std::string& student, const LocalDateTime& when, bool approved) {
    Attempt attempt;
    attempt.student = student;
    attempt.when = when;
    attempt.module = engine.rules().module;
    // shownExercise rather than number(), because after a decline the counter is one less than the
    // exercise that was typed.
    attempt.exercise = engine.shownExercise();
    // 2 minutes and 5 seconds are stored as 125.
    attempt.seconds = engine.minutes() * 60 + engine.seconds();
    attempt.keystrokes = engine.keystrokes();
    attempt.characters = engine.comparedCharacters();
    attempt.errors = engine.errors();
    attempt.approved = approved;
    // Only characters with misses are kept, in ascending code order.
    for (std::size_t c = 0; c < engine.misses().size(); ++c)
        if (engine.misses()[c] > 0) attempt.misses.emplace_back(static_cast<unsigned char>(c), engine.misses()[c]);
    return attempt;
}

std::string FormatAttempt(const Attempt& a) {
    std::string misses;
    for (const auto& [character, count] : a.misses) {
        char hex[3] = {};
        // Lowercase two-digit hex, which ParseMisses accepts in either case; with no misses the
        // field is empty, leaving two tabs side by side.
        std::snprintf(hex, sizeof hex, "%02x", character);
        misses += (misses.empty() ? "" : " ") + std::string(hex) + ":" + std::to_string(count);
    }
    const std::string fields[] = {DateField(a.when),
                                  TimeField(a.when),
                                  std::to_string(a.module),
                                  std::to_string(a.exercise),
                                  std::to_string(a.seconds),
                                  std::to_string(a.keystrokes),
                                  std::to_string(a.characters),
                                  std::to_string(a.errors),
                                  a.approved ? "A" : "R",
                                  misses,
                                  a.student};
    std::string line;
    for (std::size_t i = 0; i < std::size(fields); ++i) line += (i ? "\t" : "") + fields[i];
    return line;
}

std::optional<Attempt> ParseAttempt(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t i = 0; i < kFixedFields; ++i) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return std::nullopt;
        fields.push_back(line.substr(0, tab));
        line.remove_prefix(tab + 1);
    }
    Attempt a;
    a.student = std::string(line);
    std::array<int, 3> date{}, time{};
    // An empty name or a date or time outside its ranges rejects the whole line.
    if (a.student.empty() || !ParseTriple(fields[0], '-', date, {1, 1, 1}, {9999, 12, 31}) ||
        !ParseTriple(fields[1], ':', time, {0, 0, 0}, {23, 59, 59}))
        return std::nullopt;
    // The fourth member of LocalDateTime is not stored in the line and is set to 0.
    a.when = {date[0], date[1], date[2], 0, time[0], time[1], time[2]};
    int* const numbers[] = {&a.module, &a.exercise, &a.seconds, &a.keystrokes, &a.characters, &a.errors};
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        const auto value = Count(fields[2 + i]);
        if (!value) return std::nullopt;
        *numbers[i] = *value;
    }
    // Only modules 1 to kModuleCount and the letters A or R pass.
    if (a.module < 1 || a.module > kModuleCount || (fields[8] != "A" && fields[8] != "R")) return std::nullopt;
    a.approved = fields[8] == "A";
    auto misses = ParseMisses(fields[9]);
    if (!misses) return std::nullopt;
    a.misses = std::move(*misses);
    return a;
}

// A null student keeps everyone's attempts; lines that fail to parse are skipped without a report.
std::vector<Attempt> ReadAttempts(const Lines& lines, const std::string* student) {
    std::vector<Attempt> attempts;
    for (const auto& line : lines)
        if (auto attempt = ParseAttempt(line); attempt && (!student || attempt->student == *student))
            attempts.push_back(std::move(*attempt));
    return attempts;
}

FileResult LoadHistory(const DataFolder& folder, Lines& lines) {
    const std::string path = folder.Path(files::kHistory);
    lines.clear();
    // A history file that does not exist counts as an empty one, not as an error.
    if (!folder.files().Exists(path)) return FileResult::Success();
    return LoadLines(folder.files(), path, lines);
}

FileResult AppendAttempt(const DataFolder& folder, const Attempt& attempt) {
    // A deletion of a student that was interrupted takes this file back first.
    if (auto result = SettleStudentFiles(folder); !result.ok()) return result;
    Lines lines;
    if (auto result = LoadHistory(folder, lines); !result.ok()) return result;
    lines.push_back(FormatAttempt(attempt));
    // The whole file is written again, with the new line at its end.
    return SaveLines(folder.files(), folder.Path(files::kHistory), lines);
}

Lines WithoutStudent(const Lines& lines, const std::string& student) {
    Lines kept;
    for (const auto& line : lines) {
        const auto attempt = ParseAttempt(line);
        // Unparsable lines are kept, so removing a student never drops a line the parser cannot
        // read.
        if (!attempt || attempt->student != student) kept.push_back(line);
    }
    return kept;
}

std::optional<int> KeystrokesPerMinute(const Attempt& a) {
    if (a.seconds <= 0) return std::nullopt;
    // Rounded to the nearest value, with a 64-bit product: 100 keystrokes in 45 seconds gives
    // (6000 + 22) / 45 = 133. With no time there is no figure.
    return static_cast<int>((static_cast<long long>(a.keystrokes) * 60 + a.seconds / 2) / a.seconds);
}

std::optional<int> AccuracyPercent(const Attempt& a) {
    if (a.characters <= 0) return std::nullopt;
    // A line finished twice counts its errors twice: never below nothing right.
    const long long right = std::max(0, a.characters - a.errors);
    // Truncated: 47 characters with 3 errors gives 4400 / 47 = 93.
    return static_cast<int>(right * 100 / a.characters);
}

std::vector<ExerciseSummary> SummarizeByExercise(const std::vector<Attempt>& attempts) {
    std::map<std::pair<int, int>, ExerciseSummary> byExercise;
    for (const Attempt& a : attempts) {
        // The map orders summaries by module, then by exercise; latest ends as the last attempt in
        // the order given.
        auto [it, first] = byExercise.try_emplace({a.module, a.exercise});
        ExerciseSummary& s = it->second;
        if (first) {
            s.module = a.module;
            s.exercise = a.exercise;
            s.best = a;
        } else if (Better(a, s.best)) {
            s.best = a;
        }
        s.latest = a;
        ++s.attempts;
        if (a.approved) ++s.approved;
    }
    std::vector<ExerciseSummary> summaries;
    for (auto& [key, summary] : byExercise) summaries.push_back(std::move(summary));
    return summaries;
}

std::vector<std::pair<unsigned char, int>> MostMissed(const std::vector<Attempt>& attempts, std::size_t count) {
    // Totals are summed in 64 bits and capped at the int maximum when listed.
    std::array<long long, 256> totals{};
    for (const Attempt& a : attempts)
        for (const auto& [character, times] : a.misses) totals[character] += times;
    std::vector<std::pair<unsigned char, int>> missed;
    for (std::size_t c = 0; c < totals.size(); ++c)
        if (totals[c] > 0)
            missed.emplace_back(static_cast<unsigned char>(c),
                                static_cast<int>(std::min<long long>(totals[c], std::numeric_limits<int>::max())));
    // The stable sort keeps equal counts in ascending character code; a count of 0 returns
    // nothing.
    std::stable_sort(missed.begin(), missed.end(), [](const auto& x, const auto& y) { return x.second > y.second; });
    if (missed.size() > count) missed.resize(count);
    return missed;
}

Lines ExportLines(const std::vector<Attempt>& attempts) {
    Lines lines = {kExportHeading.str()};
    for (const Attempt& a : attempts) {
        const std::string fields[] = {
            Quoted(a.student),
            TwoDigits(a.when.day) + "/" + TwoDigits(a.when.month) + "/" + std::to_string(a.when.year),
            TimeField(a.when),
            std::to_string(a.module),
            std::to_string(a.exercise),
            Duration(a.seconds),
            std::to_string(a.keystrokes),
            std::to_string(a.errors),
            Figure(KeystrokesPerMinute(a)),
            Figure(AccuracyPercent(a)),
            a.approved ? "Aprovado" : "Reprovado"};
        std::string line;
        for (std::size_t i = 0; i < std::size(fields); ++i) line += (i ? ";" : "") + fields[i];
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace tecladix
