#pragma once
// The component page: the installation's groups in a tree with an include box and a size
// beside each visible row, the chosen group's folder and description, and the space the
// chosen groups need on each drive against the space the drive has.
#include <memory>

#include "install/wizard/wizard_form.h"

namespace install {

[[nodiscard]] std::unique_ptr<TBaseInstallForm> CreateGroupSelectPage(TInstallContext& context);

// The control numbers a test drives the page by.
enum GroupSelectControl : int {
    kGroupTree = 4001,
    kDirectoryEdit = 4002,
    kGroupBrowse = 4003,
    kDriveList = 4004,
    kGroupDescription = 4005,
    kIncludeSpacer = 4006,  // shown while the tree has its horizontal scroll bar
    kSizeSpacer = 4007,
    kFirstIncludeBox = 4100,  // one per visible row, top to bottom
    kFirstSizeLabel = 4200
};

}  // namespace install
