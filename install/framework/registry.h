#pragma once
// The installer's one door to the registry. Keys are written from the root
// ("\SOFTWARE\Ambrel\Install"; a leading backslash is optional) under a root numbered as
// RegistryRoot numbers them. The primitives report absence or failure; the helpers below
// them give the installer's two rules: a failed read falls back to the caller's default,
// a failed write raises EIRCannotWriteValue.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "install/framework/exceptions.h"
#include "install/framework/registry_root.h"

namespace install {

class InstallRegistry {
public:
    virtual ~InstallRegistry() = default;

    [[nodiscard]] virtual bool KeyExists(int root, const std::string& key) = 0;
    // Opens the key, creating it and every missing parent; false when that fails.
    [[nodiscard]] virtual bool CreateKey(int root, const std::string& key) = 0;

    // Each is empty when the key or the value is missing or holds another type.
    [[nodiscard]] virtual std::optional<std::string> TryReadString(int root, const std::string& key,
                                                                   const std::string& name) = 0;
    [[nodiscard]] virtual std::optional<std::int32_t> TryReadInteger(int root, const std::string& key,
                                                                     const std::string& name) = 0;
    [[nodiscard]] virtual std::optional<std::vector<std::uint8_t>> TryReadBinary(int root, const std::string& key,
                                                                                 const std::string& name) = 0;
    [[nodiscard]] virtual bool ValueExists(int root, const std::string& key, const std::string& name) = 0;

    // Each creates the key when needed; false when the value could not be stored.
    [[nodiscard]] virtual bool TryWriteString(int root, const std::string& key, const std::string& name,
                                              const std::string& value) = 0;
    [[nodiscard]] virtual bool TryWriteInteger(int root, const std::string& key, const std::string& name,
                                               std::int32_t value) = 0;
    [[nodiscard]] virtual bool TryWriteBinary(int root, const std::string& key, const std::string& name,
                                              const std::vector<std::uint8_t>& value) = 0;

    // Names in the registry's own order; empty when the key is missing.
    [[nodiscard]] virtual std::vector<std::string> SubkeyNames(int root, const std::string& key) = 0;
    [[nodiscard]] virtual std::vector<std::string> ValueNames(int root, const std::string& key) = 0;

    // Makes sure what was written under the key has reached the disk; false when it failed.
    virtual bool FlushKey(int root, const std::string& key) = 0;
    // The system's error code of the last call that failed: CreateKey sets it.
    [[nodiscard]] virtual std::uint32_t LastError() const = 0;

    // True when the value (the key with everything below it) is gone afterwards.
    virtual bool DeleteValue(int root, const std::string& key, const std::string& name) = 0;
    virtual bool DeleteKeyTree(int root, const std::string& key) = 0;

    // Reads with a fallback: the default unless the value exists with the right type.
    [[nodiscard]] std::string ReadString(int root, const std::string& key, const std::string& name,
                                         const std::string& defaultValue);
    [[nodiscard]] std::int32_t ReadInteger(int root, const std::string& key, const std::string& name,
                                           std::int32_t defaultValue);
    // A date as a day count, stored as the 8 bytes of a double.
    [[nodiscard]] double ReadDate(int root, const std::string& key, const std::string& name, double defaultValue);

    // Writes that raise EIRCannotWriteValue when the value could not be stored.
    void WriteString(int root, const std::string& key, const std::string& name, const std::string& value);
    void WriteInteger(int root, const std::string& key, const std::string& name, std::int32_t value);
    void WriteDate(int root, const std::string& key, const std::string& name, double dayCount);
    void WriteBinary(int root, const std::string& key, const std::string& name, const std::vector<std::uint8_t>& value);
};

// The key with its leading backslashes removed, the form the system's functions want.
std::string RelativeKey(const std::string& key);

}  // namespace install
