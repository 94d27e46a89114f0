// Walks over the install object tree while their handlers free objects of it: an entry
// freed during a walk is skipped, never touched (the sanitizers of the native build see
// every touch of a freed object).
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace install {
namespace {

using testing::RecordingDialog;
using testing::TestInstall;

// Frees itself when the object it stands for goes, as a shortcut does with its object and
// with its shortcut group.
class SelfFreeing : public TInstallObject {
public:
    explicit SelfFreeing(TComponent* owner) : TInstallObject(owner) {}
    [[nodiscard]] int RegisteredType() const override { return 8000; }
    void ChildGone(TInstallContainer* child) override {
        const bool mine = child == object || child == GetContainer();
        TInstallObject::ChildGone(child);
        if (mine && !IsDestroying()) Owner()->FreeComponent(this);
    }
    TInstallContainer* object = nullptr;
};

// A processed step that runs an action.
class Step : public TInstallObject {
public:
    explicit Step(TComponent* owner) : TInstallObject(owner) { SetProcessable(true); }
    [[nodiscard]] int RegisteredType() const override { return 7000; }
    void DoInstall() override {
        ran.push_back(Name());
        if (action) action();
    }
    std::function<void()> action;
    static inline std::vector<std::string> ran;
};

// A file whose reading of the archive information runs an action.
class ReadingFile : public TInstallFile {
public:
    using TInstallFile::TInstallFile;
    void ReadInfoFromArchive() override {
        read.push_back(Name());
        if (action) action();
    }
    std::function<void()> action;
    static inline std::vector<std::string> read;
};

class TreeWalkTest : public ::testing::Test {
protected:
    TreeWalkTest() { Step::ran.clear(), ReadingFile::read.clear(); }
    template <typename T>
    T& Make(const std::string& name, TInstallContainer* container) {
        T& object = form.Create<T>();
        object.SetName(name);
        object.SetContainer(container);
        return object;
    }
    void Free(TComponent& component) { ASSERT_TRUE(form.FreeComponent(&component)); }

    RecordingInstallSystem system;
    TInstallForm form{system};
    TestInstall& install = form.Create<TestInstall>();
};

TEST_F(TreeWalkTest, ABroadcastSkipsAListenerFreedByAnEarlierOne) {
    auto& first = Make<RecordingDialog>("First", &install);
    auto& second = Make<RecordingDialog>("Second", &install);
    auto& third = Make<RecordingDialog>("Third", &install);
    first.onMessage = [&](int, TObject*) { Free(second); };
    install.Broadcast(&install, -999, nullptr);
    EXPECT_EQ(first.codes, std::vector<int>{-999});
    EXPECT_EQ(third.codes, std::vector<int>{-999});
    EXPECT_EQ(form.FindComponent("Second"), nullptr);

    // A listener that frees itself and the message target.
    install.SetMessageTarget(&third);
    third.onMessage = [&](int, TObject*) { Free(third); };
    install.Broadcast(&install, -998, nullptr);
    EXPECT_EQ(install.MessageTarget(), nullptr);
    EXPECT_EQ(first.codes, std::vector<int>{-999});
}

TEST_F(TreeWalkTest, InstallingChildrenSkipsOnesFreedByAnEarlierOne) {
    auto& a = Make<Step>("A", &install);
    auto& b = Make<Step>("B", &install);
    auto& c = Make<Step>("C", &install);
    Make<Step>("D", &install);
    a.action = [&] { Free(b); };
    install.InstallChildren();
    EXPECT_EQ(Step::ran, (std::vector<std::string>{"A", "C", "D"}));

    // Freed from a handler of the processing walk (after A was processed).
    a.action = nullptr;
    a.OnAfterProcess = [&](TInstallContainer&) { Free(c); };
    Step::ran.clear();
    install.InstallChildren();
    EXPECT_EQ(Step::ran, (std::vector<std::string>{"A", "D"}));
}

TEST_F(TreeWalkTest, ObjectsThatGoWithTheirObjectAreToldOnlyWhileTheyLive) {
    // A group with a shortcut group standing for it, and shortcuts in that shortcut group:
    // when the group goes the shortcut group frees itself, which frees its shortcuts, all
    // while the group's destructor tells the others.
    auto& group = Make<TInstallFileGroup>("Group", &install);
    auto& shortcutGroup = Make<SelfFreeing>("ShortcutGroup", &install);
    shortcutGroup.object = &group;
    for (const char* name : {"Shortcut1", "Shortcut2", "Shortcut3"})
        Make<SelfFreeing>(name, nullptr).SetContainer(&shortcutGroup);
    Make<RecordingDialog>("Dialog", &install);
    Free(group);
    for (const char* name : {"Group", "ShortcutGroup", "Shortcut1", "Shortcut2", "Shortcut3"})
        EXPECT_EQ(form.FindComponent(name), nullptr) << name;
    ASSERT_EQ(install.ChildCount(), 1);
    EXPECT_EQ(install.Child(0).Name(), "Dialog");
    EXPECT_EQ(form.Context().Containers.Items().size(), 2u);
}

TEST_F(TreeWalkTest, ReadingArchiveInformationSkipsFilesFreedMeanwhile) {
    auto& group = Make<TInstallFileGroup>("Group", &install);
    auto& first = Make<ReadingFile>("First", &group);
    first.SetFileName("first.txt");
    auto& second = Make<ReadingFile>("Second", &group);
    second.SetFileName("second.txt");
    auto& third = Make<ReadingFile>("Third", &group);
    third.SetFileName("third.txt");
    first.action = [&] { Free(second); };
    install.ReadArchiveInfo();
    EXPECT_EQ(ReadingFile::read, (std::vector<std::string>{"First", "Third"}));
}

}  // namespace
}  // namespace install
