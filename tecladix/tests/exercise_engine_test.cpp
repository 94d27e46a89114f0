// The exercise engine: line comparison, stopwatch, the pass-or-fail rule and the moves
// between exercises, with the timers driven by the test.
#include <limits>

#include <gtest/gtest.h>

#include "common/testing/temp_folder.h"
#include "tecladix/core/exercise_engine.h"

namespace tecladix {
namespace {

// Positions are compared one by one up to the model's length. A typed character that differs
// counts one error, and so does a position the typed line no longer reaches. Typed characters past
// the model are never looked at. For example, "casa  azul" against "casa azul" matches up to the
// doubled blank, then model "azul" meets typed " azu" at positions 5 to 8: 4 errors, and the typed
// final 'l' falls beyond the model.
TEST(LineComparison, CountsEveryDifferingOrMissingPosition) {
    struct Case {
        const char* model;
        const char* typed;
        int errors;
    };
    const Case cases[] = {
        {"casa azul", "casa azul", 0},
        {"casa azul", "cada azul", 1},   // one wrong character in the middle
        {"casa azul", "csa azul", 8},    // one left out: the rest shifts, the last is missing
        {"casa azul", "casa  azul", 4},  // one extra blank shifts the rest
        {"casa", "casa azul", 0},        // beyond the model nothing is compared
        {"casa", "", 4},
        {"Casa", "casa", 1},        // case counts
        {"ma\xe7\xe3", "maca", 2},  // accents count
        {"", "abc", 0},
    };
    // Streaming both strings into the failure message names the case that broke.
    for (const auto& c : cases) EXPECT_EQ(c.errors, CountLineErrors(c.model, c.typed)) << c.model << "|" << c.typed;
}

// Wraps a list of phrases as the engine's exercise source, the source these module 1 cases use;
// modules 2 and 3 read `ExerciseFiles` instead.
std::unique_ptr<ExerciseSource> Phrases(Lines lines) { return std::make_unique<PhraseList>(std::move(lines)); }

// Types `text` into the line as the window reports it: one keystroke and one change per character.
LineOutcome TypeLine(ExerciseEngine& engine, int line, const std::string& text) {
    // The line grows one prefix at a time, as an edit control reports it, with a keystroke counted
    // before each change. The loop stops at the first outcome other than Stay, so nothing is sent
    // after the engine has finished the line.
    LineOutcome outcome = LineOutcome::Stay;
    for (std::size_t i = 1; i <= text.size() && outcome == LineOutcome::Stay; ++i) {
        engine.CountKeystroke();
        outcome = engine.TextChanged(line, text.substr(0, i));
    }
    return outcome;
}

void Ticks(ExerciseEngine& engine, int seconds) {
    for (int i = 0; i < seconds; ++i) engine.Tick();
}

// Every typing line of exercise 1 carries the same first phrase. Under module 1 rules a line
// finishes itself on reaching the model's length, so each exact "uva" returns NextLine and the
// tenth returns Evaluate. That gives 10 lines × 3 keystrokes = 30 and stops the stopwatch.
TEST(ExerciseEngine, TenExactLinesFinishThemselvesWithoutErrors) {
    ExerciseEngine engine(RulesOf(1), Phrases({"uva", "pera"}));
    ASSERT_TRUE(engine.Begin(1).ok());
    EXPECT_TRUE(engine.LimitsEditable());
    for (int line = 0; line < 9; ++line) EXPECT_EQ(LineOutcome::NextLine, TypeLine(engine, line, "uva"));
    // After typing has begun the limits lock; only Redo, as the stopwatch test shows, makes them
    // editable again.
    EXPECT_FALSE(engine.LimitsEditable());
    EXPECT_EQ(LineOutcome::Evaluate, TypeLine(engine, 9, "uva"));
    EXPECT_EQ(0, engine.errors());
    EXPECT_EQ(30, engine.keystrokes());
    EXPECT_FALSE(engine.running());
    EXPECT_EQ(ExerciseState::Evaluated, engine.state());
}

TEST(ExerciseEngine, EnterFinishesAShortLineAndNothingElse) {
    ExerciseEngine engine(RulesOf(1), Phrases({"abcd"}));
    ASSERT_TRUE(engine.Begin(1).ok());
    EXPECT_EQ(LineOutcome::Stay, engine.EnterPressed(0, ""));
    EXPECT_EQ(LineOutcome::Stay, TypeLine(engine, 0, "abd"));
    // Enter on an empty line stays put. On "abd" against "abcd" it ends the line with 2 errors:
    // 'd' where 'c' was expected, and the last position missing.
    EXPECT_EQ(LineOutcome::NextLine, engine.EnterPressed(0, "abd"));
    EXPECT_EQ(2, engine.errors());
    EXPECT_TRUE(engine.MustReturnToFirstLine(4, true));
    EXPECT_FALSE(engine.MustReturnToFirstLine(4, false));
    EXPECT_FALSE(engine.MustReturnToFirstLine(0, true));
}

// The misses are the counted errors, under the character the model expected; they start
// again with the counters. A decline keeps the exercise on screen while the counter drops.
TEST(ExerciseEngine, MistypedModelCharactersAreCountedUntilTheCountersReset) {
    ExerciseEngine engine(RulesOf(1), Phrases({"\xe7\xe3o"}));
    ASSERT_TRUE(engine.Begin(1).ok());
    EXPECT_EQ(LineOutcome::NextLine, TypeLine(engine, 0, "cao"));
    EXPECT_EQ(LineOutcome::NextLine, engine.EnterPressed(1, "c"));
    EXPECT_EQ(5, engine.errors());
    EXPECT_EQ(2, engine.misses()[0xe7]);
    EXPECT_EQ(2, engine.misses()[0xe3]);
    EXPECT_EQ(1, engine.misses()['o']);
    EXPECT_EQ(6, engine.comparedCharacters());
    // Redo zeroes the misses and the compared count along with the other counters.
    engine.Redo();
    EXPECT_EQ(0, engine.misses()[0xe7]);
    EXPECT_EQ(0, engine.comparedCharacters());
    engine.Decline();
    EXPECT_EQ(0, engine.number());
    EXPECT_EQ(1, engine.shownExercise());
}

TEST(ExerciseEngine, ModuleThreeFinishesFieldsOnlyByEnter) {
    common::testing::TempFolder folder;
    folder.Write("Modulo3.1.txt", "Ana\r\nRua A\r\nRio\r\nRJ\r\n2222\r\n");
    ExerciseEngine engine(RulesOf(3), std::make_unique<ExerciseFiles>(DataFolder(folder.path()), 3, 10));
    ASSERT_TRUE(engine.Begin(1).ok());
    EXPECT_EQ("2222", engine.ModelFor(4));
    EXPECT_EQ(LineOutcome::Stay, TypeLine(engine, 0, "Ana Maria"));
    EXPECT_EQ(LineOutcome::NextLine, engine.EnterPressed(0, "Ana Maria"));
    EXPECT_EQ(LineOutcome::Evaluate, engine.EnterPressed(4, "222299"));
    EXPECT_EQ(0, engine.errors());
}

TEST(ExerciseEngine, StopwatchCountsMinutesAndSecondsWhileRunning) {
    ExerciseEngine engine(RulesOf(1), Phrases({"abc"}));
    ASSERT_TRUE(engine.Begin(1).ok());
    Ticks(engine, 5);
    // Ticks before the first change are not counted; the 59 ticks after "a" make 00:59, and the
    // next tick rolls over to 1:00.
    EXPECT_EQ(0, engine.seconds());  // stopped until the first line changes
    (void)TypeLine(engine, 0, "a");
    Ticks(engine, 59);
    // `StopwatchField` pads each part to two digits.
    EXPECT_EQ("00", StopwatchField(engine.minutes()));
    EXPECT_EQ("59", StopwatchField(engine.seconds()));
    engine.Tick();
    EXPECT_EQ(1, engine.minutes());
    EXPECT_EQ(0, engine.seconds());
    engine.Redo();
    EXPECT_EQ(0, engine.minutes());
    EXPECT_TRUE(engine.LimitsEditable());
}

// `Judge("10", "7")` takes a limit in minutes and a limit on errors. 9:59 with 7 errors passes, a
// full 10:00 fails even with no errors, and 8 errors fail at 3 minutes. So the time must stay
// under its limit, while the errors may equal theirs.
TEST(ExerciseEngine, PassesUnderTheMinuteLimitAndAtTheErrorLimit) {
    struct Case {
        int seconds;
        int errors;
        Verdict verdict;
    };
    const Case cases[] = {
        {9 * 60 + 59, 7, Verdict::Approved},
        {10 * 60, 0, Verdict::Failed},
        {3 * 60, 8, Verdict::Failed},
    };
    for (const auto& c : cases) {
        ExerciseEngine engine(RulesOf(1), Phrases({"abcdefghij"}));
        ASSERT_TRUE(engine.Begin(1).ok());
        (void)engine.TextChanged(0, "a");
        Ticks(engine, c.seconds);
        // The first `c.errors` characters are replaced with 'x' and the rest copied, so exactly
        // that many positions differ. For 7 errors the line is "xxxxxxxhij".
        const std::string typed = std::string(static_cast<std::size_t>(c.errors), 'x') +
                                  std::string("abcdefghij").substr(static_cast<std::size_t>(c.errors));
        ASSERT_EQ(LineOutcome::Evaluate, engine.EnterPressed(9, typed));
        EXPECT_EQ(c.verdict, engine.Judge("10", "7")) << c.seconds << "s " << c.errors << " errors";
    }
}

TEST(ExerciseEngine, ALimitThatIsNotANumberStopsTheJudgement) {
    ExerciseEngine engine(RulesOf(1), Phrases({"a"}));
    ASSERT_TRUE(engine.Begin(1).ok());
    // The time limit is checked first. In the second call " 10" is accepted despite its leading
    // blank, while "7a" is rejected as an error limit.
    EXPECT_EQ(Verdict::TimeLimitNotANumber, engine.Judge("dez", "7"));
    EXPECT_EQ(Verdict::ErrorLimitNotANumber, engine.Judge(" 10", "7a"));
}

TEST(ExerciseEngine, AdvanceLoadsTheNextPhraseUntilTheListEnds) {
    ExerciseEngine engine(RulesOf(1), Phrases({"um", "dois"}));
    ASSERT_TRUE(engine.Begin(1).ok());
    FileResult loaded;
    // `Advance` puts the next phrase on every typing line and raises the number. Past the last
    // phrase it reports Complete, and after that `TextChanged` answers only Stay.
    EXPECT_EQ(AdvanceOutcome::NextExercise, engine.Advance(loaded));
    EXPECT_EQ("dois", engine.ModelFor(3));
    EXPECT_EQ(2, engine.number());
    EXPECT_EQ(AdvanceOutcome::Complete, engine.Advance(loaded));
    EXPECT_EQ(ExerciseState::Complete, engine.state());
    EXPECT_EQ(LineOutcome::Stay, engine.TextChanged(0, "um"));
}

TEST(ExerciseEngine, DeclineThenSaveStoresOneLess) {
    // Module 1 never stores less than 1; modules 2 and 3 store their counter, even 0.
    struct Case {
        int module;
        int start;
        int saved;
    };
    common::testing::TempFolder folder;
    const Case cases[] = {{1, 1, 1}, {1, 3, 2}, {2, 1, 0}, {3, 4, 3}};
    for (const auto& c : cases) {
        std::unique_ptr<ExerciseSource> source =
            c.module == 1 ? Phrases({"a", "b", "c"})
                          : std::make_unique<ExerciseFiles>(DataFolder(folder.path()), c.module, 10);
        ExerciseEngine engine(RulesOf(c.module), std::move(source));
        (void)engine.Begin(c.start);
        engine.Decline();
        EXPECT_EQ(c.saved, engine.SavedPosition()) << "module " << c.module;
    }
}

// A second decline on exercise 1 leaves the number at 0, not -1. The next `Advance` therefore
// loads exercise 1 again, and the `FileResult` reports that read as good.
TEST(ExerciseEngine, DecliningStopsAtZeroSoTheNextAdvanceShowsTheFirstExercise) {
    common::testing::TempFolder folder;
    folder.Write("Modulo2.1.txt", "um\r\n");
    for (int module : {1, 2}) {
        std::unique_ptr<ExerciseSource> source =
            module == 1 ? Phrases({"um", "dois"}) : std::make_unique<ExerciseFiles>(DataFolder(folder.path()), 2, 20);
        ExerciseEngine engine(RulesOf(module), std::move(source));
        ASSERT_TRUE(engine.Begin(1).ok());
        engine.Decline();
        engine.Decline();  // declined again on the same first exercise
        EXPECT_EQ(0, engine.number()) << "module " << module;
        EXPECT_EQ(module == 1 ? 1 : 0, engine.SavedPosition()) << "module " << module;
        FileResult loaded;
        EXPECT_EQ(AdvanceOutcome::NextExercise, engine.Advance(loaded));
        EXPECT_TRUE(loaded.ok()) << loaded.path;
        EXPECT_EQ(1, engine.number());
        EXPECT_EQ("um", engine.ModelFor(0)) << "module " << module;
    }
}

// Positions at the ends of the int range, as a position file could hold them. `Begin` of the
// minimum shows exercise 1 with number 0, and decline and advance behave as for a normal start.
// From the maximum, `Advance` reports Complete with a number still above the module's 20, not a
// wrapped negative one.
TEST(ExerciseEngine, HandEditedPositionsAtTheEndsOfTheIntRangeStayInRange) {
    common::testing::TempFolder folder;
    folder.Write("Modulo2.1.txt", "um\r\n");
    auto engine = [&] {
        return ExerciseEngine(RulesOf(2), std::make_unique<ExerciseFiles>(DataFolder(folder.path()), 2, 20));
    };

    ExerciseEngine low = engine();
    ASSERT_TRUE(low.Begin(std::numeric_limits<int>::min()).ok());  // exercise 1 on screen
    EXPECT_EQ(0, low.number());
    low.Decline();
    EXPECT_EQ(0, low.SavedPosition());
    FileResult loaded;
    EXPECT_EQ(AdvanceOutcome::NextExercise, low.Advance(loaded));
    EXPECT_TRUE(loaded.ok());
    EXPECT_EQ(1, low.number());

    ExerciseEngine high = engine();
    ASSERT_TRUE(high.Begin(std::numeric_limits<int>::max()).ok());
    EXPECT_EQ(AdvanceOutcome::Complete, high.Advance(loaded));
    EXPECT_GT(high.number(), 20);
}

// The file holds only two lines, so fields 2 to 4 have empty models. A start beyond the module's
// 10 exercises shows exercise 1, and the next `Advance` completes at number 10 and empties every
// model.
TEST(ExerciseEngine, ModuleThreeCompletesAtTenAndEmptiesItsModels) {
    common::testing::TempFolder folder;
    folder.Write("Modulo3.1.txt", "a\r\nb\r\n");
    ExerciseEngine engine(RulesOf(3), std::make_unique<ExerciseFiles>(DataFolder(folder.path()), 3, 10));
    ASSERT_TRUE(engine.Begin(11).ok());  // beyond the module: exercise 1 is shown
    EXPECT_EQ("a", engine.ModelFor(0));
    EXPECT_EQ("", engine.ModelFor(4));
    FileResult loaded;
    EXPECT_EQ(AdvanceOutcome::Complete, engine.Advance(loaded));
    EXPECT_EQ(10, engine.number());
    EXPECT_EQ("", engine.ModelFor(0));
}

TEST(ExerciseEngine, AMissingExerciseFileIsReported) {
    common::testing::TempFolder folder;
    folder.Write("Modulo2.1.txt", "a\r\n");
    ExerciseEngine engine(RulesOf(2), std::make_unique<ExerciseFiles>(DataFolder(folder.path()), 2, 20));
    ASSERT_TRUE(engine.Begin(1).ok());
    FileResult loaded;
    // `Advance` still answers NextExercise; the failure to open the second file comes back only
    // through the `FileResult` out-parameter.
    EXPECT_EQ(AdvanceOutcome::NextExercise, engine.Advance(loaded));
    EXPECT_EQ(FileStatus::CannotOpen, loaded.status);
    // The exercise on screen stays the current one: its number, and so the caption and a
    // saved position, do not move to the exercise that could not be read.
    EXPECT_EQ("a", engine.ModelFor(0));
    EXPECT_EQ(1, engine.number());
    EXPECT_EQ(1, engine.SavedPosition());
}

}  // namespace
}  // namespace tecladix
