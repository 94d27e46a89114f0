// Removing an installed product over a stand-in machine that can refuse every step: the
// record is read whole or not used, each entry is undone and crossed out on its own, shared
// libraries are counted down, changed files stay, and whatever step fails, the record still
// names everything that is left.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "install/framework/file_stamp.h"
#include "install/framework/memory_registry.h"
#include "install/framework/strings.h"
#include "install/uninstall/uninstall_plan.h"

namespace install {
namespace {

// Must equal the key ReadUninstallRecord builds from the name "Tecladix 2.0", the uninstall prefix
// plus the name; every reading below passes that name, so changing either side leaves the record
// Missing.
const std::string kKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tecladix 2.0";
// Its parent "C:\\Programas" is protected below, so the upward walks for the program's folders
// stop after this one folder.
const std::string kApp = "C:\\Programas\\Tecladix";
const std::string kSelf = kApp + "\\uninstall.exe";
// Its folder sits directly under the protected "C:\\Menu\\Programas", so removing the shortcut
// empties exactly one folder.
const std::string kLink = "C:\\Menu\\Programas\\Tecladix\\Tecladix.lnk";
// Lives in the protected "C:\\Windows\\System": its folder is never removed, whether the library
// goes or stays.
const std::string kShared = "C:\\Windows\\System\\comum.dll";

// The registry in memory, whose writes and deletions can be refused key by key (and the whole
// record's deletion alone), and allowed again.
class SwitchableRegistry final : public InstallRegistry {
public:
    // Holds the data; reads pass straight through, so a refusal never hides what is already
    // written.
    MemoryRegistry inner;
    // Refused matches a key case-insensitively, and also any key below it.
    std::set<std::string> refused;  // keys whose values cannot be written or deleted, with those below
    // Refuses only DeleteKeyTree: entries can still be crossed out, and only the last step of a
    // removal fails.
    bool refuseTreeDeletion = false;

    bool KeyExists(int root, const std::string& key) override { return inner.KeyExists(root, key); }
    bool CreateKey(int root, const std::string& key) override { return inner.CreateKey(root, key); }
    std::optional<std::string> TryReadString(int root, const std::string& key, const std::string& name) override {
        return inner.TryReadString(root, key, name);
    }
    std::optional<std::int32_t> TryReadInteger(int root, const std::string& key, const std::string& name) override {
        return inner.TryReadInteger(root, key, name);
    }
    std::optional<std::vector<std::uint8_t>> TryReadBinary(int root, const std::string& key,
                                                           const std::string& name) override {
        return inner.TryReadBinary(root, key, name);
    }
    bool ValueExists(int root, const std::string& key, const std::string& name) override {
        return inner.ValueExists(root, key, name);
    }
    bool TryWriteString(int root, const std::string& key, const std::string& name, const std::string& value) override {
        // Forget writes through here, so a refused key makes each of its entries remain.
        return !Refused(key) && inner.TryWriteString(root, key, name, value);
    }
    bool TryWriteInteger(int root, const std::string& key, const std::string& name, std::int32_t value) override {
        return !Refused(key) && inner.TryWriteInteger(root, key, name, value);
    }
    bool TryWriteBinary(int root, const std::string& key, const std::string& name,
                        const std::vector<std::uint8_t>& value) override {
        return !Refused(key) && inner.TryWriteBinary(root, key, name, value);
    }
    std::vector<std::string> SubkeyNames(int root, const std::string& key) override {
        return inner.SubkeyNames(root, key);
    }
    std::vector<std::string> ValueNames(int root, const std::string& key) override {
        return inner.ValueNames(root, key);
    }
    bool FlushKey(int root, const std::string& key) override { return inner.FlushKey(root, key); }
    std::uint32_t LastError() const override { return inner.LastError(); }
    bool DeleteValue(int root, const std::string& key, const std::string& name) override {
        // Forget ignores this result; a refused Stamp deletion never makes an entry remain.
        return !Refused(key) && inner.DeleteValue(root, key, name);
    }
    bool DeleteKeyTree(int root, const std::string& key) override {
        return !refuseTreeDeletion && !Refused(key) && inner.DeleteKeyTree(root, key);
    }

private:
    bool Refused(const std::string& key) const {
        // With r "...\\Tecladix 2.0", the key "...\\Tecladix 2.0\\Files" matches because the
        // character after the prefix must be a backslash; "...\\Files1" is not taken for
        // "...\\Files" for the same reason.
        for (const std::string& r : refused)
            if (SameText(key, r) || (key.size() > r.size() && SameText(key.substr(0, r.size() + 1), r + "\\")))
                return true;
        return false;
    }
};

// Files with their stamps and folders in memory; each step can be made to fail.
class StandInMachine final : public UninstallSystem {
public:
    SwitchableRegistry registry;
    // Looked up by exact path, case included; the recorded paths are written here with the same
    // spelling.
    std::map<std::string, std::string> files;  // path -> stamp
    // Only folders added by Put exist; RemoveEmptyFolder fails for any other path.
    std::set<std::string> folders;
    // The removal's upward walks stop at these, both for emptied folders and for selfFolders.
    std::set<std::string> protectedFolders{"C:\\Programas", "C:\\Menu\\Programas", "C:\\Windows\\System"};
    // Exact paths whose step fails; a failed step changes nothing.
    std::set<std::string> refuseDelete, refuseRemoveFolder, refuseUnregister;
    // Successful steps only, in the order they happened; a refused step leaves no line.
    std::vector<std::string> journal;

