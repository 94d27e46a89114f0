/*
 * Looks up registered form classes by case-insensitive name or by C++ type, and finds the
 * add-child hook a class inherits. Both maps point into classes_, which owns every entry.
 */
#include "install/form/form_classes.h"

#include "install/framework/strings.h"

namespace install {

const std::function<void(TComponent&, TComponent&)>* FormClassInfo::AddChildHook() const {
    // Walks the base links. For example, a TInstallFileGroup without its own hook uses
    // TInstallContainer's.
    for (const FormClassInfo* info = this; info; info = info->base)
        if (info->addChild) return &info->addChild;
    return nullptr;
}

const FormClassInfo* FormClassRegistry::Find(std::string_view name) const {
    const auto found = byName_.find(UpperCaseAnsi(name));
    return found == byName_.end() ? nullptr : found->second;
}

const FormClassInfo* FormClassRegistry::FindType(std::type_index type) const {
    const auto found = byType_.find(type);
    return found == byType_.end() ? nullptr : found->second;
}

FormClassInfo& FormClassRegistry::Add(std::unique_ptr<FormClassInfo> info, std::type_index type) {
    const std::string key = UpperCaseAnsi(info->name);
    // Checked before anything is stored, so a duplicate leaves all three containers unchanged.
    if (byName_.count(key) || byType_.count(type)) throw std::logic_error("class registered twice: " + info->name);
    FormClassInfo& added = *info;
    classes_.push_back(std::move(info));
    byName_[key] = &added;
    byType_[type] = &added;
    return added;
}

}  // namespace install
