#pragma once
// Moving a self-extracting installation onto floppy disks: the loading program as
// setup.exe and setup.1 on the first disk, then files.1 as a set of volumes over as many
// disks as it needs, each one asked for.
#include <string>

namespace install {

class DistributedInstall;

// Raises IEInstall when the program was not started by the self-extracting file ("-e"),
// when a disk has no room, or when the user cancels a disk prompt.
void TransferToFloppies(DistributedInstall& install, const std::string& drive);

}  // namespace install
