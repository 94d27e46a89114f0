// The install run over a form made in the test: the recording system seam, an in-memory
// registry, a recording program around it and a dialog that records the broadcasts.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>

#include "install/archive/sfx_trailer.h"
#include "install/run/custom_install.h"
#include "install/engine/custom_install_file.h"
#include "install/run/form_registration.h"
#include "install/engine/install_file_group.h"
#include "install/run/install_record.h"
#include "install/run/run_leftovers.h"
#include "install/form/form_binder.h"
#include "install/framework/recording_install_system.h"
#include "install/net/tests/fake_internet.h"
#include "install/paths/standard_specifiers.h"
#include "install/tests/test_files.h"

namespace install {
namespace {

// Main window seam with a fixed 640 by 480 size. It records each move and each maximize, and it
// keeps the activation handler and close query that the TInstall installs, so tests can fire the
// activation themselves and ask whether closing is allowed.
class RecordingMainForm final : public TInstallMainForm {
public:
    // Returns the handler that is set now, so code that installs its own handler can chain the
    // previous one; the good-run test checks that the earlier handler still runs.
    ActivateHandler OnActivate() const override { return handler; }
    void SetOnActivate(ActivateHandler h) override { handler = std::move(h); }
    int Width() const override { return 640; }
    int Height() const override { return 480; }
    void MoveTo(int x, int y) override { moves.emplace_back(x, y); }
    void MaximizeAndRepaint() override { ++maximized; }
    bool IsDestroying() const override { return false; }
    void SetCloseQuery(std::function<bool()> query) override { canClose = std::move(query); }
    // Calls a copy of the handler, so a handler that replaces itself through SetOnActivate while
    // it runs does not destroy the function that is executing.
    void Activate() {
        if (handler) {
            const ActivateHandler copy = handler;
            copy();
        }
    }

    // Public so a test can put a previous handler in place before Load and then see that it is
    // chained.
    ActivateHandler handler;
    // Stays empty until SetCloseQuery is called; the tests assert it is set before calling it.
    std::function<bool()> canClose;
    // One (x, y) pair per MoveTo call, in call order.
    std::vector<std::pair<int, int>> moves;
    // Counts MaximizeAndRepaint calls; a good run with the defaults makes exactly one.
    int maximized = 0;
};

// Application seam: supplies the command line and the main form, and counts Terminate and
// ProcessMessages calls so tests can see how the run ended and whether the pump was reached.
class RecordingApplication final : public TInstallApplication {
public:
    std::vector<std::string> Parameters() override { return parameters; }
    // Clearing hasMainForm makes this return null, which Loaded refuses when the run is automatic.
    TInstallMainForm* MainForm() override { return hasMainForm ? &mainForm : nullptr; }
    void Terminate() override { ++terminated; }
    void ProcessMessages() override { ++pumped; }

    // Element 0 is the program name; the fixture replaces the list with one that adds the -s
    // source folder.
    std::vector<std::string> parameters{"install.exe"};
    RecordingMainForm mainForm;
    bool hasMainForm = true;
    int terminated = 0;
    int pumped = 0;
};

// A form that is also the application host, so a TInstall created on it reaches the
// RecordingApplication through Application().
class TestForm final : public TInstallForm, public TInstallApplicationHost {
public:
    TestForm(InstallSystem& system, RecordingApplication& app) : TInstallForm(system), app_(app) {}
    TInstallApplication* Application() override { return &app_; }

private:
    // Held by reference; the fixture declares app before form, so the form is destroyed first and
    // never sees a dangling application.
    RecordingApplication& app_;
};

// Stands for the wizard: records every broadcast and may act on one.
class RecordingDialog final : public TInstallObject {
public:
    // The owner given here becomes the form; Load later sets the TInstall as the dialog's
    // container so the run's broadcasts reach it.
    explicit RecordingDialog(TComponent* owner) : TInstallObject(owner) {}
    std::string ClassName() const override { return "RecordingDialog"; }
    int RegisteredType() const override { return kDialogType; }
    // Records every code, then runs the action registered for that code, if any; an action may
    // throw to end the run at that point, as the cancel and error tests do.
    void HandleMessage(TInstallContainer* /*sender*/, int code, TObject* /*PO*/) override {
        codes.push_back(code);
        if (const auto action = actions.find(code); action != actions.end()) action->second();
    }
    std::vector<int> codes;
    // Keyed by broadcast code; a test registers at most one action per code.
    std::map<int, std::function<void()>> actions;
};

// Codes every run that reaches the wizard broadcasts first, in this order; CodesAfterWizardStart
// checks them and strips them so tests compare only what follows.
const std::vector<int> kWizardStart = {-984, -974, -973, -983, -986, -976, -975, -982, -981, -977, -980};

class InstallRun : public ::testing::Test {
protected:
    // Writes a real program file into the temporary folder, because the run looks up its install
    // record by the program's size and date, and the restart entry and cleanup batch name this
    // path.
    InstallRun() {
        program = folder / "install.exe";
        std::ofstream(HostPath(program), std::ios::binary) << "MZ setup program";
        system.programPath = program;
        // Passes the temporary folder with -s; without it the first activation reports that the
        // loading program did not pass the path.
        app.parameters = {"install.exe", "-s" + folder.Path()};
    }

