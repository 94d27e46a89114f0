#pragma once
// Where the archives of a net distribution lie below the build folder: one folder per net
// location, named after its host and its folder on that host.
#include <string>

namespace install {

class TComponent;
class TFileRelated;

// What a net install location tells a build about itself. The net location component
// implements it; a location that does not counts as none.
class TNetLocationAddress {
public:
    virtual ~TNetLocationAddress() = default;
    [[nodiscard]] virtual std::string HostName() const = 0;
    [[nodiscard]] virtual std::string Directory() const = 0;  // blank: the server's root
    [[nodiscard]] virtual bool IsHttp() const = 0;            // otherwise FTP
};

// The object's own net location, else its file container's, else the TInstall's; null
// when none of them has one.
[[nodiscard]] TComponent* NetLocationOf(const TFileRelated& object);

// SafeFileName(host) \ SafeFileName(directory), or host \ "FTP Root directory" (or "HTTP
// Root directory") for a blank directory. Without a net location raises
// IEFileRel_NoNetLocation naming the object.
[[nodiscard]] std::string NetFolder(const TFileRelated& object);

}  // namespace install
