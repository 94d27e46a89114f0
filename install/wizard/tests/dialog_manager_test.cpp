// The managers and dialog components as the run reaches them: which broadcast shows what,
// the checks of their parameters, the pages a wizard is built from, and pages shown alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/engine/custom_install_file.h"
#include "install/framework/recording_install_system.h"
#include "install/tests/engine_fixture.h"
#include "install/wizard/form_registry.h"
#include "install/wizard/install_dialogs.h"
#include "install/wizard/wizard_windows.h"

namespace install {
namespace {

// Stands for the windows: records what was asked and answers as the test says.
class RecordingWindows final : public WizardWindows {
public:
    // Installs itself as the windows every manager and page talk to. The destructor takes it back
    // out, so no later test reaches a destroyed recorder.
    RecordingWindows() { SetWizardWindows(this); }
    ~RecordingWindows() override { SetWizardWindows(nullptr); }

    void RunWizard(TDialogManager& manager) override {
        // The manager is current only inside this scope, so its sorted pages are read here;
        // outside any wizard the same call throws.
        CurrentManagerScope current(manager);
        std::string shown;
        // Page names come in the order the wizard would show them, each followed by a space, so an
        // empty wizard records "wizard Before: ".
        for (TCustomBaseInstallDlg* page : WizardPagesOfCurrentManager()) shown += page->Name() + " ";
        calls.push_back("wizard " + manager.Name() + ": " + shown);
    }
    bool RunAlone(TCustomBaseInstallDlg& dialog) override {
        calls.push_back("alone " + dialog.Name());
        // False stands for Cancel in the page, which the run turns into EAIUserAbort.
        return aloneAnswer;
    }
    void UpdateProgress(TDialogManager& manager, TFileStatusParameter* file,
                        TDownloadStatusParameter* download) override {
        calls.push_back("progress " + manager.Name() + (file ? " file " + file->FileName : "") +
                        (download ? " download " + download->FileName : ""));
    }
    void CloseProgress(TDialogManager& manager) override { calls.push_back("close " + manager.Name()); }
    bool AskForDisk(TDialogManager& manager, TCustomInstallFile&, TDiskParameter& disk) override {
        // The " current" suffix proves the prompt runs with this manager current; afterwards the
        // test checks that it is current no longer.
        calls.push_back("disk " + manager.Name() + " " + std::to_string(disk.DiskNumber) +
                        (CurrentDialogManager() == &manager ? " current" : ""));
        return diskAnswer;
    }
    void ShowStatus(TInstallStatusDlg&, const std::string& text) override { calls.push_back("status " + text); }
    void HideStatus(TInstallStatusDlg&) override { calls.push_back("status hidden"); }

    std::vector<std::string> calls;
    bool aloneAnswer = true;
    bool diskAnswer = true;
};

class Wizard : public ::testing::Test {
protected:
    // Every component is made through form, and install is its TInstall. The message pump is
    // recorded as "pump" so tests see where a run lets pending messages through.
    Wizard() : form(system), install(form.Create<testing::TestInstall>()) {
        install.SetName("Install");
        form.Context().MessagePump = [this] { windows.calls.push_back("pump"); };
    }

    // Places a component in the TInstall as the stored form does (while loading).
    template <typename T>
    T& Place(const std::string& name) {
        T& object = form.Create<T>();
        object.SetName(name);
        // BeginLoading, then the container, then Loaded, in the order a stored form gives them, so
        // whatever a component does in Loaded sees its TInstall.
        object.BeginLoading();
        object.SetContainer(&install);
        object.Loaded();
        return object;
    }
    TDialogManager& Manager(const std::string& name, TManagerType type) {
        TDialogManager& manager = Place<TDialogManager>(name);
        manager.ManagerType = type;
        return manager;
    }
    // Clears earlier calls and broadcasts from install to itself, so only what this code reaches
    // is returned.
    std::vector<std::string> Heard(int code, TObject* PO = nullptr) {
        windows.calls.clear();
        install.Broadcast(&install, code, PO);
        return windows.calls;
    }

