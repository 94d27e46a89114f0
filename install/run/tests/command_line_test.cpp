// The setup program's command line and the Windows family it runs on.
#include <gtest/gtest.h>

#include "install/run/command_line.h"
#include "install/engine/os_kind.h"
#include "install/framework/exceptions.h"

namespace install {
namespace {

using S = TCommandSwitch;

// Runs of spaces and tabs separate items. Quotes are stripped even in the middle of an item, so
// -E"setup x.exe" stays one item with its space.
TEST(CommandLine, SplitsLikeTheParameterListWithQuotesRemoved) {
    EXPECT_EQ(SplitParameters("  install.exe -d \"-sC:\\My Build\"  -E\"setup x.exe\"\t-r"),
              (std::vector<std::string>{"install.exe", "-d", "-sC:\\My Build", "-Esetup x.exe", "-r"}));
    EXPECT_TRUE(SplitParameters("   ").empty());
    // A lone pair of quotes yields one empty item, while blank input yields no items at all.
    EXPECT_EQ(SplitParameters("\"\""), (std::vector<std::string>{""}));
}

// The switch letter is matched in any case, and everything after it is the value. So "-cx" sets
// csCopy with the value "x", and a bare "-b" has an empty value.
TEST(CommandLine, EverySwitchInAnyCaseTakesTheRestAsItsValue) {
    const TCommandLine line = ParseCommandLine({"-b", "-F", "-d", "-Esetup.exe", "-R", "-sC:\\My Build", "-cx"});
    for (S which : {S::csBuild, S::csFloppy, S::csDebug, S::csSelfExtract, S::csReboot, S::csSource, S::csCopy})
        EXPECT_TRUE(line.Has(which));
    EXPECT_EQ(line.Value(S::csSelfExtract), "setup.exe");
    EXPECT_EQ(line.Value(S::csSource), "C:\\My Build");
    EXPECT_EQ(line.Value(S::csCopy), "x");
    EXPECT_EQ(line.Value(S::csBuild), "");

    // An empty parameter list sets no switch.
    const TCommandLine none = ParseCommandLine({});
    EXPECT_FALSE(none.Has(S::csSource));
}

// Unknown letters, a missing dash, a lone dash, an empty item and the slash form are all rejected
// with the same message. The valid "-r" placed first shows the message names the bad item, not the
// first one.
TEST(CommandLine, AnythingElseNamesTheParameterInItsMessage) {
    for (const std::string bad : {"-x", "x", "-", "", "/s", "sC:\\"}) {
        try {
            (void)ParseCommandLine({"-r", bad});
            ADD_FAILURE() << "accepted " << bad;
        } catch (const IException& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Invalid parameter <" + bad +
                          ">. Valid command line parameters are: -b (Build), -d (Debug), -f (Transfer to "
                          "floppies), -e (Called by self-extractor), -r (After reboot)");
        }
    }
}

// CheckDebugSwitch throws when "-d" comes without "-s" or with an "-s" of only spaces.
TEST(CommandLine, DebugNeedsANonBlankSourceFolder) {
    const std::string message =
        "You forgot to pass in the build directory. In Run | Parameters, follow this format: -d \"-sC:\\My Build\"";
    for (const auto& parameters : {std::vector<std::string>{"-d"}, std::vector<std::string>{"-d", "-s  "}}) {
        try {
            CheckDebugSwitch(ParseCommandLine(parameters));
            ADD_FAILURE();
        } catch (const IEInstall& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
    EXPECT_NO_THROW(CheckDebugSwitch(ParseCommandLine({"-d", "-sC:\\My Build"})));
    // "-s" without "-d" passes even when its value is empty.
    EXPECT_NO_THROW(CheckDebugSwitch(ParseCommandLine({"-s"})));
}

// Platform 0 maps to Win32s and platform 1 to the 95 family. Platform 2 is NT, except versions
// 3.51 and 3.5, which are NT35; 4.0, 5.1 and 10.0 stay plain NT. Platform 3 maps to okOther.
TEST(OsKind, FamiliesAndTheNT35VersionText) {
    struct Case {
        std::uint32_t platform, major, minor;
        TOsKind kind;
    };
    for (const Case& c : {Case{0, 3, 11, okWin32s}, Case{1, 4, 10, okWindows95}, Case{2, 4, 0, okWindowsNT},
                          Case{2, 3, 51, okWindowsNT35}, Case{2, 3, 5, okWindowsNT35}, Case{2, 10, 0, okWindowsNT},
                          Case{2, 5, 1, okWindowsNT}, Case{3, 10, 0, okOther}})
        EXPECT_EQ(OsKindFromVersion(c.platform, c.major, c.minor), c.kind)
            << c.platform << " " << c.major << "." << c.minor;
}

}  // namespace
}  // namespace install

#include "install/run/run_locations.h"

namespace install {
namespace {

// Without "-s" the result is the program's folder. A program at a drive root gives "D:" with no
// backslash.
TEST(RunLocations, SourceFolderAndSetupLocationFollowTheSwitches) {
    EXPECT_EQ(SourceFolderOf(ParseCommandLine({"-sC:\\My Build\\"}), "D:\\x\\install.exe"), "C:\\My Build");
    EXPECT_EQ(SourceFolderOf(ParseCommandLine({}), "D:\\x\\install.exe"), "D:\\x");
    EXPECT_EQ(SourceFolderOf(ParseCommandLine({}), "D:\\install.exe"), "D:");

    // useLoadingProgram starts true, so parameter 2, "setup.exe", is joined to the source folder.
    TSetupLocationArgs args;
    args.sourceFolder = "E:\\disk1";
    args.programPath = "C:\\TEMP\\install.exe";
    args.parameters = {"install.exe", "-sE:\\disk1", "setup.exe"};
    EXPECT_EQ(SetupLocation(args), "E:\\disk1\\setup.exe");
    // Without the loading program the running program's own path is the setup location.
    args.useLoadingProgram = false;
    EXPECT_EQ(SetupLocation(args), "C:\\TEMP\\install.exe");
    // "-e" takes precedence and names a file in the source folder.
    args.commandLine = ParseCommandLine({"-eTec.exe"});
    EXPECT_EQ(SetupLocation(args), "E:\\disk1\\Tec.exe");
}

}  // namespace
}  // namespace install

#include "install/run/reboot.h"
#include "install/framework/recording_install_system.h"

namespace install {
namespace {

// The journal records each privilege and restart call. A refused NT restart still shows both calls
// but returns false. NT 3.51 and Win32s ask nothing and return false.
TEST(RebootWindows, The95FamilyAsksAtOnceNTEnablesThePrivilegeFirstOthersCannot) {
    struct Case {
        std::optional<OsVersion> version;
        bool restartWorks;
        bool asked;
        std::vector<std::string> journal;
    };
    const std::vector<Case> cases = {
        {OsVersion{1, 4, 10}, true, true, {"restart"}},
        {OsVersion{2, 5, 1}, true, true, {"privilege", "restart"}},
        {OsVersion{2, 5, 1}, false, false, {"privilege", "restart"}},
        {OsVersion{2, 3, 51}, true, false, {}},
        {OsVersion{0, 3, 11}, true, false, {}},
    };
    for (const Case& c : cases) {
        RecordingInstallSystem system;
        system.osVersion = c.version;
        system.restartWorks = c.restartWorks;
        EXPECT_EQ(AskWindowsToRestart(system), c.asked);
        EXPECT_EQ(system.journal, c.journal);
    }
    // With no version available, OsKind throws EAPIRoutines, which passes through
    // AskWindowsToRestart.
    RecordingInstallSystem unknown;
    unknown.osVersion.reset();
    try {
        (void)AskWindowsToRestart(unknown);
        ADD_FAILURE();
    } catch (const EAPIRoutines& error) {
        EXPECT_STREQ(error.what(), "Could not get information about the current version of Windows");
    }
}

}  // namespace
}  // namespace install
