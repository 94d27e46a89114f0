#pragma once
// What the shortcuts of one installation form share: the list of all shortcuts, of the main
// folder's shortcuts, of the shortcut folders, and the one Program Manager conversation.
#include "install/engine/global_lists.h"
#include "install/engine/install_context.h"
#include "install/links/program_manager.h"

namespace install {

class TCustomInstallShellLink;
class TCustomShellLinkGroup;

class TInstallShellLinkList : public ReferenceList<TCustomInstallShellLink, IEInstallShellLinkList> {
public:
    TInstallShellLinkList() : ReferenceList("Cannot add a blank entry to the shell link list") {}
};

class TShellLinkGroupList : public ReferenceList<TCustomShellLinkGroup, IEInstallShellLinkList> {
public:
    TShellLinkGroupList() : ReferenceList("Cannot add a blank entry to the shell link list") {}
};

class ShortcutLists {
public:
    explicit ShortcutLists(InstallSystem& system) : ProgramManager(system) {}

    TInstallShellLinkList Shortcuts;
    TInstallShellLinkList MainGroupShortcuts;
    TShellLinkGroupList Groups;
    TProgramManager ProgramManager;
};

// The form's shortcut lists, made on first use.
ShortcutLists& ShortcutListsOf(TInstallContext& context);

}  // namespace install
