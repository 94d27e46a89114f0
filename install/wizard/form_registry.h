#pragma once
// The program-wide lists of wizard forms: which form class a dialog component shows. Each
// dialog component joins the list of its kind when it is made and leaves it when it goes, so
// a list keeps the order in which the form made its components.
#include <string>
#include <vector>

#include "install/framework/exceptions.h"

namespace install {

class TCustomBaseInstallDlg;

struct FormRegistryEntry {
    std::string formClass;  // "TWelcomeForm"
    TCustomBaseInstallDlg* component = nullptr;
    int number = 0;
};

class FormRegistry {
public:
    void Add(std::string formClass, TCustomBaseInstallDlg* component, int number = 0);
    void Remove(const TCustomBaseInstallDlg* component);
    [[nodiscard]] const std::vector<FormRegistryEntry>& Entries() const { return entries_; }
    [[nodiscard]] int Count() const { return static_cast<int>(entries_.size()); }
    // The entry at an index; outside the list, or an entry without a form class, raises.
    [[nodiscard]] const FormRegistryEntry& Entry(int index) const;

private:
    std::vector<FormRegistryEntry> entries_;
};

FormRegistry& PageRegistry();
FormRegistry& CopyFormRegistry();
FormRegistry& ChangeDiskRegistry();

}  // namespace install
