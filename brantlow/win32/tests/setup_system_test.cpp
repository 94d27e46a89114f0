// The setup steps on the real system: the association under the classes root, shortcut
// files the shell-link object reads back, and the uninstall that removes them.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>

#include "brantlow/win32/setup_system.h"
#include "common/testing/scripted_message_box.h"
#include "common/testing/temp_folder.h"
#include "platform/registry.h"
#include "platform/shell_folder.h"

namespace brantlow {
namespace {

namespace fs = std::filesystem;
using common::MessageAnswer;
using common::testing::ScriptedMessageBox;

using common::testing::MakeTempFolder;

// The value stored under the empty value name of a key below HKEY_CLASSES_ROOT; nothing when the
// key cannot be opened, which lets tests check both a value and a key's absence.
std::optional<std::string> ClassesValue(const std::string& key) {
    const auto opened = platform::RegistryKey::Open(HKEY_CLASSES_ROOT, key);
    if (!opened) return std::nullopt;
    return opened.ReadString("");
}

// Every part of the request is padded with blanks. The link read back must hold them trimmed, with
// the bare program name resolved against the working folder.
TEST(ShellLink, WritesWhatTheShellReadsBack) {
    const std::string folder = MakeTempFolder("brantlow_link");
    const std::string link = folder + "\\Tool.lnk";
    ASSERT_TRUE(CreateShellLink({" " + link + " ", folder + " ", " tool.exe", " -min "}));
    const auto contents = ReadShellLink(link);
    ASSERT_TRUE(contents);
    EXPECT_EQ(folder + "\\tool.exe", contents->Target);
    EXPECT_EQ(folder, contents->WorkingFolder);
    EXPECT_EQ("-min", contents->Arguments);
    fs::remove_all(folder);
}

// Each request lacks one part: a blank link name, a blank working folder, an empty target, or a
// link in a folder that does not exist. Each must be refused without leaving a link file behind.
TEST(ShellLink, RefusesEmptyPartsAndReportsALinkItCouldNotSave) {
    const std::string folder = MakeTempFolder("brantlow_refused");
    const std::string link = folder + "\\Refused.lnk";
    const ShellLinkRequest refused[] = {
        {"  ", folder, "tool.exe", ""},
        {link, " ", "tool.exe", ""},
        {link, folder, "", "-min"},
        {folder + "\\missing folder\\Tool.lnk", folder, "tool.exe", ""},
    };
    for (const ShellLinkRequest& request : refused) {
        // Streaming the request's link name into the failure message shows which of the four
        // requests was accepted.
        EXPECT_FALSE(CreateShellLink(request)) << request.LinkFile;
        EXPECT_FALSE(fs::exists(link));
    }
    fs::remove_all(folder);
}

// Install from a folder with a blank, with every box ticked, then uninstall: "No" first.
TEST(WindowsSetupSystem, InstallsAndUninstallsTheAssociationLinksAndKeys) {
    // The blank in the folder's name is what forces the association to use the short path further
    // down.
    const std::string folder = MakeTempFolder("brantlow setup");
    const std::string program = folder + "\\Brantlow.exe";
    // Puts a file at the program's path; its survival of the uninstall is checked at the end.
    std::ofstream(program, std::ios::binary) << "MZ";
    const std::string programs = platform::ShellFolder("PROGRAMS");
    const std::string startup = platform::ShellFolder("STARTUP");
    ASSERT_FALSE(programs.empty());
    ASSERT_FALSE(startup.empty());
    // The user's start menu folders may not exist on a fresh profile, and the links need their
    // folders.
    fs::create_directories(programs);
    fs::create_directories(startup);
    // A settings entry under the program's key, so that the uninstall has a key of its own to
    // delete (checked after the second answer).
    ASSERT_TRUE(platform::RegistryKey::Create(HKEY_CURRENT_USER, "Software\\Quillmoor\\BrantlowURL\\MRU Items")
                    .WriteString("1", "c:\\list.html"));

    WindowsSetupSystem system;
    ScriptedMessageBox messages;
    // All three options ticked; one summary box is expected. rfind with position 0 checks that its
    // text begins with the given words.
    ASSERT_TRUE(RunInstall({true, true, true}, program, system, messages));
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(0u, messages.shown[0].text.rfind("The following items were created:", 0)) << messages.shown[0].text;

    const std::string shortPath = system.ShortPath(program);
    // The short path has no blank, so the command can hold it unquoted before the quoted "%1".
    EXPECT_EQ(std::string::npos, shortPath.find(' '));
    std::string expected = shortPath;
    // The association is expected to hold the short path in lower case, so the expected text is
    // folded the same way.
    for (char& c : expected) c = static_cast<char>(::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(expected + " \"%1\"", ClassesValue(".btw\\shell\\open\\command"));
    EXPECT_EQ(expected + ",0", ClassesValue(".btw\\DefaultIcon"));

    const std::string programsLink = programs + "\\BrantlowURL.lnk";
    const std::string startupLink = startup + "\\BrantlowURL.lnk";
    // Both links point at the full long path, not the short one, and start in the program's
    // folder; only the startup link adds "-min".
    for (const auto& [link, arguments] : {std::pair{programsLink, ""}, std::pair{startupLink, "-min"}}) {
        const auto contents = ReadShellLink(link);
        ASSERT_TRUE(contents) << link;
        EXPECT_EQ(program, contents->Target);
        EXPECT_EQ(folder, contents->WorkingFolder);
        EXPECT_EQ(arguments, contents->Arguments);
    }

    // Answering "No" to the confirmation makes the uninstall return false and leaves the links and
    // the association as they were.
    messages.Answer(MessageAnswer::No);
    EXPECT_FALSE(RunUninstall(program, system, messages, nullptr));
    EXPECT_TRUE(fs::exists(programsLink));
    EXPECT_TRUE(ClassesValue(".btw\\DefaultIcon"));

    // With "Yes", both links, the association key and the settings key go, while the program file
    // stays.
    messages.Answer(MessageAnswer::Yes);
    EXPECT_TRUE(RunUninstall(program, system, messages, nullptr));
    EXPECT_FALSE(fs::exists(programsLink));
    EXPECT_FALSE(fs::exists(startupLink));
    EXPECT_FALSE(platform::RegistryKey::Open(HKEY_CLASSES_ROOT, ".btw"));
    EXPECT_FALSE(platform::RegistryKey::Open(HKEY_CURRENT_USER, "Software\\Quillmoor\\BrantlowURL"));
    EXPECT_TRUE(fs::exists(program));  // the program's files stay

    // A second uninstall finds nothing to remove and still completes.
    messages.Answer(MessageAnswer::Yes);
    // The second run has nothing left to remove and must still report success.
    EXPECT_TRUE(RunUninstall(program, system, messages, nullptr));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace brantlow
