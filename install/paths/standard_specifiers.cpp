/*
 * Defines the built-in path specifiers and a way to create one of each under an owner. The first
 * group ignores the asking object and returns folders of the machine. The second group checks the
 * object in CheckObject and raises IEPathSpecifier when it lacks the needed class, Container, link
 * or TInstall. Each ExpandPath in that group runs the check before reading a path from the object
 * or from the context's TInstall. EnsureStandardSpecifiers walks a table of type-test and factory
 * pairs and names each new specifier after its built-in name.
 */
#include "install/paths/standard_specifiers.h"

#include "install/framework/strings.h"
#include "install/framework/text_format.h"
#include "install/paths/system_paths.h"

namespace install {

namespace {

std::string NameOf(const PathRequester* object) { return object ? object->ComponentName() : std::string(); }

// When the object is null, its name shows as empty in the message.
void RequireClass(bool isOfClass, PathRequester* object, const char* className, const std::string& builtInName) {
    if (!object || !isOfClass)
        throw IEPathSpecifier("%s must be a %s to use the %s path specifier",
                              {NameOf(object), std::string(className), builtInName});
}

void RequireInstallObject(PathRequester* object, const std::string& builtInName) {
    RequireClass(object && object->IsInstallObject(), object, "TInstallObject", builtInName);
}

InstallRun& RequireInstall(const TCustomPathSpecifier& specifier, PathRequester* object) {
    // Reads the TInstall of this specifier's own context, not CurrentInstall. A form with its own
    // context therefore needs its own TInstall set.
    InstallRun* install = specifier.Context().install;
    if (!install)
        throw IEPathSpecifier("There is no TInstall component so the path specifier could not be expanded for %s",
                              {NameOf(object)});
    return *install;
}

}  // namespace

// ---- rows without a rule: folders of the machine --------------------------------------------

TpsBDEDLL::TpsBDEDLL(TComponent* owner) : TStandardPathSpecifier(owner, "psBDEDLL") {}
// Every object is accepted, null included, because the folder does not depend on it.
void TpsBDEDLL::CheckObject(PathRequester*) {}
std::string TpsBDEDLL::GetDescription() const { return "Borland Database Engine DLL Path"; }
std::string TpsBDEDLL::ExpandPath(PathRequester*) {
    // The first of the ";"-separated folders; an empty value counts as missing.
    const std::string value = ReadRegString(kHKeyLocalMachine, "\\Software\\Borland\\Database Engine", "DLLPath", "");
    // For example, "C:\A;C:\B" gives "C:\A". The value is returned without stripping a trailing
    // backslash.
    if (!value.empty()) return NthField(value, 1, ';');
    return GetProgramFilesDir() + "\\Borland\\Common Files\\BDE";
}

TpsCommonFiles::TpsCommonFiles(TComponent* owner) : TStandardPathSpecifier(owner, "psCommonFiles") {}
void TpsCommonFiles::CheckObject(PathRequester*) {}
std::string TpsCommonFiles::GetDescription() const {
    return "Path of the common files directory under the program files directory";
}
std::string TpsCommonFiles::ExpandPath(PathRequester*) { return GetCommonFilesDir(); }

TpsDesktopMenu::TpsDesktopMenu(TComponent* owner) : TStandardPathSpecifier(owner, "psDesktopMenu") {}
void TpsDesktopMenu::CheckObject(PathRequester*) {}
std::string TpsDesktopMenu::GetDescription() const { return "Path of the Desktop"; }
std::string TpsDesktopMenu::ExpandPath(PathRequester*) { return GetDesktopDir(); }

TpsProgramFiles::TpsProgramFiles(TComponent* owner) : TStandardPathSpecifier(owner, "psProgramFiles") {}
void TpsProgramFiles::CheckObject(PathRequester*) {}
std::string TpsProgramFiles::GetDescription() const { return "Path of the program files directory"; }
std::string TpsProgramFiles::ExpandPath(PathRequester*) { return GetProgramFilesDir(); }

TpsProgramMenu::TpsProgramMenu(TComponent* owner) : TStandardPathSpecifier(owner, "psProgramMenu") {}
void TpsProgramMenu::CheckObject(PathRequester*) {}
std::string TpsProgramMenu::GetDescription() const { return "Path of the Programs folder under the Start Menu"; }
std::string TpsProgramMenu::ExpandPath(PathRequester*) { return GetProgramsMenuDir(); }

TpsStartMenu::TpsStartMenu(TComponent* owner) : TStandardPathSpecifier(owner, "psStartMenu") {}
void TpsStartMenu::CheckObject(PathRequester*) {}
std::string TpsStartMenu::GetDescription() const { return "Path of Start Menu"; }
std::string TpsStartMenu::ExpandPath(PathRequester*) { return GetStartMenuDir(); }

TpsStartupMenu::TpsStartupMenu(TComponent* owner) : TStandardPathSpecifier(owner, "psStartupMenu") {}
void TpsStartupMenu::CheckObject(PathRequester*) {}
std::string TpsStartupMenu::GetDescription() const {
    return "Path of the Startup folder in the Programs folder under the Start Menu";
}
std::string TpsStartupMenu::ExpandPath(PathRequester*) { return GetStartupDir(); }

TpsSystem::TpsSystem(TComponent* owner) : TStandardPathSpecifier(owner, "psSystem") {}
void TpsSystem::CheckObject(PathRequester*) {}
std::string TpsSystem::GetDescription() const { return "Path of system directory"; }
std::string TpsSystem::ExpandPath(PathRequester*) { return GetSystemDir(); }

TpsWindow::TpsWindow(TComponent* owner) : TStandardPathSpecifier(owner, "psWindow") {}
void TpsWindow::CheckObject(PathRequester*) {}
std::string TpsWindow::GetDescription() const { return "Path of the Windows directory"; }
std::string TpsWindow::ExpandPath(PathRequester*) { return GetWindowsDir(); }

// ---- rows with a rule: paths of the install object tree -----------------------------------

TpsContainerArchiveFile::TpsContainerArchiveFile(TComponent* owner)
    : TStandardPathSpecifier(owner, "psContainerArchiveFile") {}
void TpsContainerArchiveFile::CheckObject(PathRequester* object) {
    RequireInstallObject(object, BuiltInName());
    // object is non-null here because RequireInstallObject throws for null. The checks run in
    // order (class, then Container, then the Container's kind), so the first unmet need is the one
    // reported.
    if (!object->Container())
        throw IEPathSpecifier("Cannot use ddContainerArchiveFile for %s unless you assign a Container",
                              {NameOf(object)});
    if (!object->Container()->IsFileRelated())
        throw IEPathSpecifier(
            "Cannot use the ddContainerArchiveFile path specifier for %s because the Container is not a "
            "TFileRelated descendant",
            {NameOf(object)});
}
std::string TpsContainerArchiveFile::GetDescription() const { return "Path to the archive file of the container"; }
std::string TpsContainerArchiveFile::ExpandPath(PathRequester* object) {
    CheckObject(object);
    // The check guarantees a file-related Container before its ArchivePath is read.
    return StripBackslash(object->Container()->ArchivePath());
}

TpsContainerDestDir::TpsContainerDestDir(TComponent* owner) : TStandardPathSpecifier(owner, "psContainerDestDir") {}
void TpsContainerDestDir::CheckObject(PathRequester* object) {
    RequireInstallObject(object, BuiltInName());
    if (!object->Container())
        throw IEPathSpecifier("Cannot use ddContainerDestDir for %s unless you assign a Container", {NameOf(object)});
}
std::string TpsContainerDestDir::GetDescription() const { return "Path of the group (container)"; }
std::string TpsContainerDestDir::GetDescriptionFor(PathRequester* object) {
    // Any std::exception from the check, such as a null object or a missing Container, falls back
    // to the generic text. A description can therefore be asked for any object.
    try {
        CheckObject(object);
        const PathRequester& container = *object->Container();
        // A file container is named by its GroupName and any other container by its component
        // name, for example "Path of the <Main> group".
        return FormatText("Path of the <%s> group",
                          {container.IsFileContainer() ? container.GroupName() : container.ComponentName()});
    } catch (const std::exception&) {
        return GetDescription();
    }
}
std::string TpsContainerDestDir::ExpandPath(PathRequester* object) {
    CheckObject(object);
    return StripBackslash(object->Container()->FullDestDir());
}

TpsInstallSource::TpsInstallSource(TComponent* owner) : TStandardPathSpecifier(owner, "psInstallSource") {}
// Only the presence of a TInstall is checked, so the object may be null.
void TpsInstallSource::CheckObject(PathRequester* object) { (void)RequireInstall(*this, object); }
std::string TpsInstallSource::GetDescription() const { return "Path from which the user ran the install"; }
std::string TpsInstallSource::ExpandPath(PathRequester* object) {
    CheckObject(object);
    // Context().install is non-null here, because CheckObject raised otherwise.
    return StripBackslash(Context().install->SourceFolder());
}

TpsMainInstall::TpsMainInstall(TComponent* owner) : TStandardPathSpecifier(owner, "psMainInstall") {}
void TpsMainInstall::CheckObject(PathRequester* object) {
    const InstallRun& install = RequireInstall(*this, object);
    // Comparing addresses rejects the TInstall asking for its own destination, which is exactly
    // what this specifier would expand to.
    if (object == &install.InstallObject())
        throw IEPathSpecifier("Cannot use the ddMainInstallDir path specifier for a TInstall component");
}
std::string TpsMainInstall::GetDescription() const { return "Path of the destination directory of the TInstall"; }
std::string TpsMainInstall::ExpandPath(PathRequester* object) {
    CheckObject(object);
    return StripBackslash(Context().install->FullDestDir());
}

TpsMainArchiveFile::TpsMainArchiveFile(TComponent* owner) : TStandardPathSpecifier(owner, "psMainArchiveFile") {}
void TpsMainArchiveFile::CheckObject(PathRequester* object) { (void)RequireInstall(*this, object); }
std::string TpsMainArchiveFile::GetDescription() const {
    return "Archive containing most or all non-internet installation files";
}
std::string TpsMainArchiveFile::ExpandPath(PathRequester* object) {
    CheckObject(object);
    const InstallRun& install = *Context().install;
    // A file, not a folder: the self-extracting setup file, or "files.1" beside the setup.
    if (const auto selfExtractor = install.SelfExtractorName()) {
        // A -e with nothing after it, or only blanks, is rejected rather than yielding the bare
        // folder.
        if (Trim(*selfExtractor).empty())
            throw IEInstall(
                "You forgot to pass in the name of the self-extracting executable. Usage example: "
                "\"-eSetup.exe\"");
        return install.SourceFolder() + "\\" + *selfExtractor;
    }
    // Without -e, a SourceFolder of "C:\Setup" gives "C:\Setup\files.1". SourceFolder has no
    // trailing backslash, so one is added.
    return install.SourceFolder() + "\\files.1";
}

TpsObjectLink::TpsObjectLink(TComponent* owner) : TStandardPathSpecifier(owner, "psObjectLink") {}
void TpsObjectLink::CheckObject(PathRequester* object) {
    // Only shortcuts qualify, and past this check the object is non-null, so its ObjectLink can be
    // read.
    RequireClass(object && object->IsShortcut(), object, "TCustomInstallShellLink", BuiltInName());
    if (!object->ObjectLink())
        throw IEPathSpecifier("Cannot use ddObjectLink for %s unless you assign a value to ObjectLink",
                              {NameOf(object)});
}
std::string TpsObjectLink::GetDescription() const {
    return "Path of the file or file group in the ObjectLink property";
}
std::string TpsObjectLink::ExpandPath(PathRequester* object) {
    CheckObject(object);
    const PathRequester& linked = *object->ObjectLink();
    // An install file's path is its folder plus DestName: "C:\App" and "run.exe" give
    // "C:\App\run.exe". Any other linked object gives its folder only.
    if (linked.IsInstallFile()) return StripBackslash(AddBackslash(linked.FullDestDir()) + linked.DestName());
    return StripBackslash(linked.FullDestDir());
}

// ---- ensuring one of each ---------------------------------------------------------------

namespace {

// A type test and a factory for one specifier class, held as plain function pointers so the table
// below can be constexpr.
struct StandardKind {
    bool (*exists)(const TCustomPathSpecifier*);
    TCustomPathSpecifier& (*create)(TComponent&);
};

template <typename Specifier>
constexpr StandardKind KindOf() {
    // Captureless lambdas convert to function pointers. The dynamic_cast also matches classes
    // derived from Specifier.
    return {[](const TCustomPathSpecifier* s) { return dynamic_cast<const Specifier*>(s) != nullptr; },
            [](TComponent& owner) -> TCustomPathSpecifier& { return owner.Create<Specifier>(); }};
}

// Fourteen kinds. TpsObjectLink is left out and is made only by EnsureObjectLinkSpecifier.
constexpr StandardKind kStandardKinds[] = {
    KindOf<TpsBDEDLL>(),           KindOf<TpsCommonFiles>(),  KindOf<TpsContainerArchiveFile>(),
    KindOf<TpsContainerDestDir>(), KindOf<TpsDesktopMenu>(),  KindOf<TpsInstallSource>(),
    KindOf<TpsMainInstall>(),      KindOf<TpsProgramFiles>(), KindOf<TpsProgramMenu>(),
    KindOf<TpsStartMenu>(),        KindOf<TpsStartupMenu>(),  KindOf<TpsSystem>(),
    KindOf<TpsMainArchiveFile>(),  KindOf<TpsWindow>(),
};

void Ensure(const StandardKind& kind, TComponent& owner, bool onlyMissing) {
    if (onlyMissing) {
        // Searches every specifier of the owner's context, not only the standard list, and a match
        // of the class or a subclass counts. With onlyMissing false, a new one is made even when
        // one exists.
        for (const TCustomPathSpecifier* s : PathContextOf(&owner).specifiers.Items())
            if (kind.exists(s)) return;
    }
    TCustomPathSpecifier& made = kind.create(owner);
    // Names the new component after its built-in name, for example "psSystem" for TpsSystem.
    made.SetName(made.BuiltInName());
}

}  // namespace

void EnsureStandardSpecifiers(TComponent& owner, bool onlyMissing) {
    for (const StandardKind& kind : kStandardKinds) Ensure(kind, owner, onlyMissing);
}

// Always only-missing, so repeated calls add nothing once a TpsObjectLink exists.
void EnsureObjectLinkSpecifier(TComponent& owner) { Ensure(KindOf<TpsObjectLink>(), owner, true); }

}  // namespace install
