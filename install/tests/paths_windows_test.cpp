// The machine's own answers: registry reads and folders from Windows itself.
#include <windows.h>
#include <gtest/gtest.h>

#include "install/framework/file_system.h"
#include "install/paths/system_paths.h"
#include "platform/handles.h"

namespace install {
namespace {

// The Win32 calls take this path relative to HKEY_CURRENT_USER, while ReadRegString below is given
// the same path with a leading backslash added.
constexpr const char* kTestKey = "Software\\InstallFoundationTests";

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        HKEY created = nullptr;
        // ASSERT_EQ stops SetUp when the key cannot be created, so no value is ever written
        // through a null handle.
        ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, KEY_WRITE, nullptr, &created, nullptr),
                  ERROR_SUCCESS);
        // The handle wrapper takes ownership of the key and closes it when SetUp returns, after
        // all three values are stored.
        const platform::RegistryKeyHandle key(created);
        SetString(key.get(), "Folder", "D:\\Apps\\");
        SetString(key.get(), "Empty", "");
        // A DWORD holds a value of a non-string type, which ReadRegString is expected to treat
        // exactly like a missing value.
        const DWORD number = 7;
        ::RegSetValueExA(key.get(), "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    }
    // RegDeleteKeyA removes only a key without subkeys; the fixture creates none, so the whole
    // test key goes.
    void TearDown() override { ::RegDeleteKeyA(HKEY_CURRENT_USER, kTestKey); }

    // The size includes the terminating null, value.size() + 1, so "" is stored as one byte and
    // reads back as an empty text rather than as missing.
    static void SetString(HKEY key, const char* name, const std::string& value) {
        ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                         static_cast<DWORD>(value.size() + 1));
    }
};

TEST_F(RegistryTest, ReadRegStringFallsBackUnlessAStringIsStored) {
    const std::string key = std::string("\\") + kTestKey;
    EXPECT_EQ(ReadRegString(kHKeyCurrentUser, key, "Folder", "default"), "D:\\Apps\\");
    // An empty stored string comes back as itself, not as the fallback.
    EXPECT_EQ(ReadRegString(kHKeyCurrentUser, key, "Empty", "default"), "");
    EXPECT_EQ(ReadRegString(kHKeyCurrentUser, key, "Number", "default"), "default");
    EXPECT_EQ(ReadRegString(kHKeyCurrentUser, key, "Missing", "default"), "default");
    EXPECT_EQ(ReadRegString(kHKeyCurrentUser, key + "\\Nowhere", "Folder", "default"), "default");
    // The fixture wrote nothing under the local machine root, so the same path there yields the
    // fallback.
    EXPECT_EQ(ReadRegString(kHKeyLocalMachine, key, "Folder", "default"), "default");
    // Even this root value yields the fallback rather than an error.
    EXPECT_EQ(ReadRegString(99, key, "Folder", "default"), "default");
}

TEST(MachineFolders, WindowsAndShellFoldersExist) {
    EXPECT_TRUE(DirectoryExists(GetWindowsDir()));
    EXPECT_TRUE(DirectoryExists(GetSystemDir()));
    const std::string programFiles = GetProgramFilesDir();
    EXPECT_FALSE(programFiles.empty());
    // The program files folder is expected without a trailing backslash.
    EXPECT_NE(programFiles.back(), '\\');
    EXPECT_FALSE(GetCommonFilesDir().empty());
    EXPECT_FALSE(GetDesktopDir().empty());
}

}  // namespace
}  // namespace install
