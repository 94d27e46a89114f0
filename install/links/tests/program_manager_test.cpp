// The Program Manager conversation over the recording system: the commands sent, the group
// description read back, an item of the same name replaced in place, and every failure.
#include <gtest/gtest.h>

#include "install/framework/recording_install_system.h"
#include "install/links/program_manager.h"
#include "install/tests/test_files.h"

namespace install {
namespace {

using testing::MessageOf;

// A header line, then two items; the second item's name holds a comma inside quotes, which must
// not split it.
const std::string kGroupData =
    "\"Tecladix 2.0\",TECLADIX.GRP,0,0,0,0,0\r\n"
    "\"Tecladix 2\",\"C:\\Tecladix\\Tecladix.exe\",C:\\Tecladix,,0,0,0\r\n"
    "\"Leia, por favor\",\"C:\\Tecladix\\LEIA-ME.txt\",C:\\Tecladix,,0,0,0\r\n";

TEST(ProgramManager, ReadsTheGroupsItemsAndFindsThemByExactName) {
    RecordingInstallSystem system;
    // The trailing NUL, as a DDE reply may carry, adds no item: the count below is still 2.
    system.ddeData["Tecladix 2.0"] = kGroupData + std::string(1, '\0');
    TProgramManager manager(system);
    manager.RefreshGroup("Tecladix 2.0");
    EXPECT_EQ(manager.CurrentGroup(), "Tecladix 2.0");
    // The header line is not counted. Items are numbered from 1 and their fields from 1, with
    // field 1 being the name and field 2 the unquoted command.
    EXPECT_EQ(manager.ItemCount(), 2);
    EXPECT_EQ(manager.ItemField(1, 2), "C:\\Tecladix\\Tecladix.exe");
    EXPECT_EQ(manager.ItemField(2, 3), "C:\\Tecladix");
    EXPECT_EQ(manager.FindItem("Leia, por favor"), 2);
    // The name match is exact and case-sensitive, so a lowercase name finds nothing (-1).
    EXPECT_EQ(manager.FindItem("tecladix 2"), -1);
    // Item 0, an item past the end and a field past the end all give an empty string rather than
    // an error.
    EXPECT_EQ(manager.ItemField(0, 1), "");
    EXPECT_EQ(manager.ItemField(3, 1), "");
    EXPECT_EQ(manager.ItemField(1, 99), "");

    manager.RefreshGroup("Missing");  // no data: no current group
    EXPECT_EQ(manager.CurrentGroup(), "");
    EXPECT_EQ(manager.ItemCount(), 0);
    // Both refreshes go through one conversation, so only one connect is journaled.
    EXPECT_EQ(std::count(system.journal.begin(), system.journal.end(), "dde connect PROGMAN|PROGMAN"), 1);
}

TEST(ProgramManager, SendsTheGroupAndItemCommandsInOrder) {
    RecordingInstallSystem system;
    system.ddeData["Tecladix 2.0"] = kGroupData;
    TProgramManager manager(system);
    manager.CreateGroup("Tecladix 2.0");
    ASSERT_EQ(manager.FindItem("Tecladix 2"), 1);
    manager.ReplaceItem("Tecladix 2");
    manager.AddItem("\"C:\\T\\Tecladix.exe\" -x", "Tecladix 2", "", 0, "\"C:\\T\"", "");
    // Each of the three calls is followed by a request that re-reads the group, and CreateGroup
    // and ReplaceItem also show it afterwards. The fifth AddItem argument lands in the seventh
    // field, after two empty ones.
    EXPECT_EQ(system.journal, (std::vector<std::string>{
                                  "dde connect PROGMAN|PROGMAN",
                                  "dde execute [CreateGroup(\"Tecladix 2.0\")]",
                                  "dde request Tecladix 2.0",
                                  "dde execute [ShowGroup(Tecladix 2.0,8)]",
                                  "dde execute [ReplaceItem(\"Tecladix 2\")]",
                                  "dde request Tecladix 2.0",
                                  "dde execute [ShowGroup(Tecladix 2.0,8)]",
                                  "dde execute [AddItem(\"C:\\T\\Tecladix.exe\" -x,Tecladix 2,,0,,,\"C:\\T\",)]",
                                  "dde request Tecladix 2.0",
                              }));
}

TEST(ProgramManager, NothingIsSentForAnEmptyGroupOrWithoutACurrentGroup) {
    RecordingInstallSystem system;
    TProgramManager manager(system);
    manager.CreateGroup("");
    manager.ReplaceItem("x");
    manager.AddItem("c", "x", "", 0, "", "");
    // Only the connection is journaled: an empty group name sends nothing, and without a current
    // group the item calls send nothing either.
    EXPECT_EQ(system.journal, std::vector<std::string>{"dde connect PROGMAN|PROGMAN"});
}

TEST(ProgramManager, EachFailureRaisesItsOwnMessage) {
    {
        RecordingInstallSystem system;
        // With no server the failure comes from the first call that needs the conversation.
        system.ddeServer = false;
        TProgramManager manager(system);
        EXPECT_EQ(MessageOf([&] { manager.CreateGroup("G"); }),
                  "The TProgramManager object was unable to establish a link with Program Manager");
    }
    struct Case {
        std::string refused;
        std::string message;
    };
    // Each case refuses the commands starting with one prefix, so that step fails with its own
    // message. The "100% G" and "%s item" names show format-like text copied literally into
    // messages. The AddItem message also quotes the full command it sent.
    const Case cases[] = {
        {"[CreateGroup", "The TProgramManager object was unable to create the following group: 100% G"},
        {"[ShowGroup", "The TProgramManager object was unable to open the following group: 100% G"},
        {"[ReplaceItem",
         "The TProgramManager object was unable to replace the following program item: %s item to the following "
         "group: 100% G"},
        {"[AddItem",
         "The TProgramManager object was unable to add the following program item: %s item to the following group: "
         "100% G. The arguments passed to  Program Manager were: [AddItem(cmd,%s item,,0,,,dir,)]"},
    };
    for (const Case& c : cases) {
        RecordingInstallSystem system;
        system.ddeData["100% G"] = "\"100% G\"\r\n";
        system.ddeRefused = {c.refused};
        TProgramManager manager(system);
        const std::string message = MessageOf([&] {
            manager.CreateGroup("100% G");
            manager.ReplaceItem("%s item");
            manager.AddItem("cmd", "%s item", "", 0, "dir", "");
        });
        EXPECT_EQ(message, c.message) << c.refused;
    }
}

TEST(ProgramManager, GroupErrorsCarryTheGroupName) {
    RecordingInstallSystem system;
    system.ddeRefused = {"[CreateGroup"};
    TProgramManager manager(system);
    try {
        manager.CreateGroup("Tecladix");
        FAIL() << "no error";
    } catch (const EAIPMCannotCreateGroup& error) {
        EXPECT_EQ(error.GroupName(), "Tecladix");
    }
}

}  // namespace
}  // namespace install
