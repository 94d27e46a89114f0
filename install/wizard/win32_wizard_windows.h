#pragma once
// The wizard's windows on Win32: the program sets them as the wizard's windows when it starts.
#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "install/wizard/progress_windows.h"
#include "install/wizard/wizard_windows.h"

namespace install {

class Win32WizardWindows final : public WizardWindows {
public:
    // `owner`: the program's main window, disabled while a wizard is open (may be null).
    explicit Win32WizardWindows(HWND owner = nullptr) : owner_(owner) { SetWizardWindows(this); }
    ~Win32WizardWindows() override;
    Win32WizardWindows(const Win32WizardWindows&) = delete;
    Win32WizardWindows& operator=(const Win32WizardWindows&) = delete;

    void RunWizard(TDialogManager& manager) override;
    bool RunAlone(TCustomBaseInstallDlg& dialog) override;
    void UpdateProgress(TDialogManager& manager, TFileStatusParameter* file,
                        TDownloadStatusParameter* download) override;
    void CloseProgress(TDialogManager& manager) override;
    bool AskForDisk(TDialogManager& manager, TCustomInstallFile& file, TDiskParameter& disk) override;
    void ShowStatus(TInstallStatusDlg& dialog, const std::string& text) override;
    void HideStatus(TInstallStatusDlg& dialog) override;

    // The progress windows a manager has open now.
    [[nodiscard]] const std::vector<std::unique_ptr<TCopyFileForm>>* ProgressWindows(TDialogManager& manager) const;
    [[nodiscard]] TInstallStatusForm* StatusWindow(TInstallStatusDlg& dialog) const;

private:
    HWND owner_;
    std::map<TDialogManager*, std::vector<std::unique_ptr<TCopyFileForm>>> progress_;
    std::map<TInstallStatusDlg*, std::unique_ptr<TInstallStatusForm>> status_;
};

class TBaseInstallForm;
// Copies the component's settings into its form and translates it; raises without a form.
void AssignDialogProperties(TCustomBaseInstallDlg& dialog, TBaseInstallForm* form);

}  // namespace install
