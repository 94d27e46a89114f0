#pragma once
// Restarting Windows at the end of a run that replaced files in use.
namespace install {

class InstallSystem;

// Asks Windows to restart: at once on the 95 family, after enabling the process's
// "SeShutdownPrivilege" on NT. False on any other system or when asking failed.
[[nodiscard]] bool AskWindowsToRestart(InstallSystem& system);

}  // namespace install
