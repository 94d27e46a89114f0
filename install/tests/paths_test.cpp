// Path specifiers, shell folders and meta variables, over a machine and an install object
// tree made up by the test.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "install/framework/strings.h"
#include "install/paths/meta_variables.h"
#include "install/paths/standard_specifiers.h"
#include "install/paths/system_paths.h"
#include "test_files.h"

namespace install {
namespace {

using testing::MessageOf;

// Tests path specifiers, shell folder lookups, meta variables and the basic path string helpers
// against a made-up machine and a small made-up install tree. FakeMachine stands in for the
// registry and the Windows folders, and Install stands in for the current installation run; SetUp
// installs both as the global system paths and current install, and TearDown resets them.
// Specifiers are created on the fixture's component with EnsureStandardSpecifiers and
// EnsureObjectLinkSpecifier, then looked up through the global specifier registry and expanded for
// one of the tree's objects. The cases pin down default folders, how trailing backslashes are
// handled, and the exact text of each refusal.
class FakeMachine final : public SystemPaths {
public:
    // Keys and value names are upper-cased on the way in and on lookup, so registry reads ignore
    // case, as the real registry does.
    std::map<std::string, std::string> values;  // "root|key|name" -> text
    bool windowsKnown = true;

    void Set(int root, const std::string& key, const std::string& name, const std::string& value) {
        values[std::to_string(root) + "|" + UpperCaseAnsi(key) + "|" + UpperCaseAnsi(name)] = value;
    }
    bool ReadRegistryString(int root, const std::string& key, const std::string& name, std::string& value) override {
        const auto found = values.find(std::to_string(root) + "|" + UpperCaseAnsi(key) + "|" + UpperCaseAnsi(name));
        // A missing value returns false, which sends callers to their built-in defaults; a value
        // that is present but empty is a real answer.
        if (found == values.end()) return false;
        value = found->second;
        return true;
    }
    bool WindowsDirectory(std::string& path) override {
        // The path is filled in even when windowsKnown is false; the return value alone says
        // whether it can be used.
        path = "C:\\WINDOWS";
        return windowsKnown;
    }
    bool SystemDirectory(std::string& path) override {
        path = "C:\\WINDOWS\\SYSTEM";
        return windowsKnown;
    }
    // The made-up current directory is on drive E:, which is why the Program Files defaults below
    // come out under E:.
    std::string CurrentDirectory() override { return "E:\\setup\\disk1"; }
};

struct Object final : PathRequester {
    std::string name;
    // Each flag answers one of the kind questions that specifiers ask; a test sets only the ones
    // it needs, so the refusal paths can be reached.
    bool installObject = true, fileRelated = false, fileContainer = false, installFile = false, shortcut = false;
    Object* container = nullptr;
    Object* link = nullptr;
    std::string groupName, destDir, archivePath, destName;

    std::string ComponentName() const override { return name; }
    bool IsInstallObject() const override { return installObject; }
    bool IsFileRelated() const override { return fileRelated; }
    bool IsFileContainer() const override { return fileContainer; }
    bool IsInstallFile() const override { return installFile; }
    bool IsShortcut() const override { return shortcut; }
    PathRequester* Container() const override { return container; }
    std::string GroupName() const override { return groupName; }
    std::string FullDestDir() const override { return destDir; }
    std::string ArchivePath() const override { return archivePath; }
    PathRequester* ObjectLink() const override { return link; }
    std::string DestName() const override { return destName; }
};

struct Install final : InstallRun {
    Object object;
    std::optional<std::string> selfExtractor;
    const PathRequester& InstallObject() const override { return object; }
    // The trailing backslash here checks that %i and the main install specifier strip it.
    std::string FullDestDir() const override { return "C:\\Program Files\\Tecladix 2.0\\"; }
    // A bare drive with no backslash; the self-extractor case shows the join adds one.
    std::string SourceFolder() const override { return "A:"; }
    std::optional<std::string> SelfExtractorName() const override { return selfExtractor; }
};

// A machine, a TInstall and a small tree: the install, a file group under it, a file and a
// shortcut group with a shortcut.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both the machine and the install are global, so they are set before any specifier runs
        // and cleared in TearDown, before these members are destroyed.
        SetSystemPaths(&machine);
        install.object.name = "Install";
        install.object.fileRelated = install.object.fileContainer = true;
        group.name = "Group1";
        group.fileRelated = group.fileContainer = true;
        group.container = &install.object;
        group.groupName = "Principal";
        // Destination folders are given with and without trailing backslashes, so the tests can
        // show which results strip them.
        group.destDir = "C:\\Tecladix\\Dados\\";
        group.archivePath = "A:\\files.1";
        file.name = "TecladixExe";
        file.fileRelated = file.installFile = true;
        file.container = &group;
        file.destDir = "C:\\Tecladix";
        file.destName = "Tecladix.exe";
        shortcutGroup.name = "Shortcuts";
        shortcutGroup.container = &install.object;
        shortcutGroup.destDir = "C:\\Menu\\Tecladix\\";
        shortcut.name = "TutorLink";
        shortcut.shortcut = true;
        shortcut.container = &shortcutGroup;
        shortcut.destDir = "C:\\Menu\\Tecladix\\Tutor\\";
        SetCurrentInstall(&install);
    }
    void TearDown() override {
        SetSystemPaths(nullptr);
        SetCurrentInstall(nullptr);
    }

