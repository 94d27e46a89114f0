#pragma once
// The Program Manager of old Windows versions, reached over its DDE conversation ("PROGMAN"
// service and topic): groups are made and shown, and items added or replaced by commands;
// a group's description is read back as a data item named by the group.
#include <memory>
#include <string>
#include <vector>

#include "install/framework/install_system.h"

namespace install {

class TProgramManager {
public:
    explicit TProgramManager(InstallSystem& system) : system_(system) {}

    // Opens the conversation on first use; it stays open until the program ends. Raises
    // EAIPMCannotOpen when Program Manager does not answer.
    void EnsureLink();
    // Makes the group (or opens it when it exists) and reads its items; nothing for "".
    void CreateGroup(const std::string& name);
    // Reads the group's description: CurrentGroup and GroupItems stay empty when no data came.
    void RefreshGroup(const std::string& requested);
    // The item's number in the current group (from 1), or -1.
    [[nodiscard]] int FindItem(const std::string& name) const;
    // Field `field` (from 1) of item `item`, without its surrounding double quotes; empty for
    // item 0 or an item beyond the last.
    [[nodiscard]] std::string ItemField(int item, int field) const;
    [[nodiscard]] int ItemCount() const;
    // Marks the item of that name so that the next item added takes its place.
    void ReplaceItem(const std::string& name);
    void AddItem(const std::string& commandLine, const std::string& name, const std::string& iconPath, int iconIndex,
                 const std::string& workingFolder, const std::string& hotKey);

    [[nodiscard]] bool Open() const { return conversation_ != nullptr; }
    [[nodiscard]] const std::string& CurrentGroup() const { return currentGroup_; }
    [[nodiscard]] const std::vector<std::string>& GroupItems() const { return groupItems_; }

private:
    void ShowCurrentGroup();

    InstallSystem& system_;
    std::unique_ptr<DdeConversation> conversation_;
    std::string currentGroup_;
    std::vector<std::string> groupItems_;
};

// The lines of a group description (CR LF or LF separated; the trailing NUL of DDE text and
// a last empty line dropped).
[[nodiscard]] std::vector<std::string> SplitGroupLines(const std::string& data);
// Field `field` (from 1) of a comma-separated line; commas inside double quotes belong to the
// field. One leading and one trailing double quote are removed.
[[nodiscard]] std::string GroupLineField(const std::string& line, int field);

}  // namespace install
