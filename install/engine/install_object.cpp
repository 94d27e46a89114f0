/*
 * Keeps the link between an install object and the container holding it. SetContainer detaches
 * from the old container before attaching, and outside loading it then sets or drops the
 * container-folder specifier. SetOrder re-inserts the object around the change. The destructor and
 * ChildGone clear the link from either side.
 */
#include "install/engine/install_object.h"

#include "install/paths/standard_specifiers.h"

namespace install {

TInstallObject::~TInstallObject() {
    if (container_) container_->RemoveChild(this);
}

void TInstallObject::SetContainer(TInstallContainer* container) {
    if (container == container_) return;
    TInstallContainer* previous = container_;
    if (previous) previous->RemoveChild(this);
    container_ = container;
    if (container) {
        try {
            container->AddChild(this);
        } catch (...) {
            // If the new container refuses the object, it goes back to where it was before the
            // exception is passed on.
            container_ = previous;
            if (previous) previous->AddChild(this);
            throw;
        }
    }
    if (!Loading()) ApplyContainerDefaults();
}

void TInstallObject::ApplyContainerDefaults() {
    if (container_) {
        SetDestDirType(&FindSpecifier<TpsContainerDestDir>(*this));
        SetDestDir("");
    } else if (dynamic_cast<TpsContainerDestDir*>(DestDirType())) {
        StoreDestDirType(nullptr);
    }
}

void TInstallObject::SetOrder(int order) {
    if (Loading() || !container_ || order == Order()) {
        TInstallContainer::SetOrder(order);
        return;
    }
    TInstallContainer* container = container_;
    container->RemoveChild(this);
    TInstallContainer::SetOrder(order);
    container->AddChild(this);
}

void TInstallObject::ChildGone(TInstallContainer* child) {
    TInstallContainer::ChildGone(child);
    if (container_ == child) container_ = nullptr;
}

}  // namespace install