    // Makes the form as the stored form would: settings while loading, then Loaded().
    TCustomInstall& Load(const std::function<void(TCustomInstall&)>& settings = {}) {
        // Each call makes a new form; assigning it frees the previous form and everything it owns,
        // so any dialog or install reference taken from an earlier Load must not be used
        // afterwards.
        form = std::make_unique<TestForm>(system, app);
        TCustomInstall& install = form->Create<TInstall>();
        // Both components enter loading before any setting, so setters behave as they would while
        // a stored form streams in, without their cross-property rules.
        install.BeginLoading();
        dialog = &form->Create<RecordingDialog>();
        dialog->BeginLoading();
        // Setting the TInstall as container is what routes its broadcasts to this dialog.
        dialog->SetContainer(&install);
        if (settings) settings(install);
        // The TInstall finishes loading first: it checks the command line and the main form and
        // can throw here, and with -r it runs the unfinished work at once, before any activation.
        install.Loaded();
        dialog->Loaded();
        return install;
    }

    // Returns an empty vector when the run stopped before the full wizard start, so a cut-short
    // run cannot pass as a match. Example: the 11 start codes followed by -994, -978 give {-994,
    // -978}.
    std::vector<int> CodesAfterWizardStart() const {
        const std::vector<int>& codes = dialog->codes;
        if (codes.size() < kWizardStart.size() || !std::equal(kWizardStart.begin(), kWizardStart.end(), codes.begin()))
            return {};
        // The cast gives the iterator offset a signed type.
        return std::vector<int>(codes.begin() + static_cast<long>(kWizardStart.size()), codes.end());
    }

