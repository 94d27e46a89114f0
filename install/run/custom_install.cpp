/*
 * Drives a whole setup run as a single component in the shared install context. The constructor
 * claims the context and sets design defaults. Loaded parses the command line, finds the install
 * record and picks the first available install type, then builds, transfers to floppies, finishes
 * a run after a restart, or hooks the main form so that its first activation starts
 * RunInstallation when RunAutomatic is set. A run reads the archive information, broadcasts the
 * wizard codes, lets the file container install, retries failed registrations, and then either
 * records a restart run or ends well. running_ decides whether HandleException ends the run with
 * the bad-install pages or rethrows, and the destructor starts the cleanup batch written at the
 * end.
 */
#include "install/run/custom_install.h"

#include "common/scope_guard.h"
#include "install/archive/sfx_trailer.h"
#include "install/build/distribution_build.h"
#include "install/build/floppy_transfer.h"
#include "install/engine/custom_install_file.h"
#include "install/run/install_record.h"
#include "install/run/reboot.h"
#include "install/run/remote_file_list.h"
#include "install/run/run_leftovers.h"
#include "install/run/run_locations.h"
#include "install/engine/unfinished_business.h"
#include "install/framework/strings.h"
#include "install/paths/standard_specifiers.h"
#include "install/translator/translator.h"

