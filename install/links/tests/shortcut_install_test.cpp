// Processing shortcut folders and shortcuts over the recording system: what is written
// through the shell-link object, internet shortcuts, the choice of method by Windows
// version, skipped objects, the errors, and the uninstall record.
#include <gtest/gtest.h>

#include <algorithm>

#include "install/engine/uninstall_exe.h"
#include "install/paths/standard_specifiers.h"
#include "links_fixture.h"

namespace install {
namespace {

using testing::LinksTest;
using testing::MessageOf;

class ShortcutInstallTest : public LinksTest {
protected:
    // Every test has a main folder named MainGroup inside the TInstall.
    ShortcutInstallTest() {
        main.SetName("MainGroup");
        main.SetContainer(&install);
    }
    // The shortcut lines of the journal.
    [[nodiscard]] std::vector<std::string> Links() const {
        // Keeps the journal lines for shell links ("link"), internet shortcuts ("ini") and Program
        // Manager ("dde").
        std::vector<std::string> lines;
        for (const std::string& line : system.journal)
            if (line.rfind("link ", 0) == 0 || line.rfind("ini ", 0) == 0 || line.rfind("dde ", 0) == 0)
                lines.push_back(line);
        return lines;
    }
    // Makes a shortcut in the TInstall, pointing at the file and placed on the desktop.
    TInstallShellLink& DesktopLink(const std::string& name, TCustomInstallFile& file) {
        auto& link = AddLink<TInstallShellLink>(name);
        link.SetContainer(&install);
        link.SetObjectLink(&file);
        link.SetDestDirType(&FindSpecifier<TpsDesktopMenu>(link));
        return link;
    }
    TMainLinkGroup& main = form.Create<TMainLinkGroup>();
};

TEST_F(ShortcutInstallTest, MainFolderAndDesktopShortcutsPointAtTheInstalledFilesAndAreRecorded) {
    auto& exe = AddFile("MainExe", "Tecladix.exe");
    auto& help = AddFile("HelpFile", "Tecladix.hlp");
    // Marked as processed, as if installed; the next test shows that an unprocessed object gets no
    // shortcut.
    exe.SetWasProcessed(true);
    help.SetWasProcessed(true);
    auto& program = AddLink<TInstallMainLink>("ProgramLink");
    program.SetObjectLink(&exe);
    program.SetLinkName("Tecladix 2.LNK");
    // The "%%" is written as a single "%" in the shortcut's arguments.
    program.Parameters = "/start %%";
    // The hot key is journaled in decimal: 0x0654 is 6 × 256 + 84 = 1620.
    program.HotKey = 0x0654;
    auto& manual = AddLink<TInstallMainLink>("HelpLink");
    manual.SetObjectLink(&help);
    auto& desktop = DesktopLink("Desktop", exe);

    // Processing the main folder creates it and writes its main shortcuts in the order they were
    // made; the desktop shortcut is processed on its own.
    main.Process();
    desktop.Process();

    const std::string app = dir / "app";
    const std::string folder = ProgramsFolder() + "\\Tecladix 2.0";
    EXPECT_EQ(Links(),
              (std::vector<std::string>{
                  "link " + folder + "\\Tecladix 2.LNK -> " + app + "\\Tecladix.exe (/start %) in " + app + " key 1620",
                  "link " + folder + "\\Tecladix.lnk -> " + app + "\\Tecladix.hlp () in " + app + " key 0",
                  "link " + DesktopFolder() + "\\Tecladix.lnk -> " + app + "\\Tecladix.exe () in " + app + " key 0",
              }));
    EXPECT_TRUE(install::DirectoryExists(folder));
    EXPECT_EQ(std::count(system.journal.begin(), system.journal.end(), "com"), 3);  // once per shortcut
    // Files and shortcuts share the record, in processing order: the folder records nothing.
    EXPECT_EQ(Recorded(1), folder + "\\Tecladix 2.LNK");
    EXPECT_EQ(Recorded(2), folder + "\\Tecladix.lnk");
    EXPECT_EQ(Recorded(3), DesktopFolder() + "\\Tecladix.lnk");
    // Entries counts the three shortcut paths recorded.
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, testing::kUninstallKey + "\\Files", "Entries", ""), "3");
    // Processing the desktop shortcut a second time adds no further "com" line.
    desktop.Process();
    EXPECT_EQ(std::count(system.journal.begin(), system.journal.end(), "com"), 3);
}