    InstallRegistry& Registry() override { return registry; }
    bool FileExists(const std::string& path) override { return files.count(path) != 0; }
    std::optional<std::string> FileStamp(const std::string& path) override {
        const auto found = files.find(path);
        if (found == files.end()) return std::nullopt;
        return found->second;
    }
    bool RemoveFile(const std::string& path) override {
        if (refuseDelete.count(path)) return false;
        journal.push_back("delete " + path);
        files.erase(path);
        return true;
    }
    bool RemoveEmptyFolder(const std::string& path) override {
        // Checked before the contents, so a refused folder fails even when it is empty.
        if (refuseRemoveFolder.count(path) || !folders.count(path)) return false;
        // A path is inside when it starts with the folder plus a backslash, so
        // "C:\\Programas\\Tecladix" holds uninstall.exe and is never removed while the program is
        // there.
        const auto inside = [&path](const std::string& p) { return p.rfind(path + "\\", 0) == 0; };
        for (const auto& file : files)
            if (inside(file.first)) return false;
        for (const std::string& folder : folders)
            if (inside(folder)) return false;
        journal.push_back("rmdir " + path);
        folders.erase(path);
        return true;
    }
    bool IsProtectedFolder(const std::string& path) override { return protectedFolders.count(path) != 0; }
    bool UnregisterServer(const std::string& path, bool program) override {
        if (refuseUnregister.count(path)) return false;
        // The kind is written into the line so that expectations can check that ";0" in the record
        // reached UnregisterServer as a library.
        journal.push_back("unregister " + path + (program ? " program" : " library"));
        return true;
    }
    std::string ShortPathName(const std::string& path) override {
        // Unmapped paths come back unchanged, so short and long forms differ only where a test
        // maps them.
        const auto found = shortNames.find(path);
        return found == shortNames.end() ? path : found->second;
    }
    std::map<std::string, std::string> shortNames;

