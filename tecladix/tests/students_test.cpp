// The five parallel student files: adding, removing and storing positions keep them in step.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "common/testing/temp_folder.h"
#include "tecladix/core/students.h"
#include "tecladix/tests/failing_files.h"

namespace tecladix {
namespace {

class StudentFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.Write("Usuarios.txt",
                      "Ana\r\nBeto\r\nCa\xe7"
                      "a\r\n");
        folder_.Write("Senhas.txt", "a1\r\nb2\r\nc3\r\n");
        folder_.Write("Posicao.txt", "4\r\n2\r\n9\r\n");
        folder_.Write("Posicao2.txt", "1\r\n7\r\n0\r\n");
        folder_.Write("Posicao3.txt", "3\r\n5\r\n6\r\n");
    }
    [[nodiscard]] DataFolder Data() const { return DataFolder(folder_.path()); }

    common::testing::TempFolder folder_;
};

TEST_F(StudentFiles, AddingAppendsToAllFiveWithPositionOne) {
    ASSERT_TRUE(AddStudent(Data(), "ana", "senha").ok());
    EXPECT_EQ(
        "Ana\r\nBeto\r\nCa\xe7"
        "a\r\nana\r\n",
        folder_.Read("Usuarios.txt"));
    EXPECT_EQ("a1\r\nb2\r\nc3\r\nsenha\r\n", folder_.Read("Senhas.txt"));
    EXPECT_EQ("4\r\n2\r\n9\r\n1\r\n", folder_.Read("Posicao.txt"));
    EXPECT_EQ("1\r\n7\r\n0\r\n1\r\n", folder_.Read("Posicao2.txt"));
    EXPECT_EQ("3\r\n5\r\n6\r\n1\r\n", folder_.Read("Posicao3.txt"));
}

TEST_F(StudentFiles, RemovingTakesTheSameLineFromEachFile) {
    ASSERT_EQ(RemoveStatus::Removed, RemoveStudent(Data(), "Beto").status);
    EXPECT_EQ(
        "Ana\r\nCa\xe7"
        "a\r\n",
        folder_.Read("Usuarios.txt"));
    EXPECT_EQ("a1\r\nc3\r\n", folder_.Read("Senhas.txt"));
    EXPECT_EQ("4\r\n9\r\n", folder_.Read("Posicao.txt"));
    EXPECT_EQ("1\r\n0\r\n", folder_.Read("Posicao2.txt"));
    EXPECT_EQ("3\r\n6\r\n", folder_.Read("Posicao3.txt"));

    // A second removal in a row works on what the first one wrote.
    ASSERT_EQ(RemoveStatus::Removed, RemoveStudent(Data(), "Ana").status);
    EXPECT_EQ(
        "Ca\xe7"
        "a\r\n",
        folder_.Read("Usuarios.txt"));
    EXPECT_EQ("6\r\n", folder_.Read("Posicao3.txt"));
}

TEST_F(StudentFiles, NamesCompareExactlyAndUnknownNamesChangeNothing) {
    EXPECT_EQ(RemoveStatus::NotFound, RemoveStudent(Data(), "ANA").status);
    EXPECT_EQ(
        "Ana\r\nBeto\r\nCa\xe7"
        "a\r\n",
        folder_.Read("Usuarios.txt"));
    EXPECT_FALSE(FindStudent({"Ana", "Beto"}, "beto"));
    EXPECT_EQ(2u, FindStudent({"Ana", "Beto", "Ana"}, "Ana"));
}

TEST_F(StudentFiles, StoringAPositionRewritesOnlyThatModulesFile) {
    ASSERT_TRUE(StorePosition(Data(), 2, "Beto", 12).ok());
    EXPECT_EQ("1\r\n12\r\n0\r\n", folder_.Read("Posicao2.txt"));
    EXPECT_EQ("4\r\n2\r\n9\r\n", folder_.Read("Posicao.txt"));
    ASSERT_TRUE(StorePosition(Data(), 1, "Nobody", 3).ok());
    EXPECT_EQ("4\r\n2\r\n9\r\n", folder_.Read("Posicao.txt"));
}

TEST_F(StudentFiles, TheRosterHoldsOneModulesPositions) {
    Roster roster;
    ASSERT_TRUE(LoadRoster(Data(), 3, roster).ok());
    EXPECT_EQ((Lines{"a1", "b2", "c3"}), roster.passwords);
    EXPECT_EQ((Lines{"3", "5", "6"}), roster.positions);
}

TEST_F(StudentFiles, AMissingFileStopsTheChangeBeforeAnythingIsWritten) {
    std::remove(folder_.File("Posicao3.txt").c_str());
    const auto result = AddStudent(Data(), "Davi", "d");
    EXPECT_EQ(FileStatus::CannotOpen, result.status);
    EXPECT_EQ(
        "Ana\r\nBeto\r\nCa\xe7"
        "a\r\n",
        folder_.Read("Usuarios.txt"));
    EXPECT_EQ(RemoveStatus::FileError, RemoveStudent(Data(), "Ana").status);
}

