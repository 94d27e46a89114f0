#pragma once
// What the wizard's managers and dialog components ask of the windows that show them. The
// program sets the Win32 implementation when it starts; tests set a stand-in that records the
// calls and answers as a user would.
#include <string>

namespace install {

class TDialogManager;
class TCustomBaseInstallDlg;
class TInstallStatusDlg;
class TCustomInstallFile;
class TDiskParameter;
class TFileStatusParameter;
class TDownloadStatusParameter;

class WizardWindows {
public:
    virtual ~WizardWindows() = default;
    // Builds the manager's pages and shows them modally; nothing when no page belongs to it.
    // A cancelled wizard raises EAIUserAbort after its window is gone.
    virtual void RunWizard(TDialogManager& manager) = 0;
    // Shows the dialog's form alone, modally; true when it ended with OK.
    virtual bool RunAlone(TCustomBaseInstallDlg& dialog) = 0;
    // Opens the manager's progress windows on the first update, then updates them; one of the
    // two parameters is null.
    virtual void UpdateProgress(TDialogManager& manager, TFileStatusParameter* file,
                                TDownloadStatusParameter* download) = 0;
    virtual void CloseProgress(TDialogManager& manager) = 0;
    // The next-disk prompt; false when the user cancelled it. Nothing is shown (true) when no
    // prompt form belongs to the manager.
    virtual bool AskForDisk(TDialogManager& manager, TCustomInstallFile& file, TDiskParameter& disk) = 0;
    virtual void ShowStatus(TInstallStatusDlg& dialog, const std::string& text) = 0;
    virtual void HideStatus(TInstallStatusDlg& dialog) = 0;
};

// The windows of this program; null until the program sets them (the managers then do nothing).
WizardWindows* CurrentWizardWindows();
void SetWizardWindows(WizardWindows* windows);

}  // namespace install
