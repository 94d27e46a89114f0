#pragma once
// The component model the installer's classes rest on: a component has a name and an owner
// that destroys it with itself (a form owns what is placed on it). While a form's stored
// settings are applied its components are loading: setters that adjust related settings
// leave them alone until Loaded() ends that state. When a component joins or leaves its
// owner, the owner's other components are told through Notification().
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "install/framework/strings.h"

namespace install {

// The states of a component, combined as bits in ComponentState().
enum TComponentStateFlag : unsigned {
    csLoading = 1u << 0,
    csDesigning = 1u << 1,
    csDestroying = 1u << 2,
};

enum class Operation { opInsert, opRemove };

// The root of everything that can be handed along as an untyped parameter.
class TObject {
public:
    virtual ~TObject() = default;
};

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner = nullptr) : owner_(owner) {}
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    ~TComponent() override {
        state_ |= csDestroying;
        DestroyComponents();
    }

    // Frees every owned component, in reverse order of creation as a form frees them; each
    // one leaves the list before the others are told, so nobody is told about itself. A
    // class whose members its components use calls it in its own destructor.
    void DestroyComponents() {
        while (!components_.empty()) {
            std::unique_ptr<TComponent> last = std::move(components_.back());
            components_.pop_back();
            ForgetInSnapshots(last.get());
            last->state_ |= csDestroying;
            NotifyOwned(last.get(), Operation::opRemove);
            last.reset();
        }
    }

    // The class name as the form stores it ("TInstallFile"); every class overrides it.
    [[nodiscard]] virtual std::string ClassName() const { return "TComponent"; }

    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] TComponent* Owner() const { return owner_; }
    [[nodiscard]] const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }
    [[nodiscard]] int ComponentCount() const { return static_cast<int>(components_.size()); }

    [[nodiscard]] unsigned ComponentState() const { return state_; }
    [[nodiscard]] bool HasState(TComponentStateFlag flag) const { return (state_ & flag) != 0; }
    [[nodiscard]] bool IsLoading() const { return HasState(csLoading); }
    [[nodiscard]] bool IsDestroying() const { return HasState(csDestroying); }
    void BeginLoading() { state_ |= csLoading; }
    void SetDesigning(bool designing) {
        state_ = designing ? (state_ | csDesigning) : (state_ & ~unsigned{csDesigning});
    }
    // Called once every stored setting and reference of the form is in place; ends loading.
    // Overrides call the base first.
    virtual void Loaded() { state_ &= ~unsigned{csLoading}; }

    // Constructs a component owned by this one; the others owned here are told it arrived.
    template <typename T, typename... Args>
    T& Create(Args&&... args) {
        auto component = std::make_unique<T>(this, std::forward<Args>(args)...);
        T& result = *component;
        components_.push_back(std::move(component));
        NotifyOwned(&result, Operation::opInsert);
        return result;
    }

    // The owned component of that name, without regard to case; null when there is none.
    [[nodiscard]] TComponent* FindComponent(std::string_view name) const {
        if (name.empty()) return nullptr;
        for (const auto& component : components_)
            if (SameText(component->Name(), name)) return component.get();
        return nullptr;
    }

    // Destroys one owned component now. The others are told while it is still whole
    // (marked destroying); false when it is not owned here.
    bool FreeComponent(TComponent* component) {
        const auto found = std::find_if(components_.begin(), components_.end(),
                                        [component](const auto& c) { return c.get() == component; });
        if (found == components_.end()) return false;
        std::unique_ptr<TComponent> doomed = std::move(*found);
        components_.erase(found);
        ForgetInSnapshots(doomed.get());
        doomed->state_ |= csDestroying;
        NotifyOwned(doomed.get(), Operation::opRemove);
        doomed.reset();
        return true;
    }

    // A component owned by the same owner joined (opInsert) or is leaving (opRemove).
    virtual void Notification(TComponent* /*component*/, Operation /*operation*/) {}

private:
    void NotifyOwned(TComponent* subject, Operation operation) {
        // A handler may free components of this owner: walk a snapshot in which the
        // freed ones are blanked out.
        std::vector<TComponent*> others;
        others.reserve(components_.size());
        for (const auto& c : components_)
            if (c.get() != subject) others.push_back(c.get());
        activeSnapshots_.push_back(&others);
        struct Pop {
            std::vector<std::vector<TComponent*>*>& stack;
            ~Pop() { stack.pop_back(); }
        } pop{activeSnapshots_};
        for (TComponent* other : others)
            if (other && !other->IsDestroying()) other->Notification(subject, operation);
    }
    void ForgetInSnapshots(const TComponent* component) {
        for (auto* snapshot : activeSnapshots_)
            std::replace(snapshot->begin(), snapshot->end(), const_cast<TComponent*>(component),
                         static_cast<TComponent*>(nullptr));
    }

    TComponent* owner_;
    std::string name_;
    unsigned state_ = 0;
    std::vector<std::unique_ptr<TComponent>> components_;
    std::vector<std::vector<TComponent*>*> activeSnapshots_;
};

}  // namespace install
