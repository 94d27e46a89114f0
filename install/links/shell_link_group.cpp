/*
 * Shortcut folders: each joins the context's Groups list while it lives, makes its folder and
 * installs its children on install, and frees itself when its container goes. TMainLinkGroup is
 * the one main folder per context, fixed to TpsProgramMenu and named after the product, and it
 * adopts main-folder shortcuts made before it.
 */
#include "install/links/shell_link_group.h"

#include "install/links/install_shell_link.h"
#include "install/links/shortcut_lists.h"
#include "install/paths/standard_specifiers.h"

namespace install {

TCustomShellLinkGroup::TCustomShellLinkGroup(TComponent* owner) : TInstallObject(owner) {
    SetProcessable(true);
    ShortcutListsOf(Context()).Groups.Add(this);
}

TCustomShellLinkGroup::~TCustomShellLinkGroup() {
    if (Context().Shortcuts) Context().Shortcuts->Groups.Remove(this);
}

void TCustomShellLinkGroup::DoInstall() {
    // The broadcast goes out before the folder is made.
    BroadcastToRun(bc::ShortcutFolderInstalls, nullptr);
    const std::string folder = GetFullDestDir();
    if (!Context().System().ForceDirectories(folder))
        throw IEShellLinkGroup("Could not create the folder %s for %s", {folder, Name()});
    InstallChildren();
}

void TCustomShellLinkGroup::ChildGone(TInstallContainer* child) {
    // Checked before the base ChildGone runs, against the container the group had when the child
    // left.
    const bool containerGoes = child != nullptr && child == GetContainer();
    TInstallObject::ChildGone(child);
    if (containerGoes && !IsDestroying() && Owner()) Owner()->FreeComponent(this);
}

// The first TMainLinkGroup in Groups, or null when there are no lists or none is found.
TMainLinkGroup* MainLinkGroupOf(TInstallContext& context) {
    if (!context.Shortcuts) return nullptr;
    for (TCustomShellLinkGroup* group : context.Shortcuts->Groups.Items())
        if (auto* main = dynamic_cast<TMainLinkGroup*>(group)) return main;
    return nullptr;
}

namespace {

// Runs before the folder joins the lists, so a second main folder never does.
TComponent* RequireNoMainGroup(TComponent* owner) {
    TInstallContext& context = InstallContextOf(*owner);
    if (MainLinkGroupOf(context))
        throw IEShellLinkGroup("You can only have one TMainLinkGroup component in your project");
    return owner;
}

}  // namespace

TMainLinkGroup::TMainLinkGroup(TComponent* owner) : TCustomShellLinkGroup(RequireNoMainGroup(owner)) {
    StoreDestDirType(&FindSpecifier<TpsProgramMenu>(*this));
    InstallRoot* install = Context().Install;
    // A product named Tool gives the folder \Tool; without an install root the fixed name
    // \MainFolderName is used.
    SetDestDir(install ? "\\" + install->ProductName() : std::string("\\MainFolderName"));
    // Main-folder shortcuts made before their folder move in now.
    std::vector<TCustomInstallShellLink*> waiting = ShortcutListsOf(Context()).MainGroupShortcuts.Items();
    // A TInstallMainLink's own SetContainer looks the main group up again; this folder joined
    // Groups in the base constructor and RequireNoMainGroup ruled out another, so the lookup finds
    // this one. Links that already have a container are left alone.
    for (TCustomInstallShellLink* link : waiting)
        if (!link->GetContainer()) link->SetContainer(this);
}

void TMainLinkGroup::SetDestDirType(TCustomPathSpecifier*) {
    TInstallObject::SetDestDirType(&FindSpecifier<TpsProgramMenu>(*this));
}

}  // namespace install
