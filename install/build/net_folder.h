#pragma once
// Where the archives of a net distribution lie below the build folder: one folder per net
// location, named after its host and its folder on that host.
#include <string>

namespace install {

class TFileRelated;

// SafeFileName(host) \ SafeFileName(directory), or host \ "FTP Root directory" (or "HTTP
// Root directory") for a blank directory, for the object's own net location, else its file
// container's, else the TInstall's. Without a net location raises IEFileRel_NoNetLocation
// naming the object.
[[nodiscard]] std::string NetFolder(const TFileRelated& object);

}  // namespace install
