/*
 * Finds or creates the setup program's registry record under kInstallRecordRoot. It reads every
 * subkey and takes the first one whose stored size equals the file's size and whose stored date
 * lies within kSameDateTolerance of the file's date. On a match it refreshes LastRunDate and Path.
 * With create set and no match, it writes a new "Install<n>" key under the lowest number not
 * already taken. A refused write raised as EIRCannotWriteValue becomes an empty key.
 */
#include "install/run/install_record.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <set>

#include "install/framework/registry.h"
#include "install/framework/strings.h"

namespace install {
namespace {

// Dates of the same file may differ by rounding in the stored double only.
constexpr double kSameDateTolerance = 1e-7;

// Dates are stored as the 8 raw bytes of a double. A value that is missing or of any other length
// gives nullopt, so its key is not treated as a match.
std::optional<double> TryReadDate(InstallRegistry& registry, const std::string& key, const std::string& name) {
    const auto bytes = registry.TryReadBinary(kHKeyLocalMachine, key, name);
    if (!bytes || bytes->size() != sizeof(double)) return std::nullopt;
    double value = 0;
    std::memcpy(&value, bytes->data(), sizeof value);
    return value;
}

// Path must exist but is never compared, so the same setup file run from another folder is still
// recognized. For example, a stored date of 36500.25 matches a file date of 36500.25 + 0.5e-7.
bool IsRecordOf(InstallRegistry& registry, const std::string& key, const TSetupProgramFile& program) {
    const auto path = registry.TryReadString(kHKeyLocalMachine, key, "Path");
    const auto date = TryReadDate(registry, key, "CreationDate");
    const auto size = registry.TryReadInteger(kHKeyLocalMachine, key, "Size");
    if (!path || !date || !size) return false;
    return std::fabs(*date - program.date) < kSameDateTolerance && *size == program.size;
}

// Names are compared in upper case. An existing "install1" therefore blocks "Install1": with
// {"install1", "Install0"} present, the result is "Install2".
std::string FirstFreeName(const std::vector<std::string>& subkeys) {
    std::set<std::string> taken;
    for (const std::string& name : subkeys) taken.insert(UpperCaseAnsi(name));
    for (int number = 0;; ++number) {
        const std::string name = "Install" + std::to_string(number);
        if (!taken.contains(UpperCaseAnsi(name))) return name;
    }
}

}  // namespace

std::string FindInstallRecord(InstallRegistry& registry, const TFindInstallRecordArgs& args) {
    const std::string root = kInstallRecordRoot;
    try {
        // Creating the root first lets SubkeyNames work on a first run. If it cannot be created,
        // there is no record.
        if (!registry.CreateKey(kHKeyLocalMachine, root)) return {};
        const std::vector<std::string> subkeys = registry.SubkeyNames(kHKeyLocalMachine, root);
        for (const std::string& name : subkeys) {
            const std::string key = root + "\\" + name;
            if (!IsRecordOf(registry, key, args.program)) continue;
            // Only LastRunDate and Path change on a match. CreationDate and Size remain the values
            // that identify the record.
            registry.WriteDate(kHKeyLocalMachine, key, "LastRunDate", args.runStartTime);
            registry.WriteString(kHKeyLocalMachine, key, "Path", args.program.path);
            return key;
        }
        if (!args.create) return {};

        // The free name is chosen from the subkey list read above.
        const std::string key = root + "\\" + FirstFreeName(subkeys);
        if (!registry.CreateKey(kHKeyLocalMachine, key)) return {};
        registry.WriteString(kHKeyLocalMachine, key, "Path", args.program.path);
        registry.WriteDate(kHKeyLocalMachine, key, "LastRunDate", args.runStartTime);
        registry.WriteDate(kHKeyLocalMachine, key, "CreationDate", args.program.date);
        registry.WriteInteger(kHKeyLocalMachine, key, "Size", static_cast<std::int32_t>(args.program.size));
        if (args.selfExtract)
            registry.WriteString(kHKeyLocalMachine, key, "SelfExtract",
                                 args.sourceFolder + "\\" + args.selfExtractFile);
        return key;
    } catch (const EIRCannotWriteValue&) {
        return {};
    }
}

}  // namespace install
