#pragma once
// The base of the install object tree: ordered children, selection by install type, the
// processing walk and the two notification paths (broadcasts down to the wizard's dialogs,
// information codes up through the containers).
#include <string>
#include <vector>

#include "install/engine/install_context.h"
#include "install/engine/install_types.h"
#include "install/framework/component.h"
#include "install/paths/path_requester.h"
#include "install/paths/path_specifier.h"

namespace install {

class TInstallContainer : public TComponent, public PathRequester {
public:
    explicit TInstallContainer(TComponent* owner);
    ~TInstallContainer() override;
    [[nodiscard]] std::string ClassName() const override { return "TInstallContainer"; }

    // Published settings.
    [[nodiscard]] bool Include() const { return include_; }
    void SetInclude(bool include) { include_ = include; }
    [[nodiscard]] TInstallTypes InstallTypes() const { return installTypes_; }
    // itAlways is exclusive: see the definition.
    void SetInstallTypes(TInstallTypes types);
    [[nodiscard]] const std::string& DestDir() const { return destDir_; }
    virtual void SetDestDir(const std::string& destDir);
    [[nodiscard]] TCustomPathSpecifier* DestDirType() const { return destDirType_; }
    virtual void SetDestDirType(TCustomPathSpecifier* specifier);
    [[nodiscard]] int Order() const { return order_; }
    virtual void SetOrder(int order) { order_ = order; }
    TInstallContainerNotifyEvent OnAfterProcess;
    TInstallContainerNotifyEvent OnBeforeProcess;

    // Run state.
    [[nodiscard]] bool Processable() const { return processable_; }
    [[nodiscard]] bool WasProcessed() const { return wasProcessed_; }
    void SetWasProcessed(bool processed) { wasProcessed_ = processed; }
    [[nodiscard]] TInstallType CurrentInstallType() const { return currentInstallType_; }
    [[nodiscard]] TInstallContainer* MessageTarget() const { return messageTarget_; }
    void SetMessageTarget(TInstallContainer* target) { messageTarget_ = target; }
    [[nodiscard]] TInstallContext& Context() const { return context_; }

    // Children, in processing order.
    [[nodiscard]] const std::vector<TInstallContainer*>& Children() const { return children_; }
    [[nodiscard]] int ChildCount() const { return static_cast<int>(children_.size()); }
    // The child at an index; outside the list raises IEInstallContainer.
    [[nodiscard]] TInstallContainer& Child(int index) const;
    // The index-th child (from 0) whose RegisteredType is `componentType`.
    [[nodiscard]] TInstallContainer& Comp(int index, int componentType) const;
    [[nodiscard]] virtual int GroupCount() const;
    [[nodiscard]] virtual TInstallContainer* GroupAt(int index) const;

    virtual void ChildGone(TInstallContainer* child);
    virtual void ShowStatus(const std::string& text);
    void HideStatus();
    // A child reports an information code (1001-1016). The base ignores it.
    virtual void DoInformationEventControl(TInstallContainer* sender, int code, TObject* PO);
    // A broadcast reached this object. The base ignores it; the wizard's dialogs answer.
    virtual void HandleMessage(TInstallContainer* sender, int code, TObject* PO);
    [[nodiscard]] virtual std::string GetFullDestDir() const;
    // The class number that orders processing; the base has none and raises.
    [[nodiscard]] virtual int RegisteredType() const;
    virtual void AddChild(TInstallContainer* object);
    virtual void Process();
    virtual void DoInstall();
    [[nodiscard]] virtual bool IsSelected() const;
    virtual void FinishAfterReboot() {}
    virtual void RemoveChild(TInstallContainer* object);
    virtual void RecordUninstall(const std::string& /*uninstallKey*/) {}

    void Broadcast(TInstallContainer* sender, int code, TObject* PO);
    void RenumberOrder();
    void SetCurrentInstallType(TInstallType type);
    // The type test of IsSelected, without Include.
    [[nodiscard]] bool TypeSelected() const;
    // The container above (none for the root); install objects have one.
    [[nodiscard]] virtual TInstallContainer* ParentContainer() const { return nullptr; }
    // Sends a broadcast where the wizard listens: through the form's TInstall when there is
    // one (its children hold the dialogs), else through this object.
    void BroadcastToRun(int code, TObject* PO);
    // Passes an information code to the container above, when there is one.
    void TellContainer(int code, TObject* PO);
    // Runs InstallChildren: the base DoInstall.
    void InstallChildren();

    // PathRequester.
    [[nodiscard]] std::string ComponentName() const override { return Name(); }
    [[nodiscard]] bool IsInstallObject() const override { return false; }
    [[nodiscard]] PathRequester* Container() const override { return ParentContainer(); }
    [[nodiscard]] std::string FullDestDir() const override { return GetFullDestDir(); }
    [[nodiscard]] InstallRun* OwningInstall() const override { return context_.Paths.install; }

protected:
    void SetProcessable(bool processable) { processable_ = processable; }
    // Loading state of this object or of its form: setter rules then keep still.
    [[nodiscard]] bool Loading() const;
    // Runs the specifier's CheckObject for this object, not while loading.
    void CheckSpecifier(TCustomPathSpecifier* specifier);
    // Sets the destination specifier without any rule.
    void StoreDestDirType(TCustomPathSpecifier* specifier) { destDirType_ = specifier; }

private:
    [[nodiscard]] int InsertionIndex(const TInstallContainer& object) const;

    TInstallContext& context_;
    bool processable_ = false;
    std::vector<TInstallContainer*> children_;
    bool include_ = true;
    bool wasProcessed_ = false;
    TInstallTypes installTypes_{TInstallType::itAlways};
    TInstallType currentInstallType_ = TInstallType::itAlways;
    TInstallContainer* messageTarget_ = nullptr;
    std::string destDir_;
    TCustomPathSpecifier* destDirType_ = nullptr;
    int order_ = -1;
};

// The uninstall key of a product: "\Software\Microsoft\Windows\CurrentVersion\Uninstall\" + name.
std::string UninstallKeyOf(const std::string& productName);

}  // namespace install
