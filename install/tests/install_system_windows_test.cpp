// The system seam over Win32, under Wine: the calls an installation makes for files in use
// and for the next start of Windows.
#include <windows.h>
#include <gtest/gtest.h>

#include "common/testing/scripted_message_box.h"
#include "install/framework/strings.h"
#include "install/framework/win32_install_system.h"
#include "platform/handles.h"
#include "test_files.h"

namespace install {
namespace {

// Checks the Win32 implementation of the install system seam against the real operating system,
// with each test in a fresh temporary folder. The first test covers a file held open by another
// handle: it cannot be deleted, but a replacement can be queued to move over it at the next start
// of Windows, and the queued rename shows up in the Session Manager's pending rename list. The
// second test covers INI writing, short names, the OS version, and how a missing library, a
// missing program and a temporary name are reported. The message box seam is scripted, so no
// dialog waits for a user.
class Win32SystemTest : public ::testing::Test {
protected:
    common::testing::ScriptedMessageBox boxes;
    Win32InstallSystem system{boxes};
    testing::TempDir dir;
};

TEST_F(Win32SystemTest, AFileHeldOpenCannotBeDeletedButMovesAtRestart) {
    const std::string target = dir / "SHLWAPI.dll";
    const std::string fresh = dir / "SHLWAPI.1";
    testing::WriteBytes(target, {1, 2, 3});
    testing::WriteBytes(fresh, {4, 5});
    // Sharing only FILE_SHARE_READ denies delete access to every other opener, so the RemoveFile
    // call below fails for as long as this handle is open.
    platform::KernelHandle held(
        ::CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    EXPECT_FALSE(system.RemoveFile(target));
    EXPECT_TRUE(system.FileExists(target));
    // The rename is only queued at this point, so it succeeds while the target is still locked;
    // the handle is closed only after it.
    ASSERT_TRUE(system.MoveFileAtRestart(fresh, target));
    held.reset();
    // The pending move is the system's own list of renames for the next start.
    HKEY opened = nullptr;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Session Manager", 0, KEY_READ,
                              &opened),
              ERROR_SUCCESS);
    platform::RegistryKeyHandle key(opened);
    // PendingFileRenameOperations is a multi-string value; 8192 bytes leaves room for entries that
    // other programs have already queued in this prefix.
    char data[8192] = {};
    DWORD size = sizeof data, type = 0;
    ASSERT_EQ(::RegQueryValueExA(key.get(), "PendingFileRenameOperations", nullptr, &type,
                                 reinterpret_cast<BYTE*>(data), &size),
              ERROR_SUCCESS);
    key.reset();
    // Building the string from the returned size keeps the embedded NUL separators, so find can
    // search every entry and not just the first.
    const std::string list(data, size);
    EXPECT_NE(list.find("SHLWAPI.1"), std::string::npos);
    // Leave no work for a later restart of this prefix.
    EXPECT_TRUE(system.RemoveFile(fresh));
}

TEST_F(Win32SystemTest, IniShortNamesVersionAndAMissingLibrary) {
    const std::string ini = dir / "WININIT.INI";
    // The expected bytes show the section header and the key line each ending in CRLF, in a file
    // that did not exist before.
    ASSERT_TRUE(system.WriteIniString(ini, "Rename", "C:\\OLD.DLL", "C:\\NEW.1"));
    const testing::Bytes iniBytes = testing::ReadBytes(ini);
    EXPECT_EQ(std::string(iniBytes.begin(), iniBytes.end()), "[Rename]\r\nC:\\OLD.DLL=C:\\NEW.1\r\n");
    const std::string longName = dir / "A long file name.dll";
    testing::WriteBytes(longName, {1});
    const std::string shortName = system.ShortPathName(longName);
    // Only the file-name part is checked, because a folder in the temporary path may itself
    // contain spaces.
    EXPECT_EQ(ExtractFileName(shortName).find(' '), std::string::npos) << shortName;
    const auto version = system.GetOsVersion();
    ASSERT_TRUE(version);
    // A platform id of 2 is the Win32 NT family value.
    EXPECT_EQ(version->platformId, 2);
    EXPECT_EQ(system.RegisterLibrary(dir / "missing.dll").result, SelfRegistration::Result::LoadFailed);
    EXPECT_NE(system.LastError(), 0u);
    // A result below 32 is the failure range that the Win32 program-start calls use.
    EXPECT_LT(system.RunProgram(dir / "missing.exe", true, dir.Path()), 32u);
    const std::string temp = system.NewTemporaryFileName(".bat");
    EXPECT_EQ(ExtractFileExt(temp), ".bat");
    // Only a name is produced; no file is created for it.
    EXPECT_FALSE(system.FileExists(temp));
}

}  // namespace
}  // namespace install