    FakeMachine machine;
    Install install;
    Object group, file, shortcutGroup, shortcut;
    TComponent form;
};

TEST_F(PathsTest, ShellFoldersFallBackToTheirDefaults) {
    // With an empty registry, the menu and desktop folders fall back to fixed names under the
    // Windows directory, and Program Files falls back to the drive of the current directory.
    EXPECT_EQ(GetStartMenuDir(), "C:\\WINDOWS\\Startmen");
    EXPECT_EQ(GetProgramsMenuDir(), "C:\\WINDOWS\\Startmen\\Programs");
    EXPECT_EQ(GetDesktopDir(), "C:\\WINDOWS\\Desktop");
    EXPECT_EQ(GetStartupDir(), "C:\\WINDOWS\\Startup");
    EXPECT_EQ(GetProgramFilesDir(), "E:\\Program Files");
    EXPECT_EQ(GetCommonFilesDir(), "E:\\Program Files\\Common Files");

    const std::string shell = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    machine.Set(kHKeyLocalMachine, "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", "D:\\Apps\\");
    machine.Set(kHKeyCurrentUser, shell, "Desktop", "");
    machine.Set(kHKeyCurrentUser, shell, "Start Menu", "C:\\Users\\Ana\\Start Menu\\");
    // "D:\Apps\" comes back without its trailing backslash.
    EXPECT_EQ(GetProgramFilesDir(), "D:\\Apps");
    EXPECT_EQ(GetDesktopDir(), "") << "a value that exists but is empty";
    // The Programs folder is built on the Start Menu value with a single backslash between them.
    EXPECT_EQ(GetProgramsMenuDir(), "C:\\Users\\Ana\\Start Menu\\Programs");

    // With the Windows folder unknown, both lookups throw instead of returning the text they were
    // given.
    machine.windowsKnown = false;
    EXPECT_EQ(MessageOf([] { (void)GetWindowsDir(); }), "Could not retrieve the windows directory from windows");
    EXPECT_EQ(MessageOf([] { (void)GetSystemDir(); }), "Could not retrieve the system directroy from windows");
}

