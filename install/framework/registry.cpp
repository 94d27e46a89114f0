/*
 * Builds the installer's read and write rules on top of the registry primitives. Reads fall back
 * to the caller's default, and writes that fail throw EIRCannotWriteValue naming the key, the
 * value name and the value as text. Dates travel as the raw 8 bytes of a double.
 */
#include "install/framework/registry.h"

#include <cstring>
#include <sstream>

namespace install {

namespace {

[[noreturn]] void CannotWrite(const std::string& key, const std::string& name, const std::string& value) {
    throw EIRCannotWriteValue("Cannot install into registry. Key: %s Ident: %s Value %s", {key, name, value});
}

std::string DateText(double dayCount) {
    std::ostringstream text;
    // Seventeen significant digits tell any two doubles apart, so the message shows the exact day
    // count that failed, such as 36526.5.
    text.precision(17);
    text << dayCount;
    return text.str();
}

}  // namespace

std::string RelativeKey(const std::string& key) {
    // "\\SOFTWARE\X" becomes "SOFTWARE\X". A key of only backslashes, or an empty one, gives an
    // empty string.
    const std::size_t start = key.find_first_not_of('\\');
    return start == std::string::npos ? std::string() : key.substr(start);
}

std::string InstallRegistry::ReadString(int root, const std::string& key, const std::string& name,
                                        const std::string& defaultValue) {
    return TryReadString(root, key, name).value_or(defaultValue);
}

std::int32_t InstallRegistry::ReadInteger(int root, const std::string& key, const std::string& name,
                                          std::int32_t defaultValue) {
    return TryReadInteger(root, key, name).value_or(defaultValue);
}

double InstallRegistry::ReadDate(int root, const std::string& key, const std::string& name, double defaultValue) {
    const auto bytes = TryReadBinary(root, key, name);
    // Anything but exactly sizeof(double) bytes, including a missing value or one of another type,
    // gives the default. The bytes are copied in host order, just as WriteDate stored them.
    if (!bytes || bytes->size() != sizeof(double)) return defaultValue;
    double value = 0;
    std::memcpy(&value, bytes->data(), sizeof value);
    return value;
}

void InstallRegistry::WriteString(int root, const std::string& key, const std::string& name, const std::string& value) {
    if (!TryWriteString(root, key, name, value)) CannotWrite(key, name, value);
}

void InstallRegistry::WriteInteger(int root, const std::string& key, const std::string& name, std::int32_t value) {
    if (!TryWriteInteger(root, key, name, value)) CannotWrite(key, name, std::to_string(value));
}

void InstallRegistry::WriteDate(int root, const std::string& key, const std::string& name, double dayCount) {
    std::vector<std::uint8_t> bytes(sizeof dayCount);
    std::memcpy(bytes.data(), &dayCount, sizeof dayCount);
    if (!TryWriteBinary(root, key, name, bytes)) CannotWrite(key, name, DateText(dayCount));
}

void InstallRegistry::WriteBinary(int root, const std::string& key, const std::string& name,
                                  const std::vector<std::uint8_t>& value) {
    // Binary values appear in the message only as their length, for example "(8 bytes)".
    if (!TryWriteBinary(root, key, name, value)) CannotWrite(key, name, "(" + std::to_string(value.size()) + " bytes)");
}

}  // namespace install
