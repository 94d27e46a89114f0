#pragma once
// TCustomInstall / TInstall: the root of the install object tree and the run of an
// installation. After the form has loaded it reads its command line and chooses its mode;
// at the first activation of the main form it runs the installation (RunInstallation):
// record, archive information, the wizard's broadcasts, the tree, the restart or the good
// end. An exception escaping the run ends it with the bad-installation end.
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "install/run/command_line.h"
#include "install/engine/distributed_install.h"
#include "install/engine/file_container.h"
#include "install/engine/install_application.h"
#include "install/engine/install_information.h"
#include "install/framework/picture.h"
#include "install/paths/path_requester.h"

namespace install {

class TCustomInstall;
class TTranslator;

using TInstallNotifyEvent = std::function<void(TCustomInstall& Install)>;
using TRebootWindowsEvent = std::function<void(TCustomInstall& Install, bool& Continue)>;
using TBeforeRunFileEvent =
    std::function<void(TCustomInstall& Install, const std::string& FileToRun, bool& DefaultAction)>;
using TUserAbortEvent = std::function<void(TCustomInstall& Install, bool& QuitOut)>;
using TCleanupEvent = std::function<void(TCustomInstall& Install, bool& Continue)>;

// A form that runs an installation gives the TInstall its program through this.
class TInstallApplicationHost {
public:
    virtual ~TInstallApplicationHost() = default;
    [[nodiscard]] virtual TInstallApplication* Application() = 0;
};

// The batch file that removes the temporary copy `program` of the setup program, its folder
// and itself once the program has ended.
[[nodiscard]] std::string CleanupBatchText(const std::string& program, const std::string& folder,
                                           const std::string& batch);

class TCustomInstall : public TFileContainer, public InstallRoot, public InstallRun, public DistributedInstall {
public:
    explicit TCustomInstall(TComponent* owner);
    ~TCustomInstall() override;
    [[nodiscard]] std::string ClassName() const override { return "TCustomInstall"; }

    // Published settings.
    [[nodiscard]] bool AutoMaximizeWindow() const { return autoMaximizeWindow_; }
    void SetAutoMaximizeWindow(bool value);
    [[nodiscard]] bool HideMainForm() const { return hideMainForm_; }
    void SetHideMainForm(bool value);
    [[nodiscard]] bool UseLoadingProgram() const override { return useLoadingProgram_; }
    void SetUseLoadingProgram(bool value);
    [[nodiscard]] TDistributeType DistributeType() const override { return distributeType_; }
    void SetDistributeType(TDistributeType value);
    void SetNetLocation(TCustomNetInstallLocation* location) override;
    [[nodiscard]] const std::vector<std::string>& PresetupFiles() const override { return presetupFiles_; }
    void SetPresetupFiles(const std::vector<std::string>& lines);  // blank lines are dropped
    [[nodiscard]] bool Reboot() const override { return reboot_; }
    void SetReboot(bool reboot) override { reboot_ = reboot; }
    bool RunAutomatic = true;
    TPicture DialogThemeBitmap = DefaultThemePicture();  // the picture of the wizard pages
    TInstallInformation Information;
    TBuildInfo BuildInfo;

    // OnAfterInstallObjects, OnBeforeInstallObjects, OnNewDisk, OnReplacing and OnStatus are
    // the file container's.
    TInstallNotifyEvent OnAfterInitialized, OnAfterNotifyBadInstall, OnAfterNotifyGoodInstall, OnAfterReadArchiveInfo,
        OnBeforeReadArchiveInfo, OnBeforeNotifyBadInstall, OnBeforeNotifyGoodInstall, OnFailedReboot;
    TRebootWindowsEvent OnBeforeReboot;
    TBeforeRunFileEvent OnBeforeRunFile;
    TUserAbortEvent OnBeforeShutdown, OnUserAbort;
    TCleanupEvent OnBeforeCleanup;

