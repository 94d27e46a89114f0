// The administration's file rules, the sign-in checks and the floppy progress files.
#include <gtest/gtest.h>

#include "common/testing/temp_folder.h"
#include "tecladix/core/administration.h"
#include "tecladix/core/floppy.h"
#include "tecladix/core/sign_in.h"
#include "tecladix/core/texts.h"

namespace tecladix {
namespace {

TEST(ExerciseEditor, DropsEveryEmptyLine) {
    EXPECT_EQ((Lines{"a", "b", "c"}), NonEmptyLines("a\r\n\r\n\r\n\r\nb\r\nc\r\n\r\n"));
    EXPECT_EQ(5u, NonEmptyLines("1\r\n2\r\n\r\n3\r\n4\r\n5").size());
}

// Blank lines are dropped before the limit is checked. sixWithOneEmpty has six lines counting the
// blank one but five after it goes, so module 2 accepts it. Six non-empty lines give no value for
// modules 2 and 3, while module 1 returns all six.
TEST(ExerciseEditor, FragmentsKeepAtMostFiveLinesAfterTheEmptyOnesGo) {
    const std::string six = "1\r\n2\r\n3\r\n4\r\n5\r\n6";
    const std::string sixWithOneEmpty = "1\r\n2\r\n\r\n3\r\n4\r\n5\r\n";
    EXPECT_FALSE(ExerciseTextToSave(2, six));
    EXPECT_FALSE(ExerciseTextToSave(3, six));
    EXPECT_EQ((Lines{"1", "2", "3", "4", "5"}), ExerciseTextToSave(2, sixWithOneEmpty));
    EXPECT_EQ(6u, ExerciseTextToSave(1, six)->size());  // module 1 has no line count
}

// A number in range is taken: up to 20 for module 2, up to 10 for module 3, and spaces around it
// are allowed. A number out of range, zero or negative falls back to the third argument, here the
// current exercise 4. Text that is not a whole number gives nullopt, and so does one too large to
// parse.
TEST(ExerciseEditor, ChooserTakesNumbersInRangeAndKeepsTheFileOtherwise) {
    struct Case {
        int module;
        const char* typed;
        std::optional<int> chosen;
    };
    const Case cases[] = {
        {2, "7", 7},
        {2, "20", 20},
        {2, " 1 ", 1},
        {2, "21", 4},
        {2, "25", 4},
        {2, "0", 4},
        {2, "-3", 4},
        {3, "10", 10},
        {3, "11", 4},
        {2, "", std::nullopt},
        {2, "sete", std::nullopt},
        {3, "7a", std::nullopt},
        {2, "99999999999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(c.chosen, ChooseExercise(c.module, c.typed, 4)) << c.typed;
    // Module 1 keeps all its sentences in one file, so the number is ignored. Modules 2 and 3 name
    // the file by module and exercise number.
    EXPECT_EQ("Exercicios1.txt", ExerciseTextFile(1, 7));
    EXPECT_EQ("Modulo2.10.txt", ExerciseTextFile(2, 10));
    EXPECT_EQ("Modulo3.9.txt", ExerciseTextFile(3, 9));
}

// The files are read in a fixed order. Usuarios.txt reads, then the missing Exercicios1.txt stops
// the load. Every list after it is cleared and every read flag stays false, and result.path names
// the file that failed.
TEST(OptionsFiles, FirstFailureLeavesTheRestUnread) {
    common::testing::TempFolder folder;
    folder.Write("Usuarios.txt", "Ana\r\nRui\r\n");
    folder.Write("Modulo2.1.txt", "um\r\n");
    folder.Write("Modulo3.1.txt", "Fulano\r\n");
    folder.Write("Alteracoes.txt", "ADMIN - ontem\r\n");
    OptionsFiles read;
    // This list is filled beforehand to show that a failed load empties it rather than leaving
    // stale lines behind.
    read.module1 = {"left over"};
    const auto result = LoadOptionsFiles(DataFolder(folder.path()), read);
    EXPECT_EQ(FileStatus::CannotOpen, result.status);
    EXPECT_NE(std::string::npos, result.path.find("Exercicios1.txt"));
    EXPECT_EQ((Lines{"Ana", "Rui"}), read.students);
    EXPECT_TRUE(read.module1.empty());
    EXPECT_TRUE(read.module2.empty());
    EXPECT_TRUE(read.log.empty());
    EXPECT_FALSE(read.module1Read || read.module2Read || read.module3Read);  // their editors must not save

    // Once the missing file exists, the same struct loads completely on the next call.
    folder.Write("Exercicios1.txt", "Uma frase.\r\n");
    ASSERT_TRUE(LoadOptionsFiles(DataFolder(folder.path()), read).ok());
    EXPECT_EQ((Lines{"um"}), read.module2);
    EXPECT_EQ((Lines{"Fulano"}), read.module3);
    EXPECT_EQ((Lines{"ADMIN - ontem"}), read.log);
    EXPECT_TRUE(read.module1Read && read.module2Read && read.module3Read);
}

// The six fields replace the first six lines of Tempo.txt, and the caller's list is updated to
// match. A two-line list grows to six. With a seven-line list, the seventh line ("nota") is kept
// after the new six.
TEST(Limits, SixFieldsBecomeTheFirstSixLines) {
    common::testing::TempFolder folder;
    const std::array<std::string, kLimitLines> fields = {"20", "8", "4", "3", "12", "9"};
    Lines shortList = {"15", "15"};  // Tempo.txt was short at start-up
    ASSERT_TRUE(SaveLimits(DataFolder(folder.path()), fields, shortList).ok());
    EXPECT_EQ("20\r\n8\r\n4\r\n3\r\n12\r\n9\r\n", folder.Read("Tempo.txt"));
    EXPECT_EQ(6u, shortList.size());

    Lines longer = {"1", "2", "3", "4", "5", "6", "nota"};
    ASSERT_TRUE(SaveLimits(DataFolder(folder.path()), fields, longer).ok());
    EXPECT_EQ("20\r\n8\r\n4\r\n3\r\n12\r\n9\r\nnota\r\n", folder.Read("Tempo.txt"));
    // folder.File("missing") names a folder that was never created, so the write fails and reports
    // it.
    EXPECT_FALSE(SaveLimits(DataFolder(folder.File("missing")), fields, longer).ok());
}

// The name is checked first: two empty fields report the name, with inName set. A name without a
// password reports the password, with inName clear. Saving writes the name and then the password
// as two CRLF lines, replacing the old contents.
TEST(Credentials, BothFieldsAreNeededThenSenhaRewIsRewritten) {
    EXPECT_EQ(texts::kAdminNeedsName.str(), NewCredentialsProblem("", "")->message);
    EXPECT_TRUE(NewCredentialsProblem("", "X")->inName);
    EXPECT_EQ(texts::kAdminNeedsPassword.str(), NewCredentialsProblem("ADMIN", "")->message);
    EXPECT_FALSE(NewCredentialsProblem("ADMIN", "")->inName);
    EXPECT_FALSE(NewCredentialsProblem("ADMIN", "NOVA"));

    common::testing::TempFolder folder;
    folder.Write("Senha.rew", "ADMIN\r\nTECLADIX\r\n");
    ASSERT_TRUE(SaveCredentials(DataFolder(folder.path()), "PROFESSORA", "NOVA").ok());
    EXPECT_EQ("PROFESSORA\r\nNOVA\r\n", folder.Read("Senha.rew"));
}

// Each call appends one line both to Alteracoes.txt and to the in-memory log: the name, the long
// date and then the time. Hour 14, minute 5 and second 9 print as 14:05:09, each padded to two
// digits.
TEST(AccessLog, EveryOpeningAddsOneLine) {
    common::testing::TempFolder folder;
    const LocalDateTime when{2001, 3, 9, 5, 14, 5, 9};
    Lines log;
    ASSERT_TRUE(AppendAccessLog(DataFolder(folder.path()), "FULANO", when, log).ok());
    ASSERT_TRUE(AppendAccessLog(DataFolder(folder.path()), "BELTRANO", when, log).ok());
    EXPECT_EQ(
        "FULANO - sexta-feira, 09 de mar\xe7o de 2001 - 14:05:09\r\n"
        "BELTRANO - sexta-feira, 09 de mar\xe7o de 2001 - 14:05:09\r\n",
        folder.Read("Alteracoes.txt"));
    EXPECT_EQ(2u, log.size());
}

// An empty typed password is reported before any comparison. After that, any difference counts as
// a mismatch, including the empty stored password left when no student has been chosen.
TEST(SignIn, StudentChecksEmptyThenMismatch) {
    EXPECT_EQ(texts::kTypePassword.str(), StudentSignInProblem("", "abc"));
    EXPECT_EQ(texts::kPasswordMismatch.str(), StudentSignInProblem("abd", "abc"));
    EXPECT_EQ(texts::kPasswordMismatch.str(), StudentSignInProblem("abc", ""));  // nobody chosen
    EXPECT_FALSE(StudentSignInProblem("abc", "abc"));
    // The escaped bytes above the ASCII range change case too, not only A to Z.
    EXPECT_EQ("senha \xe7\xe3", ToLowerAnsi("SENHA \xc7\xc3"));
    EXPECT_EQ("FULANO \xc7", ToUpperAnsi("fulano \xe7"));
}

// The password is compared before the name. A wrong password is reported as a mismatch even when
// the name is wrong too, and only a right password with a wrong name gets the name message. An
// empty stored list refuses as a mismatch.
TEST(SignIn, AdministratorPasswordIsCheckedBeforeTheName) {
    const Lines stored{"ADMIN", "TECLA"};
    EXPECT_EQ(texts::kAdminTypePassword.str(), AdministratorSignInProblem("ADMIN", "", stored));
    EXPECT_EQ(texts::kPasswordMismatch.str(), AdministratorSignInProblem("X", "Y", stored));
    EXPECT_EQ(texts::kAdminNameMismatch.str(), AdministratorSignInProblem("X", "TECLA", stored));
    EXPECT_FALSE(AdministratorSignInProblem("ADMIN", "TECLA", stored));
    EXPECT_EQ(texts::kPasswordMismatch.str(), AdministratorSignInProblem("ADMIN", "TECLA", {}));
}

// A progress file holds two CRLF lines: the number, then the name. Reading fails on a non-numeric
// first line, on fewer than two lines or on a missing file. Writing fails when the folder does not
// exist.
TEST(FloppyProgress, RoundTripsAndRefusesDamagedFiles) {
    common::testing::TempFolder folder;
    ASSERT_TRUE(WriteFloppyProgress(folder.File("Modulo2.tcx"), {7, "Ana"}));
    EXPECT_EQ("7\r\nAna\r\n", folder.Read("Modulo2.tcx"));
    const auto read = ReadFloppyProgress(folder.File("Modulo2.tcx"));
    ASSERT_TRUE(read);
    EXPECT_EQ(7, read->number);
    EXPECT_EQ("Ana", read->name);

    folder.Write("word.tcx", "sete\r\nAna\r\n");
    folder.Write("short.tcx", "7\r\n");
    EXPECT_FALSE(ReadFloppyProgress(folder.File("word.tcx")));
    EXPECT_FALSE(ReadFloppyProgress(folder.File("short.tcx")));
    EXPECT_FALSE(ReadFloppyProgress(folder.File("missing.tcx")));
    EXPECT_FALSE(WriteFloppyProgress(folder.File("no/drive/Modulo1.tcx"), {1, "Ana"}));
}

}  // namespace
}  // namespace tecladix
