// The installer reads the version of the tutor's SHLWAPI.dll from the file itself. The system
// may answer for a library of that name with its own built-in copy's version, which would
// make the installer compare the wrong numbers when it decides whether to replace the file.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/testing/temp_folder.h"
#include "install/version/version_data.h"
#include "install/version/version_resource.h"

namespace {

TEST(TutorLibrary, ReadsItsOwnOldVersionWhereverItLies) {
    common::testing::TempFolder folder{"shlwapi-version"};
    const std::string copy = folder.path() + "\\SHLWAPI.dll";
    ASSERT_TRUE(::CopyFileA(SHLWAPI_DLL, copy.c_str(), FALSE));

    const auto version = install::ReadVersionData(copy);
    ASSERT_NE(version, nullptr);
    const auto fixed = version->Fixed();
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->fileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->fileVersionLS, 0u);
    EXPECT_EQ(version->QueryString("\\StringFileInfo\\041604E4\\OriginalFilename"), "SHLWAPI.dll");

    install::TVersionResource resource;
    resource.SetFileName(copy);
    EXPECT_EQ(resource.VersionInfo().FileVersion, "1.0.0.0");
}

}  // namespace
