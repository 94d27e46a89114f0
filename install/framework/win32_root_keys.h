#pragma once
// The registry's predefined keys by the installer's root numbers (kHKeyLocalMachine, ...).
#include <windows.h>

#include "install/framework/registry_root.h"

namespace install {

// Null for a number that names no root.
inline HKEY RootKeyOf(int root) {
    switch (root) {
        case kHKeyClassesRoot: return HKEY_CLASSES_ROOT;
        case kHKeyCurrentConfig: return HKEY_CURRENT_CONFIG;
        case kHKeyCurrentUser: return HKEY_CURRENT_USER;
        case kHKeyDynData: return HKEY_DYN_DATA;
        case kHKeyLocalMachine: return HKEY_LOCAL_MACHINE;
        case kHKeyUsers: return HKEY_USERS;
        default: return nullptr;
    }
}

}  // namespace install
