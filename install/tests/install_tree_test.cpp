// The install object tree: child order, selection, processing, both notification paths,
// sizes and progress, setter rules and destruction, over the recording system.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "install/engine/notification_parameters.h"
#include "install/paths/meta_variables.h"
#include "install/paths/standard_specifiers.h"
#include "install/translator/translate_string.h"
#include "install/translator/translator.h"

namespace install {
namespace {

using testing::FinishLoading;
using testing::RecordingDialog;
using testing::TestInstall;

using testing::MessageOf;

// Builds install object trees on a form over the recording system and checks how containers order
// their children, how install types and Include decide selection, what Process broadcasts, records
// and swallows, and how progress notifications climb from a group to the root and become
// percentages. It also covers the setters that refuse or rewrite values, and how destroying an
// object removes it from its container, its message target and the form's context lists. The last
// tests check that each form keeps its own lists and translator and leaves no trace once it is
// destroyed. NamesOf reads a container's children in order, so that an ordering can be compared as
// a list of names.
std::vector<std::string> NamesOf(const TInstallContainer& container) {
    std::vector<std::string> names;
    for (const TInstallContainer* child : container.Children()) names.push_back(child->Name());
    return names;
}

// A class that the order rules put first whatever its number.
class TInstallBDE : public TInstallObject {
public:
    using TInstallObject::TInstallObject;
    [[nodiscard]] std::string ClassName() const override { return "TInstallBDE"; }
    // 5000 is not one of the group, file or dialog numbers, yet the test below shows an object of
    // this class placed ahead of them all.
    [[nodiscard]] int RegisteredType() const override { return 5000; }
};

class TreeTest : public ::testing::Test {
protected:
    // Objects are always created on the form and named; a container is set only when one is
    // passed, so a loose object can be attached later (ProgressTest relies on this).
    template <typename T>
    T& Make(const std::string& name, TInstallContainer* container = nullptr) {
        T& object = form.Create<T>();
        object.SetName(name);
        if (container) object.SetContainer(container);
        return object;
    }

