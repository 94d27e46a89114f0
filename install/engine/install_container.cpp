/*
 * Implements the install object tree. Each container joins its form's context when it is built;
 * when it is freed, it leaves every walk in progress, the global list and every other container.
 * Children stay sorted by RegisteredType, then by Order, and are renumbered after changes made
 * outside loading. Processing calls Process on each processable child, which sends start, included
 * and end codes to the run's root so the dialogs can follow. Information codes climb to the parent
 * through TellContainer.
 */
#include "install/engine/install_container.h"

#include <algorithm>

#include "install/engine/file_container.h"
#include "install/engine/notification_parameters.h"

#include "install/framework/strings.h"
#include "install/paths/standard_specifiers.h"

namespace install {

namespace {

TInstallContext& ContextFor(TComponent* owner) {
    TInstallForm* form = InstallFormOf(owner);
    if (!form) throw IEInstallContainer(kUntranslated, "An install object must be placed on an installation form");
    return form->Context();
}

}  // namespace

std::string UninstallKeyOf(const std::string& productName) {
    return "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + productName;
}

// context_ is a reference bound before the body runs, so a container whose owners include no
// installation form throws before it joins the Containers list.
TInstallContainer::TInstallContainer(TComponent* owner) : TComponent(owner), context_(ContextFor(owner)) {
    // A form that holds install objects holds one built-in specifier of each kind.
    if (dynamic_cast<TInstallForm*>(owner)) EnsureStandardSpecifiers(*owner, true);
    context_.Containers.Add(this);
}

TInstallContainer::~TInstallContainer() {
    // Walks in progress forget this object first, so a walk that led to its freeing skips it
    // instead of touching it.
    context_.ForgetInWalks(this);
    context_.Containers.Remove(this);
    // Every other container forgets this one: as a child, as a message target, as a parent.
    // One that goes with it (a shortcut whose object this was) is not told again.
    ContainerWalk others(context_, context_.Containers.Items());
    others.ForEach([this](TInstallContainer* other) { other->ChildGone(this); });
}

bool TInstallContainer::Loading() const {
    if (IsLoading()) return true;
    const TInstallForm* form = InstallFormOf(this);
    return form && form->IsLoading();
}

void TInstallContainer::SetInstallTypes(TInstallTypes types) {
    // itAlways wins when the set is empty or newly holds it. Both {} and {itCustom, itAlways}, set
    // over a set without itAlways, give {itAlways}.
    if (types.Empty() || (types.Contains(TInstallType::itAlways) && !installTypes_.Contains(TInstallType::itAlways))) {
        installTypes_ = TInstallTypes{TInstallType::itAlways};
        return;
    }
    installTypes_ = types;
    // Otherwise itAlways is dropped while other types remain. Setting {itAlways, itCustom} over a
    // set already holding itAlways leaves {itCustom}, while setting {itAlways} alone keeps it.
    TInstallTypes others = types;
    others.Exclude(TInstallType::itAlways);
    if (!others.Empty()) installTypes_ = others;
}

void TInstallContainer::SetDestDir(const std::string& destDir) { destDir_ = destDir; }

void TInstallContainer::CheckSpecifier(TCustomPathSpecifier* specifier) {
    if (specifier && !Loading()) specifier->CheckObject(this);
}

void TInstallContainer::SetDestDirType(TCustomPathSpecifier* specifier) {
    CheckSpecifier(specifier);
    destDirType_ = specifier;
}

TInstallContainer& TInstallContainer::Child(int index) const {
    if (index < 0 || index >= ChildCount())
        throw IEInstallContainer(
            "Tried to reference a helper component in the following component: %s. The following index was used: %d",
            {Name(), std::int64_t{index}});
    return *children_[static_cast<std::size_t>(index)];
}

// Only children of the asked type are counted, so Comp(1, t) is the second child of type t.
TInstallContainer& TInstallContainer::Comp(int index, int componentType) const {
    int seen = 0;
    for (TInstallContainer* child : children_) {
        if (child->RegisteredType() != componentType) continue;
        if (seen++ == index) return *child;
    }
    throw IEInstallContainer(
        "Bad call to the Comp procedure which returns a TInstallObject for a TInstallContainer component. The "
        "parameters are probably reversed. Index: %d, ComponentType: %d",
        {std::int64_t{index}, std::int64_t{componentType}});
}

int TInstallContainer::GroupCount() const {
    int count = 0;
    for (const TInstallContainer* child : children_)
        if (child->IsFileContainer()) ++count;
    return count;
}

TInstallContainer* TInstallContainer::GroupAt(int index) const {
    int seen = 0;
    for (TInstallContainer* child : children_)
        if (child->IsFileContainer() && seen++ == index) return child;
    return nullptr;
}

void TInstallContainer::ChildGone(TInstallContainer* child) {
    const auto found = std::find(children_.begin(), children_.end(), child);
    if (found != children_.end()) children_.erase(found);
    if (messageTarget_ == child) messageTarget_ = nullptr;
}

void TInstallContainer::ShowStatus(const std::string& text) {
    TMessageParameter message(text);
    BroadcastToRun(bc::ShowStatusText, &message);
}

void TInstallContainer::HideStatus() { BroadcastToRun(bc::HideStatusText, nullptr); }

void TInstallContainer::DoInformationEventControl(TInstallContainer*, int, TObject*) {}

void TInstallContainer::HandleMessage(TInstallContainer*, int, TObject*) {}

std::string TInstallContainer::GetFullDestDir() const {
    // With a specifier, its expanded folder and destDir_ are joined with no separator added, and
    // only the trailing backslash is stripped.
    if (!destDirType_) return StripBackslash(destDir_);
    return StripBackslash(destDirType_->ExpandPath(const_cast<TInstallContainer*>(this)) + destDir_);
}

int TInstallContainer::RegisteredType() const {
    throw IEInstallContainer("The %s component has no registered type", {ClassName()});
}

int TInstallContainer::InsertionIndex(const TInstallContainer& object) const {
    if (SameText(object.ClassName(), "TINSTALLBDE")) return 0;
    const int type = object.RegisteredType();
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const TInstallContainer& child = *children_[i];
        const int childType = child.RegisteredType();
        // The object goes before the first child of a higher type, or before the first child of
        // its own type whose Order is at least its own. Order -1 places it after all children of
        // its type; with orders 0,1,2 of its type, a new object with Order 1 takes the old 1's
        // index.
        if (childType > type) return static_cast<int>(i);
        if (childType == type && object.Order() != -1 && child.Order() >= object.Order()) return static_cast<int>(i);
    }
    return ChildCount();
}

