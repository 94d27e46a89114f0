#pragma once
// An install object: a container that hangs in another one (its Container).
#include "install/engine/install_container.h"

namespace install {

class TInstallObject : public TInstallContainer {
public:
    explicit TInstallObject(TComponent* owner) : TInstallContainer(owner) {}
    ~TInstallObject() override;
    [[nodiscard]] std::string ClassName() const override { return "TInstallObject"; }

    [[nodiscard]] TInstallContainer* GetContainer() const { return container_; }
    // Moves the object into another container (or out of any). Outside loading the object
    // then takes its container's folder (and archive) as its own defaults.
    virtual void SetContainer(TInstallContainer* container);
    // Outside loading, a new Order moves the object within its container.
    void SetOrder(int order) override;

    void ChildGone(TInstallContainer* child) override;
    [[nodiscard]] TInstallContainer* ParentContainer() const override { return container_; }
    [[nodiscard]] bool IsInstallObject() const override { return true; }

protected:
    // The defaults an object takes from a new container, or drops when it has none.
    virtual void ApplyContainerDefaults();

private:
    TInstallContainer* container_ = nullptr;
};

}  // namespace install
