/*
 * Keeps three process-wide lists of form class, component and number. Each list is a
 * function-local static created on first use.
 */
#include "install/wizard/form_registry.h"

#include <algorithm>

namespace install {

void FormRegistry::Add(std::string formClass, TCustomBaseInstallDlg* component, int number) {
    // Duplicates are not checked, so the same component can appear more than once.
    entries_.push_back({std::move(formClass), component, number});
}

void FormRegistry::Remove(const TCustomBaseInstallDlg* component) {
    // Removes every entry of the component, not just the first.
    std::erase_if(entries_, [component](const FormRegistryEntry& e) { return e.component == component; });
}

const FormRegistryEntry& FormRegistry::Entry(int index) const {
    if (index < 0 || index >= Count())
        throw IException(kUntranslated, "%d is an invalid index in the BIFList", {static_cast<std::int64_t>(index)});
    const FormRegistryEntry& entry = entries_[static_cast<std::size_t>(index)];
    // An entry added with an empty class counts as missing.
    if (entry.formClass.empty())
        throw IException(kUntranslated, "The %d 'th entry in the BIFList is NIL", {static_cast<std::int64_t>(index)});
    return entry;
}

FormRegistry& PageRegistry() {
    static FormRegistry registry;
    return registry;
}

FormRegistry& CopyFormRegistry() {
    static FormRegistry registry;
    return registry;
}

FormRegistry& ChangeDiskRegistry() {
    static FormRegistry registry;
    return registry;
}

}  // namespace install