void TInstallContainer::AddChild(TInstallContainer* object) {
    if (!object) throw IEInstallContainer("Cannot add a blank base helper component to %s", {Name()});
    // Climbing from this object through its parents rejects a child that is this object or one of
    // its ancestors.
    for (const TInstallContainer* above = this; above; above = above->ParentContainer())
        if (above == object) throw IEInstallContainer("Circular reference");
    children_.insert(children_.begin() + InsertionIndex(*object), object);
    // Renumbering waits while either side is loading, so orders read from a stream are kept as
    // stored.
    if (!Loading() && !object->Loading()) RenumberOrder();
}

void TInstallContainer::RemoveChild(TInstallContainer* object) {
    const auto found = std::find(children_.begin(), children_.end(), object);
    if (found == children_.end()) return;
    children_.erase(found);
    if (!Loading()) RenumberOrder();
}

void TInstallContainer::RenumberOrder() {
    int counter = 0;
    bool first = true;
    int previousType = 0;
    for (TInstallContainer* child : children_) {
        const int type = child->RegisteredType();
        // Order restarts at 0 for each run of one type, so types 1,1,2,2,2 get orders 0,1,0,1,2.
        // This relies on InsertionIndex keeping each type together.
        if (first || type != previousType) counter = 0;
        first = false;
        previousType = type;
        child->order_ = counter++;
    }
}

bool TInstallContainer::TypeSelected() const {
    return currentInstallType_ == TInstallType::itAlways || currentInstallType_ == TInstallType::itCustom ||
           installTypes_.Contains(TInstallType::itAlways) || installTypes_.Contains(currentInstallType_);
}

bool TInstallContainer::IsSelected() const { return include_ && TypeSelected(); }

void TInstallContainer::SetCurrentInstallType(TInstallType type) {
    currentInstallType_ = type;
    // The run's type goes down the whole subtree, so every descendant tests TypeSelected against
    // the same value.
    for (TInstallContainer* child : children_) child->SetCurrentInstallType(type);
}

void TInstallContainer::Broadcast(TInstallContainer* sender, int code, TObject* PO) {
    // A handler may change the tree, free a listener or this object: the listeners are the
    // children when the broadcast starts, less those freed meanwhile.
    const TInstallContainer* target = messageTarget_;
    ContainerWalk listeners(context_, children_);
    listeners.ForEach([&](TInstallContainer* child) {
        // With a message target set, only that child hears; otherwise every child of the dialog
        // type does.
        const bool listens = target ? child == target : child->RegisteredType() == kDialogType;
        if (listens) child->HandleMessage(sender, code, PO);
    });
}

void TInstallContainer::BroadcastToRun(int code, TObject* PO) {
    TInstallContainer& target =
        context_.Install ? static_cast<TInstallContainer&>(context_.Install->RootContainer()) : *this;
    target.Broadcast(this, code, PO);
}

void TInstallContainer::TellContainer(int code, TObject* PO) {
    if (TInstallContainer* parent = ParentContainer()) parent->DoInformationEventControl(this, code, PO);
}

void TInstallContainer::InstallChildren() {
    // wasProcessed_ is set before the children run, so it stays set even if a child throws.
    wasProcessed_ = true;
    ContainerWalk children(context_, children_);
    children.ForEach([](TInstallContainer* child) {
        if (child->Processable()) child->Process();
    });
}

void TInstallContainer::DoInstall() { InstallChildren(); }

void TInstallContainer::Process() {
    try {
        if (OnBeforeProcess) OnBeforeProcess(*this);
        BroadcastToRun(bc::ProcessStart, nullptr);
        // ProcessStart goes out for every call and ProcessIncluded only for included objects. The
        // uninstall record, after-handler and ProcessEnd come only when the install type also
        // matches, and without a TInstall no uninstall record is written.
        if (!include_) return;
        BroadcastToRun(bc::ProcessIncluded, nullptr);
        if (!TypeSelected()) return;
        DoInstall();
        wasProcessed_ = true;
        if (context_.Install) RecordUninstall(UninstallKeyOf(context_.Install->ProductName()));
        if (OnAfterProcess) OnAfterProcess(*this);
        BroadcastToRun(bc::ProcessEnd, nullptr);
    } catch (const EAbort&) {
        // A silent abort stops this object only.
    }
}

}  // namespace install
