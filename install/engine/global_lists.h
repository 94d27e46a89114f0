/*
 * Holds non-owning pointer lists of the live install containers and install files, in the order
 * they were added. Entries are added and removed by pointer, and a null entry raises the list's
 * own exception type with its fixed message.
 */
#pragma once
// The lists every install container and every install file join while they exist. They
// refer to their entries; the form owns them.
#include <algorithm>
#include <string>
#include <vector>

#include "install/framework/exceptions.h"

namespace install {

template <typename Entry, typename Error>
class ReferenceList {
public:
    explicit ReferenceList(const char* blankMessage) : blankMessage_(blankMessage) {}
    void Add(Entry* entry) {
        // Rejecting null here means Items never yields a null entry.
        if (!entry) throw Error(blankMessage_);
        items_.push_back(entry);
    }
    // Only the first matching pointer is dropped, so a pointer added twice stays once. Removing a
    // pointer that is not listed does nothing.
    void Remove(const Entry* entry) {
        const auto found = std::find(items_.begin(), items_.end(), entry);
        if (found != items_.end()) items_.erase(found);
    }
    [[nodiscard]] bool Contains(const Entry* entry) const {
        return std::find(items_.begin(), items_.end(), entry) != items_.end();
    }
    [[nodiscard]] const std::vector<Entry*>& Items() const { return items_; }
    void Clear() { items_.clear(); }

private:
    std::string blankMessage_;
    std::vector<Entry*> items_;
};

class TInstallContainer;
class TCustomInstallFile;

class TInstallContainerList : public ReferenceList<TInstallContainer, IEContainerList> {
public:
    TInstallContainerList() : ReferenceList("Cannot add a blank entry to the TInstallContainerList object") {}
};

class TCustomInstallFileList : public ReferenceList<TCustomInstallFile, IECustomInstallFileList> {
public:
    TCustomInstallFileList() : ReferenceList("Cannot add a blank entry to the TCustomInstallFileList object") {}
};

}  // namespace install
