/*
 * Drives TNetInstallLocation against a FakeServer handed in through FakeLoader, which records
 * every call into the internet functions in server.calls and counts them in opens, connects and
 * openHandles. The fixture sets up one HTTP location and records each OnDataReceived callback and
 * the OnAfterDownload abort flag. Each test then stocks server.files and may set failing steps,
 * the status, the content length or the error code. It calls Download and checks the local file,
 * the recorded calls and the raised message. Tests that need another setup build a fresh
 * TNetInstallLocation and copy the fixture's LoginInformation into it.
 */
#include <gtest/gtest.h>

#include "install/net/net_install_location.h"
#include "install/net/tests/fake_internet.h"
#include "install/tests/test_files.h"

namespace install {
namespace {

using testing::FakeLoader;
using testing::FakeServer;
using testing::MessageOf;

// Reads the whole file as raw bytes, so the comparison with the expected content is exact, byte
// for byte.
std::string ReadAll(const std::string& path) {
    const testing::Bytes bytes = testing::ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

// One OnDataReceived callback. The first test expects the first callback's bytes to be 8192, and
// the last callback's total and size to equal the whole 20000-byte file.
struct Received {
    std::int32_t bytes, total, size;
};

class NetLocationTest : public ::testing::Test {
protected:
    NetLocationTest() {
        location.SetName("NetLocation");
        location.LoadLibrary = FakeLoader(server);
        location.LoginInformation().Hostname = "files.example:8080";
        // The folder has a backslash and a space in it. The first test expects the request
        // "setup/disk 1/files.1", so backslashes become slashes and the space is kept.
        location.LoginInformation().Directory = "setup\\disk 1";
        location.OnDataReceived = [this](TCustomNetInstallLocation&, const std::string&, std::int32_t bytes,
                                         std::int32_t total, std::int32_t size, const void*) {
            received.push_back({bytes, total, size});
        };
        // afterAborted stays empty until OnAfterDownload fires, so a check against true or false
        // also proves that the event ran.
        location.OnAfterDownload = [this](TCustomNetInstallLocation&, bool aborted) { afterAborted = aborted; };
    }
    void UseFtp() { location.LoginInformation().Protocol = TInternetProtocol::ipFTP; }
    std::string Local() const { return ReadAll(local); }

    testing::TempDir dir;
    // Declared after dir, so dir already exists when this path is built from it.
    std::string local = dir / "local.1";
    FakeServer server;
    // Declared after server, so it is destroyed before the FakeServer that its loader was given.
    TNetInstallLocation location;
    std::vector<Received> received;
    std::optional<bool> afterAborted;
};

TEST_F(NetLocationTest, HttpDownloadsInBlocksWithProgressAndKeepsTheConnection) {
    // The 20000 bytes arrive in blocks of 8192. The running totals are 8192, 16384 and then 20000
    // after the last 3616 bytes, which gives the three callbacks checked below.
    const std::string archive(20000, 'x');
    server.files["setup/disk 1/files.1"] = archive;
    location.Download("files.1", local);
    EXPECT_EQ(Local(), archive);
    EXPECT_EQ(afterAborted, false);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].bytes, 8192);
    EXPECT_EQ(received[2].total, 20000);
    EXPECT_EQ(received[2].size, 20000) << "the size comes from the content length";
    // HTTP sends the empty user and password in quotes. The FTP test expects dashes instead for an
    // anonymous login.
    EXPECT_EQ(server.calls,
              (std::vector<std::string>{"Open install", "Connect files.example:8080 http user=\"\" password=\"\"",
                                        "HttpOpen setup/disk 1/files.1", "Send Accept: */*\r\n\r\n"}));

