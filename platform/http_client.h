#pragma once
// The programs' HTTP client over WinInet: one question (a method on a URL) and the status,
// the redirect's target and the reason there was no answer. Redirects are not followed, so
// the caller sees each step. Thread-safe: many questions may be under way at once; each has
// its own deadline, after which a watchdog closes it, and CancelAll closes every one.
#include <windows.h>

#include <wininet.h>

#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

struct HttpReply {
    bool answered = false;  // a status line came back
    bool timedOut = false;
    int status = 0;
    std::string location;  // the Location header of a redirect
    std::string error;     // why there was no answer
};

class HttpClient {
public:
    explicit HttpClient(const std::string& agent);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // `method` "HEAD" or "GET"; a GET's body is not read. http and https only.
    [[nodiscard]] HttpReply Ask(const std::string& url, const char* method, int timeoutSeconds);
    void CancelAll();

private:
    struct Pending;
    void Watch();
    // Closes a question's handles once: by its own thread, the watchdog or CancelAll.
    static void Close(Pending& pending);

    HINTERNET session_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::list<std::shared_ptr<Pending>> pending_;
    bool stopping_ = false;
    std::thread watchdog_;
};

}  // namespace platform
