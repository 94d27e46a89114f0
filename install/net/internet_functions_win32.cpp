// The system's Internet functions, loaded by name from WININET.DLL on first use so that a
// machine without the library fails with a clear message instead of not starting at all.
#include <windows.h>
#include <wininet.h>

#include <array>

#include "install/net/internet_functions.h"
#include "install/net/net_exceptions.h"

namespace install {

namespace {

using GetLastResponseInfoFn = BOOL(WINAPI*)(LPDWORD, LPSTR, LPDWORD);
using OpenFn = HINTERNET(WINAPI*)(LPCSTR, DWORD, LPCSTR, LPCSTR, DWORD);
using ConnectFn = HINTERNET(WINAPI*)(HINTERNET, LPCSTR, INTERNET_PORT, LPCSTR, LPCSTR, DWORD, DWORD, DWORD_PTR);
using FtpSetDirFn = BOOL(WINAPI*)(HINTERNET, LPCSTR);
using CloseFn = BOOL(WINAPI*)(HINTERNET);
using QueryDataFn = BOOL(WINAPI*)(HINTERNET, LPDWORD, DWORD, DWORD_PTR);
using ReadFn = BOOL(WINAPI*)(HINTERNET, LPVOID, DWORD, LPDWORD);
using FtpOpenFn = HINTERNET(WINAPI*)(HINTERNET, LPCSTR, DWORD, DWORD, DWORD_PTR);
using HttpOpenFn = HINTERNET(WINAPI*)(HINTERNET, LPCSTR, LPCSTR, LPCSTR, LPCSTR, LPCSTR*, DWORD, DWORD_PTR);
using HttpSendFn = BOOL(WINAPI*)(HINTERNET, LPCSTR, DWORD, LPVOID, DWORD);
using HttpQueryFn = BOOL(WINAPI*)(HINTERNET, DWORD, LPVOID, LPDWORD, LPDWORD);

// The names in the order they are looked up; the first missing one is reported.
constexpr std::array<const char*, 11> kNames = {"InternetGetLastResponseInfoA",
                                                "InternetOpenA",
                                                "InternetConnectA",
                                                "FtpSetCurrentDirectoryA",
                                                "InternetCloseHandle",
                                                "InternetQueryDataAvailable",
                                                "InternetReadFile",
                                                "FtpOpenFileA",
                                                "HttpOpenRequestA",
                                                "HttpSendRequestA",
                                                "HttpQueryInfoA"};

// A looked-up function as its own type.
template <typename Function>
Function As(FARPROC proc) {
    // FARPROC goes through void* to the target pointer type; the caller must name the export's
    // real signature, since a call through a wrong one is undefined.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(proc));
}

// Owns the loaded module and one pointer per looked-up name; each pointer is valid only while
// library_ stays loaded, which lasts as long as the object.
class WinInetFunctions final : public InternetFunctions {
public:
    // procs must come in kNames order, from the last-response function at index 0 to the query
    // function at index 10, so adding a name means changing both lists together.
    WinInetFunctions(HMODULE library, const std::array<FARPROC, kNames.size()>& procs) : library_(library) {
        getLastResponseInfo_ = As<GetLastResponseInfoFn>(procs[0]);
        open_ = As<OpenFn>(procs[1]);
        connect_ = As<ConnectFn>(procs[2]);
        ftpSetDir_ = As<FtpSetDirFn>(procs[3]);
        close_ = As<CloseFn>(procs[4]);
        queryData_ = As<QueryDataFn>(procs[5]);
        read_ = As<ReadFn>(procs[6]);
        ftpOpen_ = As<FtpOpenFn>(procs[7]);
        httpOpen_ = As<HttpOpenFn>(procs[8]);
        httpSend_ = As<HttpSendFn>(procs[9]);
        httpQuery_ = As<HttpQueryFn>(procs[10]);
    }
    // Frees the module once; copying is deleted so no second object can free it again.
    ~WinInetFunctions() override { FreeLibrary(library_); }
    WinInetFunctions(const WinInetFunctions&) = delete;
    WinInetFunctions& operator=(const WinInetFunctions&) = delete;

