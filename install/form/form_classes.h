#pragma once
// The classes a stored form may name: for each, how a component of it is created (owned by
// the form), its table of properties (extending its base class's table) and, optionally, a
// hook that attaches the components of nested blocks to it.
//
//   FormClassRegistry classes;
//   classes.Class<TInstallContainer>("TInstallContainer")
//       .Property("Include", &TInstallContainer::SetInclude)
//       .AddChild([](TInstallContainer& parent, TComponent& child) {
//           if (auto* object = dynamic_cast<TInstallObject*>(&child)) object->SetContainer(&parent);
//       });
//   classes.Class<TInstallFileGroup, TInstallContainer>("TInstallFileGroup")
//       .Property("GroupName", &TInstallFileGroup::SetGroupName);
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "install/form/form_properties.h"

namespace install {

struct FormClassInfo {
    std::string name;
    const FormClassInfo* base = nullptr;
    FormPropertyTable properties;
    // Creates a component of the class owned by `owner`; empty for a class that only lends
    // its properties to others (an abstract one).
    std::function<TComponent&(TComponent& owner)> create;
    // The component as an object of this class (for its property table); null when it is not one.
    std::function<void*(TComponent&)> asObject;
    // Attaches the component of a nested block to its parent of this class; empty to inherit
    // the base class's hook.
    std::function<void(TComponent& parent, TComponent& child)> addChild;

    // The hook of this class or of the nearest base that has one; null when none has.
    [[nodiscard]] const std::function<void(TComponent&, TComponent&)>* AddChildHook() const;
};

template <typename T>
class FormClass : public FormPropertyBuilder<T, FormClass<T>> {
public:
    explicit FormClass(FormClassInfo& info) : FormPropertyBuilder<T, FormClass<T>>(info.properties), info_(info) {}

    // Called with the parent (of this class) and the new child, before the child's own
    // properties are set, in stored order.
    template <typename Hook>
    requires std::invocable<Hook&, T&, TComponent&> FormClass& AddChild(Hook hook) {
        info_.addChild = [hook = std::move(hook)](TComponent& parent, TComponent& child) mutable {
            std::invoke(hook, dynamic_cast<T&>(parent), child);
        };
        return *this;
    }

private:
    FormClassInfo& info_;
};

class FormClassRegistry {
public:
    // Registers class T under its stored name, extending the table of Base (registered
    // before). T is created from a form when it can be constructed from its owner alone.
    // Registering a name or a type twice is a std::logic_error.
    template <typename T, typename Base = void>
    FormClass<T> Class(std::string name) {
        static_assert(std::is_base_of_v<TComponent, T>, "a stored class is a component");
        auto info = std::make_unique<FormClassInfo>();
        info->name = std::move(name);
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>, "the base must be a base class of T");
            const FormClassInfo* base = FindType(typeid(Base));
            if (!base) throw std::logic_error("base class of " + info->name + " is not registered");
            info->base = base;
            info->properties.SetBase(&base->properties,
                                     [](void* object) -> void* { return static_cast<Base*>(static_cast<T*>(object)); });
        }
        if constexpr (std::is_constructible_v<T, TComponent*> && !std::is_abstract_v<T>)
            info->create = [](TComponent& owner) -> TComponent& { return owner.Create<T>(); };
        info->asObject = [](TComponent& component) -> void* { return dynamic_cast<T*>(&component); };
        return FormClass<T>(Add(std::move(info), typeid(T)));
    }

    // The class of that stored name, without regard to case; null when unknown.
    [[nodiscard]] const FormClassInfo* Find(std::string_view name) const;

private:
    const FormClassInfo* FindType(std::type_index type) const;
    FormClassInfo& Add(std::unique_ptr<FormClassInfo> info, std::type_index type);

    std::vector<std::unique_ptr<FormClassInfo>> classes_;
    std::map<std::string, FormClassInfo*> byName_;  // by upper-case name
    std::map<std::type_index, FormClassInfo*> byType_;
};

}  // namespace install
