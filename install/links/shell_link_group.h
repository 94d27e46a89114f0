#pragma once
// Shortcut folders: a folder of shortcuts, made with all missing parents when processed. The
// main folder (TMainLinkGroup) lies in the Start Menu's Programs folder, one per installation.
#include "install/engine/install_object.h"
#include "install/engine/install_types.h"

namespace install {

class TCustomShellLinkGroup : public TInstallObject {
public:
    explicit TCustomShellLinkGroup(TComponent* owner);
    ~TCustomShellLinkGroup() override;
    [[nodiscard]] std::string ClassName() const override { return "TCustomShellLinkGroup"; }

    [[nodiscard]] int RegisteredType() const override { return kShortcutGroupType; }
    void DoInstall() override;
    // A folder whose container goes, goes with it.
    void ChildGone(TInstallContainer* child) override;
};

class TMainLinkGroup : public TCustomShellLinkGroup {
public:
    // Raises IEShellLinkGroup when the form has a main folder already.
    explicit TMainLinkGroup(TComponent* owner);
    [[nodiscard]] std::string ClassName() const override { return "TMainLinkGroup"; }

    // Always the Programs folder, whatever is assigned.
    void SetDestDirType(TCustomPathSpecifier* specifier) override;

protected:
    // The folder stays under the Programs folder in any container.
    void ApplyContainerDefaults() override {}
};

// The form's main folder, or null.
[[nodiscard]] TMainLinkGroup* MainLinkGroupOf(TInstallContext& context);

}  // namespace install
