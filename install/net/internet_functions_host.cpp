// Builds other than windows have no system library of Internet functions.
#include "install/net/internet_functions.h"
#include "install/net/net_exceptions.h"

namespace install {

std::unique_ptr<InternetFunctions> LoadSystemInternetFunctions() {
    throw ENIL_FailLoadWININET(
        "Failed to load the Wininet.dll. If this is a hybrid installation, you might want to include the WININET.DLL "
        "file in the PresetupFiles property of the TInstall component");
}

}  // namespace install
