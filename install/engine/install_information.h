#pragma once
// The product an installation installs, and the settings of building its distribution.
#include <string>

namespace install {

struct TInstallInformation {
    std::string CompanyName = "My Company";
    std::string ProductName = "My product";  // names the uninstall key and the shortcut folder
    std::string Version = "1.0";
};

struct TBuildInfo {
    std::string AppName;
    std::string AppURL;
    std::string BuildDirectory = "c:\\build";
    std::string CredentialsFile;
    std::string OCXName = "amsetup";
    std::string PrivateKeyFile;
    bool SignCode = false;
    std::string URLPath;
};

}  // namespace install
