/*
 * Keeps a registry in memory as a map from upper-case path to key, with a creation-order list of
 * key paths and, in each key, a creation-order list of value names, so enumeration follows
 * creation order while lookups ignore case. Every path is built by Path from the root number and
 * the non-empty parts of the key, so "\Software\\X" and "SOFTWARE\x" reach the same entry. Writes
 * go through Store, which checks the refused set, creates the key chain with CreateKey and appends
 * a line to the journal. Deletions and flushes also journal, and reads never change state.
 */
#include "install/framework/memory_registry.h"

#include <algorithm>

#include "install/framework/strings.h"

namespace install {

namespace {

// Key paths without empty parts: "\A\\B\" is "A\B".
std::vector<std::string> Parts(const std::string& key) {
    // An empty key, or one made only of backslashes, gives no parts at all, and callers treat that
    // as the root itself.
    std::vector<std::string> parts;
    std::string part;
    for (const char c : key) {
        if (c == '\\') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

// Example: root 4 and "\Software\\x\" give "4\SOFTWARE\X". An empty key gives just "4", the root's
// own path, which keys_ never holds because CreateKey only adds paths for parts.
std::string MemoryRegistry::Path(int root, const std::string& key) {
    std::string path = std::to_string(root);
    for (const std::string& part : Parts(key)) path += "\\" + UpperCaseAnsi(part);
    return path;
}

MemoryRegistry::Key* MemoryRegistry::FindKey(int root, const std::string& key) {
    const auto found = keys_.find(Path(root, key));
    return found == keys_.end() ? nullptr : &found->second;
}

const MemoryRegistry::Key* MemoryRegistry::FindKey(int root, const std::string& key) const {
    const auto found = keys_.find(Path(root, key));
    return found == keys_.end() ? nullptr : &found->second;
}

// A refused path covers itself and everything below it. "4\SOFTWARE\X" refuses "4\SOFTWARE\X\Y"
// but not "4\SOFTWARE\XY", because the prefix test includes the trailing backslash.
bool MemoryRegistry::Refused(const std::string& path) const {
    return std::any_of(refused_.begin(), refused_.end(), [&path](const std::string& refused) {
        return path == refused || path.rfind(refused + "\\", 0) == 0;
    });
}

bool MemoryRegistry::KeyExists(int root, const std::string& key) {
    // An empty key names the root, which is reported as existing without a lookup, whatever the
    // root number.
    return Parts(key).empty() || FindKey(root, key) != nullptr;
}

bool MemoryRegistry::CreateKey(int root, const std::string& key) {
    // Roots outside kHKeyClassesRoot..kHKeyUsers fail here without touching lastError_.
    if (root < kHKeyClassesRoot || root > kHKeyUsers) return false;
    std::string path = std::to_string(root);
    // An existing key can still be opened under a refusal; only creating a missing one fails, and
    // this is the only place lastError_ is set.
    if (Refused(Path(root, key)) && !FindKey(root, key)) {
        lastError_ = kRefusedError;
        return false;
    }
    // Walks down from the top, adding each missing ancestor under its upper-case path and keeping
    // the caller's spelling as its name. Parts already present keep their first name and their
    // place in keyOrder_.
    for (const std::string& part : Parts(key)) {
        path += "\\" + UpperCaseAnsi(part);
        if (keys_.count(path)) continue;
        keys_[path].name = part;
        keyOrder_.push_back(path);
    }
    return true;
}

const MemoryRegistry::Value* MemoryRegistry::Find(int root, const std::string& key, const std::string& name) const {
    const Key* found = FindKey(root, key);
    if (!found) return nullptr;
    const auto value = found->values.find(UpperCaseAnsi(name));
    return value == found->values.end() ? nullptr : &value->second;
}

std::optional<std::string> MemoryRegistry::TryReadString(int root, const std::string& key, const std::string& name) {
    const Value* value = Find(root, key, name);
    if (!value || value->type != ValueType::String) return std::nullopt;
    return value->text;
}

std::optional<std::int32_t> MemoryRegistry::TryReadInteger(int root, const std::string& key, const std::string& name) {
    const Value* value = Find(root, key, name);
    if (!value || value->type != ValueType::Integer) return std::nullopt;
    return value->integer;
}

std::optional<std::vector<std::uint8_t>> MemoryRegistry::TryReadBinary(int root, const std::string& key,
                                                                       const std::string& name) {
    const Value* value = Find(root, key, name);
    if (!value || value->type != ValueType::Binary) return std::nullopt;
    return value->bytes;
}

bool MemoryRegistry::ValueExists(int root, const std::string& key, const std::string& name) {
    return Find(root, key, name) != nullptr;
}

bool MemoryRegistry::Store(int root, const std::string& key, const std::string& name, Value value,
                           const std::string& shown) {
    // The refusal is checked on the exact path before CreateKey, so writing into an existing
    // refused key fails too, and in that case lastError_ is left as it was.
    const std::string path = Path(root, key);
    if (Refused(path) || !CreateKey(root, key)) return false;  // CreateKey refuses unknown roots
    Key& stored = keys_[path];
    const std::string upper = UpperCaseAnsi(name);
    const auto existing = stored.values.find(upper);
    // A rewrite keeps the name's first spelling and its place in valueOrder but replaces the type
    // and contents, so writing an integer over a string changes its type.
    value.name = existing == stored.values.end() ? name : existing->second.name;
    if (existing == stored.values.end()) stored.valueOrder.push_back(upper);
    stored.values[upper] = std::move(value);
    // The journal line shows the caller's spelling of the name and the shown text, not the stored
    // spelling.
    journal_.push_back("set " + path + "|" + name + "=" + shown);
    return true;
}

bool MemoryRegistry::TryWriteString(int root, const std::string& key, const std::string& name,
                                    const std::string& value) {
    Value stored;
    stored.type = ValueType::String;
    stored.text = value;
    return Store(root, key, name, std::move(stored), value);
}

bool MemoryRegistry::TryWriteInteger(int root, const std::string& key, const std::string& name, std::int32_t value) {
    Value stored;
    stored.type = ValueType::Integer;
    stored.integer = value;
    return Store(root, key, name, std::move(stored), std::to_string(value));
}

bool MemoryRegistry::TryWriteBinary(int root, const std::string& key, const std::string& name,
                                    const std::vector<std::uint8_t>& value) {
    Value stored;
    stored.type = ValueType::Binary;
    stored.bytes = value;
    // Binary contents are journaled only as their length, for example "(8 bytes)" for a date.
    return Store(root, key, name, std::move(stored), "(" + std::to_string(value.size()) + " bytes)");
}

std::vector<std::string> MemoryRegistry::SubkeyNames(int root, const std::string& key) {
    // Only direct children match. For the parent prefix "4\SOFTWARE\", the path "4\SOFTWARE\X" is
    // listed and "4\SOFTWARE\X\Y" is not, since another backslash follows the prefix. A missing
    // key gives an empty list.
    const std::string parent = Path(root, key) + "\\";
    std::vector<std::string> names;
    for (const std::string& path : keyOrder_)
        if (path.rfind(parent, 0) == 0 && path.find('\\', parent.size()) == std::string::npos)
            names.push_back(keys_.at(path).name);
    return names;
}

std::vector<std::string> MemoryRegistry::ValueNames(int root, const std::string& key) {
    std::vector<std::string> names;
    if (const Key* found = FindKey(root, key))
        for (const std::string& upper : found->valueOrder) names.push_back(found->values.at(upper).name);
    return names;
}

bool MemoryRegistry::DeleteValue(int root, const std::string& key, const std::string& name) {
    Key* found = FindKey(root, key);
    const std::string upper = UpperCaseAnsi(name);
    // A value that is already absent counts as deleted and leaves no journal line, even under a
    // refused key.
    if (!found || !found->values.count(upper)) return true;
    if (Refused(Path(root, key))) return false;
    found->values.erase(upper);
    // valueOrder holds exactly the names in values, because Store and this method change both
    // together, so this find always hits.
    found->valueOrder.erase(std::find(found->valueOrder.begin(), found->valueOrder.end(), upper));
    journal_.push_back("delete " + Path(root, key) + "|" + name);
    return true;
}

bool MemoryRegistry::DeleteKeyTree(int root, const std::string& key) {
    const std::string path = Path(root, key);
    if (Parts(key).empty()) return false;  // a root is never deleted
    // An absent key counts as already gone: the call returns true and writes no journal line.
    if (!keys_.count(path)) return true;
    if (Refused(path)) return false;
    const auto inside = [&path](const std::string& p) { return p == path || p.rfind(path + "\\", 0) == 0; };
    // The same test prunes both keys_ and keyOrder_, so the two stay in step. refused_ entries are
    // kept and still apply if the key is created again.
    for (auto it = keys_.begin(); it != keys_.end();) it = inside(it->first) ? keys_.erase(it) : std::next(it);
    keyOrder_.erase(std::remove_if(keyOrder_.begin(), keyOrder_.end(), inside), keyOrder_.end());
    journal_.push_back("delete tree " + path);
    return true;
}

bool MemoryRegistry::FlushKey(int root, const std::string& key) {
    // Only records the flush; a missing key fails.
    if (!FindKey(root, key)) return false;
    journal_.push_back("flush " + Path(root, key));
    return true;
}

// The refusal covers the key and everything under it, including keys created later.
void MemoryRegistry::RefuseWritesUnder(int root, const std::string& key) { refused_.insert(Path(root, key)); }

}  // namespace install