    // A file as installed, its folders with it.
    void Put(const std::string& path, const std::string& stamp = "10;1000") {
        // Replaces any stamp already there, which is how a test changes a file after installing
        // it.
        files[path] = stamp;
        for (std::string folder = path; folder.rfind('\\') > 2;) {
            folder = folder.substr(0, folder.rfind('\\'));
            folders.insert(folder);
        }
    }
};

class UninstallPlanTest : public ::testing::Test {
protected:
    // The record of an installation: the program, a data file, a shortcut and a server.
    UninstallPlanTest() {
        // The shortcut gets no Stamp value, so Undo removes it without comparing stamps, whatever
        // its stamp on disk.
        Record("\\Files", {{kSelf, "10;1000"}, {kApp + "\\Dados\\lista.txt", "5;2000"}, {kLink, ""}});
        // ReadEntries splits off ";0" as the kind, leaving the path
        // "C:\\Programas\\Tecladix\\grade.ocx".
        Record("\\ActiveX", {{kApp + "\\grade.ocx;0", "7;3000"}});
        // Disk stamps equal the recorded ones, so by default no file counts as changed.
        machine.Put(kSelf, "10;1000");
        machine.Put(kApp + "\\Dados\\lista.txt", "5;2000");
        machine.Put(kLink, "any");
        machine.Put(kApp + "\\grade.ocx", "7;3000");
        // An extra value in the record key; reading ignores it and it goes with the tree.
        machine.registry.WriteString(kHKeyLocalMachine, kKey, "DisplayName", "Tecladix 2.0");
    }
    void Record(const std::string& key, const std::vector<std::pair<std::string, std::string>>& entries) {
        int n = 0;
        for (const auto& [path, stamp] : entries) {
            ++n;
            // Entries are numbered from 1 under each key; a second call with the same key
            // overwrites from File1, so additions go under "\\Files1", which sorts after
            // "\\Files".
            machine.registry.WriteString(kHKeyLocalMachine, kKey + key, "File" + std::to_string(n), path);
            if (!stamp.empty())
                machine.registry.WriteString(kHKeyLocalMachine, kKey + key, "Stamp" + std::to_string(n), stamp);
        }
        // Written after the entries; damage cases then change either this count or one entry
        // alone.
        machine.registry.WriteString(kHKeyLocalMachine, kKey + key, "Entries", std::to_string(n));
    }
    RecordReading Read() { return ReadUninstallRecord(machine.registry, "Tecladix 2.0"); }
    UninstallOutcome Uninstall() {
        // Read again on each call, so a second try sees only entries the first did not empty.
        const RecordReading reading = Read();
        EXPECT_EQ(reading.state, RecordReading::State::Read) << reading.problem;
        return CarryOutUninstall(machine, reading.record, kSelf);
    }
    // The paths the record still lists.
    std::vector<std::string> Listed() {
        std::vector<std::string> paths;
        const RecordReading reading = Read();
        // Servers first, then files in key and number order: the listed vectors in the cases below
        // follow this order.
        for (const auto* list : {&reading.record.servers, &reading.record.files})
            for (const RecordEntry& entry : *list) paths.push_back(entry.path);
        return paths;
    }

