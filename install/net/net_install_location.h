#pragma once
// A net install location: the server, protocol, folder and credentials an installation
// takes its archives and its list of files from, and the download of one named file at a
// time into a local file. The library, the Internet handle and the connection are opened on
// first use and kept across downloads; the file or request handle lives for one download.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "install/framework/component.h"
#include "install/net/internet_functions.h"
#include "install/net/net_exceptions.h"

namespace install {

class TCustomLoginInformation {
public:
    bool Anonymous = true;
    std::string Directory;  // the folder on the server; backslashes are allowed
    std::string Hostname;   // a server name, optionally followed by ":" and a port
    std::string Password;
    TInternetProtocol Protocol = TInternetProtocol::ipHTTP;
    std::string Username;

    // Anonymous: a host is named; otherwise at least one of host, user and password is.
    [[nodiscard]] bool IsComplete() const;
};

class TLoginInformation : public TCustomLoginInformation {};

class TCustomNetInstallLocation;
using TLoginEvent = std::function<void(TCustomNetInstallLocation& Sender)>;
using TNetNotifyEvent = std::function<void(TCustomNetInstallLocation& Sender)>;
using TNotifyWithAbortFlag = std::function<void(TCustomNetInstallLocation& Sender, bool Aborted)>;
using TNetDataReceivedEvent =
    std::function<void(TCustomNetInstallLocation& Sender, const std::string& FileName, std::int32_t Bytes,
                       std::int32_t TotalBytes, std::int32_t FileSize, const void* Buffer)>;

// The server folder as a path: trimmed, "/" when blank, backslashes turned into slashes.
[[nodiscard]] std::string RemotePath(const std::string& directory);

class TCustomNetInstallLocation : public TComponent {
public:
    explicit TCustomNetInstallLocation(TComponent* owner = nullptr);
    ~TCustomNetInstallLocation() override;
    [[nodiscard]] std::string ClassName() const override { return "TCustomNetInstallLocation"; }

    [[nodiscard]] const TLoginInformation& LoginInformation() const { return login_; }
    [[nodiscard]] TLoginInformation& LoginInformation() { return login_; }
    void SetLoginInformation(const TLoginInformation& login) { login_ = login; }

    TLoginEvent OnBeforeLogin;
    TLoginEvent OnAfterLogin;
    TNetNotifyEvent OnBeforeDownload;
    TNotifyWithAbortFlag OnAfterDownload;
    TNetDataReceivedEvent OnDataReceived;
    // The install engine follows the progress through this second handler.
    TNetDataReceivedEvent EngineDataReceived;
    // Run after each received block so that the windows stay alive and a Cancel is seen.
    std::function<void()> ProcessMessages;
    // Set by a Cancel: the transfer stops after the block at hand, keeping what was written.
    bool CancelledFlag = false;
    // The name the Internet session introduces itself with.
    std::string Agent = "install";
    // How the Internet functions are loaded; the system's library unless replaced.
    InternetLibraryLoader LoadLibrary = LoadSystemInternetFunctions;

    // Fetches the remote file into the local one. A cancelled transfer returns normally
    // (OnAfterDownload says Aborted); every failure raises.
    void Download(const std::string& remoteName, const std::string& localName);
    void Connect();
    void Disconnect();

    [[nodiscard]] bool FunctionsLoaded() const { return functions_ != nullptr; }
    [[nodiscard]] bool HasInternetHandle() const { return internet_ != nullptr; }
    [[nodiscard]] bool HasConnection() const { return connection_ != nullptr; }
    [[nodiscard]] const std::string& LocalFileName() const { return localName_; }
    [[nodiscard]] const std::string& RemoteFileName() const { return remoteName_; }

private:
    template <typename Error>
    [[noreturn]] void Fail(const std::string& text);
    void Transfer(bool http);
    void CloseFile();

    TLoginInformation login_;
    std::unique_ptr<InternetFunctions> functions_;
    InternetHandle internet_ = nullptr;
    InternetHandle connection_ = nullptr;
    InternetHandle file_ = nullptr;
    std::string localName_;
    std::string remoteName_;
};

class TNetInstallLocation : public TCustomNetInstallLocation {
public:
    using TCustomNetInstallLocation::TCustomNetInstallLocation;
    [[nodiscard]] std::string ClassName() const override { return "TNetInstallLocation"; }
};

// Every net location joins this list while it exists; the one that last started to connect
// is the current one, whose server the error messages name.
[[nodiscard]] const std::vector<TCustomNetInstallLocation*>& NetLocationList();
[[nodiscard]] TCustomNetInstallLocation* CurrentNetLocation();

}  // namespace install