    // A second download on the same location opens only a new request. The openHandles count of 2
    // is the Internet handle and the connection, which stay open until Disconnect.
    server.files["setup/disk 1/filelist.lst"] = "list";
    location.Download("filelist.lst", dir / "list");
    EXPECT_EQ(ReadAll(dir / "list"), "list");
    EXPECT_EQ(server.opens, 1) << "a second download reuses the Internet handle";
    EXPECT_EQ(server.connects, 1) << "and the connection";
    EXPECT_EQ(server.openHandles, 2) << "only the request handles were closed";
    location.Disconnect();
    EXPECT_EQ(server.openHandles, 0);
}

TEST_F(NetLocationTest, FtpChangesToTheFolderWithSlashesAndLogsInAsConfigured) {
    UseFtp();
    struct Case {
        std::string directory, cd;
        bool anonymous;
        std::string connect;
    };
    // An empty folder becomes "/", and a padded, backslashed folder is trimmed and becomes
    // "pub/setup". Anonymous decides whether Connect gets the stored username and password or
    // dashes.
    for (const Case& c : {Case{"", "/", true, "Connect files.example:8080 ftp user=- password=-"},
                          Case{"  pub\\setup  ", "pub/setup", false,
                               "Connect files.example:8080 ftp user=\"anna\" password=\"secret\""}}) {
        // Each case gets a fresh location, so no handle or connection is reused and Open and
        // Connect appear in every call list.
        TNetInstallLocation fresh;
        fresh.LoadLibrary = FakeLoader(server);
        fresh.LoginInformation() = location.LoginInformation();
        fresh.LoginInformation().Directory = c.directory;
        fresh.LoginInformation().Anonymous = c.anonymous;
        fresh.LoginInformation().Username = "anna";
        fresh.LoginInformation().Password = "secret";
        // The call list is cleared so it holds only this case. The FTP file is stored under its
        // bare name, because the server has already changed to the folder with Cd.
        server.calls.clear();
        server.files["files.1"] = "abc";
        fresh.Download("files.1", local);
        EXPECT_EQ(Local(), "abc");
        EXPECT_EQ(server.calls, (std::vector<std::string>{"Open install", c.connect, "Cd " + c.cd, "FtpOpen files.1"}));
    }
}

TEST_F(NetLocationTest, EveryFailingStepRaisesItsMessageWithErrorServerAndAnswer) {
    struct Case {
        bool ftp;
        std::string step;      // the failing step of the stand-in
        std::string content;   // what the server holds under the name ("-": nothing)
        std::uint32_t status;  // HTTP status
        std::string message;   // the specific text
    };
    const std::string notFound = "Could not find the file files.1 on the server";
    // Cases with an empty step fail on content or status alone. For HTTP, a 200 reply whose body
    // has a 404 title, a 404 status, or an empty file all count as not found, and a 500 status
    // counts as a read error. An empty FTP file also counts as not found.
    const Case cases[] = {
        {false, "Open", "abc", 200, "Cannot open internet connection"},
        {false, "Connect", "abc", 200, "Cannot connect to host files.example:8080"},
        {true, "Cd", "abc", 200, "Cannot set directory on server to setup/disk 1"},
        {true, "", "-", 200, "Cannot open file files.1 on server"},
        {false, "HttpOpen", "abc", 200, "Cannot open file files.1 on server"},
        {false, "Send", "abc", 200, "Cannot send request for file files.1 to the server"},
        {true, "Query", "abc", 200, "Could not query file files.1 on server"},
        {false, "Length", "abc", 200, "Could not query file files.1 on server"},
        {true, "Read1", "abc", 200, "Could not read from file files.1 on the server"},
        {false, "Read2", "abc", 200, "Could not read from file files.1 on the server"},
        {false, "", "<html><title>404 Not Found</title>", 200, notFound},
        {false, "", "<html>not found</html>", 404, notFound},
        {false, "", "<html>broken</html>", 500, "Could not read from file files.1 on the server"},
        {false, "", "", 200, notFound},
        {true, "", "", 200, notFound},
        {true, "Close", "abc", 200, "Cannot close the file files.1 on the server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step + " " + c.message);
        FakeServer fresh;
        fresh.failing = {c.step};
        fresh.status = c.status;
        // With "-" no file is stored, so only the FTP open can fail. HTTP content is keyed by the
        // full folder path and FTP content by the bare name.
        if (c.content != "-") fresh.files[c.ftp ? "files.1" : "setup/disk 1/files.1"] = c.content;
        TNetInstallLocation net;
        net.LoadLibrary = FakeLoader(fresh);
        net.LoginInformation() = location.LoginInformation();
        if (c.ftp) net.LoginInformation().Protocol = TInternetProtocol::ipFTP;
        const std::string message = MessageOf([&] { net.Download("files.1", local); });
        // The prefix is c.message plus ". Error message ", which is 16 more characters. So each
        // message must start with exactly its own step's text, and the tail must name the server
        // and its response whatever failed.
        EXPECT_EQ(message.substr(0, c.message.size() + 16), c.message + ". Error message ");
        EXPECT_NE(message.find(". Server files.example:8080. Response from server 550 No such file"), std::string::npos)
            << message;
        // The error code name is checked only when a step was made to fail.
        if (!c.step.empty()) {
            EXPECT_NE(message.find("ERROR_INTERNET_CANNOT_CONNECT"), std::string::npos) << message;
        }
    }
}

TEST_F(NetLocationTest, AnErrorWithoutAServerAnswerSaysSoAndNamesTheCode) {
    server.failing = {"Open"};
    server.response.clear();
    // There is no server response and the error code has no entry in the name table. So the
    // message falls back to "Unregistered error code" and "No server response".
    server.error = 12999;
    EXPECT_EQ(MessageOf([&] { location.Download("files.1", local); }),
              "Cannot open internet connection. Error message Unregistered error code. Server files.example:8080. "
              "Response from server No server response");
    // A failed download still leaves this location as the current one.
    EXPECT_EQ(CurrentNetLocation(), &location);
}

TEST_F(NetLocationTest, ErrorCodeNames) {
    const std::pair<unsigned long, const char*> names[] = {
        {6, "ERROR_INVALID_HANDLE"},
        {12001, "ERROR_INTERNET_OUT_OF_HANDLES"},
        {12031, "ERROR_INTERNET_CONNECTION_RESET"},
        {12032, "ERROR_INTERNET_FORCE_RETRY"},
        {12033, "Unregistered error code"},
        {12036, "ERROR_INTERNET_HANDLE_EXISTS"},
        {12041, "ERROR_INTERNET_MIXED_SECURITY"},
        {12110, "ERROR_FTP_TRANSFER_IN_PROGRESS"},
        {12111, "ERROR_FTP_DROPPED"},
        {12130, "ERROR_GOPHER_PROTOCOL_ERROR"},
        {12138, "ERROR_GOPHER_UNKNOWN_LOCATOR"},
        {12139, "Unregistered error code"},
        {12150, "ERROR_HTTP_HEADER_NOT_FOUND"},
        {12155, "ERROR_HTTP_HEADER_ALREADY_EXISTS"},
        {12156, "Unregistered error code"},
        {0, "Unregistered error code"},
    };
    // Gaps between named codes, such as 12033 and 12139, and the code 0 must all come out as
    // "Unregistered error code".
    for (const auto& [code, name] : names) EXPECT_EQ(InternetErrorName(code), name) << code;
}

TEST_F(NetLocationTest, ACancelStopsAtOnceAndIsNoError) {
    server.files["setup/disk 1/files.1"] = std::string(30000, 'y');
    int pumps = 0;
    // The flag is set on the second pump. The test expects the download to stop after two
    // callbacks, with only the first 8192-byte block in the file and OnAfterDownload reporting an
    // abort.
    location.ProcessMessages = [&] {
        if (++pumps == 2) location.CancelledFlag = true;
    };
    location.Download("files.1", local);
    EXPECT_EQ(afterAborted, true);
    EXPECT_EQ(received.size(), 2u);
    EXPECT_EQ(Local().size(), 8192u) << "the block at hand is not written";
    EXPECT_EQ(server.openHandles, 2) << "the request was closed";

    // The pump counter is past 2 now, so the flag is only still true from the previous run. A
    // clean finish here shows that Download clears the flag when it starts.
    location.Download("files.1", local);
    EXPECT_EQ(afterAborted, false) << "each download starts uncancelled";
}

TEST_F(NetLocationTest, AMissingHeaderLeavesTheSizeUnknownAndABadValueCountsAsZero) {
    server.files["setup/disk 1/files.1"] = "abc";
    // An absent Content-Length and the non-numeric "12x" both give size 0 in the single callback,
    // and the three bytes are still written.
    for (const std::string length : {"", "12x"}) {
        server.contentLength = length;
        received.clear();
        location.Download("files.1", local);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].size, 0);
        EXPECT_EQ(Local(), "abc");
    }
}

