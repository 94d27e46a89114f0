#pragma once
// A dialog manager: one per kind of wizard. It answers the run's broadcasts by showing the
// pages (or progress windows, or the disk prompt) of the dialog components that name it.
#include <string>
#include <vector>

#include "install/engine/install_object.h"
#include "install/wizard/dialog_position.h"

namespace install {

class TCustomBaseInstallDlg;

enum class TManagerType {
    dmBeforeInstall,
    dmAfterGoodInstall,
    dmAfterBadInstall,
    dmDuringCopyFiles,
    dmChangeDisk,
    dmReboot
};

class IEDialogManager : public IException {
public:
    using IException::IException;
};

class TDialogManager : public TInstallObject {
public:
    explicit TDialogManager(TComponent* owner) : TInstallObject(owner) {}
    ~TDialogManager() override;
    [[nodiscard]] std::string ClassName() const override { return "TDialogManager"; }
    [[nodiscard]] int RegisteredType() const override { return kDialogType; }

    TManagerType ManagerType = TManagerType::dmBeforeInstall;
    TAmbrelDialogPosition Position = TAmbrelDialogPosition::adpCenter;
    int RelativeLeftOffset = 0;
    int RelativeTopOffset = 0;
    int Width = 478;
    int Height = 395;

    // The dialog components that name this manager, in the order they joined.
    [[nodiscard]] const std::vector<TCustomBaseInstallDlg*>& Dialogs() const { return dialogs_; }
    void AddDialog(TCustomBaseInstallDlg* dialog);
    void RemoveDialog(TCustomBaseInstallDlg* dialog);

    void HandleMessage(TInstallContainer* sender, int code, TObject* PO) override;
    virtual void RunWizard();

private:
    void ChangeDisk(TObject* PO);
    std::vector<TCustomBaseInstallDlg*> dialogs_;
};

// The manager that runs a wizard or prompt now; null between them.
TDialogManager* CurrentDialogManager();
// Makes the manager current for as long as the guard lives.
class CurrentManagerScope {
public:
    explicit CurrentManagerScope(TDialogManager& manager);
    ~CurrentManagerScope();
    CurrentManagerScope(const CurrentManagerScope&) = delete;
    CurrentManagerScope& operator=(const CurrentManagerScope&) = delete;

private:
    TDialogManager* previous_;
};

// The dialog components of the current manager's wizard, in the order its pages show: the
// page registry's components that name the manager and want to show, sorted by Order. Raises
// when no manager is current.
[[nodiscard]] std::vector<TCustomBaseInstallDlg*> WizardPagesOfCurrentManager();

// The first manager of that kind among the form's install objects that hangs in the running
// TInstall (any container when the form has no TInstall); null when there is none.
[[nodiscard]] TDialogManager* FindManager(const TComponent& onForm, TManagerType type);

}  // namespace install
