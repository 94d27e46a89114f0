/*
 * Drives downloads through a replaceable set of Internet functions. Connect loads them once and
 * opens a session and a connection that stay open between downloads; for FTP it also changes into
 * the configured folder on every call. Download calls Connect, opens an FTP file or sends an HTTP
 * request, and Transfer reads the answer in 8192-byte blocks into a local file, reporting progress
 * to two handlers and stopping quietly when CancelledFlag is set. Every failure goes through Fail,
 * which builds one message from the step, the system error, the current location's server and the
 * server's last answer. Each location registers itself in a process-wide list while it exists.
 */
#include "install/net/net_install_location.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "install/framework/file_system.h"
#include "install/framework/strings.h"
#include "install/framework/text_format.h"

namespace install {

namespace {

// Bytes asked for in each ReadFile call, and also the size of the one buffer reused for every
// block.
constexpr std::uint32_t kBlockSize = 8192;
// The LastError value after a failed content-length query that is not treated as a failure: the
// expected size then stays 0.
constexpr std::uint32_t kHeaderNotFound = 12150;
constexpr std::size_t kNotFoundWindow = 30;  // the first characters of an answer that may say 404

// A function-local static, so a location constructed during static initialization still finds the
// list already built.
std::vector<TCustomNetInstallLocation*>& Locations() {
    static std::vector<TCustomNetInstallLocation*> locations;
    return locations;
}
// Set by Connect and cleared only by that same location's destructor. Fail takes the server name
// from here, not from the location that failed.
TCustomNetInstallLocation* current = nullptr;

// "server:port" names a port; a plain name uses the protocol's default one (0).
void SplitHost(const std::string& hostname, std::string& host, std::uint16_t& port) {
    // Example: " db:21 " gives host "db" and port 21. "db:", "a:b:1" (two colons), "db:70000" and
    // "db:+5" return early, keeping the whole trimmed text as the host with port 0.
    host = Trim(hostname);
    port = 0;
    const std::size_t colon = host.rfind(':');
    if (colon == std::string::npos || colon + 1 == host.size() || host.find(':') != colon) return;
    const std::string digits = host.substr(colon + 1);
    // More than five digits cannot be a port and is rejected before strtol, so the range check
    // below only sees values up to 99999.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) || digits.size() > 5)
        return;
    const long value = std::strtol(digits.c_str(), nullptr, 10);
    if (value < 1 || value > 65535) return;
    port = static_cast<std::uint16_t>(value);
    host.resize(colon);
}

// Looks only at the first 30 characters, or fewer if the block is shorter. "<html><title>404 Not
// Found..." matches because "404" begins within them.
bool ContainsNotFound(const char* block, std::uint32_t size) {
    const std::string start = UpperCaseAnsi(std::string_view(block, std::min<std::size_t>(size, kNotFoundWindow)));
    return start.find("404") != std::string::npos;
}

// Trims first. An empty header, or one with any non-digit such as a sign, gives 0, and larger
// values are clamped to INT32_MAX. For example "50003" gives 50003 and "12a" gives 0.
std::int32_t SizeFromHeader(const std::string& text) {
    const std::string value = Trim(text);
    if (value.empty() || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return static_cast<std::int32_t>(std::min<long long>(std::strtoll(value.c_str(), nullptr, 10), INT32_MAX));
}

}  // namespace

// Without Anonymous, any single non-blank field is enough, so a user name alone counts as
// complete.
bool TCustomLoginInformation::IsComplete() const {
    if (Anonymous) return !Trim(Hostname).empty();
    return !Trim(Hostname).empty() || !Trim(Password).empty() || !Trim(Username).empty();
}

// Example: " sub\dir " becomes "sub/dir"; no leading slash is added.
std::string RemotePath(const std::string& directory) {
    std::string path = Trim(directory);
    if (path.empty()) return "/";
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

const std::vector<TCustomNetInstallLocation*>& NetLocationList() { return Locations(); }
TCustomNetInstallLocation* CurrentNetLocation() { return current; }

// Registers itself so that NetLocationList sees it for its whole lifetime; the destructor removes
// it again.
TCustomNetInstallLocation::TCustomNetInstallLocation(TComponent* owner) : TComponent(owner) {
    Locations().push_back(this);
}

TCustomNetInstallLocation::~TCustomNetInstallLocation() {
    // A throwing destructor would terminate the program, so any failure while disconnecting is
    // swallowed here.
    try {
        Disconnect();
    } catch (...) {
    }
    // Released only after Disconnect, because closing the handles still needs the loaded
    // functions.
    functions_.reset();  // unloads the library
    auto& locations = Locations();
    locations.erase(std::remove(locations.begin(), locations.end(), this), locations.end());
    // Clears the current location so that Fail never reads a destroyed object.
    if (current == this) current = nullptr;
}

// Never returns. The message reads "<text>. Error message <name>. Server <host>. Response from
// server <answer>". Without loaded functions, the error named is that of code 0 and the answer is
// "No server response". The same answer text is used when LastResponseInfo yields nothing.
template <typename Error>
void TCustomNetInstallLocation::Fail(const std::string& text) {
    // The system's error first: asking the server for its answer may change it.
    const std::string error = InternetErrorName(functions_ ? functions_->LastError() : 0);
    const std::string server = current ? current->LoginInformation().Hostname : std::string();
    std::string response = "No server response";
    if (functions_)
        if (auto answer = functions_->LastResponseInfo()) response = std::move(*answer);
    throw Error(text + ". Error message " + error + ". Server " + server + ". Response from server " + response);
}

// Each step runs only while its handle is missing, so repeated calls reuse the session and the
// connection, and a failed Open or Connect is retried on the next call.
void TCustomNetInstallLocation::Connect() {
    // Set before anything can fail, so that error messages name this location's server.
    current = this;
    if (!functions_) functions_ = LoadLibrary();
    if (!internet_) {
        internet_ = functions_->Open(Agent);
        if (!internet_) Fail<ENIL_OpenSession>("Cannot open internet connection");
    }
    if (!connection_) {
        // The login events fire only when a new connection is made, not when an existing one is
        // reused.
        if (OnBeforeLogin) OnBeforeLogin(*this);
        std::string host;
        std::uint16_t port = 0;
        SplitHost(login_.Hostname, host, port);
        const bool ftp = login_.Protocol == TInternetProtocol::ipFTP;
        // An anonymous FTP login passes no name at all; HTTP passes empty ones.
        const char* user = login_.Anonymous ? (ftp ? nullptr : "") : login_.Username.c_str();
        const char* password = login_.Anonymous ? (ftp ? nullptr : "") : login_.Password.c_str();
        connection_ = functions_->Connect(internet_, host, port, login_.Protocol, user, password);
        // The message names the full Hostname, including any ":port" part.
        if (!connection_) Fail<ENIL_OpenService>(FormatText("Cannot connect to host %s", {login_.Hostname}));
        if (OnAfterLogin) OnAfterLogin(*this);
    }
    // Runs on every Connect, even over a reused connection, so a changed Directory takes effect on
    // the next download.
    if (login_.Protocol == TInternetProtocol::ipFTP) {
        const std::string directory = RemotePath(login_.Directory);
        if (!functions_->FtpSetCurrentDirectory(connection_, directory))
            Fail<ENIL_FTPSetDir>(FormatText("Cannot set directory on server to %s", {directory}));
    }
}

// A handle whose close fails is kept, so a later Disconnect tries it again. The functions stay
// loaded for reuse.
void TCustomNetInstallLocation::Disconnect() {
    if (!functions_) return;
    if (connection_ && functions_->CloseHandle(connection_)) connection_ = nullptr;
    if (internet_ && functions_->CloseHandle(internet_)) internet_ = nullptr;
}

// The names are recorded before OnBeforeDownload so that the handler can read them through
// RemoteFileName and LocalFileName.
void TCustomNetInstallLocation::Download(const std::string& remoteName, const std::string& localName) {
    Connect();
    remoteName_ = remoteName;
    localName_ = localName;
    // Cleared on every download so that a Cancel of the previous download does not stop this one.
    CancelledFlag = false;
    if (OnBeforeDownload) OnBeforeDownload(*this);
    const bool http = login_.Protocol == TInternetProtocol::ipHTTP;
    if (!http) {
        file_ = functions_->FtpOpenFile(connection_, remoteName);
        if (!file_) Fail<ENIL_FTPOpenFile>(FormatText("Cannot open file %s on server", {remoteName}));
    } else {
        // Examples: Directory "sub dir" requests "sub dir/list.lst". A blank Directory gives "/"
        // and so "/files.1". "a/" becomes "a//" and then loses one slash, giving "a/name".
        std::string folder = RemotePath(login_.Directory + "\\");
        if (folder.size() > 1 && folder.substr(folder.size() - 2) == "//") folder.pop_back();
        file_ = functions_->HttpOpenRequest(connection_, folder + remoteName);
        if (!file_) Fail<ENIL_HTTPOpenFile>(FormatText("Cannot open file %s on server", {remoteName}));
        // The request handle is closed before the send failure propagates, because the catch
        // around Transfer below does not cover this step.
        if (!functions_->HttpSendRequest(file_, "Accept: */*\r\n\r\n")) {
            try {
                Fail<ENIL_HTTPSendRequest>(FormatText("Cannot send request for file %s to the server", {remoteName}));
            } catch (...) {
                functions_->CloseHandle(file_);
                file_ = nullptr;
                throw;
            }
        }
    }
    try {
        Transfer(http);
    } catch (...) {
        // The transfer's own failure is the one to report.
        functions_->CloseHandle(file_);
        file_ = nullptr;
        throw;
    }
    // If closing fails, CloseFile raises and OnAfterDownload is not called.
    CloseFile();
    if (OnAfterDownload) OnAfterDownload(*this, CancelledFlag);
}

// The handle is cleared whether or not the close succeeds.
void TCustomNetInstallLocation::CloseFile() {
    const bool closed = functions_->CloseHandle(file_);
    file_ = nullptr;
    if (!closed) Fail<ENIL_FTPCloseFile>(FormatText("Cannot close the file %s on the server", {remoteName_}));
}

// The expected size comes from QueryDataAvailable for FTP and from the Content-Length header for
// HTTP. It is only passed on to the progress handlers.
void TCustomNetInstallLocation::Transfer(bool http) {
    const std::string& remote = remoteName_;
    std::int32_t fileSize = 0;
    if (!http) {
        std::uint32_t available = 0;
        if (!functions_->QueryDataAvailable(file_, available))
            Fail<ENIL_FailDataQuery>(FormatText("Could not query file %s on server", {remote}));
        fileSize = static_cast<std::int32_t>(std::min<std::uint32_t>(available, INT32_MAX));
    } else {
        // A server that answers with an error status has no such file to give, whatever
        // page it sends along.
        std::uint32_t status = 0;
        // A failed status query is ignored and the download goes on. Example: 404 raises
        // ENIL_FileNotFound, while 500 raises ENIL_ReadFile.
        if (functions_->HttpQueryStatusCode(file_, status) && status >= 400) {
            if (status == 404)
                Fail<ENIL_FileNotFound>(FormatText("Could not find the file %s on the server", {remote}));
            Fail<ENIL_ReadFile>(FormatText("Could not read from file %s on the server", {remote}));
        }
        std::string length;
        if (functions_->HttpQueryContentLength(file_, length))
            fileSize = SizeFromHeader(length);
        else if (functions_->LastError() != kHeaderNotFound)
            Fail<ENIL_FailDataQuery>(FormatText("Could not query file %s on server", {remote}));
    }

    // The local file is created only after the status and size checks have passed.
    const auto local = FileStream::Create(localName_);
    const std::string writeFailure = FormatText("%s could not write to the local dest file %s", {Name(), localName_});
    if (!local) throw ENIL_WriteDestFile(writeFailure);

    std::vector<char> block(kBlockSize);
    std::uint32_t read = 0;
    if (!functions_->ReadFile(file_, block.data(), kBlockSize, read))
        Fail<ENIL_ReadFile>(FormatText("Could not read from file %s on the server", {remote}));
    // Only the first block of an HTTP answer is checked, so a page with "404" near its start
    // counts as a missing file.
    if (http && ContainsNotFound(block.data(), read))
        Fail<ENIL_FileNotFound>(FormatText("Could not find the file %s on the server", {remote}));
    std::int64_t total = 0;
    while (read > 0) {
        total += read;
        const auto bytes = static_cast<std::int32_t>(read);
        // The running total is kept in 64 bits and clamped for the handlers, so a file over 2 GiB
        // cannot make it negative.
        const auto running = static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
        if (OnDataReceived) OnDataReceived(*this, remote, bytes, running, fileSize, block.data());
        if (EngineDataReceived) EngineDataReceived(*this, remote, bytes, running, fileSize, block.data());
        if (ProcessMessages) ProcessMessages();
        // A Cancel returns before writing the block just received and without Flush. Download then
        // closes the file normally and reports Aborted.
        if (CancelledFlag) return;
        if (local->Write(block.data(), read) != read) throw ENIL_WriteDestFile(writeFailure);
        if (!functions_->ReadFile(file_, block.data(), kBlockSize, read))
            Fail<ENIL_ReadFile>(FormatText("Could not read from file %s on the server", {remote}));
    }
    if (!local->Flush()) throw ENIL_WriteDestFile(writeFailure);
    // An answer with no bytes at all counts as a missing file, even though the empty local file
    // has already been flushed.
    if (total == 0) Fail<ENIL_FileNotFound>(FormatText("Could not find the file %s on the server", {remote}));
}

}  // namespace install
