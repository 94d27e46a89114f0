/*
 * Builds the relative folder for an object's net archives from the login data of its effective net
 * location, passing host and directory through SafeFileName.
 */
#include "install/build/net_folder.h"

#include "install/build/safe_file_name.h"
#include "install/engine/file_related.h"
#include "install/framework/strings.h"
#include "install/net/net_install_location.h"

namespace install {

std::string NetFolder(const TFileRelated& object) {
    const TCustomNetInstallLocation* location = object.EffectiveNetLocation();
    if (!location) throw IEFileRel_NoNetLocation("Could not find a net install location for %s", {object.Name()});
    const TLoginInformation& login = location->LoginInformation();
    const std::string host = SafeFileName(login.Hostname);
    // A blank or whitespace-only directory gets a fixed root name chosen by protocol. Any protocol
    // other than HTTP, FTP included, gets the FTP name.
    if (Trim(login.Directory).empty())
        return host + "\\" + (login.Protocol == TInternetProtocol::ipHTTP ? "HTTP Root directory" : "FTP Root directory");
    return host + "\\" + SafeFileName(login.Directory);
}

}  // namespace install
