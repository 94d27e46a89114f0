/*
 * Implements the wizard's dialog components. Each concrete constructor sets a default page order
 * and registers with a form registry, which also looks up a manager of the kind the component
 * names. A component with a manager is shown by it. One without a manager runs itself through
 * ExecuteDialog when its TriggerCode arrives in HandleMessage. The status window instead keeps a
 * stack of texts fed by the show and hide broadcasts, and DriveRequirementsOf copies a file-group
 * tree into DriveGroup nodes for DriveRequirements.
 */
#include "install/wizard/install_dialogs.h"

#include <memory>

#include "install/engine/file_container.h"
#include "install/engine/notification_parameters.h"
#include "install/wizard/form_registry.h"
#include "install/wizard/wizard_windows.h"

namespace install {

TCustomBaseInstallDlg::TCustomBaseInstallDlg(TComponent* owner, int defaultOrder)
    : TInstallObject(owner), pageOrder_(defaultOrder) {}

// Unhooks from both the registry and the manager, so neither keeps a pointer to a destroyed
// component.
TCustomBaseInstallDlg::~TCustomBaseInstallDlg() {
    if (registry_) registry_->Remove(this);
    if (manager_) manager_->RemoveDialog(this);
}

// Must run from the concrete constructor, because FormClass and ManagerKind are virtual and only
// answer for the concrete class there. A null registry skips registration, but the manager is
// still looked up.
void TCustomBaseInstallDlg::Register(FormRegistry* registry) {
    registry_ = registry;
    if (registry_) registry_->Add(FormClass(), this);
    SetDialogManager(FindManager(*this, ManagerKind()));
}

// Joins the new manager before leaving the old one. Passing the current manager again does
// nothing, so no duplicate entry is made.
void TCustomBaseInstallDlg::SetDialogManager(TDialogManager* manager) {
    if (manager == manager_) return;
    if (manager) manager->AddDialog(this);
    if (manager_) manager_->RemoveDialog(this);
    manager_ = manager;
}

bool TCustomBaseInstallDlg::ModalRun() {
    if (!ShouldShow()) return true;
    // Without wizard windows nothing is shown, and the run still counts as OK.
    WizardWindows* windows = CurrentWizardWindows();
    if (windows && !windows->RunAlone(*this)) throw EAIUserAbort();
    return true;
}

bool TCustomBaseInstallDlg::ExecuteDialog() {
    if (OnBeforeExecute) OnBeforeExecute(*this);
    bool ok = false;
    // Only EAbort is caught here and turned into false. Any other exception leaves before the
    // message pump and OnAfterExecute run.
    try {
        ok = ModalRun();
    } catch (const EAbort&) {
        ok = false;
    }
    Context().ProcessPendingMessages();  // the run's pump: the window catches up before the next step
    if (OnAfterExecute) OnAfterExecute(*this);
    return ok;
}

void TCustomBaseInstallDlg::HandleMessage(TInstallContainer* sender, int code, TObject* PO) {
    TInstallObject::HandleMessage(sender, code, PO);
    // A managed page never runs itself, and code 0 is excluded so that the default TriggerCode
    // never fires. The result is dropped, so the sender learns nothing of it.
    if (!manager_ && code != 0 && code == TriggerCode()) (void)ExecuteDialog();
}

// The orders are defaults: 0 for the language page, 10 for welcome and the ending pages, and 50
// for the group page. The status window never calls Register, so it has no registry and no
// manager.
TSelectLanguageDlg::TSelectLanguageDlg(TComponent* owner) : TBaseInstallDlg(owner, 0) { Register(&PageRegistry()); }
TWelcomeDlg::TWelcomeDlg(TComponent* owner) : TBaseInstallDlg(owner, 10) { Register(&PageRegistry()); }
TInstallFileGroupsDlg::TInstallFileGroupsDlg(TComponent* owner) : TBaseInstallDlg(owner, 50) {
    Register(&PageRegistry());
}
TGoodInstallationDlg::TGoodInstallationDlg(TComponent* owner) : TBaseInstallDlg(owner, 10) {
    Register(&PageRegistry());
}
TBadInstallationDlg::TBadInstallationDlg(TComponent* owner) : TBaseInstallDlg(owner, 10) { Register(&PageRegistry()); }
TRebootDlg::TRebootDlg(TComponent* owner) : TBaseInstallDlg(owner, 10) { Register(&PageRegistry()); }
TCopyFileDlg::TCopyFileDlg(TComponent* owner) : TCustomBaseInstallDlg(owner, 0) { Register(&CopyFormRegistry()); }
TChangeDiskDlg::TChangeDiskDlg(TComponent* owner) : TCustomBaseInstallDlg(owner, 0) { Register(&ChangeDiskRegistry()); }
TInstallStatusDlg::TInstallStatusDlg(TComponent* owner) : TCustomBaseInstallDlg(owner, 0) {}

// Without a root the page is shown; otherwise every install type except itAlways and itCustom
// skips it.
bool TInstallFileGroupsDlg::SkipPage() const {
    InstallRoot* root = Root();
    if (!root) return false;
    const TInstallType type = root->RootContainer().CurrentInstallType();
    return type != TInstallType::itAlways && type != TInstallType::itCustom;
}

TFileContainer& TInstallFileGroupsDlg::GroupsRoot() const {
    TInstallContainer* container = GetContainer();
    if (!container) throw IEDialogManager("Cannot show the install file groups dialog for blank container property");
    auto* files = dynamic_cast<TFileContainer*>(container);
    if (!files) throw IEDialogManager("Container is not a TFileContainer for %s", {Name()});
    return *files;
}

void TInstallFileGroupsDlg::HandleMessage(TInstallContainer* sender, int code, TObject* PO) {
    if (!DialogManager() && code == TriggerCode() && !GetContainer())
        throw IEDialogManager("Cannot run this dialog %s with a blank Container property", {Name()});
    TBaseInstallDlg::HandleMessage(sender, code, PO);
}

// Each show pushes its text and displays it. Each hide pops and shows the text beneath, or hides
// the window once the stack is empty. The stack changes even without wizard windows, so pushes and
// pops stay paired.
void TInstallStatusDlg::HandleMessage(TInstallContainer* sender, int code, TObject* PO) {
    TInstallObject::HandleMessage(sender, code, PO);
    WizardWindows* windows = CurrentWizardWindows();
    if (code == bc::ShowStatusText) {
        if (!PO) throw IEDialogManager("%s got a nil PO parameter", {Name()});
        auto* message = dynamic_cast<TMessageParameter*>(PO);
        if (!message) throw IEDialogManager("The PO object passed to %s is not a TMessageParameter object", {Name()});
        const std::string& shown = texts_.Push(message->Text);
        if (windows) windows->ShowStatus(*this, shown);
    } else if (code == bc::HideStatusText) {
        const std::optional<std::string> top = texts_.Pop();
        if (!windows) return;
        if (top)
            windows->ShowStatus(*this, *top);
        else
            windows->HideStatus(*this);
    }
}

namespace {

// Copies one group, then depth first each child that is a TFileContainer; any other child is
// skipped along with its subtree. `store` owns the child nodes while `children` holds raw pointers
// into it, so `store` must outlive the tree.
void AddGroup(const TFileContainer& group, std::vector<std::unique_ptr<DriveGroup>>& store, DriveGroup& node) {
    node.destination = group.GetFullDestDir();
    node.included = group.Include();
    node.size = group.GetSize(true, false);
    for (int i = 0; i < group.GroupCount(); ++i) {
        const auto* child = dynamic_cast<const TFileContainer*>(group.GroupAt(i));
        if (!child) continue;
        store.push_back(std::make_unique<DriveGroup>());
        DriveGroup& childNode = *store.back();
        node.children.push_back(&childNode);
        AddGroup(*child, store, childNode);
    }
}

}  // namespace

// The root is a local node and its descendants live in the local store, and both die on return.
// DriveRequirements must therefore build its result without keeping pointers into the tree.
std::vector<DriveNeed> DriveRequirementsOf(const TFileContainer& root) {
    std::vector<std::unique_ptr<DriveGroup>> store;
    DriveGroup top;
    AddGroup(root, store, top);
    return DriveRequirements(top);
}

}  // namespace install
