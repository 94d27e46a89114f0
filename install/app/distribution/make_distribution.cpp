/*
 * Prepares and runs an install.exe build. It clears the three outputs from the target folder,
 * writes that folder's name into BUILD.INF beside install.exe, and points the registry's framework
 * search path at the framework folder. It then runs "install.exe -b" and checks that each output
 * came back. Failures before the run return at once. After the run, every problem is collected
 * into one newline-separated text. The registry value is put back when the FrameworkSetting leaves
 * scope, after the run has ended.
 */
#include "install/app/distribution/make_distribution.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "common/file_names.h"
#include "install/app/distribution/run_to_end.h"
#include "install/engine/framework_folder.h"
#include "install/framework/win32_registry.h"
#include "install/paths/system_paths.h"

namespace install::app {
namespace {

constexpr const char* kOutputs[] = {"setup.exe", "setup.1", "files.1"};

// Points the framework's search path at one folder while it lives, then puts back what was there.
class FrameworkSetting {
public:
    // Members are set in declaration order, so the key's existence and its old value are read
    // before the write can change them.
    explicit FrameworkSetting(const std::string& folder)
        : keyExisted_(registry_.KeyExists(kHKeyLocalMachine, kFrameworkKey)),
          previous_(registry_.TryReadString(kHKeyLocalMachine, kFrameworkKey, kFrameworkSearchPath)),
          written_(registry_.TryWriteString(kHKeyLocalMachine, kFrameworkKey, kFrameworkSearchPath, folder)) {}
    FrameworkSetting(const FrameworkSetting&) = delete;
    FrameworkSetting& operator=(const FrameworkSetting&) = delete;
    ~FrameworkSetting() {
        // Puts back the old value if there was one. Otherwise it removes the whole key when the
        // constructor found none, or only the value when the key was already there.
        if (previous_)
            (void)registry_.TryWriteString(kHKeyLocalMachine, kFrameworkKey, kFrameworkSearchPath, *previous_);
        else if (!keyExisted_)
            (void)registry_.DeleteKeyTree(kHKeyLocalMachine, kFrameworkKey);
        else
            (void)registry_.DeleteValue(kHKeyLocalMachine, kFrameworkKey, kFrameworkSearchPath);
    }
    [[nodiscard]] bool Written() const { return written_; }

private:
    Win32Registry registry_;
    bool keyExisted_;
    std::optional<std::string> previous_;
    bool written_;
};

}  // namespace

std::string MakeDistribution(const std::string& installExe, const std::string& frameworkFolder,
                             const std::string& distFolder) {
    std::error_code error;
    std::filesystem::create_directories(distFolder, error);
    // A file left by an earlier build must not pass for this build's.
    for (const char* name : kOutputs) {
        std::filesystem::remove(distFolder + "\\" + name, error);
        if (error) return "cannot remove the earlier " + distFolder + "\\" + name + ": " + error.message();
    }
    const std::string buildInf = common::ExtractFilePath(installExe) + "BUILD.INF";
    {
        // Opened in binary so the CR LF is written as it stands. The block closes the file before
        // install.exe reads it.
        std::ofstream inf(buildInf, std::ios::binary | std::ios::trunc);
        inf << distFolder << "\r\n";
        if (!inf.flush()) return "cannot write " + buildInf;
    }
    const FrameworkSetting framework(frameworkFolder);
    if (!framework.Written()) return "cannot name the framework folder in the registry";

    const ProgramEnd end = RunToEnd("\"" + installExe + "\" -b", std::chrono::minutes(5));
    std::string problems;
    if (!end.started) problems += "install.exe could not be started\n";
    if (end.timedOut) problems += "install.exe -b did not end within five minutes\n";
    for (const std::string& message : end.messages) problems += "install.exe -b: " + message + "\n";
    if (end.started && !end.timedOut && end.exitCode != 0)
        problems += "install.exe -b ended with " + std::to_string(end.exitCode) + "\n";
    for (const char* name : kOutputs)
        if (!std::filesystem::exists(distFolder + "\\" + name, error))
            problems += "the build left no " + distFolder + "\\" + name + "\n";
    return problems;
}

}  // namespace install::app
