#pragma once
// A registry in memory for the portable tests: keys and values behave as the system's do
// (names without regard to case, keys created with their parents), every change is written
// to a journal, and chosen keys can be made to refuse writes.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "install/framework/registry.h"

namespace install {

class MemoryRegistry final : public InstallRegistry {
public:
    enum class ValueType { String, Integer, Binary };
    struct Value {
        std::string name;  // as first written
        ValueType type = ValueType::String;
        std::string text;
        std::int32_t integer = 0;
        std::vector<std::uint8_t> bytes;
    };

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
    [[nodiscard]] std::uint32_t LastError() const override { return lastError_; }

    // Writes into this key or below it fail from now on, with this system error code.
    static constexpr std::uint32_t kRefusedError = 5;  // access denied
    void RefuseWritesUnder(int root, const std::string& key);
    // One line per change: "set 4\SOFTWARE\X|Name=text", "delete ...", "delete tree ...",
    // "flush 4\SOFTWARE\X".
    [[nodiscard]] const std::vector<std::string>& Journal() const { return journal_; }
    // The stored value, or null.
    [[nodiscard]] const Value* Find(int root, const std::string& key, const std::string& name) const;

private:
    std::uint32_t lastError_ = 0;
    struct Key {
        std::string name;                     // last part, as first created
        std::map<std::string, Value> values;  // by upper-case name, in that order
        std::vector<std::string> valueOrder;  // upper-case names in creation order
    };
    static std::string Path(int root, const std::string& key);  // "4\SOFTWARE\X", upper case
    Key* FindKey(int root, const std::string& key);
    const Key* FindKey(int root, const std::string& key) const;
    bool Refused(const std::string& path) const;
    bool Store(int root, const std::string& key, const std::string& name, Value value, const std::string& shown);

    std::map<std::string, Key> keys_;    // by upper-case path
    std::vector<std::string> keyOrder_;  // paths in creation order
    std::set<std::string> refused_;
    std::vector<std::string> journal_;
};

}  // namespace install