TEST_F(NetLocationTest, LocalFileThatCannotBeWrittenAndLibraryThatCannotLoad) {
    server.files["setup/disk 1/files.1"] = "abc";
    // The local file sits in a folder that does not exist, so writing fails after the request was
    // already opened.
    const std::string nowhere = dir / "missing\\local.1";
    EXPECT_EQ(MessageOf([&] { location.Download("files.1", nowhere); }),
              "NetLocation could not write to the local dest file " + nowhere);
    EXPECT_EQ(server.openHandles, 2) << "the request is closed after a failed transfer";

    TNetInstallLocation system;
    // The loader throws before any handle exists, and Download passes its message through
    // unchanged.
    system.LoadLibrary = [&] {
        throw ENIL_FailLoadDLLProc("Failed to load the procedure HttpQueryInfo from WININET.DLL");
        return std::unique_ptr<InternetFunctions>();
    };
    EXPECT_EQ(MessageOf([&] { system.Download("files.1", local); }),
              "Failed to load the procedure HttpQueryInfo from WININET.DLL");
#ifndef _WIN32
    // Off Windows the system loader cannot find the internet library and raises its own hint about
    // shipping that library with the setup.
    system.LoadLibrary = LoadSystemInternetFunctions;
    EXPECT_EQ(MessageOf([&] { system.Download("files.1", local); }),
              "Failed to load the Wininet.dll. If this is a hybrid installation, you might want to include the "
              "WININET.DLL file in the PresetupFiles property of the TInstall component");
#endif
}

