#pragma once
// A file group: a component group the user may choose in the wizard.
#include "install/engine/file_container.h"

namespace install {

class TInstallFileGroup : public TFileContainer {
public:
    explicit TInstallFileGroup(TComponent* owner);
    [[nodiscard]] std::string ClassName() const override { return "TInstallFileGroup"; }

    // Outside loading a new group is named after the groups already in its container.
    void SetContainer(TInstallContainer* container) override;
    // Destroys every child file whose source file does not exist; returns how many went.
    int RemoveMissingSources();
};

}  // namespace install
