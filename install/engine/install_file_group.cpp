/*
 * Names new file groups and prunes missing files. Outside loading, a group moved into another
 * container is named after the count of groups there before it joins. RemoveMissingSources
 * collects the child files whose source does not exist, then frees each through a walk that skips
 * those already freed with an earlier one.
 */
#include "install/engine/install_file_group.h"

#include "install/engine/custom_install_file.h"

namespace install {

TInstallFileGroup::TInstallFileGroup(TComponent* owner) : TFileContainer(owner) { SetGroupName("Unnamed File Group"); }

void TInstallFileGroup::SetContainer(TInstallContainer* container) {
    const bool named = !Loading() && container && container != GetContainer();
    // Counted before the move: if GroupCount returns 2, the group becomes "Group #2".
    const int groupsBefore = named ? container->GroupCount() : 0;
    TFileContainer::SetContainer(container);
    if (named) SetGroupName("Group #" + std::to_string(groupsBefore));
}

int TInstallFileGroup::RemoveMissingSources() {
    std::vector<TCustomInstallFile*> missing;
    for (TInstallContainer* child : Children())
        if (auto* file = dynamic_cast<TCustomInstallFile*>(child))
            if (!Context().System().FileExists(file->SourcePath())) missing.push_back(file);
    // Freeing one may free others with it (their shortcuts): those are not freed twice.
    ContainerWalk walk(Context(), std::vector<TInstallContainer*>(missing.begin(), missing.end()));
    walk.ForEach([](TInstallContainer* file) {
        if (TComponent* owner = file->Owner())
            owner->FreeComponent(file);
        else
            static_cast<TCustomInstallFile*>(file)->SetContainer(nullptr);  // not owned: at least out of the group
    });
    // The count is of the files found missing, including any that were freed along with another
    // one.
    return static_cast<int>(missing.size());
}

}  // namespace install