TEST_F(ShortcutInstallTest, AShortcutToAnObjectLeftOutMakesNothingButIsRecorded) {
    auto& exe = AddFile("MainExe", "Tecladix.exe");  // never processed: not chosen
    auto& link = DesktopLink("Desktop", exe);
    link.Process();
    // Nothing is written for an unprocessed object, but the uninstall record still lists the
    // shortcut's path.
    EXPECT_TRUE(Links().empty());
    EXPECT_EQ(Recorded(1), DesktopFolder() + "\\Tecladix.lnk");
}

TEST_F(ShortcutInstallTest, ShortcutToAFolderMakesTheFolderAndWebAddressesBecomeInternetShortcuts) {
    auto& toFolder = AddLink<TInstallShellLink>("ToFolder");
    toFolder.SetContainer(&install);
    toFolder.SetDestDirType(&FindSpecifier<TpsDesktopMenu>(toFolder));
    // A shortcut to a folder targets the folder's path with its parent, the Programs folder, as
    // working directory, and processing creates the folder first.
    toFolder.SetObjectLink(&main);
    main.SetWasProcessed(true);
    toFolder.Process();
    const std::string folder = ProgramsFolder() + "\\Tecladix 2.0";
    EXPECT_TRUE(install::DirectoryExists(folder));
    EXPECT_EQ(Links(), std::vector<std::string>{"link " + DesktopFolder() + "\\MainGroup.lnk -> " + folder + " () in " +
                                                ProgramsFolder() + " key 0"});

    auto& site = AddLink<TInstallMainLink>("Site");
    // A web address becomes an internet shortcut written as an ini entry, named after the host
    // with .URL, inside the main folder.
    site.SetObjectLocation("http://www.example.com");
    site.Process();
    const std::string file = folder + "\\www.example.com.URL";
    EXPECT_EQ(Links().back(), "ini " + file + " [InternetShortcut] URL=http://www.example.com");
    // When the ini write fails, the message names the file.
    system.iniWritesWork = false;
    EXPECT_EQ(MessageOf([&] { site.Process(); }), "Unable to write to " + file);
}

TEST_F(ShortcutInstallTest, AutoDetectUsesProgramManagerOnlyBeforeWindows95AndNT4) {
    auto& exe = AddFile("MainExe", "Tecladix.exe");
    exe.SetWasProcessed(true);
    auto& inMain = AddLink<TInstallMainLink>("InMain");
    inMain.SetObjectLink(&exe);
    auto& direct = AddLink<TInstallShellLink>("Direct");
    direct.SetContainer(&install);
    direct.SetObjectLink(&exe);
    direct.SetDestDirType(&FindSpecifier<TpsProgramMenu>(direct));
    direct.SetDestDir("\\Tecladix");
    // The group description Program Manager returns for "Tecladix", the folder named by direct's
    // destination.
    system.ddeData["Tecladix"] = "\"Tecladix\",Tecladix.GRP,0,0\r\n";

    struct Case {
        OsVersion version;
        bool shellLinks;
    };
    // Only the second and third fields matter in these cases: 4.0 and 10.0 make shell links, and
    // 10 compares as a number above 4. 3.51 and 3.10 go through Program Manager.
    const Case cases[] = {
        {{1, 4, 0}, true}, {{2, 4, 0}, true}, {{2, 10, 0}, true}, {{2, 3, 51}, false}, {{0, 3, 10}, false}};
    for (const Case& c : cases) {
        system.journal.clear();
        system.osVersion = c.version;
        inMain.Process();
        direct.Process();
        const std::vector<std::string> lines = Links();
        if (c.shellLinks) {
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[0].rfind("link ", 0), 0u);
        } else {
            // The main folder's shortcut is left out; the one placed directly becomes an item.
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.rfind("link ", 0) == 0; }), 0);
            const std::string app = dir / "app";
            // The AddItem is the second-to-last line because a request re-reading the group
            // follows it. The empty Parameters leave a space after the quoted program path.
            EXPECT_EQ(lines[lines.size() - 2],
                      "dde execute [AddItem(\"" + app + "\\Tecladix.exe\" ,Tecladix,,0,,,\"" + app + "\",)]");
        }
    }
}

