#pragma once
// Registry roots as the installer numbers them: the stored forms, the path specifiers and the
// registry door all speak these numbers.

namespace install {

enum RegistryRoot : int {
    kHKeyClassesRoot = 0,
    kHKeyCurrentConfig = 1,
    kHKeyCurrentUser = 2,
    kHKeyDynData = 3,
    kHKeyLocalMachine = 4,
    kHKeyUsers = 5,
};

}  // namespace install