TEST_F(PathsTest, BuiltInSpecifiersExpandForTheObjectThatAsks) {
    EnsureStandardSpecifiers(form, true);
    // Only the first ';' field of the DLL path is used, and its trailing backslash is kept.
    machine.Set(kHKeyLocalMachine, "\\Software\\Borland\\Database Engine", "DLLPath", "C:\\BDE\\;D:\\OTHER");
    const struct {
        std::function<TCustomPathSpecifier&()> specifier;
        PathRequester* object;
        std::string expected;
    } cases[] = {
        {[]() -> TCustomPathSpecifier& { return FindSpecifier<TpsBDEDLL>(); }, &file, "C:\\BDE\\"},
        {[]() -> TCustomPathSpecifier& { return FindSpecifier<TpsCommonFiles>(); }, &file,
         "E:\\Program Files\\Common Files"},
        {[]() -> TCustomPathSpecifier& { return FindSpecifier<TpsContainerArchiveFile>(); }, &file, "A:\\files.1"},
        {[]() -> TCustomPathSpecifier& { return FindSpecifier<TpsContainerDestDir>(); }, &file, "C:\\Tecladix\\Dados"},
        {[]() -> TCustomPathSpecifier& { return FindSpecifier<TpsDesktopMenu>(); }, nullptr, "C:\\WINDOWS\\Desktop"},
        {[]() -> TCustomPathSpecifier& { return FindSpecifier<TpsInstallSource>(); }, &file, "A:"},
        {[]() -> TCustomPathSpecifier& { return FindSpecifier<TpsMainInstall>(); }, &file,
         "C:\\Program Files\\Tecladix 2.0"},
        {[]() -> TCustomPathSpecifier& { return FindSpecifier<TpsProgramFiles>(); }, &file, "E:\\Program Files"},
        {[]() -> TCustomPathSpecifier& { return FindSpecifier<TpsProgramMenu>(); }, &file,
         "C:\\WINDOWS\\Startmen\\Programs"},
        {[]() -> TCustomPathSpecifier& { return FindSpecifier<TpsStartMenu>(); }, &file, "C:\\WINDOWS\\Startmen"},
        {[]() -> TCustomPathSpecifier& { return FindSpecifier<TpsStartupMenu>(); }, &file, "C:\\WINDOWS\\Startup"},
        {[]() -> TCustomPathSpecifier& { return FindSpecifier<TpsSystem>(); }, &file, "C:\\WINDOWS\\SYSTEM"},
        {[]() -> TCustomPathSpecifier& { return FindSpecifier<TpsMainArchiveFile>(); }, &file, "A:\\files.1"},
        {[]() -> TCustomPathSpecifier& { return FindSpecifier<TpsWindow>(); }, &file, "C:\\WINDOWS"},
    };
    for (const auto& c : cases) {
        TCustomPathSpecifier& specifier = c.specifier();
        EXPECT_EQ(specifier.ExpandPath(c.object), c.expected) << specifier.Name();
    }

    machine.Set(kHKeyLocalMachine, "\\Software\\Borland\\Database Engine", "DLLPath", "");
    // An empty DLL path falls back to a fixed folder under the Program Files default.
    EXPECT_EQ(FindSpecifier<TpsBDEDLL>().ExpandPath(&file), "E:\\Program Files\\Borland\\Common Files\\BDE");

    install.selfExtractor = "Setup.exe";
    // With a self-extractor name, the main archive is that file in the source folder, "A:" joined
    // with "\Setup.exe".
    EXPECT_EQ(FindSpecifier<TpsMainArchiveFile>().ExpandPath(&file), "A:\\Setup.exe");
    // A name made only of blanks counts as none given, and the expansion throws.
    install.selfExtractor = "  ";
    EXPECT_EQ(MessageOf([&] { (void)FindSpecifier<TpsMainArchiveFile>().ExpandPath(&file); }),
              "You forgot to pass in the name of the self-extracting executable. Usage example: \"-eSetup.exe\"");
}

TEST_F(PathsTest, UnsuitableObjectsAreRefused) {
    EnsureStandardSpecifiers(form, true);
    EnsureObjectLinkSpecifier(form);
    Object loose;
    loose.name = "Loose";
    Object notInstallObject;
    notInstallObject.name = "Plain";
    notInstallObject.installObject = false;
    // Each case expands one specifier for an object it cannot serve; the messages tell apart the
    // wrong kind of object, a missing container and a missing link.
    const struct {
        std::function<std::string()> expand;
        std::string message;
    } cases[] = {
        {[&] { return FindSpecifier<TpsMainInstall>().ExpandPath(&install.object); },
         "Cannot use the ddMainInstallDir path specifier for a TInstall component"},
        {[&] { return FindSpecifier<TpsContainerArchiveFile>().ExpandPath(&shortcut); },
         "Cannot use the ddContainerArchiveFile path specifier for TutorLink because the Container is not a "
         "TFileRelated descendant"},
        {[&] { return FindSpecifier<TpsContainerArchiveFile>().ExpandPath(&loose); },
         "Cannot use ddContainerArchiveFile for Loose unless you assign a Container"},
        {[&] { return FindSpecifier<TpsContainerDestDir>().ExpandPath(&loose); },
         "Cannot use ddContainerDestDir for Loose unless you assign a Container"},
        {[&] { return FindSpecifier<TpsContainerDestDir>().ExpandPath(&notInstallObject); },
         "Plain must be a TInstallObject to use the psContainerDestDir path specifier"},
        {[&] { return FindSpecifier<TpsObjectLink>().ExpandPath(&file); },
         "TecladixExe must be a TCustomInstallShellLink to use the psObjectLink path specifier"},
        {[&] { return FindSpecifier<TpsObjectLink>().ExpandPath(&shortcut); },
         "Cannot use ddObjectLink for TutorLink unless you assign a value to ObjectLink"},
    };
    for (const auto& c : cases) EXPECT_EQ(MessageOf([&] { (void)c.expand(); }), c.message);

    // With no current install, every specifier that needs the run throws the same message, naming
    // the object that asked.
    SetCurrentInstall(nullptr);
    for (TCustomPathSpecifier* s : {static_cast<TCustomPathSpecifier*>(&FindSpecifier<TpsInstallSource>()),
                                    static_cast<TCustomPathSpecifier*>(&FindSpecifier<TpsMainInstall>()),
                                    static_cast<TCustomPathSpecifier*>(&FindSpecifier<TpsMainArchiveFile>())})
        EXPECT_EQ(MessageOf([&] { (void)s->ExpandPath(&file); }),
                  "There is no TInstall component so the path specifier could not be expanded for TecladixExe");
}

