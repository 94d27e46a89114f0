#include "install/build/net_folder.h"

#include "install/build/safe_file_name.h"
#include "install/engine/file_container.h"
#include "install/framework/strings.h"

namespace install {

TComponent* NetLocationOf(const TFileRelated& object) {
    if (TComponent* own = object.NetLocation()) return own;
    if (const auto* container = dynamic_cast<const TFileRelated*>(object.GetContainer()))
        if (TComponent* location = container->NetLocation()) return location;
    if (InstallRoot* install = object.Context().Install) return install->RootContainer().NetLocation();
    return nullptr;
}

std::string NetFolder(const TFileRelated& object) {
    const auto* address = dynamic_cast<const TNetLocationAddress*>(NetLocationOf(object));
    if (!address) throw IEFileRel_NoNetLocation("Could not find a net install location for %s", {object.Name()});
    const std::string host = SafeFileName(address->HostName());
    if (Trim(address->Directory()).empty())
        return host + "\\" + (address->IsHttp() ? "HTTP Root directory" : "FTP Root directory");
    return host + "\\" + SafeFileName(address->Directory());
}

}  // namespace install
