// The shortcuts' settings and the rules their setters keep, the main folder's rules, and a
// shortcut going away with its object or its folder.
#include <gtest/gtest.h>

#include "install/paths/standard_specifiers.h"
#include "links_fixture.h"

namespace install {
namespace {

using testing::LinksTest;
using testing::MessageOf;

class ShellLinkSettingsTest : public LinksTest {};

// A name ending in .lnk or .url, in any case, keeps its extension. Any other name takes the
// previous name's extension, or .LNK if there was none. So "Tecladix 2.0" after "Old.lnk" loses
// ".0" and becomes "Tecladix 2.lnk", while a blank name is stored as given.
TEST_F(ShellLinkSettingsTest, LinkNameKeepsLnkAndUrlAndOtherwiseTakesThePreviousExtension) {
    struct Case {
        std::string previous, assigned, expected;
    };
    const Case cases[] = {
        {"", "Readme", "Readme.LNK"},
        {"", "Site.url", "Site.url"},
        {"", "Tool.lnk", "Tool.lnk"},
        {"", "Notes.txt", "Notes.LNK"},
        {"Old.URL", "News.htm", "News.URL"},
        {"Old.lnk", "Tecladix 2.0", "Tecladix 2.lnk"},  // ".0" counts as an extension
        {"Old.lnk", "  ", "  "},
    };
    for (const Case& c : cases) {
        // Each case uses a fresh link named L and frees it at the end, so the previous name is
        // always the one set just before.
        auto& link = AddLink<TInstallShellLink>("L");
        link.SetLinkName(c.previous);
        link.SetLinkName(c.assigned);
        EXPECT_EQ(link.LinkName(), c.expected) << c.previous << " then " << c.assigned;
        form.FreeComponent(&link);
    }
}

TEST_F(ShellLinkSettingsTest, ObjectLinkNamesTheShortcutAfterItsObjectAndUrlNameDropsIt) {
    auto& file = AddFile("MainExe", "Tecladix.exe");
    auto& link = AddLink<TInstallShellLink>("ToFile");
    link.SetObjectLocation("C:\\elsewhere\\x.exe");
    link.SetObjectLink(&file);
    // Linking to a file names the shortcut after the file's base name with .lnk, clears the typed
    // location, and switches the location type to the object-link specifier.
    EXPECT_EQ(link.LinkName(), "Tecladix.lnk");
    EXPECT_EQ(link.ObjectLocation(), "");
    EXPECT_NE(dynamic_cast<TpsObjectLink*>(link.ObjectLocationType()), nullptr);
    EXPECT_EQ(link.GetContainer(), &file);  // a shortcut without a container takes its object's
    link.SetObjectLocation("C:\\ignored.exe");
    EXPECT_EQ(link.ObjectLocation(), "");  // kept empty while it points to an object

    auto& toGroup = AddLink<TInstallShellLink>("ToGroup");
    toGroup.SetContainer(&install);
    toGroup.SetObjectLink(&group);
    // A link to a file group takes the group's GroupName. A main folder with no group name gives
    // its component name instead, as StartFolder shows below.
    EXPECT_EQ(toGroup.LinkName(), "Main programs.lnk");
    // A container already set is kept; only a shortcut without one takes its object's.
    EXPECT_EQ(toGroup.GetContainer(), &install);
    auto& folder = form.Create<TMainLinkGroup>();
    folder.SetName("StartFolder");
    toGroup.SetObjectLink(&folder);
    EXPECT_EQ(toGroup.LinkName(), "StartFolder.lnk");

    // A .URL name drops the object link and clears the location type.
    toGroup.SetLinkName("Home.URL");
    EXPECT_EQ(toGroup.GetObjectLink(), nullptr);
    EXPECT_EQ(toGroup.ObjectLocationType(), nullptr);
}

TEST_F(ShellLinkSettingsTest, ObjectLocationNamesAShortcutThatHasNoNameYet) {
    struct Case {
        std::string name, location, expected;
    };
    // A web address found anywhere in the location, in any case of scheme, gives host.URL; a file
    // path gives its base name with .LNK. A name that is only an extension counts as no name yet,
    // and a real name is never replaced.
    const Case cases[] = {
        {"", "Http://www.example.com", "www.example.com.URL"},
        {".LNK", "see ftp://files.example.com", "files.example.com.URL"},
        {"", "C:\\Program Files\\Tool\\tool.exe", "tool.LNK"},
        {"Mine.lnk", "http://www.example.com", "Mine.lnk"},
    };
    for (const Case& c : cases) {
        auto& link = AddLink<TInstallShellLink>("L");
        link.SetLinkName(c.name);
        link.SetObjectLocation(c.location);
        EXPECT_EQ(link.LinkName(), c.expected) << c.location;
        EXPECT_EQ(link.ObjectLocation(), c.location);
        form.FreeComponent(&link);
    }
}

TEST_F(ShellLinkSettingsTest, SpecifierRulesAndLoadingThatStoresSettingsAsGiven) {
    auto& link = AddLink<TInstallShellLink>("Loose");
    auto& objectLink = FindSpecifier<TpsObjectLink>(link);
    // Choosing the object-link specifier while no object is linked is refused with this message.
    EXPECT_NE(
        MessageOf([&] { link.SetObjectLocationType(&objectLink); }).find("unless you assign a value to ObjectLink"),
        std::string::npos);

    auto& file = AddFile("Help", "Tecladix.hlp");
    link.SetObjectLink(&file);
    // Clearing the object link also clears the location type.
    link.SetObjectLink(nullptr);
    EXPECT_EQ(link.ObjectLocationType(), nullptr);

    // While the form loads, setters store values as given: no extension is changed, the location
    // is kept beside the object, and no container is taken from the object.
    form.BeginLoading();
    auto& stored = AddLink<TInstallShellLink>("Stored");
    stored.SetLinkName("Como usar.txt");
    stored.SetObjectLocation("http://x");
    stored.SetObjectLink(&file);
    EXPECT_EQ(stored.LinkName(), "Como usar.txt");
    EXPECT_EQ(stored.ObjectLocation(), "http://x");
    EXPECT_EQ(stored.GetContainer(), nullptr);
    testing::FinishLoading(form);
}

TEST_F(ShellLinkSettingsTest, MainFolderIsOneUnderProgramsAndHoldsTheMainShortcuts) {
    // Made before any main folder exists, yet it ends up in the main folder once one is created.
    auto& early = AddLink<TInstallMainLink>("Early");  // made before its folder
    auto& main = form.Create<TMainLinkGroup>();
    main.SetName("MainGroup");
    // The default folder name comes from the TInstall; with none it is the placeholder in the next
    // test.
    EXPECT_EQ(main.DestDir(), "\\Tecladix 2.0");
    // SetDestDirType is overridden, so assigning the desktop specifier still leaves the Programs
    // specifier.
    main.SetDestDirType(&FindSpecifier<TpsDesktopMenu>(main));
    EXPECT_NE(dynamic_cast<TpsProgramMenu*>(main.DestDirType()), nullptr);
    main.SetContainer(&install);
    EXPECT_EQ(main.GetFullDestDir(), ProgramsFolder() + "\\Tecladix 2.0");

    EXPECT_EQ(early.GetContainer(), &main);
    auto& late = AddLink<TInstallMainLink>("Late");
    late.SetContainer(&install);
    // A main shortcut stays in the main folder with the container destination type, whatever
    // container or type is assigned.
    late.SetDestDirType(&FindSpecifier<TpsDesktopMenu>(late));
    EXPECT_EQ(late.GetContainer(), &main);
    EXPECT_NE(dynamic_cast<TpsContainerDestDir*>(late.DestDirType()), nullptr);
    late.SetLinkName("Tecladix 2.LNK");
    EXPECT_EQ(late.LinkFilePath(), ProgramsFolder() + "\\Tecladix 2.0\\Tecladix 2.LNK");

    // A second main folder raises in its constructor.
    EXPECT_EQ(MessageOf([&] { form.Create<TMainLinkGroup>(); }),
              "You can only have one TMainLinkGroup component in your project");
}

TEST(MainLinkGroupDefault, WithoutATInstallTheFolderHasAPlaceholderName) {
    RecordingInstallSystem system;
    TInstallForm form{system};
    EXPECT_EQ(form.Create<TMainLinkGroup>().DestDir(), "\\MainFolderName");
}

TEST_F(ShellLinkSettingsTest, ShortcutsGoWithTheirObjectAndFoldersWithTheirContainer) {
    auto& file = AddFile("MainExe", "Tecladix.exe");
    auto& toFile = AddLink<TInstallShellLink>("ToFile");
    toFile.SetContainer(&install);
    toFile.SetObjectLink(&file);
    auto& main = form.Create<TMainLinkGroup>();
    main.SetContainer(&install);
    auto& inMain = AddLink<TInstallMainLink>("InMain");
    inMain.SetObjectLocation("C:\\x.exe");
    auto& outer = form.Create<TCustomShellLinkGroup>();
    outer.SetContainer(&install);
    auto& inner = form.Create<TCustomShellLinkGroup>();
    inner.SetContainer(&outer);
    auto& deep = AddLink<TInstallShellLink>("Deep");
    deep.SetContainer(&inner);
    const int before = form.ComponentCount();

    form.FreeComponent(&file);
    // Freeing the file removes it and toFile. Freeing main removes it and inMain (4 gone). Freeing
    // outer removes outer, inner and deep (7 gone).
    EXPECT_EQ(form.ComponentCount(), before - 2);  // the file and its shortcut
    form.FreeComponent(&main);
    EXPECT_EQ(form.ComponentCount(), before - 4);
    form.FreeComponent(&outer);  // its folder, and that folder's shortcut, go too
    EXPECT_EQ(form.ComponentCount(), before - 7);
    // Only the file group is left under the TInstall.
    ASSERT_EQ(install.ChildCount(), 1);
    EXPECT_EQ(&install.Child(0), &group);
}

}  // namespace
}  // namespace install