// Adding and removing a student (the history goes with a removed student), with the first failing step moved along the
// whole change (the put-back included), failing once or for good as a full disk does, and with the program stopped
// after every single change of the files: after the next start the five files are all old or all new, never a mix
// (removing Ana must not leave her positions in one file for the next student), and nothing is left beside them.
TEST(StudentFilesTogether, EveryFailureAndEveryStopLeavesAllOldOrAllNew) {
    using testing::FailingFiles;
    const testing::FileMap old = {{"d/Usuarios.txt", "Ana\r\nBeto\r\n"},
                                  {"d/Senhas.txt", "a1\r\nb2\r\n"},
                                  {"d/Posicao.txt", "4\r\n2\r\n"},
                                  {"d/Posicao2.txt", "1\r\n7\r\n"},
                                  {"d/Posicao3.txt", "3\r\n5\r\n"},
                                  {"d/Historico.txt",
                                   "2026-12-01\t10:00:00\t1\t1\t30\t60\t50\t2\tA\t61:2\tAna\r\n"
                                   "a line that cannot be read\r\n"
                                   "2026-12-01\t10:05:00\t2\t3\t90\t200\t180\t9\tR\t\tBeto\r\n"}};
    for (const bool adding : {true, false}) {
        const auto change = [adding](FailingFiles& files) {
            const DataFolder data("d", files);
            return adding ? AddStudent(data, "Caio", "c3").ok()
                          : RemoveStudent(data, "Ana").status == RemoveStatus::Removed;
        };
        FailingFiles healthy;
        healthy.files = old;
        ASSERT_TRUE(change(healthy));
        const testing::FileMap changed = healthy.files;
        ASSERT_NE(old, changed);
        // Ana's attempts go with her; the line that cannot be read and Beto's stay.
        EXPECT_EQ(adding ? old.at("d/Historico.txt")
                         : "a line that cannot be read\r\n"
                           "2026-12-01\t10:05:00\t2\t3\t90\t200\t180\t9\tR\t\tBeto\r\n",
                  changed.at("d/Historico.txt"));

        const auto afterRestart = [](testing::FileMap left) {
            FailingFiles files;
            files.files = std::move(left);
            EXPECT_TRUE(SettleStudentFiles(DataFolder("d", files)).ok());
            return files.files;
        };
        for (const int failCount : {1, FailingFiles::kForever}) {
            for (int failFrom = 0; failFrom < healthy.operations; ++failFrom) {
                const std::string what = std::string(adding ? "adding" : "removing") + ", failing from operation " +
                                         std::to_string(failFrom) + " " + std::to_string(failCount) + " time(s)";
                FailingFiles files;
                files.files = old;
                files.failFrom = failFrom;
                files.failCount = failCount;
                files.keepSnapshots = true;
                const bool ok = change(files);
                // A failure reported to the user leaves the old files; one that could not even
                // be put back right away is put back at the next start.
                if (!ok && failCount == 1) {
                    EXPECT_EQ(old, files.files) << what;
                }
                EXPECT_EQ(ok ? changed : old, afterRestart(files.files)) << what;
                for (std::size_t i = 0; i < files.snapshots.size(); ++i) {
                    const auto settled = afterRestart(files.snapshots[i]);
                    EXPECT_TRUE(settled == old || settled == changed) << what << ", stopped after change " << i;
                }
            }
        }
    }
}

// A change whose undo is still owed is finished before the files are read again, so a
// sign-in never sees one file changed and the others not; a record edited by hand moves
// no other file.
TEST(StudentFilesTogether, AnUnfinishedChangeIsUndoneBeforeTheFilesAreRead) {
    testing::FailingFiles files;
    files.files = {{"d/Usuarios.txt", "Ana\r\n"},
                   {"d/Usuarios.txt.antigo", "Ana\r\nBeto\r\n"},
                   {"d/Senhas.txt", "a1\r\n"},
                   {"d/Senhas.txt.antigo", "a1\r\nb2\r\n"},
                   {"d/Posicao.txt", "4\r\n2\r\n"},
                   {"d/Posicao.txt.novo", "4\r\n"},
                   {"d/Posicao2.txt", "1\r\n7\r\n"},
                   {"d/Posicao2.txt.novo", "1\r\n"},
                   {"d/Posicao3.txt", "3\r\n5\r\n"},
                   {"d/Posicao3.txt.novo", "3\r\n"},
                   {"d/Senha.rew", "NOVO\r\n"},
                   {"d/Senha.rew.antigo", "ANTIGO\r\n"},
                   {"d/Usuarios.pen",
                    "+d/Usuarios.txt\r\n+d/Senhas.txt\r\n+d/Posicao.txt\r\n"
                    "+d/Posicao2.txt\r\n+d/Posicao3.txt\r\nnot an entry\r\n"
                    "+d/Senha.rew\r\n"}};
    Roster roster;
    ASSERT_TRUE(LoadRoster(DataFolder("d", files), 2, roster).ok());
    EXPECT_EQ((Lines{"Ana", "Beto"}), roster.names);
    EXPECT_EQ((Lines{"a1", "b2"}), roster.passwords);
    EXPECT_EQ((Lines{"1", "7"}), roster.positions);
    // A file that is none of the student files stays as it is, whatever the record says.
    EXPECT_EQ("NOVO\r\n", files.files["d/Senha.rew"]);
    EXPECT_EQ(7u, files.files.size());
}

}  // namespace
}  // namespace tecladix
