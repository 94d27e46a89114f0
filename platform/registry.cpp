/*
 * Wraps opened or created keys in a RegistryKey that owns the handle, and reads, writes and lists
 * values through it. Every member checks the key first, so an empty key from a failed Open or
 * Create reads as absent, writes fail and lists come back empty. String and binary reads query
 * twice: once for type and size, then for the data. DeleteRegistryTree builds on Open and
 * SubkeyNames.
 */
#include "platform/registry.h"

namespace platform {

RegistryKey RegistryKey::Open(HKEY root, const std::string& path, REGSAM access) {
    HKEY key = nullptr;
    // A failure gives an empty key, not the error code.
    if (::RegOpenKeyExA(root, path.c_str(), 0, access, &key) != ERROR_SUCCESS) return RegistryKey();
    return RegistryKey(key);
}

RegistryKey RegistryKey::Create(HKEY root, const std::string& path, REGSAM access) {
    HKEY key = nullptr;
    // Opens the key if it exists already; non-volatile keys survive a restart.
    if (::RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return RegistryKey();
    return RegistryKey(key);
}

// E.g. "abc" stored with its null has size 4; the read fills 4 bytes and the trailing null is
// dropped, giving "abc". REG_EXPAND_SZ comes back unexpanded.
std::optional<std::string> RegistryKey::ReadString(const std::string& name) const {
    DWORD type = 0, size = 0;
    if (!key_ || ::RegQueryValueExA(key_.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return {};
    // A value of any other type reads as absent rather than as raw bytes.
    if (type != REG_SZ && type != REG_EXPAND_SZ) return {};
    std::string value(size, '\0');
    if (::RegQueryValueExA(key_.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) !=
        ERROR_SUCCESS)
        return {};
    value.resize(size);
    while (!value.empty() && value.back() == '\0') value.pop_back();
    return value;
}

std::optional<DWORD> RegistryKey::ReadDword(const std::string& name) const {
    // The buffer is four bytes, so a larger value fails the query; a smaller value of another type
    // fails the type check.
    DWORD type = 0, value = 0, size = sizeof value;
    if (!key_ ||
        ::RegQueryValueExA(key_.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD)
        return {};
    return value;
}

// Any type is returned as its raw bytes.
std::optional<std::vector<BYTE>> RegistryKey::ReadBinary(const std::string& name) const {
    DWORD type = 0, size = 0;
    if (!key_ || ::RegQueryValueExA(key_.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return {};
    std::vector<BYTE> value(size);
    if (::RegQueryValueExA(key_.get(), name.c_str(), nullptr, &type, value.data(), &size) != ERROR_SUCCESS) return {};
    value.resize(size);
    return value;
}

bool RegistryKey::WriteString(const std::string& name, const std::string& value) const {
    // The size counts the terminator: "abc" is written as 4 bytes.
    return key_ && ::RegSetValueExA(key_.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                    static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

bool RegistryKey::WriteDword(const std::string& name, DWORD value) const {
    return key_ && ::RegSetValueExA(key_.get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                    sizeof value) == ERROR_SUCCESS;
}

bool RegistryKey::WriteBinary(const std::string& name, const void* data, DWORD size) const {
    return key_ && ::RegSetValueExA(key_.get(), name.c_str(), 0, REG_BINARY, static_cast<const BYTE*>(data), size) ==
                       ERROR_SUCCESS;
}

bool RegistryKey::DeleteValue(const std::string& name) const {
    return key_ && ::RegDeleteValueA(key_.get(), name.c_str()) == ERROR_SUCCESS;
}

std::vector<std::string> RegistryKey::ValueNames() const {
    std::vector<std::string> names;
    char name[16384];
    // Counts up until the enumeration fails, which ends the list; length is reset each turn
    // because the call overwrites it with the name's length.
    for (DWORD i = 0; key_; ++i) {
        DWORD length = sizeof name;
        if (::RegEnumValueA(key_.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.emplace_back(name, length);
    }
    return names;
}

std::vector<std::string> RegistryKey::SubkeyNames() const {
    std::vector<std::string> names;
    char name[256];
    for (DWORD i = 0; key_; ++i) {
        DWORD length = sizeof name;
        if (::RegEnumKeyExA(key_.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.emplace_back(name, length);
    }
    return names;
}

// Names are listed before any deletion so indices don't shift, and children go first, since a key
// with subkeys is not deleted. The key's block ends its handle before the key itself is deleted; a
// key that won't open counts as gone.
bool DeleteRegistryTree(HKEY root, const std::string& path) {
    {
        RegistryKey key = RegistryKey::Open(root, path, KEY_READ | KEY_WRITE);
        if (!key) return true;
        for (const std::string& child : key.SubkeyNames())
            if (!DeleteRegistryTree(key.get(), child)) return false;
    }
    return ::RegDeleteKeyA(root, path.c_str()) == ERROR_SUCCESS;
}

}  // namespace platform
