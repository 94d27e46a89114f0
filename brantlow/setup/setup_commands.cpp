/*
 * RunInstall writes the association first and stops if that fails. It then tries each ticked
 * shortcut on its own, collecting a line per failure so that one error box reports them all. Only
 * when none failed does it list the ticked steps. RunUninstall asks first, then removes the
 * shortcuts from the known special folders and both registry trees, calls `completed`, and only
 * then shows its closing box. Every change goes through SetupSystem and every box through the
 * MessageBoxHost.
 */
#include "brantlow/setup/setup_commands.h"

#include "brantlow/core/file_names.h"
#include "brantlow/core/messages.h"
#include "brantlow/core/text.h"
#include "brantlow/setup/data_file_association.h"

namespace brantlow {
namespace {

const std::string kCaption(kAppTitle);

// The program's folder without its trailing separator, as a shortcut's working folder.
std::string FolderOf(const std::string& programPath) {
    std::string folder = ExtractFilePath(programPath);
    // The trailing separator is dropped, e.g. "D:\Tools\" becomes "D:\Tools" as the tests expect;
    // a one-character folder is left as it is.
    if (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}

// The shortcut's file in a special folder; empty when the folder is unknown, so that nothing
// is written to (or deleted from) the root of the current drive instead.
std::string ShortcutIn(const std::string& folder) {
    if (folder.empty()) return {};
    // A folder that already ends in a separator gets none added, e.g. "C:\Menu\Programs\Startup\"
    // plus the name, with no doubled backslash.
    const bool separated = folder.back() == '\\' || folder.back() == '/';
    return folder + (separated ? "" : "\\") + kShortcutName;
}

}  // namespace

std::string AssociationPath(const std::string& programPath, SetupSystem& system) {
    // Only a path holding a blank asks the system for its short form; the result is then
    // lower-cased, e.g. "C:\Program Files\..." becomes "c:\progra~1\...".
    const std::string path = programPath.find(' ') != std::string::npos ? system.ShortPath(programPath) : programPath;
    return LowerCase(path);
}

bool RunInstall(const InstallChoices& choices, const std::string& programPath, SetupSystem& system,
                common::MessageBoxHost& messages) {
    if (choices.Associate) {
        const DataFileAssociation association = AssociationOf(AssociationPath(programPath, system));
        // A failed association returns false before any shortcut is tried, so nothing else has
        // changed and the dialog stays open.
        if (const auto error = system.WriteAssociation(association.openCommand, association.icon)) {
            messages.Inform(*error, kCaption, common::MessageIcon::Error);
            return false;
        }
    }
    const std::string folder = FolderOf(programPath);
    const std::string program = ExtractFileName(programPath);
    std::string errors;
    // An unknown folder gives an empty link file, which is still passed on; its refusal is counted
    // as an error, not written elsewhere.
    if (choices.Programs &&
        !system.CreateShellLink({ShortcutIn(system.SpecialFolder("PROGRAMS")), folder, program, ""}))
        errors += "creating link in Programs menu\r";
    // Only the Startup shortcut passes "-min". The Programs line ends in "\r" so that both
    // failures show on separate lines.
    if (choices.Startup &&
        !system.CreateShellLink({ShortcutIn(system.SpecialFolder("STARTUP")), folder, program, "-min"}))
        errors += "creating link in Startup menu";
    if (!errors.empty()) {
        messages.Inform("There were errors:\r\r" + errors, kCaption, common::MessageIcon::Error);
        // Link failures still return true: any association has been written and the dialog closes
        // after the error box.
        return true;
    }
    // The summary names only the ticked steps, in the order they ran.
    std::string created = "The following items were created:\r\r";
    if (choices.Associate) created += "- The '.btw' extension was associated with BrantlowURL\r";
    if (choices.Programs) created += "- Link added to the Programs under Start Menu\r";
    if (choices.Startup) created += "- BrantlowURL will be launched when Windows boots.";
    messages.Inform(created, kCaption, common::MessageIcon::Information);
    return true;
}

bool RunUninstall(const std::string& programPath, SetupSystem& system, common::MessageBoxHost& messages,
                  const std::function<void()>& completed) {
    common::MessageBoxRequest question;
    question.text = "Are you sure you want to uninstall BrantlowURL from your computer?";
    question.caption = kCaption;
    question.buttons = common::MessageButtons::YesNo;
    question.icon = common::MessageIcon::Question;
    // Any answer but Yes returns false before anything is removed.
    if (messages.Show(question) != common::MessageAnswer::Yes) return false;

    // An empty special folder is skipped so that nothing at the drive root is deleted; a missing
    // shortcut is no error.
    for (const char* name : {"PROGRAMS", "STARTUP"})
        if (const std::string link = ShortcutIn(system.SpecialFolder(name)); !link.empty()) system.RemoveFile(link);
    // The removals report no result, so every confirmed uninstall goes on to completion and the
    // closing box.
    system.RemoveKeyTree(RegistryRoot::Classes, std::string(kDataFileClassKey));
    system.RemoveKeyTree(RegistryRoot::CurrentUser, kProgramRegistryKey);
    // `completed` runs before the closing box, so the caller can stop storing its state before the
    // user reads it.
    if (completed) completed();
    messages.Inform(
        "Uninstall complete. Shortcuts to BrantlowURL and all registry entries have been removed.\r\r"
        "You can now delete all files in the " +
            LowerCase(FolderOf(programPath)) + " directory to completely remove the program from your hard disk.",
        kCaption, common::MessageIcon::Information);
    return true;
}

}  // namespace brantlow
