// Real downloads over the system's Internet functions from an HTTP and an FTP server on
// 127.0.0.1, which the tests start themselves (a Python script serving one folder).
#include <winsock2.h>
// winsock2.h comes first.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "install/net/net_install_location.h"
#include "install/tests/test_files.h"

namespace install {
namespace {

using testing::MessageOf;

// Prefixes the drive Z: and turns slashes into backslashes. Example: "/opt/tool/run" becomes
// "Z:\opt\tool\run".
std::string WindowsPath(std::string unixPath) {
    for (char& c : unixPath)
        if (c == '/') c = '\\';
    return "Z:" + unixPath;
}

// Returns the file's bytes as a string so that the content can be compared with EXPECT_EQ.
std::string ReadAll(const std::string& path) {
    const testing::Bytes bytes = testing::ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

// A port nobody listens on: one the system just handed out and took back.
std::uint16_t UnusedPort() {
    // Binding to port 0 lets the system pick a free loopback port. getsockname reads that port
    // back, and the socket is closed, so nothing listens there when a test connects.
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int size = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    closesocket(s);
    return ntohs(address.sin_port);
}

// The two servers over one folder, for the whole test program.
class LocalServers : public ::testing::Environment {
public:
    // Writes the fixture files and starts the server script with the folder, a ports file and a
    // stop file given as host paths. It then polls up to 300 × 50 ms (15 s) for the ports file,
    // which holds the HTTP port and then the FTP port.
    void SetUp() override {
        folder_ = std::make_unique<testing::TempDir>();
        // 50003 bytes, more than one 8192-byte block, so the progress and cancel tests see several
        // reads.
        Write("files.1", std::string(50000, 'a') + "end");
        Write("empty.1", "");
        // An existing file whose first characters contain "404".
        Write("page.1", "<html><title>404 Not Found</title></html>");
        std::filesystem::create_directories(HostPath(Folder() + "\\sub dir"));
        Write("sub dir\\list.lst", "list of files");
        const std::string ports = Folder() + "\\ports";
        std::string command = std::string("\"") + NET_TEST_PYTHON + "\" \"" + NET_TEST_SERVERS + "\" \"" +
                              UnixPath(Folder()) + "\" \"" + UnixPath(ports) + "\" \"" + UnixPath(StopFile()) + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        // The program is started through its Windows path, while the command line carries the host
        // paths.
        const std::string program = WindowsPath(NET_TEST_PYTHON);
        if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process))
            throw std::runtime_error("cannot start the test servers: " + std::to_string(GetLastError()));
        // Both handles are closed at once. The process is never waited for and is stopped only
        // through the stop file.
        if (process.hProcess) CloseHandle(process.hProcess);
        if (process.hThread) CloseHandle(process.hThread);
        for (int i = 0; i < 300 && !testing::Exists(ports); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(HostPath(ports));
        if (!(in >> httpPort >> ftpPort)) throw std::runtime_error("the test servers did not start");
    }
    // The folder goes with the program: the servers must have seen the stop before.
    void TearDown() override {
        // Writing the stop file asks the servers to quit. The loop then waits up to 100 × 50 ms
        // for the ports file to disappear.
        std::ofstream(HostPath(StopFile())) << "stop";
        const std::string ports = Folder() + "\\ports";
        for (int i = 0; i < 100 && testing::Exists(ports); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    static std::string Folder() { return folder_->Path(); }
    static inline int httpPort = 0;
    static inline int ftpPort = 0;

private:
    static std::string StopFile() { return Folder() + "\\stop"; }
    static void Write(const std::string& name, const std::string& text) {
        testing::WriteText(Folder() + "\\" + name, text);
    }
    // The folder as the servers (outside Windows) name it.
    static std::string UnixPath(const std::string& path) {
        // Looks up a kernel32 export that maps a Windows path to the host's own path, and throws
        // when it is absent. The returned buffer is freed from the process heap.
        char* unix = nullptr;
        using Convert = char*(CDECL*)(LPCWSTR);
        const auto convert = reinterpret_cast<Convert>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
        if (!convert) throw std::runtime_error("these tests run under Wine");
        const std::wstring wide(path.begin(), path.end());
        unix = convert(wide.c_str());
        std::string result = unix ? unix : "";
        HeapFree(GetProcessHeap(), 0, unix);
        return result;
    }
    static inline std::unique_ptr<testing::TempDir> folder_;
};

// Registering during static initialization makes gtest run SetUp before the first test and
// TearDown after the last; gtest owns the object.
const auto* const servers = ::testing::AddGlobalTestEnvironment(new LocalServers);

class NetDownload : public ::testing::TestWithParam<TInternetProtocol> {
protected:
    // Each test gets a fresh location pointed at the server for its protocol. The handlers record
    // the aborted flag and the last progress numbers.
    NetDownload() {
        location.SetName("NetLocation");
        Point(GetParam() == TInternetProtocol::ipHTTP ? LocalServers::httpPort : LocalServers::ftpPort);
        location.LoginInformation().Protocol = GetParam();
        location.OnAfterDownload = [this](TCustomNetInstallLocation&, bool aborted) { afterAborted = aborted; };
        location.OnDataReceived = [this](TCustomNetInstallLocation&, const std::string&, std::int32_t,
                                         std::int32_t total, std::int32_t size, const void*) {
            lastTotal = total;
            lastSize = size;
        };
    }
    // The ":port" suffix is split off by the location before it connects.
    void Point(int port) { location.LoginInformation().Hostname = "127.0.0.1:" + std::to_string(port); }
    [[nodiscard]] bool Http() const { return GetParam() == TInternetProtocol::ipHTTP; }

    testing::TempDir dir;
    std::string local = dir / "local.1";
    TNetInstallLocation location;
    std::optional<bool> afterAborted;
    std::int32_t lastTotal = 0;
    std::int32_t lastSize = 0;
};

// Checks the 50003-byte content and, for HTTP, the header size. A Disconnect and a new Directory
// then show that the next Download reconnects and fetches from "sub dir".
TEST_P(NetDownload, FetchesFilesAndFoldersAndReusesTheConnection) {
    location.Download("files.1", local);
    EXPECT_EQ(ReadAll(local), std::string(50000, 'a') + "end");
    EXPECT_EQ(afterAborted, false);
    EXPECT_EQ(lastTotal, 50003);
    if (Http()) {
        EXPECT_EQ(lastSize, 50003) << "the size of the content-length header";
    }
    EXPECT_TRUE(location.HasConnection());

    location.LoginInformation().Directory = "sub dir";
    TNetInstallLocation& again = location;
    again.Disconnect();
    again.Download("list.lst", dir / "list");
    EXPECT_EQ(ReadAll(dir / "list"), "list of files");
}

// A missing file fails at open for FTP and at reading for HTTP, and an empty file fails on zero
// bytes. The 404-looking page fails only over HTTP; FTP downloads it, so the expected text is "(no
// error)".
TEST_P(NetDownload, MissingEmptyAndNotFoundPagesAreMissingFiles) {
    struct Case {
        std::string remote;
        std::string message;
    };
    const std::string openFailure = "Cannot open file nothing.1 on server";
    for (const Case& c : {Case{"nothing.1", Http() ? "Could not find the file nothing.1 on the server" : openFailure},
                          Case{"empty.1", "Could not find the file empty.1 on the server"},
                          Case{"page.1", Http() ? "Could not find the file page.1 on the server" : "(no error)"}}) {
        SCOPED_TRACE(c.remote);
        const std::string error = MessageOf([&] { location.Download(c.remote, local); });
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << error;
        if (c.message != "(no error)") {
            EXPECT_NE(error.find(". Server " + location.LoginInformation().Hostname + ". Response from server "),
                      std::string::npos)
                << error;
        }
    }
}

// ProcessMessages runs after each block. Setting the flag at the second block stops the transfer
// short of 50003 bytes without an error, and the next Download clears the flag and gets the whole
// file.
TEST_P(NetDownload, ACancelInTheMiddleStopsWithoutError) {
    int blocks = 0;
    location.ProcessMessages = [&] {
        if (++blocks == 2) location.CancelledFlag = true;
    };
    location.Download("files.1", local);
    EXPECT_EQ(afterAborted, true);
    EXPECT_EQ(blocks, 2);
    EXPECT_LT(std::filesystem::file_size(HostPath(local)), 50003u);

    location.ProcessMessages = nullptr;
    location.Download("files.1", local);
    EXPECT_EQ(std::filesystem::file_size(HostPath(local)), 50003u) << "the next download is whole";
}

// Nothing listens on the port. By the expected messages, HTTP fails only when sending and FTP
// fails at connect, and both name the system's cannot-connect error.
TEST_P(NetDownload, AServerThatIsNotThereFailsClearly) {
    Point(UnusedPort());
    const std::string error = MessageOf([&] { location.Download("files.1", local); });
    const std::string expected = Http() ? "Cannot send request for file files.1 to the server"
                                        : "Cannot connect to host " + location.LoginInformation().Hostname;
    EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
    EXPECT_NE(error.find("Error message ERROR_INTERNET_CANNOT_CONNECT"), std::string::npos) << error;
}

// Names each instantiation by its protocol, so the test names end in HTTP or FTP.
INSTANTIATE_TEST_SUITE_P(Protocols, NetDownload, ::testing::Values(TInternetProtocol::ipHTTP, TInternetProtocol::ipFTP),
                         [](const auto& protocol) {
                             return protocol.param == TInternetProtocol::ipHTTP ? "HTTP" : "FTP";
                         });

}  // namespace
}  // namespace install