namespace install {
namespace {

// Sets the hourglass for as long as it lives, also when the step fails.
class BusyCursor {
public:
    // The constructor sets the cursor and the destructor resets it; with copying disabled, the
    // reset happens exactly once.
    explicit BusyCursor(InstallSystem& system) : system_(system) { system_.SetBusyCursor(true); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    ~BusyCursor() { system_.SetBusyCursor(false); }

private:
    InstallSystem& system_;
};

// A path in double quotes for a batch file, its percent signs doubled so that the command
// processor does not take them for variables.
std::string BatchPath(const std::string& path) {
    std::string escaped;
    // Example: C:\100%\App becomes "C:\100%%\App", quotes included.
    for (char c : path) escaped += c == '%' ? std::string("%%") : std::string(1, c);
    return Quoted(escaped);
}

}  // namespace

std::string CleanupBatchText(const std::string& program, const std::string& folder, const std::string& batch) {
    // The batch starts while this program is still ending: it tries to erase the program
    // until it can, waiting a second between tries (for a minute at most). The folder tree
    // goes by DELTREE on the Windows 95 family and by RMDIR on Windows NT, each command
    // failing harmlessly where it does not exist. The counter is a growing text, as the
    // command processor of the Windows 95 family has no arithmetic.
    const std::string p = BatchPath(program), f = BatchPath(folder);
    const std::vector<std::string> lines = {
        "@ECHO OFF",
        "SET AMBRELWAIT=",
        ":WAIT",
        "ERASE " + p,
        "IF NOT EXIST " + p + " GOTO GONE",
        "IF \"%AMBRELWAIT%\"==\"" + std::string(60, 'x') + "\" GOTO GONE",
        "SET AMBRELWAIT=%AMBRELWAIT%x",
        "PING -n 2 127.0.0.1 >NUL",
        "GOTO WAIT",
        ":GONE",
        "DELTREE /Y " + f,
        "RMDIR /S /Q " + f,
        "ERASE " + BatchPath(ChangeFileExt(batch, ".PIF")),
        "ERASE " + BatchPath(batch),
    };
    std::string text;
    // Every line ends with CR LF, including the last.
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

TCustomInstall::TCustomInstall(TComponent* owner) : TFileContainer(owner) {
    TInstallContext& context = Context();
    // Only one install may exist: the slot is checked before it is taken, and the destructor frees
    // it only while it still points here.
    if (context.Install)
        throw IEInstall(
            "The TInstall component does not currently support the use of 2 TInstall components in the same project");
    // Both checks raise before the context is touched, so a failed construction leaves the context
    // unchanged.
    if (!dynamic_cast<TInstallForm*>(owner)) throw IEInstall("The owner of the TInstall component must be a form");
    context.Install = this;  // also the program's handler of unhandled exceptions from now on
    context.Paths.install = this;
    // Every long step of the run processes pending messages through the program's pump.
    if (TInstallApplication* application = Application())
        context.MessagePump = [application] { application->ProcessMessages(); };
    SetDestDir("\\MyApplication");
    SetDestDirType(&FindSpecifier<TpsProgramFiles>(*this));
    SetGroupName("Main");
    SetArchiveFileType(&FindSpecifier<TpsMainArchiveFile>(*this));
    SetArchiveFile("");
    AllowChoice = false;
}

TCustomInstall::~TCustomInstall() {
    TInstallContext& context = Context();
    if (context.Install == this) context.Install = nullptr;
    if (context.Paths.install == this) context.Paths.install = nullptr;
    // The form is restored only while it still exists, because the close query and the activation
    // handler set in Loaded capture this object.
    if (mainForm_ && !mainForm_->IsDestroying()) {
        mainForm_->SetOnActivate(previousActivate_);
        mainForm_->SetCloseQuery(nullptr);
    }
    // The batch removes the temporary copy of the setup program once this program has ended.
    // It runs from its own folder, so that no program keeps the folder it removes current.
    if (!cleanupBatch_.empty()) (void)System().RunProgram(Quoted(cleanupBatch_), true, ExtractFileDir(cleanupBatch_));
}

void TCustomInstall::SetAutoMaximizeWindow(bool value) {
    autoMaximizeWindow_ = value;
    // The two window options exclude each other, except while loading, when the stored values are
    // taken as they are.
    if (value && !Loading()) hideMainForm_ = false;
}

void TCustomInstall::SetHideMainForm(bool value) {
    hideMainForm_ = value;
    if (value && !Loading()) autoMaximizeWindow_ = false;
}

void TCustomInstall::SetUseLoadingProgram(bool value) {
    useLoadingProgram_ = value;
    // Outside loading, turning this on forces the main archive file specifier with an empty name.
    if (value && !Loading()) {
        SetArchiveFileType(&FindSpecifier<TpsMainArchiveFile>(*this));
        SetArchiveFile("");
    }
}

void TCustomInstall::SetDistributeType(TDistributeType value) {
    // The stored form applies what was designed, so loading counts as designing.
    if (!HasState(csDesigning) && !Loading()) throw IEInstall("DistributeType can only be set at design-time");
    // A stored form may name the net location after the type, and its reference is only
    // resolved at the end of loading: Loaded makes the check then.
    if (value != TDistributeType::dtTraditional && !NetLocation() && !Loading())
        throw IEInstallNetLocNil(
            "Must assign a net location via the NetLocation property before you can set the distribute type");
    distributeType_ = value;
}

void TCustomInstall::SetNetLocation(TCustomNetInstallLocation* location) {
    TFileContainer::SetNetLocation(location);
    // Clearing the net location outside loading falls back to traditional distribution, which
    // keeps the check in SetDistributeType true.
    if (!location && !Loading()) distributeType_ = TDistributeType::dtTraditional;
}

void TCustomInstall::SetPresetupFiles(const std::vector<std::string>& lines) {
    presetupFiles_.clear();
    // Blank lines are dropped; kept lines keep their surrounding blanks, and PrepareCleanupBatch
    // uses only their file names.
    for (const std::string& line : lines)
        if (!Trim(line).empty()) presetupFiles_.push_back(line);
}

TInstallApplication* TCustomInstall::Application() const {
    // Null when the form is not an application host; Terminate then does nothing and no message
    // pump is set.
    auto* host = dynamic_cast<TInstallApplicationHost*>(InstallFormOf(this));
    return host ? host->Application() : nullptr;
}

std::optional<std::string> TCustomInstall::SelfExtractorName() const {
    // The text after "-e", which is empty for a bare "-e".
    if (!commandLine_.Has(TCommandSwitch::csSelfExtract)) return std::nullopt;
    return commandLine_.Value(TCommandSwitch::csSelfExtract);
}

void TCustomInstall::Loaded() {
    TFileContainer::Loaded();
    // This is the check SetDistributeType deferred, made now that the net location reference is
    // resolved.
    if (distributeType_ != TDistributeType::dtTraditional && !NetLocation())
        throw IEInstallNetLocNil(
            "Must assign a net location via the NetLocation property before you can set the distribute type");
    TInstallApplication* application = Application();
    if (!HasState(csDesigning)) {
        // Without an application, parameters_ keeps its value; item 0 is the program's name and is
        // skipped for parsing.
        if (application) parameters_ = application->Parameters();
        commandLine_ = ParseCommandLine(parameters_.size() > 1
                                            ? std::vector<std::string>(parameters_.begin() + 1, parameters_.end())
                                            : std::vector<std::string>{});
        CheckDebugSwitch(commandLine_);
    }
    // This also runs at design time, with an empty command line.
    sourceFolder_ = SourceFolderOf(commandLine_, System().ProgramPath());
    Context().InstallRecordKey = FindInstallRecord(false);
    // LocalArchive keeps its earlier value when no local archive is found.
    if (std::string local = FindLocalArchive(); !local.empty()) LocalArchive = std::move(local);

    mainForm_ = application ? application->MainForm() : nullptr;
    if (!mainForm_ && RunAutomatic)
        throw IEInstall(
            "Application.MainForm is undefined and the TInstall is not on a form. Therefore, therefore the TInstall "
            "can't run the installation automatically");

    // The first of default, compact, full and custom that InstallTypes contains wins; for example,
    // {full, custom} gives itFull, and itAlways stays only when none of them is listed.
    SetCurrentInstallType(TInstallType::itAlways);
    for (TInstallType type :
         {TInstallType::itDefault, TInstallType::itCompact, TInstallType::itFull, TInstallType::itCustom})
        if (InstallTypes().Contains(type)) {
            SetCurrentInstallType(type);
            break;
        }

    if (HasState(csDesigning)) return;
    // Switches are checked in this order, so "-b -f" only builds; after a build or a transfer the
    // application is told to end.
    if (commandLine_.Has(TCommandSwitch::csBuild)) {
        BuildDistribution();
        Terminate();
    } else if (commandLine_.Has(TCommandSwitch::csFloppy)) {
        TransferToFloppies("a:");
        Terminate();
    } else if (commandLine_.Has(TCommandSwitch::csReboot)) {
        // The restart run starts at once, without hooking the form.
        RunAfterRestart();
    } else if (mainForm_) {
        // While a run is going the main form does not close.
        mainForm_->SetCloseQuery([this] { return !running_; });
        previousActivate_ = mainForm_->OnActivate();
        mainForm_->SetOnActivate([this] { FirstActivation(); });
        // Moves the form to minus twice its size: a 400 by 300 form goes to (-800, -600).
        if (hideMainForm_) mainForm_->MoveTo(-2 * mainForm_->Width(), -2 * mainForm_->Height());
    }
}

void TCustomInstall::FirstActivation() {
    // Only the first activation does anything; later ones return here.
    if (activatedOnce_) return;
    activatedOnce_ = true;
    if (previousActivate_) previousActivate_();
    if (autoMaximizeWindow_ && mainForm_) mainForm_->MaximizeAndRepaint();
    if (!RunAutomatic) return;
    // Before the long run, the form gets back the handler Loaded found.
    if (mainForm_) mainForm_->SetOnActivate(previousActivate_);
    try {
        Process();
    } catch (...) {
        // HandleException ends the run with the bad-install pages, since running_ is set inside
        // the run.
        HandleException(std::current_exception());
    }
}

void TCustomInstall::Process() { RunInstallation(); }

void TCustomInstall::RunInstallation() {
    TInstallContext& context = Context();
    InstallRegistry& registry = System().Registry();
    runStartTime_ = System().Now();
    // Registration failures are only collected during installation; RetryFailedRegistrations sets
    // SelfRegistrationFatal before it retries them.
    context.SelfRegistrationFatal = false;
    context.FailedRegistrations.clear();
    context.UnfinishedCount = 0;
    cleanupBatch_.clear();
    running_ = true;

    // This check comes before anything is written: a loading program passes the source folder with
    // -s.
    if (useLoadingProgram_ && !commandLine_.Has(TCommandSwitch::csSource))
        throw IEInstall(
            "The path of the loading program was not passed correctly. If you are running your install project in the "
            "IDE, then you need to add two command line parameters. In Run | Parameters | \"Run Parameters\", type in: "
            "-d \"-sBUILDPATH\" where BUILDPATH is the path into which you built the distributables. Example: -d "
            "\"-sC:\\My Build\".");
    // Unlike the lookup in Loaded, this one may create the record; ClearUnfinished then empties
    // any restart list left in it.
    context.InstallRecordKey = FindInstallRecord(true);
    ClearUnfinished(registry, context.InstallRecordKey);
    // The archive's offset inside the self-extracting file has to be known before the archive
    // information is read.
    if (commandLine_.Has(TCommandSwitch::csSelfExtract)) ReadSelfExtractOffset();
    ReadInstallArchiveInfo();
    if (OnAfterInitialized) OnAfterInitialized(*this);

    for (int code : {bc::LanguageManager, bc::LanguagePage, bc::AfterLanguage, bc::WelcomePage, bc::AfterWelcome,
                     bc::BeforeWizard, bc::BeforeInstall})
        Broadcast(this, code, nullptr);
    context.RethrowPendingException();  // a window failed while the wizard ran

    TFileContainer::Process();
    RetryFailedRegistrations();
    context.RethrowPendingException();

    // Unfinished items or a reboot request both record a run for after the restart.
    if (context.UnfinishedCount > 0 || reboot_) {
        RegisterRestartRun(registry, RestartRunCommandLine(System().ProgramPath(), SetupLocation(), commandLine_));
        // The run after the restart speaks the language this one was shown in, whether Windows
        // restarts now or the user restarts it later.
        registry.WriteInteger(kHKeyLocalMachine, context.InstallRecordKey, "Language", CurrentLanguageNumber());
    }

    if (reboot_) {
        Broadcast(this, bc::RebootQuestion, nullptr);
        // A handler may veto the reboot; either way the run stops here without EndWell, so the
        // record and the downloads stay for the run after the restart.
        bool proceed = reboot_;
        if (OnBeforeReboot) OnBeforeReboot(*this, proceed);
        reboot_ = proceed;
        if (reboot_) RebootWindows();
        // The run after the restart needs the record and everything else as it is.
        running_ = false;
        Terminate();
        return;
    }

    EndWell();
}

void TCustomInstall::ReadSelfExtractOffset() {
    const TSelfExtractTrailer trailer = ReadSelfExtractTrailer(GetArchivePath());
    Context().SharedArchive().Offset = trailer.ArchiveStart;
}

void TCustomInstall::RetryFailedRegistrations() {
    TInstallContext& context = Context();
    context.SelfRegistrationFatal = true;
    // The list is taken before the retry, so the walk covers only these files.
    const std::vector<TCustomInstallFile*> failed = std::move(context.FailedRegistrations);
    // A moved-from vector is valid but unspecified; clearing it makes it surely empty.
    context.FailedRegistrations.clear();
    ContainerWalk walk(context, std::vector<TInstallContainer*>(failed.begin(), failed.end()));
    walk.ForEach([](TInstallContainer* file) { static_cast<TCustomInstallFile*>(file)->RegisterServer(); });
}

void TCustomInstall::ReadArchiveInfo() { ReadInstallArchiveInfo(); }

void TCustomInstall::ReadInstallArchiveInfo() {
    // The information is read at most once; a read that raises leaves the flag false, so a later
    // call repeats the handlers and the read.
    if (archiveInfoRead_) return;
    if (OnBeforeReadArchiveInfo) OnBeforeReadArchiveInfo(*this);
    Broadcast(this, bc::BeforeReadArchiveInfo, nullptr);
    try {
        BusyCursor busy(System());
        ShowStatus("Reading file information...");
        TFileContainer::ReadArchiveInfo();
        // Non-traditional distribution also downloads the remote list, which sets sizes, dates and
        // versions.
        if (distributeType_ != TDistributeType::dtTraditional) ReadRemoteFileList();
    } catch (...) {
        HideStatus();  // the status page must not keep showing the text over the bad end
        throw;
    }
    HideStatus();
    archiveInfoRead_ = true;
    if (OnAfterReadArchiveInfo) OnAfterReadArchiveInfo(*this);
    Broadcast(this, bc::AfterReadArchiveInfo, nullptr);
}

std::string TCustomInstall::FindInstallRecord(bool create) {
    InstallSystem& system = System();
    TFindInstallRecordArgs args;
    args.program.path = system.ProgramPath();
    // A size or date that cannot be read counts as 0.
    args.program.size = system.FileSize(args.program.path).value_or(0);
    args.program.date = system.FileDate(args.program.path).value_or(0);
    args.runStartTime = runStartTime_;
    args.create = create;
    args.selfExtract = commandLine_.Has(TCommandSwitch::csSelfExtract);
    args.sourceFolder = commandLine_.Value(TCommandSwitch::csSource);
    args.selfExtractFile = commandLine_.Value(TCommandSwitch::csSelfExtract);
    return install::FindInstallRecord(system.Registry(), args);
}

std::string TCustomInstall::SetupLocation() const {
    TSetupLocationArgs args;
    args.commandLine = commandLine_;
    args.sourceFolder = sourceFolder_;
    args.parameters = parameters_;
    args.useLoadingProgram = useLoadingProgram_;
    args.programPath = System().ProgramPath();
    return install::SetupLocation(args);
}

void TCustomInstall::NotifyGoodInstall() {
    if (OnBeforeNotifyGoodInstall) OnBeforeNotifyGoodInstall(*this);
    Broadcast(this, bc::GoodInstallPage, nullptr);
    Broadcast(this, bc::AfterGoodInstall, nullptr);
    if (OnAfterNotifyGoodInstall) OnAfterNotifyGoodInstall(*this);
}

void TCustomInstall::NotifyBadInstall() {
    if (OnBeforeNotifyBadInstall) OnBeforeNotifyBadInstall(*this);
    Broadcast(this, bc::BadInstallPage, nullptr);
    Broadcast(this, bc::AfterBadInstall, nullptr);
    if (OnAfterNotifyBadInstall) OnAfterNotifyBadInstall(*this);
}

void TCustomInstall::Terminate() {
    if (TInstallApplication* application = Application()) application->Terminate();
}

void TCustomInstall::ShutDown() {
    // A handler can keep the program running by setting quit to false.
    bool quit = true;
    if (OnBeforeShutdown) OnBeforeShutdown(*this, quit);
    if (quit) Terminate();
}

bool TCustomInstall::ConfirmUserAbort() {
    bool quit = true;
    if (OnUserAbort) OnUserAbort(*this, quit);
    return quit;
}

void TCustomInstall::RunFilesAfterInstall() {
    // A handler may free files: those freed before their turn are not started.
    const std::vector<TCustomInstallFile*>& files = Context().Files.Items();
    ContainerWalk walk(Context(), std::vector<TInstallContainer*>(files.begin(), files.end()));
    walk.ForEach([this](TInstallContainer* entry) {
        auto& file = static_cast<TCustomInstallFile&>(*entry);
        if (!file.RunAfterInstall) return;
        bool defaultAction = true;
        const std::string path = file.InstalledPath();
        if (OnBeforeRunFile) OnBeforeRunFile(*this, path, defaultAction);
        // The result is ignored, so a file that fails to open does not stop the others.
        if (defaultAction) (void)System().OpenFile(path);
    });
}

void TCustomInstall::RebootWindows() {
    // On success this returns at once; otherwise the handler, or else a warning, tells the user.
    if (AskWindowsToRestart(System())) return;
    if (OnFailedReboot)
        OnFailedReboot(*this);
    else
        System().MessageBoxes().Inform(Context().Translate("Could not reboot windows. Please manually reboot windows."),
                                       "", common::MessageIcon::Warning);
}

void TCustomInstall::PrepareCleanupBatch() {
    // Only a temporary copy started by a loading program with -c is cleaned up: never with -d or
    // at design time.
    if (!useLoadingProgram_ || commandLine_.Has(TCommandSwitch::csDebug) || !commandLine_.Has(TCommandSwitch::csCopy) ||
        HasState(csDesigning))
        return;
    bool proceed = true;
    if (OnBeforeCleanup) OnBeforeCleanup(*this, proceed);
    if (!proceed) return;
    InstallSystem& system = System();
    const std::string program = system.ProgramPath();
    const std::string folder = StripBackslash(ExtractFileDir(program));
    // The presetup files are erased from the program's folder by file name only, and failures are
    // ignored.
    for (const std::string& line : presetupFiles_) (void)system.RemoveFile(folder + "\\" + ExtractFileName(line));

    const std::string batch = system.NewTemporaryFileName(".bat");
    // cleanupBatch_ is set only after a successful write, so the destructor never starts a batch
    // that was not written.
    if (batch.empty()) throw EAPIRoutines("Cannot create a temporary file");
    if (!system.WriteTextFile(batch, CleanupBatchText(program, folder, batch)))
        throw EAPIRoutines("Cannot create a temporary file");
    cleanupBatch_ = batch;
}

void TCustomInstall::DeleteDownloadsAndRecord() {
    InstallSystem& system = System();
    DeleteDownloads(system.Registry(), Context().InstallRecordKey,
                    [&system](const std::string& path) { (void)system.RemoveFile(path); });
}

void TCustomInstall::EndAfterUserAbort() {
    NotifyBadInstall();
    PrepareCleanupBatch();
    DeleteDownloadsAndRecord();
    // A run ended by the user skips RunFilesAfterInstall.
    if (RunAutomatic) ShutDown();
}

void TCustomInstall::HandleException(std::exception_ptr error) {
    // Outside a run the error is not handled here and goes back to the caller; clearing running_
    // first makes an error raised while ending the run rethrow in any nested call.
    if (!running_) std::rethrow_exception(error);
    running_ = false;
    try {
        try {
            std::rethrow_exception(error);
        } catch (const EAIUserAbort&) {
            EndAfterUserAbort();
        } catch (const std::exception& other) {
            NotifyBadInstall();
            System().MessageBoxes().Inform(other.what(), "", common::MessageIcon::Error);
            ShutDown();
        }
    } catch (...) {
        // Failing while ending the run: nothing more can be done for it.
        if (RunAutomatic) Terminate();
    }
}

TTranslator* TCustomInstall::FormTranslator() const {
    TInstallForm* form = InstallFormOf(this);
    return form ? form->FormTranslator() : nullptr;
}

int TCustomInstall::CurrentLanguageNumber() const {
    const TTranslator* translator = FormTranslator();
    // Without a translator the language is alUser.
    return static_cast<int>(translator ? translator->TranslateIntoLanguage() : TAmblLanguage::alUser);
}

void TCustomInstall::BuildDistribution() {
    // Every error ends the build with its text in a message box; the program then ends.
    try {
        const std::string program = System().ProgramPath();
        install::BuildDistribution(*this, program, ReadBuildFolder(ExtractFileDir(program)), true);
    } catch (const std::exception& error) {
        System().MessageBoxes().Inform(error.what(), "", common::MessageIcon::Error);
    }
}

void TCustomInstall::TransferToFloppies(const std::string& drive) {
    // Every error is shown in a message box; the program then ends.
    BusyCursor busy(System());
    try {
        install::TransferToFloppies(*this, drive);
    } catch (const std::exception& error) {
        System().MessageBoxes().Inform(error.what(), "", common::MessageIcon::Error);
    }
}

void TCustomInstall::RunAfterRestart() {
    try {
        FinishRestartRun();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

void TCustomInstall::FinishRestartRun() {
    TInstallContext& context = Context();
    InstallRegistry& registry = System().Registry();
    running_ = true;
    context.InstallRecordKey = FindInstallRecord(false);
    if (TTranslator* translator = FormTranslator()) {
        const int stored = registry.ReadInteger(kHKeyLocalMachine, context.InstallRecordKey, "Language",
                                                static_cast<int>(translator->TranslateIntoLanguage()));
        // The current language is the default; a stored number outside 0 to kAmblLanguageCount - 1
        // is ignored.
        if (stored >= 0 && stored < kAmblLanguageCount)
            translator->SetTranslateIntoLanguage(static_cast<TAmblLanguage>(stored));
    }
    const std::vector<std::string> entries = ReadUnfinished(registry, context.InstallRecordKey);
    // The entries are kept in memory and the registry list is emptied before any of them runs.
    ClearUnfinished(registry, context.InstallRecordKey);
    for (const std::string& entry : entries) {
        // Entries read "name;kind" split at the last semicolon, so "C:\a;b.tmp;1" gives the name
        // "C:\a;b.tmp" and the kind "1"; no semicolon or a non-numeric kind raises, and unknown
        // kinds are skipped.
        const std::size_t separator = entry.rfind(';');
        const std::string name = entry.substr(0, separator);
        int kind = 0;
        if (separator == std::string::npos || !TryParseInt(entry.substr(separator + 1), kind))
            throw IEInstall("There is an invalid entry for the unfinished install list %s", {entry});
        if (kind == static_cast<int>(TUnfinishedKind::DeleteFile)) {
            (void)System().RemoveFile(name);
        } else if (kind == static_cast<int>(TUnfinishedKind::FinishAfterReboot)) {
            ContainerWalk containers(context, context.Containers.Items());
            containers.ForEach([&name](TInstallContainer* container) {
                // Names are compared without regard to case, and every matching container
                // finishes.
                if (SameText(container->Name(), name)) container->FinishAfterReboot();
            });
        }
    }
    EndWell();
}

// The good end of a run: its pages, the cleanup, the end of the program and the files to start.
void TCustomInstall::EndWell() {
    // running_ is cleared only at the end, so an error in any of these steps still reaches
    // HandleException as part of the run.
    NotifyGoodInstall();
    PrepareCleanupBatch();
    DeleteDownloadsAndRecord();
    if (RunAutomatic) ShutDown();
    RunFilesAfterInstall();
    running_ = false;
}

void TCustomInstall::ReadRemoteFileList() {
    InstallSystem& system = System();
    const std::string local = system.NewTemporaryFileName(".lst");
    // The guard removes the temporary list on every exit, whether the function returns or raises.
    const common::ScopeExit deleteList([&] { (void)system.RemoveFile(local); });
    // A failed download counts as a user abort.
    if (!DownloadFile("filelist.lst", local)) throw EAIUserAbort();
    const auto stream = FileStream::OpenRead(local);
    const auto records = stream ? install::ReadRemoteFileList(*stream) : std::nullopt;
    if (!records) throw IEInstall("Cannot read the remote list of files: %s", {local});
    for (const RemoteFileRecord& record : *records)
        for (TCustomInstallFile* file : Context().Files.Items())
            if (SameText(file->Name(), record.Name)) {
                file->FileSize = record.Size;
                file->SourceDate = record.Date;
                // The version text is cut to kMaxVersionText characters.
                file->VersionText = record.Version.substr(0, TCustomInstallFile::kMaxVersionText);
            }
}

}  // namespace install
