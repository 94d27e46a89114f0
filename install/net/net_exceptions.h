#pragma once
// The failures of a net install location. An ENIL names the step that failed, the system's
// error, the server and the server's last answer; the three loading and writing failures
// carry their own text only.
#include <string>

#include "install/framework/exceptions.h"

namespace install {

#define INSTALL_DECLARE_NET_EXCEPTION(Name, Base) \
    class Name : public Base {                    \
    public:                                       \
        using Base::Base;                         \
    };

INSTALL_DECLARE_NET_EXCEPTION(ENIL, EAmbrelAbnormal)
INSTALL_DECLARE_NET_EXCEPTION(ENIL_OpenSession, ENIL)
INSTALL_DECLARE_NET_EXCEPTION(ENIL_OpenService, ENIL)
INSTALL_DECLARE_NET_EXCEPTION(ENIL_FailDataQuery, ENIL)
INSTALL_DECLARE_NET_EXCEPTION(ENIL_ReadFile, ENIL)
INSTALL_DECLARE_NET_EXCEPTION(ENIL_FileNotFound, ENIL)
INSTALL_DECLARE_NET_EXCEPTION(ENIL_FTP, ENIL)
INSTALL_DECLARE_NET_EXCEPTION(ENIL_FTPSetDir, ENIL_FTP)
INSTALL_DECLARE_NET_EXCEPTION(ENIL_FTPOpenFile, ENIL_FTP)
INSTALL_DECLARE_NET_EXCEPTION(ENIL_FTPCloseFile, ENIL_FTP)
INSTALL_DECLARE_NET_EXCEPTION(ENIL_HTTP, ENIL)
INSTALL_DECLARE_NET_EXCEPTION(ENIL_HTTPOpenFile, ENIL_HTTP)
INSTALL_DECLARE_NET_EXCEPTION(ENIL_HTTPSendRequest, ENIL_HTTP)
INSTALL_DECLARE_NET_EXCEPTION(ENIL_WriteDestFile, EAmbrelAbnormal)
INSTALL_DECLARE_NET_EXCEPTION(ENIL_FailLoadWININET, EAmbrelAbnormal)
INSTALL_DECLARE_NET_EXCEPTION(ENIL_FailLoadDLLProc, EAmbrelAbnormal)

#undef INSTALL_DECLARE_NET_EXCEPTION

// The name of a system error code of the Internet functions ("ERROR_INTERNET_TIMEOUT");
// "Unregistered error code" for any other.
[[nodiscard]] std::string InternetErrorName(unsigned long code);

}  // namespace install
