// Historico.txt: the attempts as lines, the figures drawn from them, the export, and the
// file's own writing.
#include <gtest/gtest.h>

#include "common/testing/temp_folder.h"
#include "tecladix/core/history.h"
#include "tecladix/core/keyboard_map.h"
#include "tecladix/tests/failing_files.h"

namespace tecladix {
namespace {

Attempt Sample(std::string student, int module, int exercise, int seconds, int keystrokes, int characters, int errors,
               bool approved) {
    Attempt a;
    a.student = std::move(student);
    // A fixed timestamp keeps every formatted line predictable.
    a.when = {2026, 12, 9, 0, 14, 5, 9};
    a.module = module;
    a.exercise = exercise;
    a.seconds = seconds;
    a.keystrokes = keystrokes;
    a.characters = characters;
    a.errors = errors;
    a.approved = approved;
    return a;
}

// The line is tab-separated: date, time, module, exercise, seconds, keystrokes, characters,
// errors, A or R, then the misses as hex code:count pairs, and last the name. Because the name
// comes last it keeps its tab, semicolon and quotes, and formatting the parsed attempt gives the
// same line.
TEST(History, AnAttemptMakesOneLineAndComesBackWhole) {
    Attempt a = Sample("Jo\xe3o\tda; \"Silva\"", 3, 10, 125, 310, 280, 4, true);
    a.misses = {{' ', 1}, {0xe7, 3}};
    const std::string line = FormatAttempt(a);
    EXPECT_EQ("2026-12-09\t14:05:09\t3\t10\t125\t310\t280\t4\tA\t20:1 e7:3\tJo\xe3o\tda; \"Silva\"", line);
    const auto back = ParseAttempt(line);
    ASSERT_TRUE(back);
    EXPECT_EQ(line, FormatAttempt(*back));
}

TEST(History, LinesThatCannotBeReadAreSkipped) {
    const std::string good = "2026-12-09\t14:05:09\t1\t2\t60\t100\t90\t3\tR\t\tAna";
    // The misses field must be hex codes with counts above zero, so "zz:1" and "61:0" are
    // rejected. Numbers must fit an int.
    const char* bad[] = {
        "",
        "2026-12-09\t14:05:09\t1\t2\t60\t100\t90\t3\tR\t",        // no name
        "2026-13-09\t14:05:09\t1\t2\t60\t100\t90\t3\tR\t\tAna",   // month 13
        "2026-12-09\t24:05:09\t1\t2\t60\t100\t90\t3\tR\t\tAna",   // hour 24
        "2026-12-09\t14:05:09\t4\t2\t60\t100\t90\t3\tR\t\tAna",   // module 4
        "2026-12-09\t14:05:09\t1\t-2\t60\t100\t90\t3\tR\t\tAna",  // a sign
        "2026-12-09\t14:05:09\t1\t2\t60\t100\t90\t3\tX\t\tAna",   // neither result
        "2026-12-09\t14:05:09\t1\t2\t60\t100\t90\t3\tA\tzz:1\tAna",
        "2026-12-09\t14:05:09\t1\t2\t60\t100\t90\t3\tA\t61:0\tAna",
        "2026-12-09\t14:05:09\t1\t2\t60\t99999999999\t90\t3\tA\t\tAna",  // beyond the int range
    };
    Lines lines = {good};
    for (const char* line : bad) {
        EXPECT_FALSE(ParseAttempt(line)) << line;
        lines.push_back(line);
    }
    lines.push_back(good);
    // The unreadable lines are skipped rather than stopping the read, leaving the two good ones.
    // Given a name, only that student's attempts are kept, and none here are Beto's.
    EXPECT_EQ(2u, ReadAttempts(lines).size());
    const std::string other = "Beto";
    EXPECT_TRUE(ReadAttempts(lines, &other).empty());
}

TEST(History, SpeedAccuracyBestAndLatestPerExercise) {
    const std::vector<Attempt> attempts = {
        Sample("Ana", 1, 1, 60, 120, 100, 10, false),  // 120 a minute, 90 %
        Sample("Ana", 2, 1, 0, 5, 5, 0, true),         // under a second: no speed
        Sample("Ana", 1, 1, 30, 100, 100, 0, true),    // 200 a minute, 100 %: the best
        Sample("Ana", 1, 1, 90, 150, 100, 130, false)  // more errors than characters: 0 %
    };
    // Speed is keystrokes × 60 / seconds, e.g. 120 × 60 / 60 = 120. Accuracy is (characters −
    // errors) × 100 / characters, e.g. (100 − 10) × 100 / 100 = 90. It is 0 when errors exceed
    // characters, and empty with no characters.
    EXPECT_EQ(120, KeystrokesPerMinute(attempts[0]));
    EXPECT_EQ(90, AccuracyPercent(attempts[0]));
    EXPECT_FALSE(KeystrokesPerMinute(attempts[1]));
    EXPECT_EQ(0, AccuracyPercent(attempts[3]));
    EXPECT_FALSE(AccuracyPercent(Sample("Ana", 1, 1, 10, 0, 0, 0, false)));

    // Attempts group by module and exercise, ordered by module although Ana's module 2 attempt
    // comes second. Best is the 30-second error-free attempt; latest is the last one listed, at 90
    // seconds.
    const auto summaries = SummarizeByExercise(attempts);
    ASSERT_EQ(2u, summaries.size());
    EXPECT_EQ(1, summaries[0].module);
    EXPECT_EQ(3, summaries[0].attempts);
    EXPECT_EQ(1, summaries[0].approved);
    EXPECT_EQ(30, summaries[0].best.seconds);
    EXPECT_EQ(90, summaries[0].latest.seconds);
    EXPECT_EQ(2, summaries[1].module);
}

TEST(History, TheMostMissedCharactersAddUpOverAttempts) {
    std::vector<Attempt> attempts(2, Sample("Ana", 1, 1, 60, 10, 10, 1, true));
    attempts[0].misses = {{'a', 2}, {'b', 5}, {'c', 1}};
    attempts[1].misses = {{'a', 4}, {'c', 1}};
    // Counts add up per character across attempts: 'a' 2 + 4 = 6, 'b' 5, 'c' 1 + 1 = 2. The top 2
    // come in descending order.
    const auto missed = MostMissed(attempts, 2);
    ASSERT_EQ(2u, missed.size());
    EXPECT_EQ((std::pair<unsigned char, int>{'a', 6}), missed[0]);
    EXPECT_EQ((std::pair<unsigned char, int>{'b', 5}), missed[1]);
}

TEST(History, TheExportQuotesWhatASpreadsheetWouldSplit) {
    const Lines lines = ExportLines({Sample("Ana; \"B\"", 2, 7, 125, 250, 200, 10, true)});
    ASSERT_EQ(2u, lines.size());
    // After the header, one semicolon-separated row per attempt, with a day/month/year date and
    // 125 seconds as "2:05". Speed is 250 × 60 / 125 = 120 and accuracy (200 − 10) × 100 / 200 =
    // 95. The name holds ';' and '"', so it is quoted with its quotes doubled.
    EXPECT_EQ("\"Ana; \"\"B\"\"\";09/12/2026;14:05:09;2;7;2:05;250;10;120;95;Aprovado", lines[1]);
}

// Every failing step of adding a line (a short read included) leaves the file as it was,
// an unreadable file is never overwritten, and a missing one is started.
TEST(History, AFailedAppendLosesNothing) {
    const Attempt a = Sample("Ana", 1, 1, 60, 120, 100, 10, false);
    const std::string before = "old line\r\n";
    testing::FailingFiles healthy;
    healthy.files = {{"d/Historico.txt", before}};
    // The healthy run's operation count gives every failure point to try.
    ASSERT_TRUE(AppendAttempt(DataFolder("d", healthy), a).ok());
    EXPECT_EQ(before + FormatAttempt(a) + "\r\n", healthy.files["d/Historico.txt"]);
    // Each point is tried alone (`failCount` 1) and also with every later operation failing. Each
    // time the append must report failure and leave the old content intact.
    for (const int failCount : {1, testing::FailingFiles::kForever}) {
        for (int failFrom = 0; failFrom < healthy.operations; ++failFrom) {
            testing::FailingFiles files;
            files.files = {{"d/Historico.txt", before}};
            files.failFrom = failFrom;
            files.failCount = failCount;
            EXPECT_FALSE(AppendAttempt(DataFolder("d", files), a).ok()) << failFrom;
            EXPECT_EQ(before, files.files["d/Historico.txt"]) << failFrom;
            // A disk that stays full may keep the temporary file it could not remove.
            if (failCount == 1) {
                EXPECT_EQ(1u, files.files.size()) << failFrom;
            }
        }
    }
    // With no file at all, the append creates one holding just the new line.
    testing::FailingFiles empty;
    ASSERT_TRUE(AppendAttempt(DataFolder("d", empty), a).ok());
    EXPECT_EQ(FormatAttempt(a) + "\r\n", empty.files["d/Historico.txt"]);
}

}  // namespace
}  // namespace tecladix

namespace tecladix {
namespace {

TEST(KeyboardPicture, CharactersFindTheirKeysAndMissesTheirColour) {
    const std::pair<unsigned char, char> keys[] = {
        {'a', 'A'}, {'A', 'A'}, {0xe3, 'A'}, {0xc9, 'E'}, {0xe7, '\xc7'}, {' ', ' '},
        {'7', '7'}, {';', ';'}, {'!', 0},    {'\t', 0},   {0xff, 0},
    };
    // Letters of either case and their accented forms map to the base letter's key; the cedilla
    // letter has its own key. Digits, space and ';' map to themselves, while '!', tab and 0xff
    // have no key (0).
    for (const auto& [character, key] : keys) EXPECT_EQ(key, KeyOf(character)) << int{character};
    // Levels against the most-missed count of 9: 0 misses give 0, 3 give 1, 6 give 2, 7 and 9 give
    // 3.
    EXPECT_EQ(0, MissLevel(0, 9));
    EXPECT_EQ(1, MissLevel(3, 9));
    EXPECT_EQ(2, MissLevel(6, 9));
    EXPECT_EQ(3, MissLevel(7, 9));
    EXPECT_EQ(3, MissLevel(9, 9));
}

}  // namespace
}  // namespace tecladix
