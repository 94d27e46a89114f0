#pragma once
// The table of stored properties of one class: for each name, how the value is read and
// set. A property is a plain value, a reference to another component of the form (set once
// the whole form exists) or a sub-object with a table of its own ("Information.ProductName").
// A table may extend the table of a base class.
//
//   static FormPropertyTable informationTable;
//   FormProperties<TInformation>(informationTable)
//       .Property("ProductName", &TInformation::SetProductName);
//   classes.Class<TInstallFile, TCustomInstallFile>("TInstallFile")
//       .Property("Order", &TInstallFile::SetOrder)
//       .Property("OverwriteMode", FormEnumReader(overwriteModes), &TInstallFile::SetOverwriteMode)
//       .Reference<TInstallContainer>("Container", &TInstallFile::SetContainer)
//       .SubObject<TInformation>("Information", &TInstall::Information, informationTable);
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "install/form/form_values.h"
#include "install/framework/component.h"

namespace install {

class FormPropertyTable;

// One entry of a table. The object pointers are those of the table's own class.
struct FormPropertyEntry {
    enum class Kind { Value, Reference, SubObject };
    Kind kind = Kind::Value;
    std::string name;
    std::function<void(void* object, const FormValue& value)> set;                               // Value
    std::function<void(void* object, TComponent* component, const FormValue& at)> setReference;  // Reference
    std::function<void*(void* object)> subObject;                                                // SubObject
    const FormPropertyTable* subTable = nullptr;
};

class FormPropertyTable {
public:
    FormPropertyTable() = default;
    FormPropertyTable(const FormPropertyTable&) = delete;
    FormPropertyTable& operator=(const FormPropertyTable&) = delete;

    struct Found {
        const FormPropertyEntry* entry = nullptr;
        void* object = nullptr;  // the object, as the class of the table that holds the entry
    };
    // The entry of that name (without regard to case), here or in a base table; a name
    // here hides the same name of a base.
    [[nodiscard]] Found Find(std::string_view name, void* object) const;

    // Raises std::logic_error for a name already in this table.
    void Add(FormPropertyEntry entry);
    // `toBase` turns an object of this table's class into one of the base table's class.
    void SetBase(const FormPropertyTable* base, std::function<void*(void*)> toBase);

private:
    std::vector<FormPropertyEntry> entries_;
    const FormPropertyTable* base_ = nullptr;
    std::function<void*(void*)> toBase_;
};

// Fills a table for objects of class T; every call returns the builder (Self) for the next.
template <typename T, typename Self>
class FormPropertyBuilder {
public:
    explicit FormPropertyBuilder(FormPropertyTable& table) : table_(table) {}

    // A value property with its reader and setter (a member function or any callable taking
    // the object and the value).
    template <typename V, typename Setter>
    requires std::invocable<Setter&, T&, V> Self& Property(std::string name, FormValueReader<V> read, Setter set) {
        FormPropertyEntry entry;
        entry.name = std::move(name);
        entry.set = [read = std::move(read), set = std::move(set)](void* object, const FormValue& value) mutable {
            std::invoke(set, *static_cast<T*>(object), read(value));
        };
        table_.Add(std::move(entry));
        return static_cast<Self&>(*this);
    }
    // The value type taken from a setter member (`void SetOrder(int)`), read by its default
    // reader.
    template <typename C, typename A>
    requires std::is_base_of_v<C, T> Self& Property(std::string name, void (C::*setter)(A)) {
        using V = std::remove_cvref_t<A>;
        return Property<V>(std::move(name), DefaultFormReader<V>(),
                           [setter](T& object, V value) { (object.*setter)(std::move(value)); });
    }
    // A value property with a lambda setter: Property<int>("Order", [](T& t, int v) {...}).
    template <typename V, typename Setter>
    requires std::invocable<Setter&, T&, V> Self& Property(std::string name, Setter set) {
        return Property<V>(std::move(name), DefaultFormReader<V>(), std::move(set));
    }

    // A reference to another component of the form, by its name: set at once when that
    // component is stored further up, else once the whole form exists. A component of
    // another class than R is an error naming the line.
    template <typename R, typename Setter>
    requires std::invocable<Setter&, T&, R*> Self& Reference(std::string name, Setter set) {
        FormPropertyEntry entry;
        entry.kind = FormPropertyEntry::Kind::Reference;
        entry.name = std::move(name);
        entry.setReference = [set = std::move(set)](void* object, TComponent* component, const FormValue& at) mutable {
            R* typed = dynamic_cast<R*>(component);
            if (!typed) FailFormValue(at, "\"" + at.text + "\" is not a component of a fitting class");
            std::invoke(set, *static_cast<T*>(object), typed);
        };
        table_.Add(std::move(entry));
        return static_cast<Self&>(*this);
    }
    // A sub-object whose own properties are stored as "Name.Property"; the getter is a
    // member function, a data member or any callable giving S& for the object.
    template <typename S, typename Getter>
    requires std::is_invocable_r_v<S&, Getter&, T&> Self& SubObject(std::string name, Getter get,
                                                                    const FormPropertyTable& table) {
        FormPropertyEntry entry;
        entry.kind = FormPropertyEntry::Kind::SubObject;
        entry.name = std::move(name);
        entry.subObject = [get = std::move(get)](void* object) mutable -> void* {
            S& sub = std::invoke(get, *static_cast<T*>(object));
            return static_cast<void*>(&sub);
        };
        entry.subTable = &table;
        table_.Add(std::move(entry));
        return static_cast<Self&>(*this);
    }

protected:
    FormPropertyTable& table_;
};

// The builder of a table for plain objects (sub-objects such as an information record).
template <typename T>
class FormProperties : public FormPropertyBuilder<T, FormProperties<T>> {
public:
    using FormPropertyBuilder<T, FormProperties<T>>::FormPropertyBuilder;
};

}  // namespace install