TEST_F(PathsTest, ObjectLinkLeadsToTheLinkedFileOrGroup) {
    EnsureObjectLinkSpecifier(form);
    shortcut.link = &file;
    // A linked install file gives its folder and its destination name joined by a backslash.
    EXPECT_EQ(FindSpecifier<TpsObjectLink>().ExpandPath(&shortcut), "C:\\Tecladix\\Tecladix.exe");
    shortcut.link = &group;
    // A linked group gives its full destination folder with the trailing backslash stripped.
    EXPECT_EQ(FindSpecifier<TpsObjectLink>().ExpandPath(&shortcut), "C:\\Tecladix\\Dados");
}

TEST_F(PathsTest, DescriptionsOfTheContainerSpecifier) {
    EnsureStandardSpecifiers(form, true);
    TpsContainerDestDir& specifier = FindSpecifier<TpsContainerDestDir>();
    EXPECT_EQ(specifier.GetDescriptionFor(&file), "Path of the <Principal> group");
    // The shortcut group has no group name set, and its component name appears in the brackets
    // instead.
    EXPECT_EQ(specifier.GetDescriptionFor(&shortcut), "Path of the <Shortcuts> group");
    // An object with no container gets the generic text.
    EXPECT_EQ(specifier.GetDescriptionFor(&install.object), "Path of the group (container)");
    EXPECT_EQ(FindSpecifier<TpsWindow>().GetDescriptionFor(&file), "Path of the Windows directory");
}

TEST_F(PathsTest, RegistriesHoldOneOfEachAndForgetDestroyedSpecifiers) {
    {
        TComponent owner;
        EnsureStandardSpecifiers(owner, true);
        // A second call with true makes nothing new: 14 components, from psBDEDLL to psWindow.
        EnsureStandardSpecifiers(owner, true);
        ASSERT_EQ(owner.Components().size(), 14u) << "only missing kinds are made";
        EXPECT_EQ(owner.Components().front()->Name(), "psBDEDLL");
        EXPECT_EQ(owner.Components().back()->Name(), "psWindow");
        EXPECT_EQ(StandardPathSpecList().Items().size(), 14u);
        // With false, a full second set is made beside the first, 28 in all.
        EnsureStandardSpecifiers(owner, false);
        EXPECT_EQ(owner.Components().size(), 28u);
        // Lookups return the first registered specifier of a kind, the psWindow at index 13 from
        // the first set.
        EXPECT_EQ(&FindSpecifier<TpsWindow>(), owner.Components()[13].get()) << "the first registered wins";

        // A plain specifier with no handler describes itself as "Unspecified" and expands to an
        // empty string until OnExpandPath is set.
        TCustomPathSpecifier custom(nullptr);
        EXPECT_EQ(custom.GetDescription(), "Unspecified");
        EXPECT_EQ(custom.ExpandPath(&file), "");
        custom.OnExpandPath = [](PathRequester* object, std::string& path) { path = object->ComponentName(); };
        EXPECT_EQ(custom.ExpandPath(&file), "TecladixExe");
        // The plain specifier joins the general list (28 + 1) but not the standard list.
        EXPECT_EQ(PathSpecifierList().Items().size(), 29u);
        EXPECT_EQ(StandardPathSpecList().Items().size(), 28u);
    }
    // Destroying the owner removes its specifiers from both global lists, so a later lookup
    // throws.
    EXPECT_TRUE(PathSpecifierList().Items().empty());
    EXPECT_EQ(MessageOf([] { (void)FindSpecifier<TpsWindow>(); }), "Could not find the path specifier");
    EXPECT_EQ(MessageOf([] { PathSpecifierList().Add(nullptr); }),
              "Tried to add a nil object to the path specifier list");
    // Removing null is ignored, while adding null throws.
    PathSpecifierList().Remove(nullptr);  // silent
}