    // Members are destroyed in reverse order, so form goes before netServer, app and system, and
    // the temporary folder outlives all of them.
    testing::TempDir folder;
    std::string program;
    RecordingInstallSystem system;
    RecordingApplication app;
    testing::FakeServer netServer;  // the net location's stand-in server, outliving the form
    std::unique_ptr<TestForm> form;
    // Owned by the form; valid only until the next Load or form.reset().
    RecordingDialog* dialog = nullptr;
};

// Checks the defaults of a freshly loaded TInstall, including the source folder taken from -s, and
// that no second TInstall can be made, neither on the same form nor inside a file group on another
// form.
TEST_F(InstallRun, DefaultsAndTheOneTInstallOnAForm) {
    TCustomInstall& install = Load();
    EXPECT_EQ(install.DestDir(), "\\MyApplication");
    EXPECT_EQ(install.GroupName(), "Main");
    EXPECT_FALSE(install.AllowChoice);
    EXPECT_TRUE(install.AllowChangeDir);
    EXPECT_EQ(install.ArchiveFile(), "");
    EXPECT_EQ(install.InstallTypes(), TInstallTypes{TInstallType::itAlways});
    EXPECT_EQ(install.Information.ProductName, "My product");
    EXPECT_EQ(install.BuildInfo.BuildDirectory, "c:\\build");
    EXPECT_EQ(install.DialogThemeBitmap.Resource, "INSTALLTHEME1");
    EXPECT_TRUE(install.RunAutomatic && install.AutoMaximizeWindow() && install.UseLoadingProgram());
    EXPECT_EQ(install.SourceFolder(), folder.Path());

    // The exact text of the refusal is checked, not just its type.
    try {
        form->Create<TInstall>();
        ADD_FAILURE();
    } catch (const IEInstall& error) {
        EXPECT_STREQ(
            error.what(),
            "The TInstall component does not currently support the use of 2 TInstall components in the same project");
    }
    // The second form shares the fixture's system and application.
    TestForm other(system, app);
    auto& group = other.Create<TInstallFileGroup>();
    EXPECT_THROW(group.Create<TInstall>(), IEInstall);
}

// While loading, the setters keep values as given. Once loaded, HideMainForm and
// AutoMaximizeWindow exclude each other, setting UseLoadingProgram clears the archive file, blank
// presetup names are dropped, and DistributeType is refused outside design time and without a net
// location.
TEST_F(InstallRun, SetterRulesApplyOutsideLoadingOnly) {
    TCustomInstall& install = Load([](TCustomInstall& i) {
        i.SetHideMainForm(true);
        i.SetAutoMaximizeWindow(true);
        i.SetDistributeType(TDistributeType::dtTraditional);
    });
    // Both stay true because the mutual rule is not applied during loading.
    EXPECT_TRUE(install.HideMainForm() && install.AutoMaximizeWindow());
    install.SetHideMainForm(true);
    // Turning HideMainForm on after loading turns AutoMaximizeWindow off, and the next step shows
    // the reverse.
    EXPECT_FALSE(install.AutoMaximizeWindow());
    install.SetAutoMaximizeWindow(true);
    EXPECT_FALSE(install.HideMainForm());

    // The archive file set here is cleared again by UseLoadingProgram, so the getter returns
    // empty.
    install.SetArchiveFile("other.arc");
    install.SetUseLoadingProgram(true);
    EXPECT_EQ(install.ArchiveFile(), "");

    // Empty and whitespace-only names are removed, and the others keep their order.
    install.SetPresetupFiles({"setup.1", "", "  ", "files.lst"});
    EXPECT_EQ(install.PresetupFiles(), (std::vector<std::string>{"setup.1", "files.lst"}));

    try {
        install.SetDistributeType(TDistributeType::dtWeb);
        ADD_FAILURE();
    } catch (const IEInstall& error) {
        EXPECT_STREQ(error.what(), "DistributeType can only be set at design-time");
    }
    // At design time the first refusal no longer applies, so the net-location check is the one
    // reached.
    install.SetDesigning(true);
    try {
        install.SetDistributeType(TDistributeType::dtWeb);
        ADD_FAILURE();
    } catch (const IEInstallNetLocNil& error) {
        EXPECT_STREQ(error.what(),
                     "Must assign a net location via the NetLocation property before you can set the distribute type");
    }
    TNetInstallLocation location;
    install.SetNetLocation(&location);
    install.SetDistributeType(TDistributeType::dtWeb);
    EXPECT_EQ(install.DistributeType(), TDistributeType::dtWeb);
    // Removing the net location also moves the distribute type back to traditional.
    install.SetNetLocation(nullptr);
    EXPECT_EQ(install.DistributeType(), TDistributeType::dtTraditional);
}

// Loaded refuses an unknown switch and -d given without -s. With -s but no main form it refuses an
// automatic run, and with RunAutomatic off it loads, taking the source folder from -s without its
// trailing backslash.
TEST_F(InstallRun, LoadedChecksTheCommandLineAndTheMainForm) {
    app.parameters = {"install.exe", "-x"};
    EXPECT_THROW(Load(), IException);
    app.parameters = {"install.exe", "-d"};
    EXPECT_THROW(Load(), IEInstall);

    app.parameters = {"install.exe", "-d", "-sC:\\My Build\\"};
    app.hasMainForm = false;
    try {
        Load();
        ADD_FAILURE();
    } catch (const IEInstall& error) {
        EXPECT_STREQ(error.what(),
                     "Application.MainForm is undefined and the TInstall is not on a form. Therefore, therefore the "
                     "TInstall can't run the installation automatically");
    }
    // RunAutomatic off skips the main-form check; "C:\My Build\" becomes "C:\My Build".
    TCustomInstall& install = Load([](TCustomInstall& i) { i.RunAutomatic = false; });
    EXPECT_EQ(install.SourceFolder(), "C:\\My Build");
}

// With itFull and itCompact allowed, itCompact becomes current for the TInstall and the dialog
// alike. The hidden main form is moved once to (-1280, -960), twice the recorded form's 640 by 480
// size, to the left and up.
TEST_F(InstallRun, InstallTypeAndHiddenMainForm) {
    TCustomInstall& install = Load([](TCustomInstall& i) {
        i.SetInstallTypes({TInstallType::itFull, TInstallType::itCompact});
        i.SetHideMainForm(true);
        i.SetAutoMaximizeWindow(false);
    });
    EXPECT_EQ(install.CurrentInstallType(), TInstallType::itCompact);
    EXPECT_EQ(dialog->CurrentInstallType(), TInstallType::itCompact);
    EXPECT_EQ(app.mainForm.moves, (std::vector<std::pair<int, int>>{{-1280, -960}}));
    // The activation handler is installed even though the form is hidden.
    EXPECT_TRUE(app.mainForm.handler);
}

// Loading broadcasts nothing. The first activation chains the earlier handler, maximizes once,
// runs the wizard with a record key that exists only during the run, then terminates, leaves no
// record and prepares no batch; a later activation does nothing.
TEST_F(InstallRun, AGoodRunStartsAtTheFirstActivationAndRemovesItsRecord) {
    bool previousRan = false;
    app.mainForm.handler = [&] { previousRan = true; };
    TCustomInstall& install = Load();
    EXPECT_TRUE(dialog->codes.empty());
    std::string recordDuringRun;
    // The key is captured inside the wizard because the record is removed before Activate returns.
    dialog->actions[-980] = [&] { recordDuringRun = form->Context().InstallRecordKey; };
    app.mainForm.Activate();
    EXPECT_EQ(recordDuringRun, std::string(kInstallRecordRoot) + "\\Install0");
    EXPECT_TRUE(previousRan);
    EXPECT_EQ(app.mainForm.maximized, 1);
    EXPECT_EQ(CodesAfterWizardStart(), (std::vector<int>{-990, -999, -992, -996, -989, -995, -979}));
    EXPECT_EQ(app.terminated, 1);
    EXPECT_FALSE(install.Running());
    EXPECT_FALSE(system.registry.KeyExists(kHKeyLocalMachine, kInstallRecordRoot));
    EXPECT_FALSE(install.CleanupBatchPrepared());

    // Only the first activation runs the installation.
    app.mainForm.Activate();
    // Still one termination after the second activation.
    EXPECT_EQ(app.terminated, 1);
}

// An unfinished entry plus a reboot request ends with the restart code. The record is kept with
// its language and the unfinished list, and a RunOnce entry is written that reruns the program
// with -r and the quoted source folder. The restart is the last system action, and the run is over
// afterwards.
TEST_F(InstallRun, FilesInUseEndWithTheRestartAndKeepTheRecord) {
    TCustomInstall& install = Load();
    dialog->actions[-980] = [&] {
        AddUnfinished(form->Context(), "TutorExe", TUnfinishedKind::FinishAfterReboot);
        install.SetReboot(true);
    };
    // Platform 1 is the Windows 95 family, as the cleanup test notes.
    system.osVersion = OsVersion{1, 4, 10};
    app.mainForm.Activate();
    EXPECT_EQ(CodesAfterWizardStart(), (std::vector<int>{-990, -999, -992, -996, -989, -987}));
    const std::string record = std::string(kInstallRecordRoot) + "\\Install0";
    // Quotes around both paths let the restart run find a program and folder that contain blanks.
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, kRunOnceKey, "AmbrelUnfinished", ""),
              "\"" + program + "\" -r -s\"" + folder.Path() + "\"");
    EXPECT_EQ(system.registry.ReadInteger(kHKeyLocalMachine, record, "Language", -1), 15);
    // The entry is stored as its name and kind joined by a semicolon.
    EXPECT_EQ(ReadUnfinished(system.registry, record), std::vector<std::string>{"TutorExe;0"});
    EXPECT_EQ(system.journal.back(), "restart");
    EXPECT_EQ(app.terminated, 1);
    EXPECT_FALSE(install.Running()) << "the restart ends the run too";
    // The restart run is registered so that it survives the restart that follows at once.
    EXPECT_NE(std::find(system.registry.Journal().begin(), system.registry.Journal().end(),
                        "flush 4\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUNONCE"),
              system.registry.Journal().end());
}

