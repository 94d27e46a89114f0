#pragma once
// The Internet functions a net install location uses, as one interface: the windows build
// loads them by name from the system's library at run time; tests put a stand-in in their
// place that can fail any step.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace install {

using InternetHandle = void*;

enum class TInternetProtocol { ipFTP, ipHTTP };

class InternetFunctions {
public:
    virtual ~InternetFunctions() = default;

    // Each returns null or false on failure; LastError then tells why.
    virtual InternetHandle Open(const std::string& agent) = 0;
    // port 0 is the protocol's default port; a null user name and password log in anonymously.
    virtual InternetHandle Connect(InternetHandle internet, const std::string& host, std::uint16_t port,
                                   TInternetProtocol protocol, const char* user, const char* password) = 0;
    virtual bool FtpSetCurrentDirectory(InternetHandle connection, const std::string& directory) = 0;
    virtual bool CloseHandle(InternetHandle handle) = 0;
    virtual bool QueryDataAvailable(InternetHandle file, std::uint32_t& bytes) = 0;
    virtual bool ReadFile(InternetHandle file, void* buffer, std::uint32_t size, std::uint32_t& read) = 0;
    // Opens the file for reading, in binary.
    virtual InternetHandle FtpOpenFile(InternetHandle connection, const std::string& name) = 0;
    // A "GET" of the object that always goes to the server and writes nothing to the cache.
    virtual InternetHandle HttpOpenRequest(InternetHandle connection, const std::string& object) = 0;
    virtual bool HttpSendRequest(InternetHandle request, const std::string& headers) = 0;
    // The text of the content-length header (at most 32 characters).
    virtual bool HttpQueryContentLength(InternetHandle request, std::string& value) = 0;
    // The status code of the answer; false when the server gave none.
    virtual bool HttpQueryStatusCode(InternetHandle request, std::uint32_t& status) = 0;
    // The server's last answer; none when it cannot be had.
    virtual std::optional<std::string> LastResponseInfo() = 0;
    virtual std::uint32_t LastError() = 0;
};

// Loads the Internet functions; raises ENIL_FailLoadWININET or ENIL_FailLoadDLLProc.
using InternetLibraryLoader = std::function<std::unique_ptr<InternetFunctions>()>;

// The system's Internet functions: loaded from "WININET.DLL" in the windows build; other
// builds have no such library and raise ENIL_FailLoadWININET.
[[nodiscard]] std::unique_ptr<InternetFunctions> LoadSystemInternetFunctions();

}  // namespace install
