/*
 * Reads and writes window state under the current user's registry key for the program: a main
 * window's normal rectangle and maximised flag, single numeric properties, dialog corners,
 * list-view column widths and order, and the recent-files list. Number lists are stored as
 * comma-separated strings by JoinNumbers and parsed back by SplitNumbers. Every Save method except
 * SaveRecentFiles returns at once when storing is disabled, while reads always go ahead. The two
 * Restore methods check how many numbers were stored and that the position lies on an attached
 * monitor before applying anything.
 */
#include "brantlow/app/main_window/window_storage.h"

#include <sstream>

#include "platform/registry.h"

namespace brantlow {
namespace {

// Example: {10, 20, 30} becomes "10,20,30", and an empty vector becomes an empty string.
std::string JoinNumbers(const std::vector<int>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) text += (i ? "," : "") + std::to_string(numbers[i]);
    return text;
}

// Any item that std::stoi rejects makes the whole result empty, so a damaged value reads like a
// missing one. An empty string yields no numbers.
std::vector<int> SplitNumbers(const std::string& text) {
    std::vector<int> numbers;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ',')) {
        try {
            numbers.push_back(std::stoi(item));
        } catch (const std::exception&) {
            return {};
        }
    }
    return numbers;
}

}  // namespace

// An empty section gives programKey_\FormPos itself, and "ListView" gives
// programKey_\FormPos\ListView.
std::string WindowStorage::FormPosKey(const std::string& section) const {
    return programKey_ + "\\FormPos" + (section.empty() ? "" : "\\" + section);
}

void WindowStorage::SaveWindowPlacement(HWND window, const std::string& section) const {
    if (!enabled_) return;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!::GetWindowPlacement(window, &placement)) return;
    const auto key = platform::RegistryKey::Create(HKEY_CURRENT_USER, FormPosKey(section));
    if (!key) return;
    // rcNormalPosition is the restored rectangle even when the window is maximised; the maximised
    // state is stored separately.
    const RECT& r = placement.rcNormalPosition;
    (void)key.WriteString("Position", JoinNumbers({static_cast<int>(r.left), static_cast<int>(r.top),
                                                   static_cast<int>(r.right), static_cast<int>(r.bottom)}));
    (void)key.WriteDword("Maximized", placement.showCmd == SW_SHOWMAXIMIZED ? 1 : 0);
}

bool WindowStorage::RestoreWindowPlacement(HWND window, const std::string& section) const {
    const auto key = platform::RegistryKey::Open(HKEY_CURRENT_USER, FormPosKey(section));
    if (!key) return false;
    const std::vector<int> r = SplitNumbers(key.ReadString("Position").value_or(""));
    // Needs exactly four numbers and a size of at least 100 by 80. For example, "0,0,50,200" is 50
    // wide, so it is rejected and false is returned without touching the window.
    if (r.size() != 4 || r[2] - r[0] < 100 || r[3] - r[1] < 80) return false;
    // A position on a screen that is no longer there is not restored.
    const RECT rect{r[0], r[1], r[2], r[3]};
    if (!::MonitorFromRect(&rect, MONITOR_DEFAULTTONULL)) return false;
    // The current placement is read first so that its other fields, such as the minimised and
    // maximised positions, carry over.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    ::GetWindowPlacement(window, &placement);
    placement.rcNormalPosition = rect;
    placement.showCmd = key.ReadDword("Maximized").value_or(0) ? SW_SHOWMAXIMIZED : SW_HIDE;
    placement.flags = 0;
    return ::SetWindowPlacement(window, &placement) != FALSE;
}

void WindowStorage::SaveProperty(const std::string& section, const std::string& name, int value) const {
    if (!enabled_) return;
    if (const auto key = platform::RegistryKey::Create(HKEY_CURRENT_USER, FormPosKey(section)))
        (void)key.WriteDword(name, static_cast<DWORD>(value));
}

std::optional<int> WindowStorage::ReadProperty(const std::string& section, const std::string& name) const {
    const auto key = platform::RegistryKey::Open(HKEY_CURRENT_USER, FormPosKey(section));
    if (!key) return std::nullopt;
    const auto value = key.ReadDword(name);
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

void WindowStorage::SaveDialogPosition(HWND dialog, const std::string& section) const {
    if (!enabled_) return;
    RECT r{};
    if (!::GetWindowRect(dialog, &r)) return;
    if (const auto key = platform::RegistryKey::Create(HKEY_CURRENT_USER, FormPosKey(section)))
        (void)key.WriteString("Position", JoinNumbers({static_cast<int>(r.left), static_cast<int>(r.top)}));
}

void WindowStorage::RestoreDialogPosition(HWND dialog, const std::string& section) const {
    const auto key = platform::RegistryKey::Open(HKEY_CURRENT_USER, FormPosKey(section));
    if (!key) return;
    const std::vector<int> p = SplitNumbers(key.ReadString("Position").value_or(""));
    if (p.size() != 2) return;
    const POINT corner{p[0], p[1]};
    // The dialog's top-left corner must lie on a monitor; its size and z-order are never changed.
    if (!::MonitorFromPoint(corner, MONITOR_DEFAULTTONULL)) return;
    ::SetWindowPos(dialog, nullptr, p[0], p[1], 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowStorage::SaveColumns(const ColumnLayout& layout) const {
    if (!enabled_) return;
    if (const auto key = platform::RegistryKey::Create(HKEY_CURRENT_USER, FormPosKey("ListView"))) {
        (void)key.WriteString("Widths", JoinNumbers(layout.widths));
        (void)key.WriteString("Order", JoinNumbers(layout.order));
    }
}

std::optional<ColumnLayout> WindowStorage::ReadColumns() const {
    const auto key = platform::RegistryKey::Open(HKEY_CURRENT_USER, FormPosKey("ListView"));
    if (!key) return std::nullopt;
    // Missing or unreadable values give empty vectors, not nullopt. nullopt means only that the
    // key itself is absent.
    ColumnLayout layout{SplitNumbers(key.ReadString("Widths").value_or("")),
                        SplitNumbers(key.ReadString("Order").value_or(""))};
    return layout;
}

void WindowStorage::SaveRecentFiles(const std::vector<std::string>& names) const {
    const std::string path = programKey_ + "\\MRU Items";
    // The whole sub-key is deleted first so that names from a longer earlier list do not survive.
    // This save does not check enabled_, and values are named "0", "1" and so on.
    platform::DeleteRegistryTree(HKEY_CURRENT_USER, path);
    const auto key = platform::RegistryKey::Create(HKEY_CURRENT_USER, path);
    if (!key) return;
    for (std::size_t i = 0; i < names.size(); ++i) (void)key.WriteString(std::to_string(i), names[i]);
}

std::vector<std::string> WindowStorage::ReadRecentFiles() const {
    std::vector<std::string> names;
    const auto key = platform::RegistryKey::Open(HKEY_CURRENT_USER, programKey_ + "\\MRU Items");
    if (!key) return names;
    // Reads at most nine values and stops at the first missing or empty one, so a gap ends the
    // list.
    for (int i = 0; i < 9; ++i) {
        const auto name = key.ReadString(std::to_string(i));
        if (!name || name->empty()) break;
        names.push_back(*name);
    }
    return names;
}

}  // namespace brantlow
