/*
 * Drives Program Manager over a DDE conversation that EnsureLink opens on first use and the object
 * keeps. CreateGroup, ReplaceItem and AddItem each end by re-reading the group through
 * RefreshGroup, so CurrentGroup and GroupItems follow the last request that returned data.
 * ReplaceItem and AddItem do nothing while no group is current.
 */
#include "install/links/program_manager.h"

#include "install/framework/exceptions.h"

namespace install {

std::vector<std::string> SplitGroupLines(const std::string& data) {
    std::string text = data;
    while (!text.empty() && text.back() == '\0') text.pop_back();
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "a\r\nb\r\n" gives a and b: the loop stops at the end of the text, so no empty last line
    // appears; empty input gives no lines, and a blank line in the middle is kept.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string GroupLineField(const std::string& line, int field) {
    if (field < 1) return {};
    int current = 1;
    bool quoted = false;
    std::string value;
    for (char c : line) {
        // The quote character toggles quoting and is still copied into the field, to be trimmed
        // after the loop.
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            // For the line "a,b",c field 1 stops here holding "a,b" (quotes trimmed below), field
            // 2 ends as c when the loop runs out, and field 3 is never reached and comes back
            // empty.
            if (current == field) break;
            ++current;
            value.clear();
            continue;
        }
        value.push_back(c);
    }
    if (current != field) return {};
    if (!value.empty() && value.front() == '"') value.erase(0, 1);
    if (!value.empty() && value.back() == '"') value.pop_back();
    return value;
}

void TProgramManager::EnsureLink() {
    if (conversation_) return;
    conversation_ = system_.ConnectDde("PROGMAN", "PROGMAN");
    if (!conversation_)
        throw EAIPMCannotOpen("The TProgramManager object was unable to establish a link with Program Manager");
}

void TProgramManager::RefreshGroup(const std::string& requested) {
    const std::string name = requested;  // may be CurrentGroup itself, which is cleared here
    EnsureLink();
    currentGroup_.clear();
    groupItems_.clear();
    const std::optional<std::string> data = conversation_->Request(name);
    if (!data) return;
    groupItems_ = SplitGroupLines(*data);
    currentGroup_ = name;
}

// The first line is the group's own, which is why items are numbered from 1: three lines hold two
// items, fewer than two hold none.
int TProgramManager::ItemCount() const { return groupItems_.size() < 2 ? 0 : static_cast<int>(groupItems_.size()) - 1; }

std::string TProgramManager::ItemField(int item, int field) const {
    if (item <= 0 || item > ItemCount()) return {};
    return GroupLineField(groupItems_[static_cast<std::size_t>(item)], field);
}

int TProgramManager::FindItem(const std::string& name) const {
    for (int item = 1; item <= ItemCount(); ++item)
        if (ItemField(item, 1) == name) return item;
    return -1;
}

void TProgramManager::CreateGroup(const std::string& name) {
    EnsureLink();
    if (name.empty()) return;
    if (!conversation_->Execute("[CreateGroup(\"" + name + "\")]"))
        throw EAIPMCannotCreateGroup(name, "The TProgramManager object was unable to create the following group: %s",
                                     {name});
    // If no data comes back the group is not made current, and later ReplaceItem and AddItem calls
    // return without acting.
    RefreshGroup(name);
}

void TProgramManager::ShowCurrentGroup() {
    if (!conversation_->Execute("[ShowGroup(" + currentGroup_ + ",8)]"))
        throw EAIPMCannotOpenGroup(
            currentGroup_, "The TProgramManager object was unable to open the following group: %s", {currentGroup_});
}

void TProgramManager::ReplaceItem(const std::string& name) {
    EnsureLink();
    if (currentGroup_.empty()) return;
    // The group is shown first, so a failure to open it raises EAIPMCannotOpenGroup before any
    // replace command is sent.
    ShowCurrentGroup();
    if (!conversation_->Execute("[ReplaceItem(\"" + name + "\")]"))
        throw EAIPMCannotReplaceItem(
            "The TProgramManager object was unable to replace the following program item: %s to the following "
            "group: %s",
            {name, currentGroup_});
    RefreshGroup(currentGroup_);
}

void TProgramManager::AddItem(const std::string& commandLine, const std::string& name, const std::string& iconPath,
                              int iconIndex, const std::string& workingFolder, const std::string& hotKey) {
    EnsureLink();
    if (currentGroup_.empty()) return;
    ShowCurrentGroup();
    // With command line "C:\App\a.exe", name a, empty icon path, index 0, folder "C:\App" and no
    // hot key this builds [AddItem("C:\App\a.exe",a,,0,,,"C:\App",)], with two empty fields
    // between the icon index and the working folder.
    const std::string command = "[AddItem(" + commandLine + "," + name + "," + iconPath + "," +
                                std::to_string(iconIndex) + "," + ",," + workingFolder + "," + hotKey + ")]";
    if (!conversation_->Execute(command))
        // The item's name goes in as an argument: a name with a percent sign stays as it is.
        throw EAIPMCannotAddItem(
            "The TProgramManager object was unable to add the following program item: %s to the following group: "
            "%s. The arguments passed to  Program Manager were: %s",
            {name, currentGroup_, command});
    RefreshGroup(currentGroup_);
}

}  // namespace install