    InternetHandle Open(const std::string& agent) override {
        // Uses the system's preconfigured proxy settings, with no explicit proxy, no bypass list
        // and no flags.
        return open_(agent.c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    }
    InternetHandle Connect(InternetHandle internet, const std::string& host, std::uint16_t port,
                           TInternetProtocol protocol, const char* user, const char* password) override {
        const bool ftp = protocol == TInternetProtocol::ipFTP;
        // The service follows the protocol; flags and context are 0.
        return connect_(internet, host.c_str(), port, user, password,
                        ftp ? INTERNET_SERVICE_FTP : INTERNET_SERVICE_HTTP, 0, 0);
    }
    bool FtpSetCurrentDirectory(InternetHandle connection, const std::string& directory) override {
        return ftpSetDir_(connection, directory.c_str()) != FALSE;
    }
    bool CloseHandle(InternetHandle handle) override { return close_(handle) != FALSE; }
    bool QueryDataAvailable(InternetHandle file, std::uint32_t& bytes) override {
        DWORD available = 0;
        // bytes is always written, with whatever available holds, which is 0 when the call did not
        // set it.
        const bool ok = queryData_(file, &available, 0, 0) != FALSE;
        bytes = available;
        return ok;
    }
    bool ReadFile(InternetHandle file, void* buffer, std::uint32_t size, std::uint32_t& read) override {
        DWORD got = 0;
        // The same holds for the count read; a successful read of 0 bytes means the end of the
        // file.
        const bool ok = read_(file, buffer, size, &got) != FALSE;
        read = got;
        return ok;
    }
    InternetHandle FtpOpenFile(InternetHandle connection, const std::string& name) override {
        return ftpOpen_(connection, name.c_str(), GENERIC_READ, FTP_TRANSFER_TYPE_BINARY, 0);
    }
    InternetHandle HttpOpenRequest(InternetHandle connection, const std::string& object) override {
        // A null version, referrer and accept types leave those to the library's defaults;
        // INTERNET_FLAG_EXISTING_CONNECT lets the request reuse an existing connection.
        return httpOpen_(connection, "GET", object.c_str(), nullptr, nullptr, nullptr,
                         INTERNET_FLAG_RELOAD | INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_NO_CACHE_WRITE, 0);
    }
    bool HttpSendRequest(InternetHandle request, const std::string& headers) override {
        // The header length comes from the string's size; no request body is sent.
        return httpSend_(request, headers.c_str(), static_cast<DWORD>(headers.size()), nullptr, 0) != FALSE;
    }
    bool HttpQueryContentLength(InternetHandle request, std::string& value) override {
        // 33 bytes hold 32 characters and the terminator; a longer value makes the call fail and
        // returns false, and strnlen stops at the buffer's end even without a terminator.
        char buffer[33] = {};
        DWORD size = sizeof buffer;
        if (!httpQuery_(request, HTTP_QUERY_CONTENT_LENGTH, buffer, &size, nullptr)) return false;
        value.assign(buffer, strnlen(buffer, sizeof buffer));
        return true;
    }
    bool HttpQueryStatusCode(InternetHandle request, std::uint32_t& status) override {
        DWORD code = 0;
        DWORD size = sizeof code;
        // HTTP_QUERY_FLAG_NUMBER returns the status as a DWORD instead of text, so size is the
        // DWORD's size.
        if (!httpQuery_(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &code, &size, nullptr)) return false;
        status = code;
        return true;
    }
    std::optional<std::string> LastResponseInfo() override {
        // An answer that does not fit in 3000 bytes makes the call fail, which gives none.
        char buffer[3000] = {};
        DWORD error = 0;
        DWORD size = sizeof buffer;
        if (!getLastResponseInfo_(&error, buffer, &size)) return std::nullopt;
        return std::string(buffer, strnlen(buffer, sizeof buffer));
    }
    // Reads the thread's last error, so it must be called right after the failing call, before any
    // other system call on the same thread.
    std::uint32_t LastError() override { return GetLastError(); }

private:
    HMODULE library_;
    GetLastResponseInfoFn getLastResponseInfo_;
    OpenFn open_;
    ConnectFn connect_;
    FtpSetDirFn ftpSetDir_;
    CloseFn close_;
    QueryDataFn queryData_;
    ReadFn read_;
    FtpOpenFn ftpOpen_;
    HttpOpenFn httpOpen_;
    HttpSendFn httpSend_;
    HttpQueryFn httpQuery_;
};

}  // namespace

std::unique_ptr<InternetFunctions> LoadSystemInternetFunctions() {
    // LoadLibraryA returns null when the library or one it depends on cannot be found.
    HMODULE library = LoadLibraryA("WININET.DLL");
    if (!library)
        throw ENIL_FailLoadWININET(
            "Failed to load the Wininet.dll. If this is a hybrid installation, you might want to include the "
            "WININET.DLL file in the PresetupFiles property of the TInstall component");
    std::array<FARPROC, kNames.size()> procs{};
    // Names are looked up in kNames order and the first missing one stops the loop; the library is
    // freed before the throw, since no object owns it yet.
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        procs[i] = GetProcAddress(library, kNames[i]);
        if (!procs[i]) {
            FreeLibrary(library);
            std::string name = kNames[i];
            // Drops a trailing A, so FtpOpenFileA is reported as FtpOpenFile while
            // InternetCloseHandle stays as it is.
            if (name.back() == 'A') name.pop_back();
            throw ENIL_FailLoadDLLProc("Failed to load the procedure " + name + " from WININET.DLL");
        }
    }
    // Ownership of the module passes to the new object, which frees it on destruction.
    return std::make_unique<WinInetFunctions>(library, procs);
}

}  // namespace install