// When OnBeforeReboot declines, the run still ends with the restart code and terminates, keeping
// the record and its language for a later manual restart. A second load on OsVersion{2, 3, 51},
// whose restart the recording system does not carry out, shows the manual-reboot message.
TEST_F(InstallRun, ADeclinedOrFailedRestartStillEndsTheProgram) {
    TCustomInstall& install = Load();
    install.OnBeforeReboot = [](TCustomInstall&, bool& proceed) { proceed = false; };
    dialog->actions[-980] = [&] { install.SetReboot(true); };
    app.mainForm.Activate();
    EXPECT_EQ(CodesAfterWizardStart().back(), -987);
    EXPECT_EQ(app.terminated, 1);
    EXPECT_TRUE(system.registry.KeyExists(kHKeyLocalMachine, std::string(kInstallRecordRoot) + "\\Install0"));
    // The restart the user makes later runs in the language of this run.
    EXPECT_EQ(system.registry.ReadInteger(kHKeyLocalMachine, std::string(kInstallRecordRoot) + "\\Install0", "Language", -1),
              15);

    form.reset();
    // The alias is only a shorter name for the same fixture system.
    RecordingInstallSystem& sys = system;
    // Reset so the second run's termination is counted on its own.
    app.terminated = 0;
    sys.osVersion = OsVersion{2, 3, 51};
    TCustomInstall& second = Load();
    dialog->actions[-980] = [&] { second.SetReboot(true); };
    app.mainForm.Activate();
    ASSERT_EQ(sys.messageBoxes.shown.size(), 1u);
    EXPECT_EQ(sys.messageBoxes.shown[0].text, "Could not reboot windows. Please manually reboot windows.");
}

// A user abort thrown inside the wizard gives the bad end codes and no message box, and the record
// is removed as in a good run.
TEST_F(InstallRun, CancelEndsWithTheBadPagesWithoutAMessage) {
    TCustomInstall& install = Load();
    dialog->actions[-980] = [] { throw EAIUserAbort(); };
    app.mainForm.Activate();
    EXPECT_EQ(CodesAfterWizardStart(), (std::vector<int>{-994, -978}));
    EXPECT_TRUE(system.messageBoxes.shown.empty());
    EXPECT_EQ(app.terminated, 1);
    EXPECT_FALSE(install.Running());
    EXPECT_FALSE(system.registry.KeyExists(kHKeyLocalMachine, kInstallRecordRoot));
}

// An exception from OnAfterInitialized cuts the wizard start after four codes, shows its message
// once, ends with the bad codes and keeps the record. Outside a run, HandleException rethrows to
// the caller.
TEST_F(InstallRun, AnErrorShowsItsMessageAndKeepsTheRecord) {
    TCustomInstall& install = Load();
    install.OnAfterInitialized = [](TCustomInstall&) { throw IEInstall("Disk full"); };
    app.mainForm.Activate();
    // The full code list is compared because CodesAfterWizardStart would return empty for this
    // cut-short start.
    EXPECT_EQ(dialog->codes, (std::vector<int>{-984, -974, -973, -983, -994, -978}));
    ASSERT_EQ(system.messageBoxes.shown.size(), 1u);
    EXPECT_EQ(system.messageBoxes.shown[0].text, "Disk full");
    EXPECT_EQ(app.terminated, 1);
    EXPECT_TRUE(system.registry.KeyExists(kHKeyLocalMachine, std::string(kInstallRecordRoot) + "\\Install0"));

    // Outside a run the exception goes back to the program.
    EXPECT_THROW(install.HandleException(std::make_exception_ptr(IEInstall("x"))), IEInstall);
}

// Without -s the activation shows a message that starts with the given text, and no record subkey
// is created.
TEST_F(InstallRun, TheLoadingProgramMustPassTheSourceFolder) {
    app.parameters = {"install.exe"};
    Load();
    app.mainForm.Activate();
    ASSERT_EQ(system.messageBoxes.shown.size(), 1u);
    // rfind with position 0 tests whether the text starts with the message.
    EXPECT_EQ(system.messageBoxes.shown[0].text.rfind("The path of the loading program was not passed correctly.", 0),
              0u);
    EXPECT_TRUE(system.registry.SubkeyNames(kHKeyLocalMachine, kInstallRecordRoot).empty());
}

