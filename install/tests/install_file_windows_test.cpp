// Install files on the real system under Wine: a target that is held open is written beside
// itself and a delayed move is registered; the registry values are read back.
#include <windows.h>
#include <gtest/gtest.h>

#include "common/testing/scripted_message_box.h"
#include "engine_fixture.h"
#include "install/framework/win32_install_system.h"
#include "platform/handles.h"

namespace install {
namespace {

using testing::TempDir;
using testing::TestInstall;

// Registry paths here start with a backslash and are read under kHKeyLocalMachine; this root ends
// with one so a product name can be appended directly.
const std::string kUninstallRoot = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
// Values under this key are named by a file's full path and hold that file's shared-use count as
// an integer.
const std::string kSharedDlls = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
const std::string kHelp = "\\SOFTWARE\\Microsoft\\Windows\\Help";

// Returns the raw PendingFileRenameOperations data, or an empty string if the key cannot be opened
// or the value cannot be read.
std::string PendingRenames() {
    HKEY opened = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Session Manager", 0, KEY_READ,
                        &opened) != ERROR_SUCCESS)
        return {};
    const platform::RegistryKeyHandle key(opened);
    // A value larger than 65536 bytes makes the query fail with ERROR_MORE_DATA, so the function
    // returns empty rather than partial data.
    std::string data(65536, '\0');
    DWORD size = static_cast<DWORD>(data.size());
    const LONG result = ::RegQueryValueExA(key.get(), "PendingFileRenameOperations", nullptr, nullptr,
                                           reinterpret_cast<BYTE*>(data.data()), &size);
    // Trimming to the returned size keeps the NUL separators between entries, so callers search
    // with find instead of comparing whole strings.
    return result == ERROR_SUCCESS ? data.substr(0, size) : std::string();
}

