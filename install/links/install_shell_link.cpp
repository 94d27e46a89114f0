/*
 * Keeps a shortcut's name, target and location type consistent as each is set, and writes the
 * shortcut at install time. Each shortcut joins the context's Shortcuts list when built and leaves
 * it when destroyed, if the lists still exist; a main-folder shortcut also joins
 * MainGroupShortcuts and is pinned to the main link group. While the form is loading the setters
 * store values as given and do not rewrite one another. DoInstall writes an internet shortcut, a
 * shell link or a Program Manager item, then installs children, and ChildGone frees the shortcut
 * once its target or container goes.
 */
#include "install/links/install_shell_link.h"

#include "install/engine/custom_install_file.h"
#include "install/engine/os_kind.h"
#include "install/engine/uninstall_exe.h"
#include "install/engine/uninstall_files.h"
#include "install/framework/strings.h"
#include "install/links/shell_link_group.h"
#include "install/links/shortcut_lists.h"
#include "install/paths/standard_specifiers.h"

namespace install {

namespace {

bool HasExtension(const std::string& name, const char* extension) { return SameText(ExtractFileExt(name), extension); }

// The text after the first occurrence of `scheme` (any case), or nothing.
std::optional<std::string> AfterScheme(const std::string& location, const std::string& scheme) {
    // Searched in an upper-cased copy, so the scheme must be passed in upper case; the index found
    // there is applied to the original text.
    const std::size_t at = UpperCaseAnsi(location).find(scheme);
    if (at == std::string::npos) return std::nullopt;
    return location.substr(at + scheme.size());
}

}  // namespace

TCustomInstallShellLink::TCustomInstallShellLink(TComponent* owner) : TInstallObject(owner) {
    SetProcessable(true);
    // Makes sure the form has an object-link specifier, which SetObjectLink later looks up with
    // FindSpecifier.
    if (TComponent* form = InstallFormOf(this)) EnsureObjectLinkSpecifier(*form);
    ShortcutListsOf(Context()).Shortcuts.Add(this);
}

TCustomInstallShellLink::~TCustomInstallShellLink() {
    if (Context().Shortcuts) Context().Shortcuts->Shortcuts.Remove(this);
}

void TCustomInstallShellLink::SetLinkName(const std::string& name) {
    const std::string previous = linkName_;
    linkName_ = name;
    if (Loading() || Trim(name).empty()) return;
    // A .URL name (any case) drops any object link and its location type.
    if (HasExtension(name, ".URL")) {
        SetObjectLink(nullptr);
        return;
    }
    if (HasExtension(name, ".LNK")) return;
    // Any other name takes the previous extension, or .LNK: previous Site.URL and name Home give
    // Home.URL; an empty previous name and Tool.exe give Tool.LNK.
    const std::string previousExtension = ExtractFileExt(previous);
    linkName_ = ChangeFileExt(name, previousExtension.empty() ? std::string(".LNK") : previousExtension);
}

void TCustomInstallShellLink::SetObjectLink(TInstallContainer* object) {
    objectLink_ = object;
    if (Loading()) return;
    if (!object) {
        objectLocationType_ = nullptr;
        return;
    }
    // Linking an object switches the location type to the object-link specifier, empties the
    // location and renames the link after the object, replacing any earlier name: file app.exe
    // gives app.lnk.
    objectLocationType_ = &FindSpecifier<TpsObjectLink>(*this);
    objectLocation_.clear();
    if (const auto* file = dynamic_cast<const TCustomInstallFile*>(object))
        linkName_ = ChangeFileExt(file->FileName(), ".lnk");
    else if (object->IsFileContainer())
        linkName_ = object->GroupName() + ".lnk";
    else
        linkName_ = object->Name() + ".lnk";
    if (!GetContainer()) SetContainer(object);
}

void TCustomInstallShellLink::SetObjectLocation(const std::string& location) {
    if (Loading()) {
        objectLocation_ = location;
        return;
    }
    const bool linked = dynamic_cast<TpsObjectLink*>(objectLocationType_) != nullptr;
    objectLocation_ = linked ? std::string() : location;
    // A name already chosen wins; only a blank name or a bare .LNK is derived from the location.
    if (!Trim(linkName_).empty() && !SameText(linkName_, ".LNK")) return;
    // The scheme may sit anywhere in the text, and these two branches assign the name directly, so
    // SetLinkName's .URL handling does not run; a path such as C:\App\tool.exe takes the last
    // branch and becomes tool.LNK.
    if (const auto rest = AfterScheme(location, "HTTP://"))
        linkName_ = *rest + ".URL";
    else if (const auto ftp = AfterScheme(location, "FTP://"))
        linkName_ = *ftp + ".URL";
    else
        SetLinkName(ChangeFileExt(ExtractFileName(location), ""));
}

void TCustomInstallShellLink::SetObjectLocationType(TCustomPathSpecifier* specifier) {
    CheckSpecifier(specifier);
    objectLocationType_ = specifier;
    if (!Loading() && dynamic_cast<TpsObjectLink*>(specifier)) objectLocation_.clear();
}

std::string TCustomInstallShellLink::GetObjectPath() {
    // The location is appended to the expanded specifier as it is, with no separator added between
    // them.
    if (objectLocationType_) return objectLocationType_->ExpandPath(this) + objectLocation_;
    return StripBackslash(objectLocation_);
}

std::string TCustomInstallShellLink::LinkFilePath() const { return AddBackslash(GetFullDestDir()) + linkName_; }

void TCustomInstallShellLink::DoInstall() {
    if (Trim(linkName_).empty())
        throw IEInstallShellLink("The LinkName is blank for %s and therefore could not be installed", {Name()});
    if (objectLink_) {
        // A shortcut to something left out of this run (a file not chosen) makes nothing.
        if (!objectLink_->WasProcessed()) return;
        // The uninstaller is started with the product it removes.
        if (dynamic_cast<TUninstallEXE*>(objectLink_)) {
            if (!Context().Install)
                throw IEInstallShellLink("%s cannot perform operation because there is no TInstall component",
                                         {Name()});
            // For the uninstaller, Parameters is overwritten with the product name on every
            // install.
            Parameters = Context().Install->ProductName();
        }
        if (auto* folder = dynamic_cast<TCustomShellLinkGroup*>(objectLink_)) {
            const std::string path = folder->GetFullDestDir();
            // A shortcut to a shortcut folder makes sure that folder exists before the shortcut is
            // written.
            if (!Context().System().ForceDirectories(path))
                throw IEInstallShellLink("Could not create the folder %s for %s", {path, Name()});
        }
    }
    // A .URL name always makes an internet shortcut, whatever Method says.
    if (HasExtension(linkName_, ".URL")) {
        CreateInternetShortcut();
    } else {
        switch (Method) {
            case TMethodType::mtShellLinkInterface: CreateViaShellLink(); break;
            case TMethodType::mtProgramManager: CreateViaProgramManager(); break;
            case TMethodType::mtAutoDetect: {
                const TOsKind kind = OsKind(Context().System());
                // Auto-detect uses the shell link only on okWindows95 and okWindowsNT; every other
                // kind gets a Program Manager item.
                if (kind == okWindows95 || kind == okWindowsNT)
                    CreateViaShellLink();
                else
                    CreateViaProgramManager();
                break;
            }
        }
    }
    InstallChildren();
}

void TCustomInstallShellLink::RecordUninstall(const std::string& uninstallKey) {
    RecordUninstallPath(Context().System().Registry(), uninstallKey, LinkFilePath());
}

void TCustomInstallShellLink::ChildGone(TInstallContainer* child) {
    // Decided before the base ChildGone runs, against the container as it stood when the child
    // left.
    const bool mine = child != nullptr && (child == objectLink_ || child == GetContainer());
    if (child == objectLink_) objectLink_ = nullptr;
    TInstallObject::ChildGone(child);
    // A shortcut to nothing, or in nothing, goes too.
    if (mine && !IsDestroying() && Owner()) Owner()->FreeComponent(this);
}

TInstallMainLink::TInstallMainLink(TComponent* owner) : TCustomInstallShellLink(owner) {
    ShortcutListsOf(Context()).MainGroupShortcuts.Add(this);
    StoreDestDirType(&FindSpecifier<TpsContainerDestDir>(*this));
    // With no main folder yet the container stays empty until a TMainLinkGroup adopts this link in
    // its constructor.
    if (TMainLinkGroup* group = MainLinkGroupOf(Context())) TInstallObject::SetContainer(group);
}

TInstallMainLink::~TInstallMainLink() {
    if (Context().Shortcuts) Context().Shortcuts->MainGroupShortcuts.Remove(this);
}

void TInstallMainLink::SetContainer(TInstallContainer*) { TInstallObject::SetContainer(MainLinkGroupOf(Context())); }

void TInstallMainLink::SetDestDirType(TCustomPathSpecifier*) {
    TInstallObject::SetDestDirType(&FindSpecifier<TpsContainerDestDir>(*this));
}

}  // namespace install