    // Copied by value to save and restore a whole state between cases.
    StandInMachine machine;
};

// Servers go first, then files; folders are tried deepest first, and Dados and the menu folder tie
// on depth, so their order is the order the entries were undone.
TEST_F(UninstallPlanTest, RemovesEverythingButItselfThenTheEmptiedFoldersAndTheRecord) {
    const UninstallOutcome outcome = Uninstall();
    // "rmdir" of kApp is absent: uninstall.exe still lies there, so RemoveEmptyFolder fails and
    // the walk breaks.
    EXPECT_EQ(machine.journal, (std::vector<std::string>{
                                   "unregister " + kApp + "\\grade.ocx library",
                                   "delete " + kApp + "\\grade.ocx",
                                   "delete " + kApp + "\\Dados\\lista.txt",
                                   "delete " + kLink,
                                   "rmdir " + kApp + "\\Dados",
                                   "rmdir C:\\Menu\\Programas\\Tecladix",
                               }));
    EXPECT_TRUE(outcome.recordRemoved);
    EXPECT_FALSE(machine.registry.KeyExists(kHKeyLocalMachine, kKey));
    EXPECT_TRUE(outcome.kept.empty());
    EXPECT_TRUE(outcome.remaining.empty());
    // The running program goes after it has ended, with its folder up to a protected one.
    EXPECT_TRUE(machine.FileExists(kSelf));
    EXPECT_TRUE(outcome.removeSelf);
    // ParentFolder(kSelf) is kApp; its parent "C:\\Programas" is protected, so the list stops at
    // one folder.
    EXPECT_EQ(outcome.selfFolders, std::vector<std::string>{kApp});
    EXPECT_EQ(ClosingText("Tecladix 2.0", outcome), "\"Tecladix 2.0\" foi removido deste computador.");
}

TEST_F(UninstallPlanTest, TheProgramStartedByItsShortNameIsStillItself) {
    // Both paths reduce to the same short form, so IsSelf matches although the strings differ.
    machine.shortNames[kSelf] = "C:\\PROGRA~1\\TECLADIX\\UNINST~1.EXE";
    machine.shortNames["C:\\PROGRA~1\\TECLADIX\\UNINST~1.EXE"] = "C:\\PROGRA~1\\TECLADIX\\UNINST~1.EXE";
    const RecordReading reading = Read();
    const UninstallOutcome outcome = CarryOutUninstall(machine, reading.record, "C:\\PROGRA~1\\TECLADIX\\UNINST~1.EXE");
    EXPECT_TRUE(outcome.recordRemoved);
    EXPECT_TRUE(outcome.removeSelf);
    // Matched as itself, it was skipped rather than deleted as an ordinary file.
    EXPECT_TRUE(machine.FileExists(kSelf));
}

TEST_F(UninstallPlanTest, ASharedLibraryGoesOnlyWhenNoOtherProductCountsOnIt) {
    // Same stamp on disk, so only the shared count decides whether the file goes.
    Record("\\Files1", {{kShared, "3;4000"}});
    machine.Put(kShared, "3;4000");
    // SharedCountOf tries this short name before the long path.
    machine.shortNames[kShared] = "C:\\WINDOWS\\SYSTEM\\COMUM.DLL";
    struct Case {
        std::string countName;
        int before;
        bool removed;
    };
    // First case: count 2 under the short name gives count > 1, so the entry is crossed out, the
    // file stays and the count becomes 1. Second: count 1 under the long name is found after the
    // short lookup misses, so the file goes and the value is deleted.
    for (const Case& c : {Case{"C:\\WINDOWS\\SYSTEM\\COMUM.DLL", 2, false}, Case{kShared, 1, true}}) {
        SCOPED_TRACE(c.before);
        // Uninstall deletes files and the record; the copy restores them for the next case.
        StandInMachine saved = machine;
        machine.registry.WriteInteger(kHKeyLocalMachine, kSharedDllsKey, c.countName, c.before);
        const UninstallOutcome outcome = Uninstall();
        EXPECT_TRUE(outcome.recordRemoved);
        EXPECT_EQ(machine.FileExists(kShared), !c.removed);
        EXPECT_EQ(machine.registry.ValueExists(kHKeyLocalMachine, kSharedDllsKey, c.countName), !c.removed);
        if (!c.removed) {
            EXPECT_EQ(machine.registry.ReadInteger(kHKeyLocalMachine, kSharedDllsKey, c.countName, 0), c.before - 1);
        }
        EXPECT_TRUE(outcome.kept.empty()) << "a library others use is not one the user changed";
        machine = saved;
    }
}

TEST_F(UninstallPlanTest, ALibraryTheProductNeverWroteStaysUnnamedWhenItsLastCountGoes) {
    // A newer system library was found in place: the record marks it "not written".
    Record("\\Files1", {{kShared, kNotWrittenStamp}});
    machine.Put(kShared, "9;9000");
    // Count 1 is not above 1, so it is not counted down; the changed-file branch deletes the
    // value.
    machine.registry.WriteInteger(kHKeyLocalMachine, kSharedDllsKey, kShared, 1);
    const UninstallOutcome outcome = Uninstall();
    EXPECT_TRUE(machine.FileExists(kShared));
    EXPECT_FALSE(machine.registry.ValueExists(kHKeyLocalMachine, kSharedDllsKey, kShared));
    EXPECT_TRUE(outcome.kept.empty()) << "the user changed nothing there";
    EXPECT_TRUE(outcome.recordRemoved);
}

TEST_F(UninstallPlanTest, AFileChangedSinceTheInstallationIsKeptAndNamed) {
    // Differs from the recorded "5;2000": the entry is crossed out, the file stays and is named.
    machine.files[kApp + "\\Dados\\lista.txt"] = "6;2500";
    const UninstallOutcome outcome = Uninstall();
    EXPECT_TRUE(machine.FileExists(kApp + "\\Dados\\lista.txt"));
    // A kept file adds no folder to the emptied list, so Dados is never tried.
    EXPECT_TRUE(machine.folders.count(kApp + "\\Dados"));
    EXPECT_EQ(outcome.kept, std::vector<std::string>{kApp + "\\Dados\\lista.txt"});
    EXPECT_TRUE(outcome.recordRemoved) << "a file kept on purpose leaves nothing to finish";
    EXPECT_NE(ClosingText("Tecladix 2.0", outcome)
                  .find("alterados depois da instalação e foram mantidos:\n" + kApp + "\\Dados\\lista.txt"),
              std::string::npos);
}

TEST_F(UninstallPlanTest, AFileInstalledAgainIsJudgedByItsLastStamp) {
    // Files1 is read after Files, so latestStamps_ ends with "6;2500" for both entries; the first
    // deletes the matching file, the second finds it gone and only crosses it out.
    Record("\\Files1", {{kApp + "\\Dados\\lista.txt", "6;2500"}});
    machine.files[kApp + "\\Dados\\lista.txt"] = "6;2500";
    const UninstallOutcome outcome = Uninstall();
    EXPECT_FALSE(machine.FileExists(kApp + "\\Dados\\lista.txt"));
    EXPECT_TRUE(outcome.kept.empty());
    EXPECT_TRUE(outcome.recordRemoved);
}

TEST_F(UninstallPlanTest, AMissingOrDamagedRecordRemovesNothing) {
    struct Case {
        std::string what;
        std::function<void(InstallRegistry&)> damage;
        RecordReading::State state;
        std::string problem;
    };
    const Case cases[] = {
        {"no record", [](InstallRegistry& r) { r.DeleteKeyTree(kHKeyLocalMachine, kKey); },
         RecordReading::State::Missing, ""},
        {"count", [](InstallRegistry& r) { r.WriteString(kHKeyLocalMachine, kKey + "\\Files", "Entries", "três"); },
         RecordReading::State::Damaged, "a contagem de Files não é um número"},
        {"unreadable entry", [](InstallRegistry& r) { r.DeleteValue(kHKeyLocalMachine, kKey + "\\Files", "File2"); },
         RecordReading::State::Damaged, "falta o item 2 de Files"},
        {"not a path", [](InstallRegistry& r) { r.WriteString(kHKeyLocalMachine, kKey + "\\Files", "File1", "x.exe"); },
         RecordReading::State::Damaged, "o item 1 de Files não é um caminho completo"},
        {"server kind",
         [](InstallRegistry& r) { r.WriteString(kHKeyLocalMachine, kKey + "\\ActiveX", "File1", kApp + "\\g.ocx"); },
         RecordReading::State::Damaged, "o item 1 de ActiveX não diz se é programa ou biblioteca"},
        {"no lists",
         [](InstallRegistry& r) {
             r.DeleteKeyTree(kHKeyLocalMachine, kKey + "\\Files");
             r.DeleteKeyTree(kHKeyLocalMachine, kKey + "\\ActiveX");
         },
         RecordReading::State::Damaged, "não há lista de arquivos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages its own copy, so the next starts from the whole record.
        StandInMachine damaged = machine;
        c.damage(damaged.registry);
        const RecordReading reading = ReadUninstallRecord(damaged.registry, "Tecladix 2.0");
        // ActiveX is read before the Files keys, so in the "server kind" case its problem is the
        // one reported; the other cases leave ActiveX whole.
        EXPECT_EQ(reading.state, c.state);
        EXPECT_EQ(reading.problem, c.problem);
    }
    // A name that would reach into another key has no record.
    EXPECT_EQ(ReadUninstallRecord(machine.registry, "..\\Uninstall\\Tecladix 2.0").state,
              RecordReading::State::Missing);
    // Trim leaves nothing, so the name counts as absent.
    EXPECT_EQ(ReadUninstallRecord(machine.registry, "  ").state, RecordReading::State::Missing);
    RecordReading damaged;
    damaged.state = RecordReading::State::Damaged;
    damaged.problem = "falta o item 2 de Files";
    EXPECT_EQ(RecordProblemText("Tecladix 2.0", damaged),
              "O registro da instalação de \"Tecladix 2.0\" está danificado (falta o item 2 de Files). Nada foi "
              "removido.");
}

// Each step refused in turn: what could not be undone stays listed, everything else is gone
// from the disk and from the record, and a second try with the step working finishes without
// lowering a count twice.
TEST_F(UninstallPlanTest, WhicheverStepFailsTheRecordListsWhatIsLeftAndASecondTryFinishes) {
    Record("\\Files1", {{kShared, "3;4000"}});
    machine.Put(kShared, "3;4000");
    // Count 2: another product still counts on the library, so in every case it stays; 1 means
    // this product's count was taken off once.
    machine.registry.WriteInteger(kHKeyLocalMachine, kSharedDllsKey, kShared, 2);
    const std::string data = kApp + "\\Dados\\lista.txt";
    const std::string server = kApp + "\\grade.ocx";
    struct Case {
        std::string what;
        std::function<void(StandInMachine&)> refuse;
        // kSelf appears whenever a try is unfinished: its entry is skipped, never crossed out.
        std::vector<std::string> listed;  // after the first try; empty when it finished
        // Stays 2 where the library's entry could not be crossed out, because Forget comes before
        // the decrement.
        int count;                        // the shared library's count after the first try
    };
    const Case cases[] = {
        {"unregister", [&](StandInMachine& m) { m.refuseUnregister.insert(server); }, {server, kSelf}, 1},
        {"delete file", [&](StandInMachine& m) { m.refuseDelete.insert(data); }, {kSelf, data}, 1},
        {"delete shortcut", [](StandInMachine& m) { m.refuseDelete.insert(kLink); }, {kSelf, kLink}, 1},
        // Gone from the disk but still listed: the second try finds them gone and crosses them out.
        {"cross out", [](StandInMachine& m) { m.registry.refused.insert(kKey + "\\Files"); }, {kSelf, data, kLink}, 1},
        {"cross out everything",
         [](StandInMachine& m) { m.registry.refused.insert(kKey); },
         {server, kSelf, data, kLink, kShared},
         2},
        {"write count", [](StandInMachine& m) { m.registry.refused.insert(kSharedDllsKey); }, {}, 2},
        {"remove folder", [&](StandInMachine& m) { m.refuseRemoveFolder.insert(kApp + "\\Dados"); }, {}, 1},
        {"delete record", [](StandInMachine& m) { m.registry.refuseTreeDeletion = true; }, {kSelf}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restored after both tries so each case starts from the same machine.
        const StandInMachine fresh = machine;
        c.refuse(machine);
        const UninstallOutcome first = Uninstall();
        // Only the "write count" and "remove folder" cases finish: a failed count write and a
        // remaining folder add nothing to remaining.
        const bool finished = c.listed.empty();
        EXPECT_EQ(first.recordRemoved, finished);
        EXPECT_EQ(first.removeSelf, finished) << "the program stays while the removal can be tried again";
        if (!finished) {
            EXPECT_EQ(Listed(), c.listed);
            // No file is left on the disk without its entry.
            for (const std::string& path : {server, data, kLink}) {
                if (machine.FileExists(path)) {
                    EXPECT_NE(std::find(c.listed.begin(), c.listed.end(), path), c.listed.end()) << path;
                }
            }
        }
        EXPECT_TRUE(machine.FileExists(kShared)) << "counted by another product";
        EXPECT_EQ(machine.registry.ReadInteger(kHKeyLocalMachine, kSharedDllsKey, kShared, 0), c.count);

        if (!finished) {
            // refuseRemoveFolder is not cleared; a folder left in place adds nothing to remaining,
            // so the second try still finishes.
            machine.registry.refused.clear();
            machine.registry.refuseTreeDeletion = false;
            machine.refuseDelete.clear();
            machine.refuseUnregister.clear();
            const UninstallOutcome second = Uninstall();
            EXPECT_TRUE(second.recordRemoved);
            EXPECT_TRUE(second.removeSelf);
            // A server or file already gone is only crossed out on the second try, and the
            // library's count goes down now only if the first try could not cross it out, so it
            // ends at 1 in every case.
            EXPECT_EQ(machine.registry.ReadInteger(kHKeyLocalMachine, kSharedDllsKey, kShared, 0), 1);
            for (const std::string& path : {server, data, kLink}) EXPECT_FALSE(machine.FileExists(path)) << path;
            // Both unfinished messages, with items remaining or with only the record left, tell
            // the user to run the removal again.
            EXPECT_NE(ClosingText("Tecladix 2.0", first).find("desinstalação outra vez"), std::string::npos);
        }
        machine = fresh;
    }
}

TEST(UninstallCommandLine, TheProgramIsSkippedHoweverItIsWrittenAndTheRestIsTheName) {
    const std::string program = "C:\\Program Files\\Tecladix\\uninstall.exe";
    struct Case {
        std::string line;
        bool silent;
        std::string name;
    };
    const Case cases[] = {
        {"\"C:\\Program Files\\Tecladix\\uninstall.exe\" Tecladix 2.0", false, "Tecladix 2.0"},
        {"C:\\Program Files\\Tecladix\\uninstall.exe Tecladix 2.0", false, "Tecladix 2.0"},
        {"c:\\program files\\tecladix\\UNINSTALL.EXE   /s  Tecladix 2.0 ", true, "Tecladix 2.0"},
        {"uninstall.exe /S \"Tecladix 2.0\"", true, "Tecladix 2.0"},
        {"uninstall /sobre", false, "/sobre"},
        {"uninstall.exe", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const UninstallArguments arguments = ParseUninstallCommandLine(c.line, program);
        EXPECT_EQ(arguments.silent, c.silent);
        EXPECT_EQ(arguments.productName, c.name);
    }
}

TEST(UninstallSelfRemoval, TheBatchKeepsPercentSignsOfItsPathsAsTheyAre) {
    // Each "%" in a path is doubled when quoted, so that the command processor does not read it as
    // a variable.
    const std::string batch = SelfRemovalBatch("C:\\100%\\uninstall.exe", {"C:\\100%"}, "C:\\TEMP\\bat1.bat");
    EXPECT_NE(batch.find("ERASE \"C:\\100%%\\uninstall.exe\"\r\n"), std::string::npos);
    EXPECT_NE(batch.find("RMDIR \"C:\\100%%\"\r\n"), std::string::npos);
    // No single "%" may stay before a backslash, in the program's path or in the folder's.
    EXPECT_EQ(batch.find("100%\\"), std::string::npos);
    // The batch erases itself only after the program and its folders.
    EXPECT_TRUE(batch.ends_with("ERASE \"C:\\TEMP\\bat1.bat\"\r\n")) << "it goes last";
}

}  // namespace
}  // namespace install
