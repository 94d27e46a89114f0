/*
 * Declares the registry requests the installer makes, carried out on the Windows registry. Root
 * numbers follow RegistryRoot, and the object keeps one error code of its own.
 */
#pragma once
// The installer's registry door over the system's registry (windows build only).
#include "install/framework/registry.h"

namespace install {

// Each request opens the key it needs afresh; the error code is the only state kept between calls.
class Win32Registry final : public InstallRegistry {
public:
    bool KeyExists(int root, const std::string& key) override;
    bool CreateKey(int root, const std::string& key) override;
    std::optional<std::string> TryReadString(int root, const std::string& key, const std::string& name) override;
    std::optional<std::int32_t> TryReadInteger(int root, const std::string& key, const std::string& name) override;
    std::optional<std::vector<std::uint8_t>> TryReadBinary(int root, const std::string& key,
                                                           const std::string& name) override;
    bool ValueExists(int root, const std::string& key, const std::string& name) override;
    bool TryWriteString(int root, const std::string& key, const std::string& name, const std::string& value) override;
    bool TryWriteInteger(int root, const std::string& key, const std::string& name, std::int32_t value) override;
    bool TryWriteBinary(int root, const std::string& key, const std::string& name,
                        const std::vector<std::uint8_t>& value) override;
    std::vector<std::string> SubkeyNames(int root, const std::string& key) override;
    std::vector<std::string> ValueNames(int root, const std::string& key) override;
    bool DeleteValue(int root, const std::string& key, const std::string& name) override;
    bool DeleteKeyTree(int root, const std::string& key) override;
    bool FlushKey(int root, const std::string& key) override;
    // Only CreateKey sets this code; other failures leave it as it was, so it may belong to an
    // older call.
    [[nodiscard]] std::uint32_t LastError() const override { return lastError_; }

private:
    // Zero until CreateKey first fails.
    std::uint32_t lastError_ = 0;
};

}  // namespace install
