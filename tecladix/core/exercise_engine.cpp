/*
 * Runs one module's exercises as a cycle. Begin loads the model lines; TextChanged and
 * EnterPressed hand each typed line to Finish, which adds up errors, compared characters and
 * per-character misses; Tick advances the stopwatch only while running_; Judge checks the totals
 * against the limits; Advance, Decline or Redo reset the counters for the next attempt. number_ is
 * the position that gets saved, while shown_ follows only successful loads, so the two can differ.
 */
#include "tecladix/core/exercise_engine.h"

#include <algorithm>
#include <limits>

#include "tecladix/core/numbers.h"

namespace tecladix {
namespace {
const std::string kNoModel;
}

// Fields in ModuleRules order: module, typing lines, finish at model length, limits line, default
// minutes and errors. Any number other than 2 or 3 gets module 1's rules.
ModuleRules RulesOf(int module) {
    switch (module) {
        case 2: return {2, 5, true, 2, 10, 10};
        case 3: return {3, 5, false, 4, 10, 10};
        default: return {1, 10, true, 0, 10, 10};
    }
}

// Model "abc" against typed "axcde" gives 1 (only the b); against "a" it gives 2, for the two
// positions the text never reaches.
int CountLineErrors(std::string_view model, std::string_view typed) {
    int errors = 0;
    for (std::size_t i = 0; i < model.size(); ++i)
        if (i >= typed.size() || typed[i] != model[i]) ++errors;
    return errors;
}

void CountLineMisses(std::string_view model, std::string_view typed, MissCounts& misses) {
    for (std::size_t i = 0; i < model.size(); ++i)
        if (i >= typed.size() || typed[i] != model[i]) ++misses[static_cast<unsigned char>(model[i])];
}

FileResult PhraseList::Load(int number, Lines& models) const {
    models.clear();
    // A number outside 1..Count() leaves models empty yet still reports success, so ModelFor then
    // returns the empty model.
    if (number >= 1 && number <= Count()) models.push_back(phrases_[static_cast<std::size_t>(number - 1)]);
    return FileResult::Success();
}

FileResult ExerciseFiles::Load(int number, Lines& models) const {
    Lines lines;
    if (auto result = LoadLines(folder_.Path(ExerciseFileName(module_, number)), lines); !result.ok()) return result;
    // Lines after the fifth are never shown; a short file leaves the missing lines empty.
    lines.resize(5);
    models = std::move(lines);
    return FileResult::Success();
}

std::string StopwatchField(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

ExerciseEngine::ExerciseEngine(ModuleRules rules, std::unique_ptr<ExerciseSource> source)
    : rules_(rules), source_(std::move(source)) {}

// On failure models_ and shown_ keep the previous exercise.
FileResult ExerciseEngine::LoadExercise(int number) {
    Lines models;
    auto result = source_->Load(number, models);
    if (result.ok()) {
        models_ = std::move(models);
        shown_ = number;
    }
    return result;
}

FileResult ExerciseEngine::Begin(int number) {
    ResetCounters();
    state_ = ExerciseState::Ready;
    // An out-of-range number is kept: for module 2, Begin(25) shows exercise 1, but the next
    // Advance goes to 26, past 20, and completes the module.
    number_ = std::max(number, 0);
    return LoadExercise(number >= 1 && number <= exerciseCount() ? number : 1);
}

const std::string& ExerciseEngine::ModelFor(int typingLine) const {
    // Module 1 types its single phrase on every line, so all ten lines share model 0.
    const std::size_t index = rules_.module == 1 ? 0 : static_cast<std::size_t>(typingLine);
    return index < models_.size() ? models_[index] : kNoModel;
}

LineOutcome ExerciseEngine::TextChanged(int line, std::string_view text) {
    if (state_ == ExerciseState::Complete) return LineOutcome::Stay;
    if (line == 0 && !running_) {
        running_ = true;
        state_ = ExerciseState::Typing;
    }
    // An empty text never finishes a line, even against an empty model line.
    if (rules_.finishesAtModelLength && !text.empty() && text.size() >= ModelFor(line).size())
        return Finish(line, text);
    return LineOutcome::Stay;
}

LineOutcome ExerciseEngine::EnterPressed(int line, std::string_view text) {
    if (state_ == ExerciseState::Complete || text.empty()) return LineOutcome::Stay;
    return Finish(line, text);
}

LineOutcome ExerciseEngine::Finish(int line, std::string_view text) {
    // Each finish adds the whole model length to compared_, whether the typed text is shorter or
    // longer.
    errors_ += CountLineErrors(ModelFor(line), text);
    compared_ += static_cast<int>(ModelFor(line).size());
    CountLineMisses(ModelFor(line), text, misses_);
    if (line + 1 < rules_.typingLines) return LineOutcome::NextLine;
    running_ = false;
    state_ = ExerciseState::Evaluated;
    return LineOutcome::Evaluate;
}

void ExerciseEngine::Tick() {
    if (!running_) return;
    if (++seconds_ == 60) {
        seconds_ = 0;
        ++minutes_;
    }
}

Verdict ExerciseEngine::Judge(std::string_view minutesLimit, std::string_view errorsLimit) const {
    const auto allowedMinutes = ParseWholeNumber(minutesLimit);
    if (!allowedMinutes) return Verdict::TimeLimitNotANumber;
    // Time is checked first, so an unreadable error limit goes unreported when the time already
    // fails. With a limit of 10 the attempt fails once 10 whole minutes have passed, while errors
    // equal to their limit still pass.
    if (minutes_ >= *allowedMinutes) return Verdict::Failed;
    const auto allowedErrors = ParseWholeNumber(errorsLimit);
    if (!allowedErrors) return Verdict::ErrorLimitNotANumber;
    return errors_ > *allowedErrors ? Verdict::Failed : Verdict::Approved;
}

void ExerciseEngine::ResetCounters() {
    errors_ = keystrokes_ = minutes_ = seconds_ = compared_ = 0;
    misses_.fill(0);
    running_ = false;
}

AdvanceOutcome ExerciseEngine::Advance(FileResult& loaded) {
    ResetCounters();
    loaded = FileResult::Success();
    // A hand-edited position may hold the largest number: past the last exercise anyway.
    if (number_ < std::numeric_limits<int>::max()) ++number_;
    // Module 3 stays on its last exercise number; modules 2 and 3 blank their model lines, while
    // module 1 keeps its phrase.
    if (number_ > exerciseCount()) {
        if (rules_.module == 3) number_ = exerciseCount();
        if (rules_.module != 1) models_.assign(models_.size(), std::string());
        state_ = ExerciseState::Complete;
        return AdvanceOutcome::Complete;
    }
    state_ = ExerciseState::Ready;
    loaded = LoadExercise(number_);
    // The increment is undone, so the next Advance tries the unreadable exercise again.
    if (!loaded.ok()) --number_;
    return AdvanceOutcome::NextExercise;
}

void ExerciseEngine::Decline() {
    // Advance adds one back, so declining exercise 4 leaves 3 and the next Advance shows 4 again.
    if (number_ > 0) --number_;
    ResetCounters();
    state_ = ExerciseState::Declined;
}

void ExerciseEngine::Redo() {
    ResetCounters();
    state_ = ExerciseState::Ready;
}

int ExerciseEngine::SavedPosition() const {
    // Module 1 never stores a position below 1; modules 2 and 3 may store 0 after exercise 1 was
    // declined.
    if (rules_.module == 1) return number_ < 1 ? 1 : number_;
    return number_;
}

}  // namespace tecladix