    // The system is declared before the form so that it is constructed first and destroyed last;
    // the form is bound to it.
    RecordingInstallSystem system;
    TInstallForm form{system};
};

TEST_F(TreeTest, StoredOrderHoldsWhileLoadingAndAnOrderChangeMovesAndRenumbers) {
    form.BeginLoading();
    auto& install = Make<TestInstall>("Install");
    auto& a = Make<TInstallFile>("A", &install);
    a.SetOrder(5);
    auto& b = Make<TInstallFile>("B", &install);
    b.SetOrder(1);
    auto& group = Make<TInstallFileGroup>("Group", &install);
    auto& dialog = Make<RecordingDialog>("Dialog", &install);
    // While loading, the children stay in the order they were created within each type, and the
    // stored numbers 5 and 1 are not used to sort them.
    FinishLoading(form);
    // Type first (groups, files, dialogs), then the stored order within a type.
    EXPECT_EQ(NamesOf(install), (std::vector<std::string>{"Group", "A", "B", "Dialog"}));
    EXPECT_EQ(a.Order(), 5);
    EXPECT_EQ(b.Order(), 1);

    b.SetOrder(9);
    EXPECT_EQ(NamesOf(install), (std::vector<std::string>{"Group", "A", "B", "Dialog"}));
    // Once loading is over, any order change renumbers each child by its position within its type:
    // A becomes 0 and B becomes 1, while the lone group and dialog are 0.
    EXPECT_EQ(std::vector<int>({group.Order(), a.Order(), b.Order(), dialog.Order()}), std::vector<int>({0, 0, 1, 0}));
    a.SetOrder(1);  // after B (equal order goes before the first child at or above it)
    EXPECT_EQ(NamesOf(install), (std::vector<std::string>{"Group", "B", "A", "Dialog"}));
    auto& bde = Make<TInstallBDE>("Bde", &install);
    // The newly made object goes to the front at once, without any order being set.
    EXPECT_EQ(install.Children().front(), &bde);

    // Each refusal throws, and the message names the container.
    EXPECT_EQ(MessageOf([&] { install.AddChild(nullptr); }), "Cannot add a blank base helper component to Install");
    EXPECT_EQ(MessageOf([&] { group.SetContainer(&group); }), "Circular reference");
    auto& inner = Make<TInstallFileGroup>("Inner", &group);
    // A cycle is caught through a descendant as well as through the object itself.
    EXPECT_EQ(MessageOf([&] { group.SetContainer(&inner); }), "Circular reference");
    EXPECT_EQ(group.GetContainer(), &install) << "a refused move leaves the object where it was";
}

TEST_F(TreeTest, InstallTypesKeepItAlwaysExclusive) {
    using enum TInstallType;
    struct Case {
        // Each case gives the types before a change, the set that is passed in, and the result;
        // itAlways is never kept together with another type.
        TInstallTypes before, set, after;
    } cases[] = {
        {{itFull}, {itFull, itAlways}, {itAlways}}, {{itAlways}, {itFull, itCompact}, {itFull, itCompact}},
        {{itAlways}, {itAlways, itFull}, {itFull}}, {{itFull}, {}, {itAlways}},
        {{itFull}, {itCompact}, {itCompact}},
    };
    auto& file = Make<TInstallFile>("F");
    for (const Case& c : cases) {
        // The result depends on the previous value, so every case starts from the same sequence of
        // earlier states before its own before and set are applied.
        file.SetInstallTypes(TInstallTypes{itAlways});
        file.SetInstallTypes(TInstallTypes{itFull});
        file.SetInstallTypes(c.before);
        file.SetInstallTypes(c.set);
        EXPECT_EQ(file.InstallTypes(), c.after);
    }
}

TEST_F(TreeTest, SelectionFollowsTheCurrentInstallTypeDownTheTree) {
    auto& install = Make<TestInstall>("Install");
    auto& group = Make<TInstallFileGroup>("Group", &install);
    auto& compact = Make<TInstallFile>("Compact", &group);
    compact.SetInstallTypes({TInstallType::itCompact});
    auto& always = Make<TInstallFile>("Always", &group);
    install.SetCurrentInstallType(TInstallType::itFull);
    // The child reads the current type from the root, two levels up.
    EXPECT_EQ(compact.CurrentInstallType(), TInstallType::itFull);
    EXPECT_FALSE(compact.IsSelected());
    // A file whose install types were never set stays selected under itFull, so the default set
    // passes the type test.
    EXPECT_TRUE(always.IsSelected());
    install.SetCurrentInstallType(TInstallType::itCustom);
    // Under itCustom, the file limited to itCompact is selected.
    EXPECT_TRUE(compact.IsSelected());
    always.SetInclude(false);
    EXPECT_FALSE(always.IsSelected());
    // Include is checked apart from the type test: the type still passes, but the object is no
    // longer selected.
    EXPECT_TRUE(always.TypeSelected());
}

// An object that records how far Process went and can abort silently.
class Probe : public TInstallObject {
public:
    // Process only acts on an object that is marked processable.
    explicit Probe(TComponent* owner) : TInstallObject(owner) { SetProcessable(true); }
    [[nodiscard]] int RegisteredType() const override { return kShortcutType; }
    void DoInstall() override {
        installs.push_back(Name());
        // EAbort is the silent abort that Process swallows; the flag lets a single test run both
        // ways.
        if (abortSilently) throw EAbort();
    }
    // The uninstall key is captured here so the test can compare it.
    void RecordUninstall(const std::string& key) override { uninstallKeys.push_back(key); }
    bool abortSilently = false;
    std::vector<std::string> installs;
    std::vector<std::string> uninstallKeys;
};

TEST_F(TreeTest, ProcessBroadcastsRecordsAndSwallowsOnlyTheSilentAbort) {
    auto& install = Make<TestInstall>("Install");
    auto& dialog = Make<RecordingDialog>("Dialog", &install);
    auto& probe = Make<Probe>("Probe", &install);
    int after = 0;
    probe.OnAfterProcess = [&](TInstallContainer&) { ++after; };

    probe.Process();
    // The broadcasts reach the dialog, which is a sibling in the same install, in this order:
    // start, the included check, end.
    EXPECT_EQ(dialog.codes, (std::vector<int>{bc::ProcessStart, bc::ProcessIncluded, bc::ProcessEnd}));
    EXPECT_EQ(probe.uninstallKeys,
              (std::vector<std::string>{"\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tecladix 2.0"}));
    EXPECT_TRUE(probe.WasProcessed());
    EXPECT_EQ(after, 1);

    dialog.codes.clear();
    probe.SetInstallTypes({TInstallType::itCompact});
    install.SetCurrentInstallType(TInstallType::itFull);
    // OnAfterProcess is not called either, so after stays at 1.
    probe.Process();  // the type test fails: nothing after -999
    EXPECT_EQ(dialog.codes, (std::vector<int>{bc::ProcessStart, bc::ProcessIncluded}));
    EXPECT_EQ(after, 1);

    install.SetCurrentInstallType(TInstallType::itAlways);
    probe.abortSilently = true;
    // The silent abort does not escape Process, and it also stops OnAfterProcess from running.
    EXPECT_NO_THROW(probe.Process());
    EXPECT_EQ(after, 1);
    probe.OnBeforeProcess = [](TInstallContainer&) { throw EAIUserAbort(); };
    // Any other exception, including a user abort thrown from OnBeforeProcess, goes out to the
    // caller.
    EXPECT_THROW(probe.Process(), EAIUserAbort);

    // A message target takes every broadcast for itself.
    auto& other = Make<RecordingDialog>("Other", &install);
    install.SetMessageTarget(&probe);
    dialog.codes.clear();
    // With a message target set, neither dialog receives the broadcast, even though both sit in
    // the same install.
    install.Broadcast(&install, -1, nullptr);
    EXPECT_TRUE(dialog.codes.empty());
    EXPECT_TRUE(other.codes.empty());
}

class ProgressTest : public TreeTest {
protected:
    // The members install, group and file are created by their initialisers before this body runs,
    // and TreeTest's form exists before them, so only wiring and sizes are set here.
    ProgressTest() {
        group.SetContainer(&install);
        file.SetContainer(&group);
        // A file size of 8 keeps the percentages easy to work out: each byte done is 12.5 per
        // cent.
        file.FileSize = 8;
        install.running = true;  // the run has read the archive information already
        file.InfoRead = true;
        // The root handler records both the file percentage and the total percentage; the group
        // handler records only the total.
        install.OnStatus = [this](TCustomInstallFile&, int filePercent, int totalPercent) {
            rootPercents.push_back({filePercent, totalPercent});
        };
        group.OnStatus = [this](TCustomInstallFile&, int, int totalPercent) { groupPercents.push_back(totalPercent); };
    }
    TestInstall& install = Make<TestInstall>("Install");
    TInstallFileGroup& group = Make<TInstallFileGroup>("Group");
    TInstallFile& file = Make<TInstallFile>("File");
    std::vector<std::pair<int, int>> rootPercents;
    std::vector<int> groupPercents;