TEST_F(ShortcutInstallTest, ErrorsNameTheShortcutAndTheSystemsReason) {
    auto& link = AddLink<TInstallMainLink>("Broken");
    // The link has neither object nor name yet, so processing stops at the blank name.
    EXPECT_EQ(MessageOf([&] { link.Process(); }),
              "The LinkName is blank for Broken and therefore could not be installed");

    link.SetObjectLocation("C:\\tool.exe");
    // A nonzero result when preparing the shell-link object is reported with its code.
    system.prepareResult = -5;
    EXPECT_EQ(MessageOf([&] { link.Process(); }),
              "Could not initialize IShellLink with following error code returned: -5");
    system.prepareResult = 0;

    struct Case {
        std::uint32_t code;
        std::string text;
    };
    // Known codes map to their text; any other code becomes "system error" with the signed value.
    // For example, 0x80004005 is 2147500037, minus 2^32 gives -2147467259.
    const Case cases[] = {
        {0x8000FFFF, "Indicates an unexpected error occurred"},
        {0x80040110, "Indicates this class cannot be created as part of an aggregate"},
        {0x80040154, "Indicates that a specified class is not registered in the registration database"},
        {0x8007000E, "Out of memory"},
        {0x80070057, "Indicates one or more arguments are invalid"},
        {0x80004005, "system error -2147467259"},
    };
    for (const Case& c : cases) {
        system.shellLinkResult = static_cast<std::int32_t>(c.code);
        EXPECT_EQ(MessageOf([&] { link.Process(); }),
                  "The TCustomInstallShellLink Broken name could not be installed. The following error was reported " +
                      c.text + ". Error code " + std::to_string(static_cast<std::int32_t>(c.code)));
    }
    system.shellLinkResult = 0;

    // Any other failure on the way is reported with its own message.
    testing::WriteText(dir / "blocker", "a file where the folder should be");
    auto& loose = AddLink<TInstallShellLink>("Loose");
    loose.SetLinkName("Loose.lnk");
    loose.SetObjectLocation("C:\\x.exe");
    loose.SetDestDir(dir / "blocker\\links");
    const std::string message = MessageOf([&] { loose.Process(); });
    EXPECT_EQ(message.rfind("The TCustomInstallShellLink Loose name could not be installed. The following error was "
                            "reported ",
                            0),
              0u)
        << message;
    EXPECT_EQ(message.find("Error code"), std::string::npos);
}

TEST_F(ShortcutInstallTest, RecordingMovesOnPastFilesKeysThatRefuseOrHoldNoCount) {
    auto& link = AddLink<TInstallMainLink>("Tool");
    link.SetObjectLocation("C:\\tool.exe");
    // Writes under Files are refused, and Files1 holds a count that is not a number, so both are
    // passed over. Files2 holds 7, so the shortcut becomes File8 there, while Files1 keeps "many".
    system.registry.RefuseWritesUnder(kHKeyLocalMachine, testing::kUninstallKey + "\\Files");
    system.registry.WriteString(kHKeyLocalMachine, testing::kUninstallKey + "\\Files1", "Entries", "many");
    system.registry.WriteString(kHKeyLocalMachine, testing::kUninstallKey + "\\Files2", "Entries", "7");
    link.RecordUninstall(testing::kUninstallKey);
    EXPECT_EQ(Recorded(8, "\\Files2"), link.LinkFilePath());
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, testing::kUninstallKey + "\\Files1", "Entries", ""),
              "many");
}

}  // namespace
}  // namespace install

namespace install {
namespace {

TEST_F(ShortcutInstallTest, AShortcutToTheUninstallerPassesItTheProductName) {
    auto& uninstaller = form.Create<TUninstallEXE>();
    uninstaller.SetName("Uninstaller");
    uninstaller.SetContainer(&group);
    uninstaller.SetFileName("uninstall.exe");
    uninstaller.SetWasProcessed(true);
    auto& link = AddLink<TInstallMainLink>("RemoveLink");
    link.SetObjectLink(&uninstaller);
    link.SetLinkName("Remover Tecladix.lnk");
    // The given Parameters are replaced by the product name, as the expected line shows.
    link.Parameters = "/anything";
    link.Process();
    const std::string app = dir / "app";
    EXPECT_EQ(Links(),
              std::vector<std::string>{"link " + ProgramsFolder() + "\\Tecladix 2.0\\Remover Tecladix.lnk -> " + app +
                                       "\\uninstall.exe (Tecladix 2.0) in " + app + " key 0"});

    // Without a TInstall in the context, processing the uninstaller shortcut fails with a message
    // naming the link; the context is restored afterwards.
    form.Context().Install = nullptr;
    EXPECT_EQ(MessageOf([&] { link.Process(); }),
              "RemoveLink cannot perform operation because there is no TInstall component");
    form.Context().Install = &install;
}

}  // namespace
}  // namespace install