TEST_F(PathsTest, MetaVariablesExpandToFoldersWithoutTrailingBackslash) {
    machine.Set(kHKeyLocalMachine, "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", "D:\\Apps\\");
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"100%% sure", "100% sure"},
        {"a%qb", "ab"},
        {"end%", "end"},
        {"%P\\app", "D:\\Apps\\app"},
        {"%w;%s", "C:\\WINDOWS;C:\\WINDOWS\\SYSTEM"},
        {"%b|%d|%f|%m",
         "C:\\WINDOWS\\Startmen\\Programs|C:\\WINDOWS\\Desktop|E:\\Program Files\\Common Files|C:\\WINDOWS\\Startmen"},
        {"%i\\x", "C:\\Program Files\\Tecladix 2.0\\x"},
        {"\"%a\" \"%C\"", "\"C:\\Menu\\Tecladix\\Tutor\" \"C:\\Menu\\Tecladix\""},
        {"%%%%p", "%%p"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExpandMetaVariables(c.text, &shortcut), c.expected) << c.text;

    // Variables that need an object throw on null, with a message that names the variable.
    EXPECT_EQ(MessageOf([] { (void)ExpandMetaVariables("%a", nullptr); }),
              "Cannot expand the %a meta variable because the component is Nil");
    EXPECT_EQ(MessageOf([] { (void)ExpandMetaVariables("%c", nullptr); }),
              "Cannot expand the %c meta variable because the component is Nil");
    Object orphan;
    orphan.name = "Orphan";
    // %c also needs the object to have a container.
    EXPECT_EQ(MessageOf([&] { (void)ExpandMetaVariables("%c", &orphan); }),
              "Cannot expand the %c meta variable because the Container property is Nil");
    SetCurrentInstall(nullptr);
    EXPECT_EQ(MessageOf([] { (void)ExpandMetaVariables("%i", nullptr); }),
              "Cannot expand the %i meta variable because there is no TInstall component");
    try {
        (void)ExpandMetaVariables("%I", nullptr);
    } catch (const EAICannotExpandInstallDirMV&) {
        SUCCEED();
    }
}

TEST(InstallStrings, BackslashesAndFields) {
    // An empty path stays empty instead of becoming a lone backslash.
    EXPECT_EQ(AddBackslash(""), "");
    EXPECT_EQ(AddBackslash("C:"), "C:\\");
    EXPECT_EQ(AddBackslash("C:\\"), "C:\\");
    // Only one trailing backslash is removed.
    EXPECT_EQ(StripBackslash("C:\\dir\\\\"), "C:\\dir\\");
    EXPECT_EQ(StripBackslash(""), "");
    const struct {
        const char* text;
        int n;
        const char* expected;
    } fields[] = {{"a;b;c", 1, "a"}, {"a;b;c", 3, "c"}, {"a;b;c", 4, ""}, {"a;;c", 2, ""},
                  {"", 1, ""},       {"abc", 1, "abc"}, {"abc", 2, ""},   {"a;b", 0, ""}};
    for (const auto& f : fields) EXPECT_EQ(NthField(f.text, f.n, ';'), f.expected) << f.text << " " << f.n;
    EXPECT_EQ(ExtractFileDrive("C:\\x\\y"), "C:");
    // For a UNC path the drive is the server and share; a path with forward slashes has no drive.
    EXPECT_EQ(ExtractFileDrive("\\\\server\\share\\dir"), "\\\\server\\share");
    EXPECT_EQ(ExtractFileDrive("/home/x"), "");
}

}  // namespace
}  // namespace install
