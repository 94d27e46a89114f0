// What an install file registers after it was placed, and what it records for the
// uninstaller.
#include "install/engine/custom_install_file.h"
#include "install/engine/unfinished_business.h"
#include "install/engine/uninstall_files.h"
#include "install/framework/file_stamp.h"
#include "install/framework/strings.h"

namespace install {

namespace {

const char* const kHelpKey = "\\SOFTWARE\\Microsoft\\Windows\\Help";
const char* const kSharedDllsKey = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
}  // namespace

// Runs after a file is placed or kept. It writes the Help entry and raises the shared DLL count.
// It then either queues a deferred file to finish after the reboot or self-registers an ActiveX
// file. A failed registration is rethrown only when SelfRegistrationFatal is set.
void TCustomInstallFile::PostInstall() {
    InstallSystem& system = Context().System();
    const std::string target = TargetPath();
    // The value name is the target's file name in upper case, and its data is the destination
    // folder.
    if (RegisterAsHelp)
        system.Registry().WriteString(kHKeyLocalMachine, kHelpKey, UpperCaseAnsi(ExtractFileName(target)),
                                      GetFullDestDir());
    if (UpdateDLLCounter) IncrementSharedDllCount();
    // A deferred target still holds the old file until the restart, so registration waits for
    // FinishAfterReboot.
    if (DeferredReplace && Context().Install) {
        AddUnfinished(Context(), Name(), TUnfinishedKind::FinishAfterReboot);
        return;
    }
    if (!ActiveX()) return;
    try {
        RegisterServer();
    } catch (const IException&) {
        // When the failure is not fatal, the file joins FailedRegistrations once; the search keeps
        // a second PostInstall from adding it again.
        if (Context().SelfRegistrationFatal) throw;
        // During a run the registration is tried once more at its end.
        if (std::find(Context().FailedRegistrations.begin(), Context().FailedRegistrations.end(), this) ==
            Context().FailedRegistrations.end())
            Context().FailedRegistrations.push_back(this);
    }
}

// Raises the target's SharedDLLs count by one. An existing entry under the short path name is
// incremented in place. Otherwise the long-path entry is read, with an absent entry counting as 0,
// and written back plus one, so a first install records 1.
void TCustomInstallFile::IncrementSharedDllCount() {
    InstallSystem& system = Context().System();
    InstallRegistry& registry = system.Registry();
    if (!registry.CreateKey(kHKeyLocalMachine, kSharedDllsKey))
        throw IECustomInstallFile(
            "Could not open the key SharedDLLs key in the registry. File component %s. GetLastError return: %d",
            {Name(), std::int64_t{registry.LastError()}});
    const std::string target = TargetPath();
    const std::string shortName = system.ShortPathName(target);
    if (const auto count = registry.TryReadInteger(kHKeyLocalMachine, kSharedDllsKey, shortName))
        if (registry.TryWriteInteger(kHKeyLocalMachine, kSharedDllsKey, shortName, *count + 1)) return;
    const std::int32_t count = registry.ReadInteger(kHKeyLocalMachine, kSharedDllsKey, target, 0);
    registry.WriteInteger(kHKeyLocalMachine, kSharedDllsKey, target, count + 1);
}

// Self-registers the installed file. A program is run with /REGSERVER from its folder, and any
// other file goes through RegisterLibrary. Every failure becomes an IECustomInstallFile that
// carries the error code.
void TCustomInstallFile::RegisterServer() {
    InstallSystem& system = Context().System();
    const std::string folder = GetFullDestDir();
    const std::string path = InstalledPath();
    if (Trim(folder).empty() || !system.FileExists(path))
        throw IECustomInstallFile(
            "Cannot compress,copy, or install the following file because it's destination directory is blank. File "
            "is :%s",
            {Name()});
    if (SameText(ExtractFileExt(fileName_), ".EXE")) {
        // The path is quoted only when it holds a space, so the command line still splits after
        // the program's path.
        const std::string program = path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
        const std::string command = program + " /REGSERVER";
        if (system.RunProgram(command, true, folder) < 32)
            throw IECustomInstallFile(
                "Could not register the ActiveX component, %s, because the WinExec(%s,SW_HIDE) function returned a "
                "value < 32. The file component is %s. The following value is the value of the GetLastError "
                "function: %d",
                {path, command, Name(), std::int64_t{system.LastError()}});
        return;
    }
    // The working directory is set to the file's folder for the call and restored before any error
    // is thrown; failures of either change are ignored.
    const std::string previous = system.CurrentDirectory();
    (void)system.ChangeCurrentDirectory(folder);
    const SelfRegistration outcome = system.RegisterLibrary(path);
    (void)system.ChangeCurrentDirectory(previous);
    switch (outcome.result) {
        case SelfRegistration::Result::Registered: return;
        case SelfRegistration::Result::LoadFailed:
            throw IECustomInstallFile(
                "Could not register the ActiveX component, %s, because the LoadLibrary(%s) procedure returned a value "
                "of 0. The file component is %s. The following value is the value of the GetLastError function: %d",
                {path, path, Name(), std::int64_t{outcome.lastError}});
        case SelfRegistration::Result::NoEntryPoint:
            throw IECustomInstallFile(
                "Could not register the ActiveX component, %s, because the DllRegisterServer function could not be "
                "found. The file component is %s. The following value is the value of the GetLastError function: %d",
                {path, Name(), std::int64_t{outcome.lastError}});
        case SelfRegistration::Result::EntryFailed:
            throw IECustomInstallFile(
                "Could not register the ActiveX component, %s, because the DllRegisterServer function returned a value "
                "of %d. The file component is %s",
                {path, std::int64_t{outcome.code}, Name()});
    }
}

// Completes a deferred file once it is in place after the restart; only an ActiveX file has work
// left.
void TCustomInstallFile::FinishAfterReboot() {
    if (ActiveX()) RegisterServer();
}

// Records the placed file for the uninstaller. An ActiveX file gets the next numbered entry under
// the ActiveX subkey, and any other file goes through RecordUninstallPath. The stamp is written
// with either entry when there is one.
void TCustomInstallFile::RecordUninstall(const std::string& uninstallKey) {
    InstallRegistry& registry = Context().System().Registry();
    const std::string target = TargetPath();
    // The stamp tells the removal what the product put there. The copy written now: a
    // deferred one waits under its numbered name and keeps its time when it is moved into
    // place. A file kept in place keeps what an earlier installation of the product recorded,
    // so that what the user changed since stays changed; one the product never wrote (a
    // newer library of the system's) is marked so, and is never removed with the product.
    const std::optional<std::string> stamp =
        Written ? FileStampOf(InstalledPath())
                : RecordedStamp(registry, uninstallKey, target).value_or(std::string(kNotWrittenStamp));
    if (ActiveX()) {
        const std::string key = uninstallKey + "\\ActiveX";
        int count = 0;
        // An unreadable count starts the list afresh. With Entries at 2, the file is written as
        // File3, its stamp as Stamp3, and Entries becomes 3.
        if (!ReadEntryCount(registry, key, count)) count = 0;
        const bool program = SameText(ExtractFileExt(fileName_), ".EXE");
        const std::string number = std::to_string(count + 1);
        // After the semicolon, 1 marks a program and 0 any other file, using the same .EXE test as
        // RegisterServer.
        registry.WriteString(kHKeyLocalMachine, key, "File" + number, target + ";" + (program ? "1" : "0"));
        if (stamp) registry.WriteString(kHKeyLocalMachine, key, "Stamp" + number, *stamp);
        registry.WriteString(kHKeyLocalMachine, key, "Entries", number);
        return;
    }
    RecordUninstallPath(registry, uninstallKey, target, stamp);
}

}  // namespace install