    // The members are declared in the order they depend on each other: the form needs system, and
    // install lives in form. windows is built last and so is destroyed first.
    RecordingInstallSystem system;
    TInstallForm form;
    testing::TestInstall& install;
    RecordingWindows windows;
};

using Calls = std::vector<std::string>;

// Each manager type answers exactly one code: -980 before the install, -979 after a good one, -978
// after a bad one and -987 for reboot.
TEST_F(Wizard, EachKindOfManagerRunsOnItsOwnBroadcast) {
    Manager("Before", TManagerType::dmBeforeInstall);
    Manager("Good", TManagerType::dmAfterGoodInstall);
    Manager("Bad", TManagerType::dmAfterBadInstall);
    Manager("Reboot", TManagerType::dmReboot);
    EXPECT_EQ(Heard(-980), Calls{"wizard Before: "});
    EXPECT_EQ(Heard(-979), Calls{"wizard Good: "});
    EXPECT_EQ(Heard(-978), Calls{"wizard Bad: "});
    EXPECT_EQ(Heard(-987), Calls{"wizard Reboot: "});
    EXPECT_EQ(Heard(-998, nullptr).size(), 0u);  // no progress manager: nobody answers
}

TEST_F(Wizard, PagesAreTheManagersOwnSortedByOrder) {
    // The trailing numbers below are each page's Order. The wizard sorts by them, not by the order
    // in which the pages were placed.
    TDialogManager& before = Manager("Before", TManagerType::dmBeforeInstall);
    TDialogManager& good = Manager("Good", TManagerType::dmAfterGoodInstall);
    // Made after their managers: each finds the manager of its kind.
    auto& welcome = Place<TWelcomeDlg>("Welcome");           // 10
    auto& groups = Place<TInstallFileGroupsDlg>("Groups");   // 50
    auto& language = Place<TSelectLanguageDlg>("Language");  // 0
    auto& done = Place<TGoodInstallationDlg>("Done");
    EXPECT_EQ(welcome.DialogManager(), &before);
    EXPECT_EQ(done.DialogManager(), &good);
    // Dialogs() keeps the order in which pages joined; only the wizard's list is sorted, giving
    // Language 0, Welcome 10, Groups 50.
    EXPECT_EQ(before.Dialogs(), (std::vector<TCustomBaseInstallDlg*>{&welcome, &groups, &language}));
    EXPECT_EQ(Heard(-980), Calls{"wizard Before: Language Welcome Groups "});

    // Moving a page to another manager takes it off the first one's list.
    groups.SetDialogManager(&good);
    EXPECT_EQ(before.Dialogs(), (std::vector<TCustomBaseInstallDlg*>{&welcome, &language}));
    EXPECT_EQ(Heard(-979), Calls{"wizard Good: Done Groups "});  // 10 before 50
    // Freeing a page takes it off its manager's list too.
    form.FreeComponent(&done);
    EXPECT_EQ(Heard(-979), Calls{"wizard Good: Groups "});
    EXPECT_THROW((void)WizardPagesOfCurrentManager(), IEDialogManager);  // no wizard is running
}

TEST_F(Wizard, APageWithoutManagerShowsItselfOnItsTrigger) {
    auto& welcome = Place<TWelcomeDlg>("Welcome");  // no manager exists
    ASSERT_EQ(welcome.DialogManager(), nullptr);
    std::vector<std::string> events;
    welcome.OnBeforeExecute = [&](TCustomBaseInstallDlg&) { events.push_back("before"); };
    welcome.OnAfterExecute = [&](TCustomBaseInstallDlg&) { events.push_back("after"); };
    EXPECT_EQ(Heard(-976), Calls{});  // the language page's trigger
    // -982 shows the welcome page alone, and the run pumps messages after it.
    EXPECT_EQ(Heard(-982), (Calls{"alone Welcome", "pump"}));
    EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));

    // Cancel there ends the run.
    windows.aloneAnswer = false;
    EXPECT_THROW(install.Broadcast(&install, -982, nullptr), EAIUserAbort);

    // With a manager it waits for the manager's wizard.
    TDialogManager& before = Manager("Before", TManagerType::dmBeforeInstall);
    welcome.SetDialogManager(&before);
    EXPECT_EQ(Heard(-982), Calls{});
}