    // Run state.
    [[nodiscard]] bool Running() const override { return running_; }
    [[nodiscard]] const TCommandLine& CommandLine() const { return commandLine_; }
    [[nodiscard]] const std::string& SourceFolderPath() const { return sourceFolder_; }
    [[nodiscard]] double RunStartTime() const { return runStartTime_; }
    [[nodiscard]] bool CleanupBatchPrepared() const { return !cleanupBatch_.empty(); }
    [[nodiscard]] const std::string& CleanupBatch() const { return cleanupBatch_; }

    void Loaded() override;
    // The run: the Process of the TInstall.
    void Process() override;
    void RunInstallation();
    void ReadArchiveInfo() override;
    void ReadInstallArchiveInfo();
    [[nodiscard]] std::string FindInstallRecord(bool create);
    [[nodiscard]] std::string SetupLocation() const;
    void NotifyGoodInstall();
    void NotifyBadInstall();
    void ShutDown();
    void RunFilesAfterInstall();
    void RebootWindows();
    void PrepareCleanupBatch();
    // The application's handler of exceptions: ends a run that is in progress with the bad
    // end; outside a run it hands the exception back (rethrows) to be shown as usual.
    void HandleException(std::exception_ptr error) override;

    // InstallRoot.
    [[nodiscard]] TFileContainer& RootContainer() override { return *this; }
    [[nodiscard]] std::string ProductName() const override { return Information.ProductName; }
    [[nodiscard]] TPicture ThemePicture() const override { return DialogThemeBitmap; }
    [[nodiscard]] bool ConfirmUserAbort() override;
    // InstallRun.
    [[nodiscard]] const PathRequester& InstallObject() const override { return *this; }
    [[nodiscard]] std::string FullDestDir() const override { return GetFullDestDir(); }
    [[nodiscard]] std::string SourceFolder() const override { return sourceFolder_; }
    [[nodiscard]] std::optional<std::string> SelfExtractorName() const override;

protected:
    // "-b": builds the distribution into the folder "BUILD.INF" names (install/build).
    virtual void BuildDistribution();
    // "-f": moves the self-extracting installation onto floppy disks in `drive`.
    virtual void TransferToFloppies(const std::string& drive);
    // What a later part of the installer adds: the remote list of files of a net
    // distribution. Without it this raises IEInstall saying so.
    virtual void ReadRemoteFileList();
    // The run after a restart ("-r"): finishes the unfinished business, then ends well.
    virtual void RunAfterRestart();
    void FinishRestartRun();
    void EndWell();

    [[nodiscard]] InstallSystem& System() const { return Context().System(); }
    [[nodiscard]] TInstallApplication* Application() const;
    // The language the translator of this form shows; alUser (15) without a translator.
    [[nodiscard]] int CurrentLanguageNumber() const;
    [[nodiscard]] TTranslator* FormTranslator() const;

private:
    void FirstActivation();
    void ReadSelfExtractOffset();
    void RetryFailedRegistrations();
    void EndAfterUserAbort();
    void DeleteDownloadsAndRecord();
    void Terminate();

    bool autoMaximizeWindow_ = true;
    bool hideMainForm_ = false;
    bool useLoadingProgram_ = true;
    TDistributeType distributeType_ = TDistributeType::dtTraditional;
    std::vector<std::string> presetupFiles_;
    bool reboot_ = false;

    TCommandLine commandLine_;
    std::vector<std::string> parameters_;
    std::string sourceFolder_;
    double runStartTime_ = 0;
    bool running_ = false;
    bool archiveInfoRead_ = false;
    std::string cleanupBatch_;
    bool activatedOnce_ = false;
    TInstallMainForm* mainForm_ = nullptr;
    TInstallMainForm::ActivateHandler previousActivate_;
};

class TInstall : public TCustomInstall {
public:
    using TCustomInstall::TCustomInstall;
    [[nodiscard]] std::string ClassName() const override { return "TInstall"; }
};

}  // namespace install