// A self-extracting file named by -e, relative to the source folder, supplies the archive offset
// from its trailer, and its full path is recorded under SelfExtract. When the named file is
// missing, one message names the full path.
TEST_F(InstallRun, ASelfExtractingSetupSetsTheArchiveOffsetFromItsTrailer) {
    const std::string sfx = folder / "tecladix.exe";
    TSelfExtractTrailer trailer;
    trailer.ArchiveStart = 4321;
    const auto bytes = EncodeTrailer(trailer);
    // The file holds 100 filler bytes followed by the encoded trailer, so the expected offset
    // comes from ArchiveStart and not from the file layout.
    std::ofstream(HostPath(sfx), std::ios::binary)
        << std::string(100, 'x') << std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    app.parameters = {"install.exe", "-s" + folder.Path(), "-etecladix.exe"};
    TCustomInstall& install = Load();
    // Throwing EAbort here ends the run once the offset and the record entry exist.
    install.OnAfterInitialized = [](TCustomInstall&) { throw EAbort(); };  // stop before the tree
    app.mainForm.Activate();
    EXPECT_EQ(form->Context().SharedArchive().Offset, 4321);
    EXPECT_EQ(system.registry.ReadString(kHKeyLocalMachine, form->Context().InstallRecordKey, "SelfExtract", ""),
              folder.Path() + "\\tecladix.exe");

    app.parameters = {"install.exe", "-s" + folder.Path(), "-emissing.exe"};
    // Cleared so the second case counts only its own message.
    system.messageBoxes.shown.clear();
    Load();
    app.mainForm.Activate();
    ASSERT_EQ(system.messageBoxes.shown.size(), 1u);
    EXPECT_EQ(system.messageBoxes.shown[0].text,
              "Could not read the extraction info from the archive file " + folder.Path() +
                  "\\missing.exe when trying to find the correct offset into the self extracting file");
}

// A registration that failed during the run is tried exactly once more afterwards and the list is
// emptied either way. If that try succeeds, the run ends well with no message. If it fails, one
// message is shown and the run ends with the bad codes.
TEST_F(InstallRun, FailedRegistrationsAreTriedOnceMoreAndThenEndTheRun) {
    for (const bool secondTryWorks : {true, false}) {
        system.messageBoxes.shown.clear();
        system.journal.clear();
        app.terminated = 0;
        Load();
        // The file installs into the source folder, so its installed path is inside the temporary
        // folder and can be written below.
        TInstallFile& server = form->Create<TInstallFile>();
        server.SetName("Server");
        server.SetDestDirType(&FindSpecifier<TpsInstallSource>(server));
        server.SetFileName("server.dll");
        server.SetDestName("server.dll");
        std::ofstream(HostPath(server.InstalledPath())) << "library";
        // The recording system looks up registration results by the upper-cased path.
        if (!secondTryWorks)
            system.registrations[UpperCaseAnsi(server.InstalledPath())] = {SelfRegistration::Result::EntryFailed, 5, 0};
        dialog->actions[-980] = [&] {
            // Not fatal, so failed registrations are collected instead of ending the run at once.
            EXPECT_FALSE(form->Context().SelfRegistrationFatal);
            form->Context().FailedRegistrations.push_back(&server);
        };
        app.mainForm.Activate();
        // One register call in the journal: the first failure was only pushed onto the list, so
        // this call is the retry.
        EXPECT_EQ(std::count(system.journal.begin(), system.journal.end(), "register " + server.InstalledPath()), 1);
        EXPECT_TRUE(form->Context().FailedRegistrations.empty());
        EXPECT_EQ(system.messageBoxes.shown.size(), secondTryWorks ? 0u : 1u);
        EXPECT_EQ(dialog->codes.back(), secondTryWorks ? -979 : -978);
        EXPECT_EQ(app.terminated, 1);
    }
}

// A run stopped by an error keeps Install0. The next load, with the clock moved on, finds that
// same key through the unchanged program size and date and adds no second subkey.
TEST_F(InstallRun, ASecondRunFindsItsRecordBySizeAndDate) {
    TCustomInstall& install = Load();
    dialog->actions[-980] = [] { throw IEInstall("stop"); };
    app.mainForm.Activate();
    const std::string record = std::string(kInstallRecordRoot) + "\\Install0";
    ASSERT_TRUE(system.registry.KeyExists(kHKeyLocalMachine, record));

    // Moving the clock keeps the match from resting on the current time.
    system.now = 40000;
    Load();
    EXPECT_EQ(form->Context().InstallRecordKey, record);
    EXPECT_EQ(system.registry.SubkeyNames(kHKeyLocalMachine, kInstallRecordRoot).size(), 1u);
    (void)install;
}