    void Status(int done, bool finished = false) {
        TFileStatusParameter status;
        status.FileDone = done;
        // The file percentage uses integer division, so 3 bytes gives 300 / 8 = 37 and 1 byte
        // gives 12.
        status.FilePercent = static_cast<std::uint8_t>(done * 100 / 8);
        status.Stats.Finished = finished;
        status.Stats.UncompressedSize = 8;
        TParameterList list{&file, &status};
        // Notifications enter at the group, not the root, so the test can see whether the group
        // passes them up.
        group.DoInformationEventControl(&file, ic::InstallProgress, &list);
    }
};

// Each container works out its own total from its own TotalSize and rounds halves to even, so the
// group and the root agree even when the file percentage differs.
TEST_F(ProgressTest, EveryBusyLevelComputesItsTotalWithTiesToEven) {
    // Both idle: nothing is reported, nothing passed on.
    Status(4);
    EXPECT_TRUE(rootPercents.empty());
    EXPECT_TRUE(groupPercents.empty());

    bool checked = false;
    install.OnBeforeInstallObjects = [&](TInstallContainer&) {
        // The root is installing; the group's own operation is idle until it installs.
        Status(1);
        EXPECT_TRUE(rootPercents.empty()) << "an idle group passes nothing up";
        checked = true;
    };
    group.OnBeforeInstallObjects = [&](TInstallContainer&) {
        // Each container gets TotalSize 8; the excluded file is never installed, so only these
        // three calls move the totals.
        group.TotalSize = install.TotalSize = 8;  // the file itself stays out of the way
        Status(1);                                // 12.5 -> 12
        Status(3);                                // 37.5 -> 38
        Status(8, true);
    };
    file.SetInclude(false);  // only the notifications matter here
    // DoInstall runs the root's OnBeforeInstallObjects first and the group's afterwards, as the
    // group's objects are installed.
    install.DoInstall();
    ASSERT_TRUE(checked);
    EXPECT_EQ(groupPercents, (std::vector<int>{12, 38, 100}));
    // The root pairs carry the file's truncated percentage beside the rounded total: 37 next to 38
    // for 37.5.
    EXPECT_EQ(rootPercents, (std::vector<std::pair<int, int>>{{12, 12}, {37, 38}, {100, 100}}));
    // Once DoInstall returns, the root is back to idle.
    EXPECT_EQ(install.Operation(), TContainerOperation::idle);
}

TEST_F(ProgressTest, AnEmptyTotalGivesZeroAndCompleteFilesCountTheirSize) {
    install.OnBeforeInstallObjects = [&](TInstallContainer&) {
        // With TotalSize 0 the total is 0 instead of a division by zero, and the file percentage
        // left at its default is passed on as 0.
        install.TotalSize = 0;
        TFileStatusParameter status;
        status.FileDone = 5;
        TParameterList list{&file, &status};
        install.DoInformationEventControl(&file, ic::InstallProgress, &list);
        install.TotalSize = 16;
        // A kept file counts as finished: its whole size of 8 is added to DoneSize, so the file
        // shows 100 and the total 8 / 16 = 50.
        install.DoInformationEventControl(&file, ic::FileKept, &file);
        // A skipped file also adds its 8, which brings DoneSize to 16 and the total to 100.
        install.DoInformationEventControl(&file, ic::FileSkipped, &file);
    };
    file.SetInclude(false);
    install.DoInstall();
    EXPECT_EQ(rootPercents, (std::vector<std::pair<int, int>>{{0, 0}, {100, 50}, {100, 100}}));
    EXPECT_EQ(install.DoneSize, 16);
    // The helper also returns 0 for a zero total, whatever the amount done.
    EXPECT_EQ(TotalPercent(1, 0), 0);
}

TEST_F(ProgressTest, BadParametersAreRefusedWithTheirMessages) {
    TFileStatusParameter status;
    TDiskParameter disk;
    TParameterList one{&file};
    TParameterList swapped{&status, &file};
    TParameterList wrongSecond{&file, &file};
    TParameterList diskFirst{&disk, &disk};
    TParameterList diskSecond{&file, &status};
    struct Case {
        // Each case pairs a notification code with a malformed PO and the exact message thrown for
        // it; the checks depend on the code, so the same PO is refused with different text.
        int code;
        TObject* PO;
        std::string message;
    } cases[] = {
        {ic::InstallProgress, nullptr, "Install got a nil PO parameter"},
        {ic::InstallProgress, &status, "DoInformationEventControl--PO is not a TList object"},
        {ic::CopyProgress, &one, "DoInformationEventControl--Not engouh parameters for status event"},
        {ic::CompressProgress, &swapped, "DoInformationEventControl says bad first parameter"},
        {ic::InstallProgress, &wrongSecond, "DoInformationEventControl says bad second parameter"},
        {ic::FileKept, &status, "DoInformationEventControl parameter is not TInstallFile"},
        {ic::FileReplacing, &disk, "DoInformationEventControl parameter is not TInstallFile"},
        {ic::NextDisk, &diskFirst, "DoInformationEventControl says bad 1 parameter"},
        {ic::NextDisk, &diskSecond, "DoInformationEventControl says bad 2 parameter"},
        {ic::DownloadProgress, &status, "The PO object passed to Install is not a TDownloadStatusParameter object"},
    };
    // The cases run inside the handler, while the root is installing, as in the other progress
    // tests.
    install.OnBeforeInstallObjects = [&](TInstallContainer&) {
        for (const Case& c : cases)
            EXPECT_EQ(MessageOf([&] { install.DoInformationEventControl(&file, c.code, c.PO); }), c.message) << c.code;
    };
    file.SetInclude(false);
    install.DoInstall();
}

TEST_F(ProgressTest, ReplacingNewDiskAndDownloadReachHandlersAndDialogs) {
    auto& dialog = Make<RecordingDialog>("Dialog", &install);
    int replacing = 0;
    install.OnReplacing = [&](TCustomInstallFile&) { ++replacing; };
    // The handler writes the folder of the next disk through the path reference.
    install.OnNewDisk = [](TCustomInstallFile&, int diskNumber, std::string& path) {
        path = "B:\\disk" + std::to_string(diskNumber);
    };
    install.OnBeforeInstallObjects = [&](TInstallContainer&) {
        dialog.codes.clear();
        install.DoInformationEventControl(&file, ic::FileReplacing, &file);
        TDiskParameter disk;
        disk.DiskNumber = 2;
        TParameterList list{&file, &disk};
        install.DoInformationEventControl(&file, ic::NextDisk, &list);
        // The path from OnNewDisk is copied into the disk parameter's Folder.
        EXPECT_EQ(disk.Folder, "B:\\disk2");
        TDownloadStatusParameter download;
        install.DoInformationEventControl(&file, ic::DownloadProgress, &download);
        // Each of the three notifications is also broadcast to dialogs in the install, in the
        // order sent.
        EXPECT_EQ(dialog.codes, (std::vector<int>{bc::FileReplacing, bc::NextDisk, bc::DownloadProgress}));
    };
    file.SetInclude(false);
    install.DoInstall();
    EXPECT_EQ(replacing, 1);
    // The file is marked once the new-disk question has had an answer.
    EXPECT_TRUE(file.NewDiskAnswered);
}

TEST_F(TreeTest, SizesCountSelectedFilesAndSubContainers) {
    auto& install = Make<TestInstall>("Install");
    auto& group = Make<TInstallFileGroup>("Group", &install);
    auto& top = Make<TInstallFile>("Top", &install);
    auto& inner = Make<TInstallFile>("Inner", &group);
    auto& compact = Make<TInstallFile>("Compact", &group);
    top.FileSize = 100, top.PackedSize = 10;
    inner.FileSize = 20, inner.PackedSize = 2;
    compact.FileSize = 3, compact.PackedSize = 1;
    compact.SetInstallTypes({TInstallType::itCompact});
    install.SetCurrentInstallType(TInstallType::itFull);
    // Only Top (100) counts here; the group's files are left out.
    EXPECT_EQ(install.GetSize(false, false), 100);
    // Adding the group's files adds Inner (20) but not Compact, which is not selected under
    // itFull: 100 + 20 = 120.
    EXPECT_EQ(install.GetSize(false, true), 120);
    // With the first flag set, unselected files count too: 100 + 20 + 3 = 123.
    EXPECT_EQ(install.GetSize(true, true), 123);
    // Packed sizes of the selected files inside the group and above it: 10 + 2 = 12.
    EXPECT_EQ(install.GetCompressedSize(false), 12);
    group.SetInclude(false);
    // An excluded group adds nothing to the selected size, yet the count of all files below still
    // gives 123.
    EXPECT_EQ(install.GetSize(false, true), 100);
    EXPECT_EQ(install.GetSize(true, true), 123);
}

TEST_F(TreeTest, CompAndChildNameTheirFaults) {
    auto& install = Make<TestInstall>("Install");
    auto& group = Make<TInstallFileGroup>("Group", &install);
    auto& file = Make<TInstallFile>("File", &install);
    // Comp counts its index within one registered type, so index 0 finds the file and the group
    // alike.
    EXPECT_EQ(&install.Comp(0, kFileType), &file);
    EXPECT_EQ(&install.Comp(0, kContainerType), &group);
    EXPECT_EQ(install.GroupCount(), 1);
    EXPECT_EQ(install.GroupAt(0), &group);
    // An out-of-range index throws a message that gives both arguments.
    EXPECT_EQ(MessageOf([&] { (void)install.Comp(2000, 0); }),
              "Bad call to the Comp procedure which returns a TInstallObject for a TInstallContainer component. The "
              "parameters are probably reversed. Index: 2000, ComponentType: 0");
    EXPECT_EQ(MessageOf([&] { (void)install.Child(2); }),
              "Tried to reference a helper component in the following component: Install. The following index was "
              "used: 2");
    // A bare container has no type of its own, so asking for it throws.
    EXPECT_EQ(MessageOf([&] { (void)TInstallContainer(&form).RegisteredType(); }),
              "The TInstallContainer component has no registered type");
}

TEST_F(TreeTest, ContainerDefaultsAndArchiveSpecifierRules) {
    auto& install = Make<TestInstall>("Install");
    auto& group = Make<TInstallFileGroup>("Group");
    // Without a container there is no position to number a group by.
    EXPECT_EQ(group.GroupName(), "Unnamed File Group");
    group.SetDestDir("\\Own");
    group.SetContainer(&install);
    // Once attached, the group is named by its index among the container's groups, counting from
    // 0.
    EXPECT_EQ(group.GroupName(), "Group #0");
    EXPECT_EQ(group.DestDirType(), &FindSpecifier<TpsContainerDestDir>(form));
    // Attaching switches the destination to the container's specifier and clears the own folder
    // set before.
    EXPECT_EQ(group.DestDir(), "");
    EXPECT_EQ(group.ArchiveFileType(), &FindSpecifier<TpsContainerArchiveFile>(form));
    EXPECT_EQ(Make<TInstallFileGroup>("Second", &install).GroupName(), "Group #1");

    group.SetArchiveFile("ignored.1");
    // While an archive specifier is set, an own archive name is dropped.
    EXPECT_EQ(group.ArchiveFile(), "") << "the container's archive names the whole file";
    group.SetArchiveFileType(nullptr);
    // With the specifier cleared, the own name is kept and becomes the archive path as it stands.
    group.SetArchiveFile("C:\\own.1");
    EXPECT_EQ(group.GetArchivePath(), "C:\\own.1");
    group.SetArchiveFileType(&FindSpecifier<TpsMainArchiveFile>(form));
    // Choosing a specifier again clears the own name.
    EXPECT_EQ(group.ArchiveFile(), "");

    group.SetContainer(nullptr);
    // Detaching also drops the container destination specifier, which no longer has anything to
    // resolve against.
    EXPECT_EQ(group.DestDirType(), nullptr);
    // Outside loading a specifier is checked at once for the object.
    EXPECT_EQ(MessageOf([&] { group.SetDestDirType(&FindSpecifier<TpsContainerDestDir>(form)); }),
              "Cannot use ddContainerDestDir for Group unless you assign a Container");
    EXPECT_EQ(MessageOf([&] { install.SetDestDirType(&FindSpecifier<TpsMainInstall>(form)); }),
              "Cannot use the ddMainInstallDir path specifier for a TInstall component");
}

TEST_F(TreeTest, FullDestinationFolderFollowsTheContainerChain) {
    auto& install = Make<TestInstall>("Install");
    install.SetDestDir("C:\\Tecladix 2.0\\");
    auto& group = Make<TInstallFileGroup>("Group", &install);
    group.SetDestDir("\\Data");
    auto& file = Make<TInstallFile>("File", &group);
    file.SetFileName("a.txt");
    // The container's "C:\...\" and the group's "\Data" are joined with one backslash between
    // them.
    EXPECT_EQ(group.GetFullDestDir(), "C:\\Tecladix 2.0\\Data");
    // %i comes from the form's TInstall even when expanded for a file two levels down.
    EXPECT_EQ(ExpandMetaVariables("%i\\run.exe", &file), "C:\\Tecladix 2.0\\run.exe") << "the form's own TInstall";
    // The installed path is the group's full folder plus the file name.
    EXPECT_EQ(file.InstalledPath(), "C:\\Tecladix 2.0\\Data\\a.txt");
}

TEST_F(TreeTest, DestructionDropsTheObjectEverywhere) {
    auto& install = Make<TestInstall>("Install");
    auto& group = Make<TInstallFileGroup>("Group", &install);
    auto& file = Make<TInstallFile>("File", &group);
    install.SetMessageTarget(&group);
    TInstallContext& context = form.Context();
    // Files are containers too, so the list holds the install, the group and the file, while Files
    // holds the file alone.
    EXPECT_EQ(context.Containers.Items().size(), 3u);
    EXPECT_EQ(context.Files.Items().size(), 1u);
    // Freeing the group empties the install's children, clears the message target that pointed at
    // it and leaves its file without a container.
    form.FreeComponent(&group);
    EXPECT_TRUE(install.Children().empty());
    EXPECT_EQ(install.MessageTarget(), nullptr);
    EXPECT_EQ(file.GetContainer(), nullptr);
    EXPECT_EQ(context.Containers.Items().size(), 2u);
    form.FreeComponent(&file);
    EXPECT_TRUE(context.Files.Items().empty());
    // Both context lists throw on a null entry.
    EXPECT_EQ(MessageOf([&] { context.Containers.Add(nullptr); }),
              "Cannot add a blank entry to the TInstallContainerList object");
    EXPECT_EQ(MessageOf([&] { context.Files.Add(nullptr); }),
              "Cannot add a blank entry to the TCustomInstallFileList object");
}

TEST_F(TreeTest, AGroupDropsFilesWhoseSourceIsMissing) {
    ::install::testing::TempDir dir;
    ::install::testing::WriteText(dir / "here.txt", "x");
    auto& group = Make<TInstallFileGroup>("Group");
    auto& here = Make<TInstallFile>("Here", &group);
    here.SetIncludeFromDir(dir.Path());
    here.SetFileName("here.txt");
    auto& gone = Make<TInstallFile>("Gone", &group);
    gone.SetIncludeFromDir(dir.Path());
    gone.SetFileName("gone.txt");
    // The return value is the number of files removed; only the file whose source is absent from
    // the folder goes.
    EXPECT_EQ(group.RemoveMissingSources(), 1);
    EXPECT_EQ(NamesOf(group), (std::vector<std::string>{"Here"}));
    // The removed file is freed from the form as well, not just taken out of the group.
    EXPECT_EQ(form.FindComponent("Gone"), nullptr);
}

TEST(InstallFormTest, TwoFormsOneAfterTheOtherEachHaveTheirOwnLists) {
    RecordingInstallSystem system;
    for (int round = 0; round < 2; ++round) {
        TInstallForm form(system);
        auto& install = form.Create<TestInstall>();
        auto& file = form.Create<TInstallFile>();
        file.SetContainer(&install);
        // Each form gets its own set of 14 standard specifiers.
        EXPECT_EQ(form.Context().Paths.standard.Items().size(), 14u);
        EXPECT_EQ(form.Context().Files.Items().size(), 1u);
        // Unique IDs start again at 0 in each form.
        EXPECT_EQ(file.UniqueID(), 0) << "a fresh table in every form";
        EXPECT_EQ(form.FindComponent("psProgramFiles"), &FindSpecifier<TpsProgramFiles>(file));
        // The specifiers are found through the form and the object, while the program-wide list
        // stays empty.
        EXPECT_TRUE(PathSpecifierList().Items().empty()) << "nothing leaks into the program-wide lists";
    }
    TComponent plain;
    // Outside a form, creating an install object throws and adds nothing to the plain component.
    EXPECT_EQ(MessageOf([&] { plain.Create<TInstallFile>(); }),
              "An install object must be placed on an installation form");
    EXPECT_EQ(plain.ComponentCount(), 0);
}

TEST(InstallFormTest, EachFormTranslatesWithItsOwnTranslatorAndLeavesNothingBehind) {
    constexpr const char* kHelper =
        "Tried to reference a helper component in the following component: %s. The following index was used: %d";
    struct Round {
        TAmblLanguage into;
        std::vector<std::string> table;
        std::string cancel;
        std::string helper;
    };
    const std::vector<Round> rounds{
        {TAmblLanguage::alGerman,
         {"1;Abbrechen", "2;Hilfskomponente von %s, Index %d"},
         "Abbrechen",
         "Hilfskomponente von Install, Index 2"},
        {TAmblLanguage::alSpanish,
         {"1;Cancelar", "2;Componente auxiliar de %s, indice %d"},
         "Cancelar",
         "Componente auxiliar de Install, indice 2"},
    };
    // What runs without a form (the archive tool) keeps its own translator throughout.
    TTranslator standalone;
    // Table entries take the form "number;text", and entries with the same number in two languages
    // translate into each other.
    standalone.lgEnglish().Strings().Assign({"1;Cancel"});
    standalone.lgFrench().Strings().Assign({"1;Annuler"});
    standalone.SetTranslateIntoLanguage(TAmblLanguage::alFrench);

    RecordingInstallSystem system;
    for (const Round& round : rounds) {
        {
            TInstallForm form(system);
            auto& translator = form.Create<TTranslator>();
            // Entry 2 is the engine's own format string, so a message the engine raises can be
            // looked up and its %s and %d filled afterwards.
            translator.lgEnglish().Strings().Assign({"1;Cancel", std::string("2;") + kHelper});
            translator.Language(round.into).Strings().Assign(round.table);
            translator.SetTranslateIntoLanguage(round.into);
            // Only the first translator on a form serves it; the second has no host.
            auto& spare = form.Create<TTranslator>();  // a second one is not the form's
            auto& install = form.Create<TestInstall>();
            install.SetName("Install");

            EXPECT_EQ(form.FormTranslator(), &translator);
            EXPECT_EQ(form.Context().Translator, &translator);
            EXPECT_EQ(spare.Host(), nullptr);
            // While the form lives, its translator is also the program's main one.
            EXPECT_EQ(TTranslator::Main(), &translator);
            EXPECT_EQ(form.Context().Translate("Cancel"), round.cancel);
            // The engine's message comes out in the round's language, with the component name and
            // the index filled in.
            EXPECT_EQ(MessageOf([&] { (void)install.Child(2); }), round.helper) << "raised by the engine";
            // Lookup ignores case: "CANCEL" still finds the English entry "Cancel".
            EXPECT_EQ(TranslateString("CANCEL"), round.cancel);
        }
        // Once the form is destroyed, the main translator goes back to the standalone one, which
        // still translates into French.
        EXPECT_EQ(TTranslator::Main(), &standalone) << "nothing of the destroyed form remains";
        EXPECT_EQ(TranslateString("Cancel"), "Annuler");
    }
    // A translator freed before its form leaves the form without one.
    TInstallForm form(system);
    auto& translator = form.Create<TTranslator>();
    translator.SetTranslateIntoLanguage(TAmblLanguage::alGerman);
    // Freeing the translator before the form detaches it, and lookups through the form's context
    // then return the text unchanged.
    EXPECT_TRUE(form.FreeComponent(&translator));
    EXPECT_EQ(form.FormTranslator(), nullptr);
    EXPECT_EQ(form.Context().Translate("Cancel"), "Cancel");
    EXPECT_EQ(TTranslator::Main(), &standalone);
}

}  // namespace
}  // namespace install
