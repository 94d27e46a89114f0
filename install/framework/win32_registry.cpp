/*
 * Maps each registry request onto a key opened under a root numbered as in RegistryRoot, with the
 * key path made relative by RelativeKey. Reads open the key only for reading. Writes and flushes
 * open it through Create, so writing makes any missing keys first. An unknown root number gives an
 * empty key in place of an open one, and the request then fails or comes back empty.
 */
#include "install/framework/win32_registry.h"

#include <windows.h>

#include "install/framework/win32_root_keys.h"
#include "platform/registry.h"

namespace install {

namespace {

platform::RegistryKey OpenForReading(int root, const std::string& key) {
    const HKEY rootKey = RootKeyOf(root);
    return rootKey ? platform::RegistryKey::Open(rootKey, RelativeKey(key)) : platform::RegistryKey();
}

platform::RegistryKey OpenForWriting(int root, const std::string& key) {
    const HKEY rootKey = RootKeyOf(root);
    return rootKey ? platform::RegistryKey::Create(rootKey, RelativeKey(key)) : platform::RegistryKey();
}

}  // namespace

bool Win32Registry::KeyExists(int root, const std::string& key) { return bool(OpenForReading(root, key)); }

bool Win32Registry::CreateKey(int root, const std::string& key) {
    // The registry functions return their error instead of setting the thread's last error.
    const HKEY rootKey = RootKeyOf(root);
    if (!rootKey) {
        // An unknown root is reported as an invalid handle.
        lastError_ = ERROR_INVALID_HANDLE;
        return false;
    }
    HKEY created = nullptr;
    const LONG result = ::RegCreateKeyExA(rootKey, RelativeKey(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                          KEY_READ | KEY_WRITE, nullptr, &created, nullptr);
    if (result != ERROR_SUCCESS) {
        // CreateKey is the only request here that stores an error code; the others report failure
        // by their result alone.
        lastError_ = static_cast<std::uint32_t>(result);
        return false;
    }
    ::RegCloseKey(created);
    return true;
}

bool Win32Registry::FlushKey(int root, const std::string& key) {
    // Opening for writing means that flushing a missing key creates it first.
    const platform::RegistryKey opened = OpenForWriting(root, key);
    return opened && ::RegFlushKey(opened.get()) == ERROR_SUCCESS;
}

std::optional<std::string> Win32Registry::TryReadString(int root, const std::string& key, const std::string& name) {
    auto stored = OpenForReading(root, key).ReadString(name);
    // The stored text is cut at its first NUL, so a terminator, or anything after one, kept in the
    // data does not reach the caller.
    if (stored) stored->resize(stored->find('\0') == std::string::npos ? stored->size() : stored->find('\0'));
    return stored;
}

std::optional<std::int32_t> Win32Registry::TryReadInteger(int root, const std::string& key, const std::string& name) {
    const auto stored = OpenForReading(root, key).ReadDword(name);
    if (!stored) return std::nullopt;
    // The DWORD bits are kept as they are, so 0xFFFFFFFF reads as -1.
    return static_cast<std::int32_t>(*stored);
}

std::optional<std::vector<std::uint8_t>> Win32Registry::TryReadBinary(int root, const std::string& key,
                                                                      const std::string& name) {
    const platform::RegistryKey opened = OpenForReading(root, key);
    DWORD type = 0;
    // The type is checked first, so a value of any other type gives nothing rather than its bytes.
    if (!opened || ::RegQueryValueExA(opened.get(), name.c_str(), nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS ||
        type != REG_BINARY)
        return std::nullopt;
    auto stored = opened.ReadBinary(name);
    if (!stored) return std::nullopt;
    return std::vector<std::uint8_t>(stored->begin(), stored->end());
}

bool Win32Registry::ValueExists(int root, const std::string& key, const std::string& name) {
    const platform::RegistryKey opened = OpenForReading(root, key);
    // A value of any type counts.
    return opened &&
           ::RegQueryValueExA(opened.get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool Win32Registry::TryWriteString(int root, const std::string& key, const std::string& name,
                                   const std::string& value) {
    return OpenForWriting(root, key).WriteString(name, value);
}

bool Win32Registry::TryWriteInteger(int root, const std::string& key, const std::string& name, std::int32_t value) {
    return OpenForWriting(root, key).WriteDword(name, static_cast<DWORD>(value));
}

bool Win32Registry::TryWriteBinary(int root, const std::string& key, const std::string& name,
                                   const std::vector<std::uint8_t>& value) {
    return OpenForWriting(root, key).WriteBinary(name, value.data(), static_cast<DWORD>(value.size()));
}

std::vector<std::string> Win32Registry::SubkeyNames(int root, const std::string& key) {
    return OpenForReading(root, key).SubkeyNames();
}

std::vector<std::string> Win32Registry::ValueNames(int root, const std::string& key) {
    return OpenForReading(root, key).ValueNames();
}

bool Win32Registry::DeleteValue(int root, const std::string& key, const std::string& name) {
    const HKEY rootKey = RootKeyOf(root);
    if (!rootKey) return false;
    const auto opened = platform::RegistryKey::Open(rootKey, RelativeKey(key), KEY_READ | KEY_WRITE);
    // Deleting succeeds whenever the value ends up absent. A key that cannot be opened for writing
    // is fine only if it does not exist, and a failed delete is fine only if the value is not
    // there.
    if (!opened) return !KeyExists(root, key);
    return opened.DeleteValue(name) || !ValueExists(root, key, name);
}

bool Win32Registry::DeleteKeyTree(int root, const std::string& key) {
    const HKEY rootKey = RootKeyOf(root);
    const std::string relative = RelativeKey(key);
    if (!rootKey || relative.empty()) return false;  // a root is never deleted
    return platform::DeleteRegistryTree(rootKey, relative);
}

}  // namespace install