// Only a temporary copy (-c) outside debugging (-d) prepares a cleanup batch, on both Windows
// families. The batch erases the program, removes its folder with the commands of both families,
// erases its own PIF and then itself, and it is started hidden when the form is freed.
TEST_F(InstallRun, CleanupBatchOnlyForATemporaryCopyOutsideDebugging) {
    struct Case {
        std::vector<std::string> switches;
        bool batch;
        int platform;  // 2 Windows NT, 1 the Windows 95 family
    };
    // The batch is written into this folder, which must exist beforehand.
    system.temporaryFolder = folder / "temp";
    std::filesystem::create_directories(HostPath(system.temporaryFolder));
    for (const Case& c :
         {Case{{"-c"}, true, 2}, Case{{}, false, 2}, Case{{"-c", "-d"}, false, 2}, Case{{"-c"}, true, 1}}) {
        app.parameters = {"install.exe", "-s" + folder.Path()};
        app.parameters.insert(app.parameters.end(), c.switches.begin(), c.switches.end());
        system.osVersion = OsVersion{c.platform, 4, 0};
        system.journal.clear();
        // One presetup name carries a subfolder.
        TCustomInstall& install = Load([](TCustomInstall& i) { i.SetPresetupFiles({"setup.1", "x\\files.lst"}); });
        app.mainForm.Activate();
        EXPECT_EQ(install.CleanupBatchPrepared(), c.batch);
        if (!c.batch) continue;
        const std::string batch = install.CleanupBatch();
        std::ifstream in(HostPath(batch), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The program first (tried until it has ended), then its folder by the command each
        // family of Windows has, then the batch itself; paths quoted, as the folder may hold spaces.
        const std::vector<std::string> lines = {"ERASE \"" + program + "\"", "DELTREE /Y \"" + folder.Path() + "\"",
                                                "RMDIR /S /Q \"" + folder.Path() + "\"",
                                                "ERASE \"" + ChangeFileExt(batch, ".PIF") + "\"",
                                                "ERASE \"" + batch + "\"\r\n"};
        // Each search starts where the previous line was found, so the lines must appear in this
        // order.
        std::size_t at = 0;
        for (const std::string& line : lines) {
            at = text.find(line, at);
            EXPECT_NE(at, std::string::npos) << line;
        }
        // The final line, with its CRLF, must end the file.
        EXPECT_EQ(at + lines.back().size(), text.size());
        // Freeing the form is what starts the batch, so the journal is checked after it.
        form.reset();
        EXPECT_EQ(system.journal.back(), "run hidden \"" + batch + "\" in " + ExtractFileDir(batch));
    }
}

// A file in a group under the TInstall makes the run read the archive, which is not in the source
// folder. The status codes are broadcast and then the bad end follows, with one message about the
// compressed file.
TEST_F(InstallRun, FailingToReadTheArchiveInformationRemovesTheStatusText) {
    Load();  // the setup's archive is not in its folder
    auto& group = form->Create<TInstallFileGroup>();
    // Install in the context is the one TInstall of this form.
    group.SetContainer(&static_cast<TCustomInstall&>(*form->Context().Install));
    auto& file = form->Create<TInstallFile>();
    file.SetContainer(&group);
    file.SetFileName("a.txt");
    app.mainForm.Activate();
    // Shown, removed, then the bad end.
    EXPECT_EQ(dialog->codes, (std::vector<int>{-984, -974, -973, -994, -978}));
    ASSERT_EQ(system.messageBoxes.shown.size(), 1u);
    EXPECT_NE(system.messageBoxes.shown[0].text.find("Cannot open the compressed file"), std::string::npos);
}

// Load installs a close query that allows closing. During the run closing is refused, and the
// context's pump calls the application's ProcessMessages exactly once. After the run closing is
// allowed again.
TEST_F(InstallRun, TheRunKeepsTheWindowAliveAndTheMainFormOpen) {
    TCustomInstall& install = Load();
    ASSERT_TRUE(app.mainForm.canClose);
    EXPECT_TRUE(app.mainForm.canClose());
    bool closableDuringRun = true;
    int pumpedDuringRun = 0;
    dialog->actions[-980] = [&] {
        closableDuringRun = app.mainForm.canClose();
        form->Context().ProcessPendingMessages();
        pumpedDuringRun = app.pumped;
    };
    app.mainForm.Activate();
    EXPECT_FALSE(closableDuringRun) << "closing the main window is refused while the run is going";
    EXPECT_EQ(pumpedDuringRun, 1) << "the form's pump is the program's";
    EXPECT_FALSE(install.Running());
    EXPECT_TRUE(app.mainForm.canClose());
}

// Outside a run HandleUnhandledException rethrows. During a run it keeps the first exception only
// and raises it at the next pump, which ends the run with the bad codes and shows "inside". The
// stored exception is handed over once.
TEST_F(InstallRun, TheTInstallHandlesWhatEscapesAWindowDuringTheRunOnly) {
    TCustomInstall& install = Load();
    TInstallContext& context = form->Context();
    // Outside a run the exception goes back to be shown as usual.
    EXPECT_THROW(context.HandleUnhandledException(std::make_exception_ptr(IEInstall("outside"))), IEInstall);
    // During it the exception reaches the run at its next pump and ends it with the bad end.
    bool pumpRaised = false;
    dialog->actions[-980] = [&] {
        context.HandleUnhandledException(std::make_exception_ptr(IEInstall("inside")));
        context.HandleUnhandledException(std::make_exception_ptr(IEInstall("a second one")));
        try {
            context.ProcessPendingMessages();
        } catch (const IEInstall&) {
            pumpRaised = true;
            // Rethrown so the run itself receives the exception and takes the bad end.
            throw;
        }
    };
    app.mainForm.Activate();
    EXPECT_TRUE(pumpRaised);
    ASSERT_EQ(system.messageBoxes.shown.size(), 1u);
    EXPECT_EQ(system.messageBoxes.shown[0].text, "inside");
    EXPECT_EQ(CodesAfterWizardStart(), (std::vector<int>{-994, -978}));
    EXPECT_FALSE(install.Running());
    EXPECT_NO_THROW(context.ProcessPendingMessages()) << "handed over once";
}

// Three files marked to run after install. The callback frees the second file while handling the
// first, so only the first and third reach it; run is set to false, so nothing is started.
TEST_F(InstallRun, FilesFreedBeforeTheirTurnAreNotStarted) {
    TCustomInstall& install = Load();
    std::vector<TInstallFile*> files;
    for (const char* name : {"one.exe", "two.exe", "three.exe"}) {
        auto& file = form->Create<TInstallFile>();
        // Names take the first two letters of each file name, giving the distinct names Runon,
        // Runtw and Runth.
        file.SetName(std::string("Run") + name[0] + name[1]);
        file.SetContainer(&install);
        file.SetFileName(name);
        file.RunAfterInstall = true;
        files.push_back(&file);
    }
    std::vector<std::string> started;
    install.OnBeforeRunFile = [&](TCustomInstall&, const std::string& path, bool& run) {
        started.push_back(ExtractFileName(path));
        if (started.size() == 1) form->FreeComponent(files[1]);
        run = false;
    };
    install.RunFilesAfterInstall();
    EXPECT_EQ(started, (std::vector<std::string>{"one.exe", "three.exe"}));
}

// After a run that asked for a restart, a -r load finishes the unfinished list during Load itself:
// it deletes the listed file, broadcasts only the closing codes, terminates and removes every
// record. A listed value that cannot be read shows the invalid-entry message.
TEST_F(InstallRun, TheRunAfterARestartFinishesTheUnfinishedBusiness) {
    const std::string record = std::string(kInstallRecordRoot) + "\\Install0";
    {
        TCustomInstall& install = Load();
        dialog->actions[-980] = [&] { install.SetReboot(true); };
        app.mainForm.Activate();
    }
    const std::string leftover = folder / "replace.bat";
    std::ofstream(HostPath(leftover)) << "x";
    // The leftover file's path is the value name under the record's Unfinished key.
    system.registry.WriteString(kHKeyLocalMachine, record + "\\Unfinished", leftover, "1");
    app.parameters = {"install.exe", "-r", "-s" + folder.Path()};
    app.terminated = 0;
    Load();
    EXPECT_FALSE(FileExists(leftover));
    EXPECT_EQ(dialog->codes, (std::vector<int>{-995, -979}));
    EXPECT_EQ(app.terminated, 1);
    EXPECT_FALSE(system.registry.KeyExists(kHKeyLocalMachine, kInstallRecordRoot));

    // Loaded with empty settings so the run goes through Load's settings branch.
    Load([](TCustomInstall&) {});  // a fresh record for the next case
    TFindInstallRecordArgs args;
    // The program file written by the constructor exists, so both optionals hold values.
    args.program = {program, *FileSizeOf(program), *FileDateOf(program)};
    args.create = true;
    form->Context().InstallRecordKey = FindInstallRecord(system.registry, args);
    AddUnfinished(form->Context(), "Tutor", TUnfinishedKind::FinishAfterReboot);
    // This entry joins as "Bad;x" in the message and is not a valid unfinished entry.
    system.registry.WriteString(kHKeyLocalMachine, form->Context().InstallRecordKey + "\\Unfinished", "Bad", "x");
    app.parameters = {"install.exe", "-r", "-s" + folder.Path()};
    system.messageBoxes.shown.clear();
    Load();
    bool shown = false;
    // Other message boxes may appear as well, so the loop looks for this text among all of them.
    for (const auto& box : system.messageBoxes.shown)
        shown |= box.text == "There is an invalid entry for the unfinished install list Bad;x";
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace install

namespace install {
namespace {

// A stored form with a net location, the TInstall's lines in either order around it.
std::string NetForm(const std::string& installLines, bool locationFirst) {
    // Translator is a component of a class that NetLocation does not accept; the refusal cases use
    // it.
    const std::string location =
        "  object Net: TNetInstallLocation\n"
        "    LoginInformation.Hostname = 'files.example'\n"
        "    LoginInformation.Protocol = ipFTP\n"
        "  end\n"
        "  object Translator: TTranslator\n"
        "  end\n";
    const std::string install = "  object Install: TInstall\n" + installLines + "  end\n";
    // The location's objects appear before or after the TInstall's object, as requested.
    return "object Main: TInstallForm\n" + (locationFirst ? location + install : install + location) + "end\n";
}

// In every order of components and of the two property lines, a stored form loads as a web
// distribution with the net location resolved and its FTP protocol kept. A reference to a wrong
// class, or dtWeb without any net location, is refused with its message.
TEST_F(InstallRun, AStoredNetDistributionLoadsWhateverTheOrderOfItsLines) {
    for (const bool locationFirst : {false, true}) {
        // Each literal is copied into a std::string so SCOPED_TRACE and NetForm receive a string.
        for (const std::string lines : {"    DistributeType = dtWeb\n    NetLocation = Net\n",
                                        "    NetLocation = Net\n    DistributeType = dtWeb\n"}) {
            SCOPED_TRACE(lines);
            form = std::make_unique<TestForm>(system, app);
            LoadFormText(NetForm(lines, locationFirst), *form, InstallFormClasses());
            auto* install = dynamic_cast<TCustomInstall*>(form->FindComponent("Install"));
            ASSERT_NE(install, nullptr);
            EXPECT_EQ(install->DistributeType(), TDistributeType::dtWeb);
            EXPECT_EQ(install->NetLocation(), form->FindComponent("Net"));
            EXPECT_EQ(install->NetLocation()->LoginInformation().Protocol, TInternetProtocol::ipFTP);
        }
    }
    // The first refusal comes from the NetLocation reference, the second from DistributeType with
    // no location set.
    const std::pair<std::string, std::string> refused[] = {
        {"    NetLocation = Translator\n", "is not a component of a fitting class"},
        {"    DistributeType = dtWeb\n",
         "Must assign a net location via the NetLocation property before you can set the distribute type"},
    };
    for (const auto& refusal : refused) {
        const std::string& lines = refusal.first;
        const std::string& message = refusal.second;
        form = std::make_unique<TestForm>(system, app);
        const std::string error =
            testing::MessageOf([&] { LoadFormText(NetForm(lines, true), *form, InstallFormClasses()); });
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

// One 72-byte record of a list of files.
std::string ListRecord(std::int32_t size, double date, const std::string& name, const std::string& version) {
    // Layout: 4-byte size at 0, 8-byte date at 4, NUL-terminated name at 12 with room for 40
    // bytes, and version at 52 with room for 20; the values are copied in the host's byte order.
    std::string record(72, '\xCC');  // bytes after each NUL are not defined
    std::memcpy(record.data(), &size, 4);
    std::memcpy(record.data() + 4, &date, 8);
    std::memcpy(record.data() + 12, name.c_str(), name.size() + 1);
    std::memcpy(record.data() + 52, version.c_str(), version.size() + 1);
    return record;
}

// The count is written independently of the records, so a test can state a count that does not
// match the records that follow.
std::string ListOf(std::int32_t count, const std::string& records) {
    std::string head(4, '\0');
    std::memcpy(head.data(), &count, 4);
    return head + records;
}

// The list of files on the server is fetched into the temporary folder and deleted afterwards in
// every case. A missing list, a count larger than the records, a negative count and a truncated
// header are each refused; a matching list fills size, date and version for the components it
// names, matching TUTOR to Tutor regardless of case.
TEST_F(InstallRun, TheRemoteListOfFilesGivesMatchingFilesTheirSizeDateAndVersion) {
    TNetInstallLocation* net = nullptr;
    TCustomInstall& install = Load([&](TCustomInstall& i) {
        net = &form->Create<TNetInstallLocation>();
        // The fake loader routes the location's transfers to netServer, which the fixture keeps
        // alive past the form.
        net->LoadLibrary = testing::FakeLoader(netServer);
        net->LoginInformation().Hostname = "files.example";
        i.SetNetLocation(net);
        i.SetDistributeType(TDistributeType::dtWeb);
    });
    system.temporaryFolder = folder / "temp";
    std::filesystem::create_directories(HostPath(system.temporaryFolder));
    auto& tutor = form->Create<TInstallFile>();
    tutor.SetName("Tutor");
    tutor.SetContainer(&install);
    auto& manual = form->Create<TInstallFile>();
    manual.SetName("Manual");
    manual.SetContainer(&install);
    // Manual is not in the list, so this value must survive the read.
    manual.FileSize = 7;

    struct Case {
        std::string list;  // "-": the server has none
        std::string message;
    };
    // The Other record names no component and changes nothing.
    const std::string records = ListRecord(1234, 45000.5, "TUTOR", "2.0.0.1") + ListRecord(9, 1.0, "Other", "1");
    const Case cases[] = {
        {"-", "Could not find the file filelist.lst on the server"},
        {ListOf(3, records), "Cannot read the remote list of files: "},
        {ListOf(-1, ""), "Cannot read the remote list of files: "},
        {"\x01\x00", "Cannot read the remote list of files: "},
        {ListOf(2, records), "(no error)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        netServer.files.clear();
        // With "-" the server holds no list at all.
        if (c.list != "-") netServer.files["/filelist.lst"] = c.list;
        // MessageOf yields the thrown message, or "(no error)" when nothing is thrown.
        const std::string error = testing::MessageOf([&] { install.ReadInstallArchiveInfo(); });
        EXPECT_EQ(error.substr(0, c.message.size()), c.message);
        EXPECT_TRUE(std::filesystem::is_empty(HostPath(system.temporaryFolder)))
            << "the temporary list is deleted in any case";
    }
    EXPECT_EQ(tutor.FileSize, 1234);
    EXPECT_EQ(tutor.SourceDate, 45000.5);
    EXPECT_EQ(tutor.VersionText, "2.0.0.1");
    EXPECT_EQ(manual.FileSize, 7) << "a file the list does not name keeps what it had";
}

}  // namespace
}  // namespace install