TEST_F(Wizard, TheComponentPageAloneNeedsItsContainer) {
    // Made without Place, so it has no container, unlike every other page here.
    auto& groups = form.Create<TInstallFileGroupsDlg>();
    groups.SetName("Groups");
    try {
        // -992 is this page's trigger; the error text names the page and must match exactly.
        groups.HandleMessage(&install, -992, nullptr);
        FAIL() << "ran without a container";
    } catch (const IEDialogManager& error) {
        EXPECT_STREQ(error.what(), "Cannot run this dialog Groups with a blank Container property");
    }
    EXPECT_THROW((void)groups.GroupsRoot(), IEDialogManager);
    // Both failures happen before any window is asked for.
    EXPECT_TRUE(windows.calls.empty());
}

TEST_F(Wizard, TheComponentPageIsSkippedUnlessTheUserMayChoose) {
    auto& groups = Place<TInstallFileGroupsDlg>("Groups");
    // The page is skipped for full, default and compact installs and shown only for itAlways and
    // itCustom.
    const std::pair<TInstallType, bool> cases[] = {{TInstallType::itAlways, false},
                                                   {TInstallType::itCustom, false},
                                                   {TInstallType::itFull, true},
                                                   {TInstallType::itDefault, true},
                                                   {TInstallType::itCompact, true}};
    for (const auto& [type, skipped] : cases) {
        install.SetCurrentInstallType(type);
        // The streamed int names the install type that failed.
        EXPECT_EQ(groups.SkipPage(), skipped) << static_cast<int>(type);
    }
    // GroupsRoot is the page's container.
    EXPECT_EQ(&groups.GroupsRoot(), &install);
    // The language page has nothing to offer without a translator.
    EXPECT_TRUE(Place<TSelectLanguageDlg>("Language").SkipPage());
}