// The library is opened without delete sharing before Process runs, so the install must write a
// side copy and register a move at restart.
TEST(InstallFileWindowsTest, AHeldTargetMovesAtRestartAndTheRecordsReadBack) {
    TempDir dir;
    common::testing::ScriptedMessageBox boxes;
    Win32InstallSystem system(boxes);
    InstallRegistry& registry = system.Registry();
    // The process id in the product name keeps the Uninstall key of one run apart from another.
    const std::string product = "Engine Test " + std::to_string(::GetCurrentProcessId());
    const std::string app = dir / "app";
    {
        TInstallForm form(system);
        auto& install = form.Create<TestInstall>();
        install.product = product;
        install.running = true;
        install.SetDestDir(app);
        install.SetArchiveFile(dir / "files.1");
        form.Context().InstallRecordKey = "\\SOFTWARE\\Ambrel\\Install\\EngineTest";
        form.Context().SelfRegistrationFatal = false;
        auto& group = form.Create<TInstallFileGroup>();
        group.SetContainer(&install);
        // Counts the files added so far; it gives each component its name and decides how it goes
        // into the archive.
        int n = 0;
        auto add = [&](const std::string& name, const std::string& content) -> TInstallFile& {
            testing::WriteText(dir / ("src\\" + name), content);
            auto& file = form.Create<TInstallFile>();
            file.SetName("File" + std::to_string(++n));
            file.SetContainer(&group);
            file.SetIncludeFromDir(dir / "src");
            file.SetFileName(name);
            // Only the first file overwrites the archive, so each run starts from a fresh archive
            // and later files are appended to it.
            file.AddToArchive = n == 1 ? TlzhCommand::lzcOverwrite : TlzhCommand::lzcOnlyAdd;
            file.CompressFile();
            return file;
        };
        auto& held = add("SHLWAPI.dll", "fresh library");
        held.UpdateDLLCounter = true;
        auto& help = add("Guide.hlp", "help");
        install.ReadArchiveInfo();

        // The old copy is written after ReadArchiveInfo and before Process, so Process finds an
        // existing target.
        testing::WriteText(app + "\\SHLWAPI.dll", "old library");
        // Held open without delete sharing, as a running program holds its libraries.
        platform::KernelHandle holder(::CreateFileA((app + "\\SHLWAPI.dll").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                                    nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(holder);
        install.Process();
        // The handle is closed after Process so that the reads and cleanup below are not blocked
        // by it.
        holder.reset();

        EXPECT_TRUE(held.DeferredReplace);
        // The new copy goes beside the held file under the .1 extension instead of overwriting it.
        EXPECT_EQ(held.DestName(), "SHLWAPI.1");
        EXPECT_TRUE(install.reboot);
        EXPECT_TRUE(help.WasProcessed());
        // Only the held library is left unfinished; the help file was processed normally.
        EXPECT_EQ(form.Context().UnfinishedCount, 1);
    }
    const auto fresh = testing::ReadBytes(app + "\\SHLWAPI.1");
    EXPECT_EQ(std::string(fresh.begin(), fresh.end()), "fresh library");
    // Both the side copy and the original name must appear in the pending rename data for the move
    // at restart.
    const std::string pending = PendingRenames();
    EXPECT_NE(pending.find("SHLWAPI.1"), std::string::npos);
    EXPECT_NE(pending.find("SHLWAPI.dll"), std::string::npos);

    const std::string uninstall = kUninstallRoot + product;
    EXPECT_EQ(registry.ReadString(kHKeyLocalMachine, uninstall + "\\Files", "File1", ""), app + "\\SHLWAPI.dll");
    EXPECT_EQ(registry.ReadString(kHKeyLocalMachine, uninstall + "\\Files", "File2", ""), app + "\\Guide.hlp");
    EXPECT_EQ(registry.ReadString(kHKeyLocalMachine, uninstall + "\\Files", "Entries", ""), "2");
    // Help files are recorded under the Help key by their upper-cased name, with the install
    // directory as the value.
    EXPECT_EQ(registry.ReadString(kHKeyLocalMachine, kHelp, "GUIDE.HLP", ""), app);
    EXPECT_EQ(
        registry.ReadString(kHKeyLocalMachine, "\\SOFTWARE\\Ambrel\\Install\\EngineTest\\Unfinished", "File1", ""),
        "0");
    // The shared count may have been stored under the long path or the short path, so both are
    // summed, and the short one only if it differs, to avoid counting one value twice.
    const std::string shortName = system.ShortPathName(app + "\\SHLWAPI.dll");
    const int counted =
        registry.ReadInteger(kHKeyLocalMachine, kSharedDlls, app + "\\SHLWAPI.dll", 0) +
        (shortName != app + "\\SHLWAPI.dll" ? registry.ReadInteger(kHKeyLocalMachine, kSharedDlls, shortName, 0) : 0);
    EXPECT_EQ(counted, 1);

    (void)registry.DeleteKeyTree(kHKeyLocalMachine, uninstall);
    (void)registry.DeleteKeyTree(kHKeyLocalMachine, "\\SOFTWARE\\Ambrel\\Install\\EngineTest");
    (void)registry.DeleteValue(kHKeyLocalMachine, kSharedDlls, app + "\\SHLWAPI.dll");
    (void)registry.DeleteValue(kHKeyLocalMachine, kHelp, "GUIDE.HLP");
    ::DeleteFileA((app + "\\SHLWAPI.1").c_str());  // the pending move then finds nothing to do
}

// Checks that FileInUse depends on missing delete sharing, and that a read-only target is replaced
// at once without a restart.
TEST(InstallFileWindowsTest, ARunningProgramsFileIsInUseAReadOnlyOneIsReplacedNow) {
    TempDir dir;
    common::testing::ScriptedMessageBox boxes;
    Win32InstallSystem system(boxes);
    const std::string app = dir / "app";
    TInstallForm form(system);
    auto& install = form.Create<TestInstall>();
    install.product = "Engine Test ReadOnly " + std::to_string(::GetCurrentProcessId());
    install.running = true;
    install.SetDestDir(app);
    install.SetArchiveFile(dir / "files.1");
    form.Context().InstallRecordKey = "\\SOFTWARE\\Ambrel\\Install\\EngineTestReadOnly";
    auto& file = form.Create<TInstallFile>();
    file.SetName("Data");
    file.SetContainer(&install);
    testing::WriteText(dir / "src\\tutor.dat", "fresh data");
    file.SetIncludeFromDir(dir / "src");
    file.SetFileName("tutor.dat");
    file.CompressFile();
    install.ReadArchiveInfo();

    const std::string target = app + "\\tutor.dat";
    testing::WriteText(target, "old data");
    // Held by a program that shares reading and writing but not deleting: in use.
    {
        // Read and write sharing are granted but delete sharing is not, and that alone is enough
        // for FileInUse to report true.
        platform::KernelHandle holder(::CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                    nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(holder);
        EXPECT_TRUE(system.FileInUse(target));
    }
    EXPECT_FALSE(system.FileInUse(target));

    // Setting the read-only attribute must neither mark the file as in use nor stop Process from
    // overwriting it immediately.
    ASSERT_TRUE(::SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(system.FileInUse(target)) << "read-only is not in use";
    install.Process();
    EXPECT_FALSE(file.DeferredReplace);
    EXPECT_FALSE(install.reboot);
    const auto bytes = testing::ReadBytes(target);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "fresh data");
    (void)system.Registry().DeleteKeyTree(
        kHKeyLocalMachine, "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + install.product);
}

}  // namespace
}  // namespace install
