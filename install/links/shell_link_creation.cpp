// How a shortcut is written: through the system's shell-link object, as an internet
// shortcut file, or as a Program Manager item.
#include <exception>

#include "install/framework/strings.h"
#include "install/links/install_shell_link.h"
#include "install/links/shortcut_lists.h"
#include "install/paths/meta_variables.h"
#include "install/paths/standard_specifiers.h"

namespace install {

namespace {

// The shell-link object's failures, by HRESULT.
constexpr std::int32_t kUnexpected = static_cast<std::int32_t>(0x8000FFFFu);
constexpr std::int32_t kNoAggregation = static_cast<std::int32_t>(0x80040110u);
constexpr std::int32_t kClassNotRegistered = static_cast<std::int32_t>(0x80040154u);
constexpr std::int32_t kOutOfMemory = static_cast<std::int32_t>(0x8007000Eu);
constexpr std::int32_t kInvalidArgument = static_cast<std::int32_t>(0x80070057u);

// A failure of the shell-link object itself, carrying its code.
struct ShellLinkFailure {
    // Thrown inside CreateViaShellLink's try block and caught there to become an
    // IEInstallShellLink with readable text.
    std::int32_t code;
};

// Zero gives empty text; the five named codes get fixed messages passed through Translate; any
// other code gets the system's error text.
std::string FailureText(TInstallContext& context, std::int32_t code) {
    switch (code) {
        case 0: return {};
        case kUnexpected: return context.Translate("Indicates an unexpected error occurred");
        case kNoAggregation: return context.Translate("Indicates this class cannot be created as part of an aggregate");
        case kClassNotRegistered:
            return context.Translate("Indicates that a specified class is not registered in the registration database");
        case kOutOfMemory: return context.Translate("Out of memory");
        case kInvalidArgument: return context.Translate("Indicates one or more arguments are invalid");
        default: return context.System().ErrorMessage(code);
    }
}

// The folder of a path, without trailing backslash.
std::string FolderOf(const std::string& path) { return StripBackslash(ExtractFilePath(path)); }

}  // namespace

void TCustomInstallShellLink::PrepareCom() {
    // ComReady is set only after preparation succeeds, so a failed attempt is tried again on the
    // next call; a nonzero result is raised with its code.
    if (ComReady) return;
    const std::int32_t result = Context().System().PrepareShellLinks();
    if (result != 0)
        throw IEInstallShellLink("Could not initialize IShellLink with following error code returned: %d",
                                 {std::int64_t{result}});
    ComReady = true;
}

void TCustomInstallShellLink::CreateViaShellLink() {
    // Called outside the try block, so a failure here reaches the caller without being rewrapped.
    PrepareCom();
    InstallSystem& system = Context().System();
    try {
        const std::string folder = GetFullDestDir();
        if (!system.ForceDirectories(folder))
            throw IEInstallShellLink("Could not create the folder %s for %s", {folder, Name()});
        ShellLinkSettings settings;
        // Meta variables are expanded in the arguments only; the target comes straight from
        // GetObjectPath.
        settings.arguments = ExpandMetaVariables(Parameters, this);
        settings.target = GetObjectPath();
        settings.hotKey = HotKey;
        // The working folder is the target's folder: C:\App\a.exe gives C:\App.
        settings.workingFolder = FolderOf(settings.target);
        // The whole path goes to the shell-link object: a path it cannot take is its error,
        // never a shortened name.
        const std::int32_t result = system.CreateShellLink(settings, LinkFilePath());
        if (result != 0) throw ShellLinkFailure{result};
    } catch (const ShellLinkFailure& failure) {
        throw IEInstallShellLink(
            "The TCustomInstallShellLink %s name could not be installed. The following error was reported %s. Error "
            "code %d",
            {Name(), FailureText(Context(), failure.code), std::int64_t{failure.code}});
    } catch (const EAbort&) {
        // An abort passes through unchanged instead of being reported as a shortcut failure.
        throw;
    } catch (const std::exception& error) {
        // Any other standard exception becomes an IEInstallShellLink carrying its what() text.
        throw IEInstallShellLink(
            "The TCustomInstallShellLink %s name could not be installed. The following error was reported %s",
            {Name(), std::string(error.what())});
    }
}

void TCustomInstallShellLink::CreateInternetShortcut() {
    InstallSystem& system = Context().System();
    const std::string folder = GetFullDestDir();
    const std::string file = LinkFilePath();
    // The URL key of the InternetShortcut section gets ObjectLocation as stored, not
    // GetObjectPath; if the folder cannot be made nothing is written, and either failure raises
    // the same error naming the file.
    if (!system.ForceDirectories(folder) || !system.WriteIniString(file, "InternetShortcut", "URL", ObjectLocation()))
        throw IEInstallShellLink("Unable to write to %s", {file});
}

void TCustomInstallShellLink::CreateViaProgramManager() {
    // Only shortcuts placed directly in the Programs folder become Program Manager items.
    if (!dynamic_cast<TpsProgramMenu*>(DestDirType())) return;
    // Cleared here and not filled by this method.
    ProgramManagerDetails.clear();
    const std::string group = ExtractFileName(StripBackslash(GetFullDestDir()));
    // A blank group name raises the same error text as a blank link name.
    if (Trim(group).empty())
        throw IEInstallShellLink("The LinkName is blank for %s and therefore could not be installed", {Name()});
    TProgramManager& manager = ShortcutListsOf(Context()).ProgramManager;
    manager.CreateGroup(group);
    const std::string item = ChangeFileExt(LinkName(), "");
    // An existing item of the same name is marked so that the item added below takes its place.
    if (manager.FindItem(item) != -1) manager.ReplaceItem(item);
    const std::string arguments = ExpandMetaVariables(Parameters, this);
    const std::string target = GetObjectPath();
    const std::string workingFolder = "\"" + FolderOf(target) + "\"";
    // The target is quoted and followed by a space and the arguments, so empty arguments leave a
    // trailing space; the working folder is quoted too.
    manager.AddItem("\"" + target + "\" " + arguments, item, "", 0, workingFolder, "");
}

}  // namespace install
