/*
 * Simulates the Internet functions for tests. FakeServer holds the files, the HTTP status and
 * length header, and the set of step names that should fail, and it records each call;
 * FakeInternet answers from it. Opening an FTP file or an HTTP request makes the matching file the
 * current content and resets the read position and the read count, and ReadFile then hands the
 * content out in pieces no larger than blockLimit. A step fails when its name is in failing, which
 * also sets the error that LastError returns. openHandles rises with each handle given out and
 * falls with each successful close of a non-null handle.
 */
#pragma once
// A stand-in for the Internet functions: a server of named files that can fail any step and
// notes what it was asked.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "install/net/internet_functions.h"

namespace install::testing {

struct FakeServer {
    // Keyed by the exact path asked for. For HTTP that path includes the folder prefix, as in
    // "/files.1".
    std::map<std::string, std::string> files;   // by the path asked for (FTP: the name)
    std::uint32_t status = 200;                 // HTTP status of every answer
    std::string contentLength = "auto";         // "auto": the file's size; "" : no header
    // Reads are named by their order within one file, so "Read2" fails only the second read.
    std::set<std::string> failing;              // steps that fail: "Open", "Connect", "Read2", ...
    std::uint32_t error = 12029;                // the error a failing step leaves
    std::string response = "550 No such file";  // the last answer; "" : none to be had
    std::uint32_t blockLimit = 8192;            // at most this many bytes per read

    // What was asked, in order ("Open install", "Connect host:0 ftp user=- password=-", ...).
    std::vector<std::string> calls;
    int opens = 0;
    int connects = 0;
    // Handles given out minus handles closed; a failing close leaves the count unchanged.
    int openHandles = 0;
};

class FakeInternet final : public InternetFunctions {
public:
    explicit FakeInternet(FakeServer& server) : server_(server) {}

    InternetHandle Open(const std::string& agent) override {
        server_.calls.push_back("Open " + agent);
        ++server_.opens;
        return Handle("Open");
    }
    InternetHandle Connect(InternetHandle, const std::string& host, std::uint16_t port, TInternetProtocol protocol,
                           const char* user, const char* password) override {
        server_.calls.push_back("Connect " + host + ":" + std::to_string(port) +
                                (protocol == TInternetProtocol::ipFTP ? " ftp" : " http") + " user=" + Text(user) +
                                " password=" + Text(password));
        ++server_.connects;
        return Handle("Connect");
    }
    bool FtpSetCurrentDirectory(InternetHandle, const std::string& directory) override {
        server_.calls.push_back("Cd " + directory);
        directory_ = directory;
        return !Fails("Cd");
    }
    bool CloseHandle(InternetHandle handle) override {
        if (Fails("Close")) return false;
        if (handle) --server_.openHandles;
        return true;
    }
    bool QueryDataAvailable(InternetHandle, std::uint32_t& bytes) override {
        bytes = static_cast<std::uint32_t>(content_.size());
        return !Fails("Query");
    }
    bool ReadFile(InternetHandle, void* buffer, std::uint32_t size, std::uint32_t& read) override {
        ++reads_;
        if (Fails("Read" + std::to_string(reads_))) return false;
        // Example: with 20000 bytes and blockLimit 8192, successive reads return 8192, 8192, 3616
        // and then 0.
        read = static_cast<std::uint32_t>(std::min<std::size_t>({size, server_.blockLimit, content_.size() - at_}));
        std::copy_n(content_.data() + at_, read, static_cast<char*>(buffer));
        at_ += read;
        return true;
    }
    InternetHandle FtpOpenFile(InternetHandle, const std::string& name) override {
        server_.calls.push_back("FtpOpen " + name);
        return Begin(name, "FtpOpen");
    }
    InternetHandle HttpOpenRequest(InternetHandle, const std::string& object) override {
        server_.calls.push_back("HttpOpen " + object);
        return Begin(object, "HttpOpen");
    }
    bool HttpSendRequest(InternetHandle, const std::string& headers) override {
        server_.calls.push_back("Send " + headers);
        return !Fails("Send");
    }
    bool HttpQueryContentLength(InternetHandle, std::string& value) override {
        if (Fails("Length")) return false;
        if (server_.contentLength.empty()) {
            lastError_ = 12150;  // no such header
            return false;
        }
        value = server_.contentLength == "auto" ? std::to_string(content_.size()) : server_.contentLength;
        return true;
    }
    // Always succeeds, so setting status is the only way to reach the caller's error-status
    // branch.
    bool HttpQueryStatusCode(InternetHandle, std::uint32_t& status) override {
        status = server_.status;
        return true;
    }
    std::optional<std::string> LastResponseInfo() override {
        // An empty response string means no answer is available, so callers fall back to their own
        // text.
        if (server_.response.empty()) return std::nullopt;
        return server_.response;
    }
    std::uint32_t LastError() override { return lastError_; }

private:
    // A null text prints as "-" and any other in quotes, so the call log tells a null user apart
    // from an empty one.
    static std::string Text(const char* text) { return text ? "\"" + std::string(text) + "\"" : "-"; }
    bool Fails(const std::string& step) {
        if (!server_.failing.count(step)) return false;
        lastError_ = server_.error;
        return true;
    }
    InternetHandle Handle(const std::string& step) {
        if (Fails(step)) return nullptr;
        ++server_.openHandles;
        // Each handle is a small, increasing integer cast to a pointer: distinct within one
        // instance and never null.
        return reinterpret_cast<InternetHandle>(static_cast<std::uintptr_t>(++handles_));
    }
    InternetHandle Begin(const std::string& path, const std::string& step) {
        const auto found = server_.files.find(path);
        content_ = found != server_.files.end() ? found->second : std::string();
        at_ = 0;
        reads_ = 0;
        // A missing path makes FtpOpen fail with its own error. HttpOpen still succeeds with empty
        // content, so an HTTP miss only shows up when reading.
        if (found == server_.files.end() && step == "FtpOpen") {
            lastError_ = 12003;
            return nullptr;
        }
        return Handle(step);
    }

    FakeServer& server_;
    std::string directory_;
    std::string content_;
    std::size_t at_ = 0;
    int reads_ = 0;
    int handles_ = 0;
    std::uint32_t lastError_ = 0;
};

// A loader that hands out stand-ins over the server.
inline InternetLibraryLoader FakeLoader(FakeServer& server) {
    return [&server] { return std::make_unique<FakeInternet>(server); };
}

}  // namespace install::testing