TEST_F(Wizard, ProgressManagerChecksItsParameters) {
    Manager("Copy", TManagerType::dmDuringCopyFiles);
    // -998 carries a file status, -988 a download status, and -996 closes the progress window; all
    // three go to the dmDuringCopyFiles manager.
    TFileStatusParameter file;
    file.FileName = "a.exe";
    TDownloadStatusParameter download;
    download.FileName = "b.cab";
    EXPECT_EQ(Heard(-998, &file), Calls{"progress Copy file a.exe"});
    EXPECT_EQ(Heard(-988, &download), Calls{"progress Copy download b.cab"});
    EXPECT_EQ(Heard(-996), Calls{"close Copy"});

    struct Case {
        int code;
        TObject* PO;
        const char* message;
    };
    TMessageParameter other("x");
    // Each message names the manager and the type it wanted; a nil PO fails before any type check.
    const Case cases[] = {
        {-998, nullptr, "Copy got a nil PO parameter"},
        {-988, nullptr, "Copy got a nil PO parameter"},
        {-998, &download, "The PO object passed to Copy is not a TFileStatusParameter object"},
        {-988, &other, "The PO object passed to Copy is not a TDownloadStatusParameter object"},
    };
    for (const Case& c : cases) {
        try {
            install.Broadcast(&install, c.code, c.PO);
            // Reached only when the broadcast did not throw.
            ADD_FAILURE() << c.message;
        } catch (const IEDialogManager& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST_F(Wizard, ChangeDiskPromptChecksItsParameterList) {
    TDialogManager& disk = Manager("Disk", TManagerType::dmChangeDisk);
    EXPECT_EQ(Heard(-993), Calls{});  // no prompt form: nothing happens, nothing is checked
    Place<TChangeDiskDlg>("Prompt");

    TInstallFile& file = form.Create<TInstallFile>();
    TDiskParameter parameter;
    parameter.DiskNumber = 2;
    TMessageParameter other("x");
    // The list must hold the install file first and the disk parameter second; the cases below
    // break each rule in turn.
    TParameterList good{&file, &parameter};
    EXPECT_EQ(Heard(-993, &good), Calls{"disk Disk 2 current"});
    // The file is marked as answered once the prompt returns true.
    EXPECT_TRUE(file.NewDiskAnswered);
    // The prompt's manager stops being current when the prompt ends.
    EXPECT_EQ(CurrentDialogManager(), nullptr);

    TParameterList shortList{&file};
    TParameterList badFirst{&other, &parameter};
    TParameterList badSecond{&file, &other};
    struct Case {
        TObject* PO;
        const char* message;
    };
    // There is one case for each check: nil, not a list, fewer than two entries, wrong first entry
    // and wrong second entry. The texts are compared character for character.
    const Case cases[] = {
        {nullptr, "The ParameterObject is Nil in the TDialogManager. Cannot show the change disk form"},
        {&other, "TChangeDiskDlg--PO is not a TList object"},
        {&shortList, "TChangeDiskDlg--Not engouh parameters for status event"},
        {&badFirst, "TChangeDiskDlg says bad first parameter"},
        {&badSecond, "TChangeDiskDlg says bad second parameter"},
    };
    for (const Case& c : cases) {
        try {
            install.Broadcast(&install, -993, c.PO);
            ADD_FAILURE() << c.message;
        } catch (const IEDialogManager& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }

    windows.diskAnswer = false;  // Cancel in the prompt
    // Cancel in the prompt ends the run, and the current manager is still cleared on that path.
    EXPECT_THROW(install.Broadcast(&install, -993, &good), EAIUserAbort);
    EXPECT_EQ(CurrentDialogManager(), nullptr);
    (void)disk;
}

TEST_F(Wizard, StatusTextsStackUp) {
    Place<TInstallStatusDlg>("Status");
    // -974 pushes a message's text onto the status stack and shows it. -973 pops, showing the text
    // before it, or hiding the window when none is left.
    TMessageParameter reading("Reading file information...");
    TMessageParameter server("Logging onto remote server");
    EXPECT_EQ(Heard(-974, &reading), Calls{"status Reading file information..."});
    EXPECT_EQ(Heard(-974, &server), Calls{"status Logging onto remote server"});
    EXPECT_EQ(Heard(-973), Calls{"status Reading file information..."});
    EXPECT_EQ(Heard(-973), Calls{"status hidden"});
    // A nil PO, or one that is not a TMessageParameter, is refused.
    EXPECT_THROW(install.Broadcast(&install, -974, nullptr), IEDialogManager);
    TFileStatusParameter wrong;
    EXPECT_THROW(install.Broadcast(&install, -974, &wrong), IEDialogManager);
}

TEST_F(Wizard, ManagersAndRegistryEntriesGoWithTheirComponents) {
    TDialogManager& before = Manager("Before", TManagerType::dmBeforeInstall);
    // A null page is refused.
    EXPECT_THROW(before.AddDialog(nullptr), IEDialogManager);
    auto& welcome = Place<TWelcomeDlg>("Welcome");
    // Each placed page adds one registry entry at the end, so Welcome is the last; valid indices
    // run from 0 to Count - 1.
    const int entries = PageRegistry().Count();
    EXPECT_EQ(PageRegistry().Entry(entries - 1).component, &welcome);
    EXPECT_THROW((void)PageRegistry().Entry(entries), IException);
    EXPECT_THROW((void)PageRegistry().Entry(-1), IException);

    form.FreeComponent(&before);  // the page forgets its manager
    EXPECT_EQ(welcome.DialogManager(), nullptr);
    // Freeing the page removes its registry entry, and after the manager was freed no manager of
    // its type remains on the form.
    form.FreeComponent(&welcome);
    EXPECT_EQ(PageRegistry().Count(), entries - 1);
    EXPECT_EQ(FindManager(form, TManagerType::dmBeforeInstall), nullptr);
}

}  // namespace
}  // namespace install

#include "install/run/custom_install.h"
#include "install/run/form_registration.h"
#include "install/form/form_binder.h"

namespace install {
namespace {

// Reads a whole stored form: managers, pages that reference their manager by name, and a component
// page with no manager. It then checks that each property arrived.
TEST(WizardForm, TheStoredFormNamesItsManagersAndPages) {
    RecordingInstallSystem system;
    TInstallForm form(system);
    // DialogManager sets no ManagerType; WelcomeDlg and GoodDlg point at their managers by
    // component name.
    LoadFormText(R"(object Setup: TInstallForm
  object Install: TInstall
    UseLoadingProgram = False
    RunAutomatic = False
    object DialogManager: TDialogManager
      Position = adpBottomRight
      RelativeLeftOffset = 10
    end
    object DialogManager1: TDialogManager
      ManagerType = dmAfterGoodInstall
    end
    object WelcomeDlg: TWelcomeDlg
      DialogManager = DialogManager
      Order = 7
    end
    object GoodDlg: TGoodInstallationDlg
      DialogManager = DialogManager1
    end
    object CopyDlg: TCopyFileDlg
      Position = adpTopLeft
      Width = 300
    end
  end
end
)",
                 form, InstallFormClasses());
    auto* manager = dynamic_cast<TDialogManager*>(form.FindComponent("DialogManager"));
    auto* welcome = dynamic_cast<TWelcomeDlg*>(form.FindComponent("WelcomeDlg"));
    auto* copy = dynamic_cast<TCopyFileDlg*>(form.FindComponent("CopyDlg"));
    ASSERT_TRUE(manager && welcome && copy);
    EXPECT_EQ(manager->Position, TAmbrelDialogPosition::adpBottomRight);
    EXPECT_EQ(manager->RelativeLeftOffset, 10);
    EXPECT_EQ(welcome->DialogManager(), manager);
    EXPECT_EQ(welcome->PageOrder(), 7);  // not renumbered as the tree's order is
    // Only WelcomeDlg names DialogManager, so it is that manager's single page.
    EXPECT_EQ(manager->Dialogs(), (std::vector<TCustomBaseInstallDlg*>{welcome}));
    EXPECT_EQ(copy->Position, TAmbrelDialogPosition::adpTopLeft);
    EXPECT_EQ(copy->Width, 300);
    // CopyDlg names no manager, so its position and size are its own.
    EXPECT_EQ(copy->DialogManager(), nullptr);
}

// A picture property holds either a quoted resource name or bytes in braces; each fills one field
// and leaves the other empty.
TEST(WizardForm, APictureIsAResourceNameOrTheBytesOfABitmapFile) {
    // One red pixel: a whole bitmap file of 58 bytes.
    const std::string redPixel =
        "424D3A0000000000000036000000280000000100000001000000010018000000000004000000000000000000000000000000000000000000FF00";
    RecordingInstallSystem system;
    TInstallForm form(system);
    LoadFormText("object Setup: TInstallForm\n"
                 "  object Install: TInstall\n"
                 "    UseLoadingProgram = False\n"
                 "    RunAutomatic = False\n"
                 "    DialogThemeBitmap = 'OURTHEME'\n"
                 "    object WelcomeDlg: TWelcomeDlg\n"
                 "      ThemeBitmap = {" + redPixel + "}\n"
                 "    end\n"
                 "  end\n"
                 "end\n",
                 form, InstallFormClasses());
    auto* install = dynamic_cast<TCustomInstall*>(form.FindComponent("Install"));
    auto* welcome = dynamic_cast<TWelcomeDlg*>(form.FindComponent("WelcomeDlg"));
    ASSERT_TRUE(install && welcome);
    EXPECT_EQ(install->DialogThemeBitmap.Resource, "OURTHEME");
    EXPECT_TRUE(install->DialogThemeBitmap.Bitmap.empty());
    EXPECT_EQ(welcome->ThemeBitmap.Bitmap.size(), 58u);
    EXPECT_TRUE(welcome->ThemeBitmap.Resource.empty());

    // Bytes that are not a bitmap to show are refused where the form is read, naming the line.
    TInstallForm second(system);
    try {
        LoadFormText("object Setup: TInstallForm\n"
                     "  object Install: TInstall\n"
                     "    RunAutomatic = False\n"
                     "    DialogThemeBitmap = {" + redPixel.substr(0, 100) + "}\n"
                     "  end\n"
                     "end\n",
                     second, InstallFormClasses());
        ADD_FAILURE() << "a cut bitmap was taken";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("line 4"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("not a bitmap file that can be shown"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace install
