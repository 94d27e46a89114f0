/*
 * Gives each installation context one ShortcutLists, created on the first call and returned
 * unchanged by every later call.
 */
#include "install/links/shortcut_lists.h"

namespace install {

ShortcutLists& ShortcutListsOf(TInstallContext& context) {
    if (!context.Shortcuts) context.Shortcuts = std::make_shared<ShortcutLists>(context.System());
    return *context.Shortcuts;
}

}  // namespace install
