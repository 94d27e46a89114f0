#include "install/run/reboot.h"

#include "install/engine/os_kind.h"
#include "install/framework/install_system.h"

namespace install {

bool AskWindowsToRestart(InstallSystem& system) {
    switch (OsKind(system)) {
        case okWindows95: return system.RestartWindows();
        case okWindowsNT:
            // Without the privilege the request is refused; it is asked in any case.
            (void)system.EnableShutdownPrivilege();
            return system.RestartWindows();
        default: return false;
    }
}

}  // namespace install
