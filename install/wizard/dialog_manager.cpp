/*
 * Routes the installation's broadcasts to the wizard windows. A manager of a wizard kind runs its
 * wizard on the matching broadcast. The copy kind forwards progress and end-of-operation notices,
 * and the disk kind shows the first registered disk prompt. Dialog components join a manager
 * through AddDialog and are detached when it is destroyed. One global pointer, set by
 * CurrentManagerScope and read by CurrentDialogManager, tells WizardPagesOfCurrentManager whose
 * pages to collect.
 */
#include "install/wizard/dialog_manager.h"

#include <algorithm>

#include "install/engine/custom_install_file.h"
#include "install/engine/file_container.h"
#include "install/engine/install_types.h"
#include "install/engine/notification_parameters.h"
#include "install/wizard/form_registry.h"
#include "install/wizard/install_dialogs.h"
#include "install/wizard/page_sequence.h"
#include "install/wizard/wizard_windows.h"

namespace install {
namespace {

// Each CurrentManagerScope restores this pointer when it ends, and the destructor clears it when
// the manager it points to is destroyed.
TDialogManager* gCurrent = nullptr;

// The broadcast that runs the wizard of each kind.
bool RunsWizardOn(TManagerType type, int code) {
    // dmDuringCopyFiles and dmChangeDisk never run a wizard; HandleMessage treats them separately.
    switch (type) {
        case TManagerType::dmBeforeInstall: return code == bc::BeforeInstall;
        case TManagerType::dmAfterGoodInstall: return code == bc::AfterGoodInstall;
        case TManagerType::dmAfterBadInstall: return code == bc::AfterBadInstall;
        case TManagerType::dmReboot: return code == bc::RebootQuestion;
        default: return false;
    }
}

template <typename Parameter>
Parameter& CheckedParameter(const TDialogManager& manager, TObject* PO, const char* wrongType) {
    // A null PO raises an error naming the manager. A PO of another type raises with the caller's
    // message.
    if (!PO) throw IEDialogManager("%s got a nil PO parameter", {manager.Name()});
    auto* parameter = dynamic_cast<Parameter*>(PO);
    if (!parameter) throw IEDialogManager(wrongType, {manager.Name()});
    return *parameter;
}

}  // namespace

TDialogManager* CurrentDialogManager() { return gCurrent; }

// Nested scopes restore in reverse order, so when an inner prompt ends the outer manager becomes
// current again.
CurrentManagerScope::CurrentManagerScope(TDialogManager& manager) : previous_(gCurrent) { gCurrent = &manager; }
CurrentManagerScope::~CurrentManagerScope() { gCurrent = previous_; }

TDialogManager::~TDialogManager() {
    // The components outlive a manager freed before them: they forget it.
    const std::vector<TCustomBaseInstallDlg*> dialogs = dialogs_;
    for (TCustomBaseInstallDlg* dialog : dialogs) dialog->SetDialogManager(nullptr);
    if (gCurrent == this) gCurrent = nullptr;
}

void TDialogManager::AddDialog(TCustomBaseInstallDlg* dialog) {
    if (!dialog) throw IEDialogManager("Cannot add a NIL Dialog to the Dialog Manager %s", {Name()});
    // Adding a component twice keeps it at its first position.
    if (std::find(dialogs_.begin(), dialogs_.end(), dialog) == dialogs_.end()) dialogs_.push_back(dialog);
}

// Erases every occurrence; a component that is not listed is ignored.
void TDialogManager::RemoveDialog(TCustomBaseInstallDlg* dialog) { std::erase(dialogs_, dialog); }

void TDialogManager::HandleMessage(TInstallContainer* sender, int code, TObject* PO) {
    // The base handling runs first for every broadcast.
    TInstallObject::HandleMessage(sender, code, PO);
    WizardWindows* windows = CurrentWizardWindows();
    if (RunsWizardOn(ManagerType, code)) {
        RunWizard();
        return;
    }
    if (ManagerType == TManagerType::dmDuringCopyFiles) {
        if (code == bc::Progress) {
            // The parameter is checked even when no wizard windows exist, so a wrong PO raises in
            // every case.
            auto& status = CheckedParameter<TFileStatusParameter>(
                *this, PO, "The PO object passed to %s is not a TFileStatusParameter object");
            if (windows) windows->UpdateProgress(*this, &status, nullptr);
        } else if (code == bc::DownloadProgress) {
            auto& status = CheckedParameter<TDownloadStatusParameter>(
                *this, PO, "The PO object passed to %s is not a TDownloadStatusParameter object");
            if (windows) windows->UpdateProgress(*this, nullptr, &status);
        } else if (code == bc::OperationEnds) {
            if (windows) windows->CloseProgress(*this);
        }
        return;
    }
    if (ManagerType == TManagerType::dmChangeDisk && code == bc::NextDisk) ChangeDisk(PO);
}

void TDialogManager::RunWizard() {
    if (WizardWindows* windows = CurrentWizardWindows()) windows->RunWizard(*this);
}

void TDialogManager::ChangeDisk(TObject* PO) {
    // The first prompt form decides; a form that belongs to another manager is not shown.
    if (ChangeDiskRegistry().Count() == 0) return;
    // When the first registration names another manager, the call returns before PO is checked at
    // all.
    const TCustomBaseInstallDlg* prompt = ChangeDiskRegistry().Entries().front().component;
    if (!prompt || prompt->DialogManager() != this) return;
    if (!PO)
        throw IEDialogManager("The ParameterObject is Nil in the TDialogManager. Cannot show the change disk form");
    auto* list = dynamic_cast<TParameterList*>(PO);
    if (!list) throw IEDialogManager("TChangeDiskDlg--PO is not a TList object");
    // PO must be a list whose item 0 is the file that needs the disk and whose item 1 is the disk
    // parameter. Any further items are ignored.
    if (list->Items.size() < 2) throw IEDialogManager("TChangeDiskDlg--Not engouh parameters for status event");
    auto* file = dynamic_cast<TCustomInstallFile*>(list->Items[0]);
    if (!file) throw IEDialogManager(kUntranslated, "TChangeDiskDlg says bad first parameter");
    auto* disk = dynamic_cast<TDiskParameter*>(list->Items[1]);
    if (!disk) throw IEDialogManager("TChangeDiskDlg says bad second parameter");
    WizardWindows* windows = CurrentWizardWindows();
    if (!windows) return;
    // This manager is current only while the prompt runs, and the scope resets it even when
    // AskForDisk throws.
    CurrentManagerScope current(*this);
    // The flag is set before the prompt, so it stays set when the abort below is raised.
    file->NewDiskAnswered = true;
    // A declined prompt ends the run by raising EAIUserAbort.
    if (!windows->AskForDisk(*this, *file, *disk)) throw EAIUserAbort();
}

std::vector<TCustomBaseInstallDlg*> WizardPagesOfCurrentManager() {
    TDialogManager* current = CurrentDialogManager();
    if (!current) throw IEDialogManager("The current dialog manager is not defined");
    std::vector<TCustomBaseInstallDlg*> pages;
    for (const FormRegistryEntry& entry : PageRegistry().Entries()) {
        TCustomBaseInstallDlg* dialog = entry.component;
        // Null entries, components of other managers and components whose ShouldShow is false are
        // dropped before the pages are sorted by PageOrder.
        if (dialog && dialog->DialogManager() == current && dialog->ShouldShow()) pages.push_back(dialog);
    }
    ExchangeSortByOrder(pages, [](const TCustomBaseInstallDlg* d) { return d->PageOrder(); });
    return pages;
}

TDialogManager* FindManager(const TComponent& onForm, TManagerType type) {
    TInstallForm* form = InstallFormOf(&onForm);
    if (!form) return nullptr;
    TInstallContext& context = form->Context();
    // Without a running TInstall, a manager in any container qualifies. With one, only managers
    // whose container is the root container qualify.
    const TInstallContainer* root = context.Install ? &context.Install->RootContainer() : nullptr;
    for (TInstallContainer* container : context.Containers.Items()) {
        auto* manager = dynamic_cast<TDialogManager*>(container);
        // The first match in container order wins.
        if (manager && manager->ManagerType == type && (!root || manager->GetContainer() == root)) return manager;
    }
    return nullptr;
}

}  // namespace install
