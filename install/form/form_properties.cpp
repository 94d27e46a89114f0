/*
 * Looks up a stored property by name for one object. Find scans this table's own entries without
 * regard to case, and only on a miss hands the search to the base table, converting the object
 * pointer with toBase_. The pointer returned therefore fits the class of whichever table holds the
 * entry. Add rejects a name already in this table only, so a derived table may hide a base name.
 */
#include "install/form/form_properties.h"

#include "install/framework/strings.h"

namespace install {

FormPropertyTable::Found FormPropertyTable::Find(std::string_view name, void* object) const {
    for (const FormPropertyEntry& entry : entries_)
        if (SameText(entry.name, name)) return {&entry, object};
    if (base_) return base_->Find(name, toBase_(object));
    return {};
}

void FormPropertyTable::Add(FormPropertyEntry entry) {
    for (const FormPropertyEntry& existing : entries_)
        if (SameText(existing.name, entry.name)) throw std::logic_error("property registered twice: " + entry.name);
    entries_.push_back(std::move(entry));
}

void FormPropertyTable::SetBase(const FormPropertyTable* base, std::function<void*(void*)> toBase) {
    base_ = base;
    toBase_ = std::move(toBase);
}

}  // namespace install