TEST_F(NetLocationTest, LoginCompletenessRemotePathsAndTheListOfLocations) {
    struct Case {
        bool anonymous;
        std::string host, user, password;
        bool complete;
    };
    // Anonymous needs a non-blank host, where " " counts as blank, and ignores user and password.
    // A named login needs a non-blank username or password, again with " " as blank, and does not
    // check the host.
    for (const Case& c :
         {Case{true, " ", "anna", "x", false}, Case{true, "h", "", "", true}, Case{false, "", "", " ", false},
          Case{false, "", "", "pw", true}, Case{false, "", "anna", "", true}}) {
        TLoginInformation login;
        login.Anonymous = c.anonymous;
        login.Hostname = c.host;
        login.Username = c.user;
        login.Password = c.password;
        EXPECT_EQ(login.IsComplete(), c.complete) << c.host << "/" << c.user << "/" << c.password;
    }
    // RemotePath trims the text, turns backslashes into slashes and gives "/" for a blank folder.
    EXPECT_EQ(RemotePath("  "), "/");
    EXPECT_EQ(RemotePath(" a\\b\\ "), "a/b/");

    // Each TNetInstallLocation is in NetLocationList while it lives. The failed Connect makes
    // other the current location, and destroying it removes it from the list and clears the
    // current one.
    const std::size_t before = NetLocationList().size();
    {
        TNetInstallLocation other;
        EXPECT_EQ(NetLocationList().size(), before + 1);
        other.LoadLibrary = FakeLoader(server);
        server.failing = {"Connect"};
        (void)MessageOf([&] { other.Download("x", local); });
        EXPECT_EQ(CurrentNetLocation(), &other);
    }
    EXPECT_EQ(NetLocationList().size(), before);
    EXPECT_EQ(CurrentNetLocation(), nullptr) << "a location that goes is no longer the current one";
}

}  // namespace
}  // namespace install
