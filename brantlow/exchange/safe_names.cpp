#include "brantlow/exchange/safe_names.h"

#include <array>

#include "brantlow/core/text.h"

namespace brantlow {
namespace {

// Whether the system takes `name` for a device: a device name alone or before the first dot,
// whatever blanks follow it.
bool IsDeviceName(std::string_view name) {
    std::string base = LowerCase(name.substr(0, name.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    static constexpr std::array<std::string_view, 6> kDevices = {"con", "prn", "aux", "nul", "conin$", "conout$"};
    for (std::string_view device : kDevices)
        if (base == device) return true;
    return base.size() == 4 && (base.starts_with("com") || base.starts_with("lpt")) && base[3] >= '0' && base[3] <= '9';
}

}  // namespace

std::string FileNameFromText(std::string_view text, std::size_t limit, std::string_view allowed) {
    std::array<bool, 256> keep{};
    for (char c : allowed) keep[static_cast<unsigned char>(c)] = true;
    std::string name;
    for (char c : text) {
        const char mapped = keep[static_cast<unsigned char>(c)] ? c : '_';
        if (mapped == '_' && (name.empty() || name.back() == '_')) continue;  // no leading "_", no runs
        name += mapped;
        if (name.size() > limit && name.back() != '_') break;
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    if (name.size() > limit) name.resize(limit);
    return name;
}

std::string SafeFileName(std::string name, std::string_view extension, std::size_t folderLength) {
    const std::size_t fixed = folderLength + extension.size();
    // One character more for the "_" a device name may need.
    const std::size_t room = fixed + 1 < kMaxPathLength ? kMaxPathLength - fixed - 1 : 0;
    if (name.size() > room) name.resize(room);
    if (IsDeviceName(name)) name.insert(name.find('.') == std::string::npos ? name.size() : name.find('.'), "_");
    return name;
}

}  // namespace brantlow
