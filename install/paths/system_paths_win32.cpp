// The machine's answers from Windows: its registry and its folders.
#include <windows.h>

#include "install/framework/win32_root_keys.h"
#include "install/paths/system_paths.h"
#include "platform/registry.h"

namespace install {

namespace {

class WindowsSystemPaths final : public SystemPaths {
public:
    bool ReadRegistryString(int root, const std::string& key, const std::string& name, std::string& value) override {
        // A null root key from RootKeyOf is treated like a missing value.
        const HKEY rootKey = RootKeyOf(root);
        if (!rootKey) return false;
        // Key paths are written from the root ("\SOFTWARE\..."): the API wants them relative.
        const std::size_t skip = key.find_first_not_of('\\');
        // "\SOFTWARE\X" opens "SOFTWARE\X"; a key that is only backslashes gives an empty relative
        // path.
        const auto opened =
            platform::RegistryKey::Open(rootKey, skip == std::string::npos ? std::string() : key.substr(skip));
        const auto stored = opened.ReadString(name);
        if (!stored) return false;
        // The text is cut at its first NUL, so a value stored with trailing terminators reads
        // without them.
        value = stored->substr(0, stored->find('\0'));
        return true;
    }

    bool WindowsDirectory(std::string& path) override {
        char buffer[261] = {};
        const UINT length = ::GetWindowsDirectoryA(buffer, sizeof buffer);
        // Zero means failure; a length at or above the buffer size is the size the API needed for
        // a longer folder, which is treated as unknown.
        if (length == 0 || length >= sizeof buffer) return false;
        path.assign(buffer, length);
        return true;
    }

    bool SystemDirectory(std::string& path) override {
        char buffer[261] = {};
        const UINT length = ::GetSystemDirectoryA(buffer, sizeof buffer);
        if (length == 0 || length >= sizeof buffer) return false;
        path.assign(buffer, length);
        return true;
    }

    std::string CurrentDirectory() override {
        char buffer[MAX_PATH + 1] = {};
        const DWORD length = ::GetCurrentDirectoryA(sizeof buffer, buffer);
        // The same rule applies here, except that an unknown folder comes back as empty text,
        // which ExtractFileDrive turns into an empty drive.
        return length > 0 && length < sizeof buffer ? std::string(buffer, length) : std::string();
    }
};

}  // namespace

SystemPaths& MachineSystemPaths() {
    // A single instance for the whole program, built on first use.
    static WindowsSystemPaths paths;
    return paths;
}

}  // namespace install
