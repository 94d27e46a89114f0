/*
 * Answers one HTTP question per call of Ask over a WinInet session the constructor opens, while a
 * watchdog thread wakes every 100 ms. Ask splits the URL, lists a shared Pending in pending_, and
 * opens the connection and request under that Pending's mutex. It then sends without holding that
 * mutex. The watchdog and CancelAll walk pending_ under mutex_, mark a Pending timed out or
 * cancelled and close its handles, which ends the blocked send; Ask reads those flags afterwards
 * to pick its error. The Unlist guard closes and unlists the Pending on every return.
 */
#include "platform/http_client.h"

#include <chrono>
#include <vector>

namespace platform {
namespace {

// The three certificate codes share one text; any other code becomes its number, e.g. 5 gives
// "Network error 5".
std::string ErrorText(DWORD code) {
    switch (code) {
        case ERROR_INTERNET_TIMEOUT: return "The request timed out";
        case ERROR_INTERNET_NAME_NOT_RESOLVED: return "The server name could not be resolved";
        case ERROR_INTERNET_CANNOT_CONNECT: return "A connection with the server could not be established";
        case ERROR_INTERNET_CONNECTION_ABORTED: return "The connection with the server was ended";
        case ERROR_INTERNET_CONNECTION_RESET: return "The connection with the server was reset";
        case ERROR_INTERNET_OPERATION_CANCELLED: return "The request was cancelled";
        case ERROR_INTERNET_INVALID_URL: return "The address is not valid";
        case ERROR_INTERNET_UNRECOGNIZED_SCHEME: return "The address is not a web address";
        case ERROR_INTERNET_SEC_CERT_DATE_INVALID:
        case ERROR_INTERNET_SEC_CERT_CN_INVALID:
        case ERROR_INTERNET_INVALID_CA: return "The server's certificate is not valid";
        default: return "Network error " + std::to_string(code);
    }
}

}  // namespace

// One question under way: its handles and deadline. The handles are closed exactly once.
struct HttpClient::Pending {
    // Guards every field below, since Ask, the watchdog and CancelAll touch them at once.
    std::mutex mutex;
    HINTERNET connection = nullptr;
    HINTERNET request = nullptr;
    // Set once by Close; after that no handle is opened or closed again for this question.
    bool closed = false;
    // Set before the handles are closed, so Ask can tell a closed request from a network failure.
    bool timedOut = false;
    bool cancelled = false;
    std::chrono::steady_clock::time_point deadline;
};

// session_ is declared before watchdog_, so it is opened before the thread starts; a failed
// InternetOpenA leaves it null and every Ask then fails at once.
HttpClient::HttpClient(const std::string& agent)
    : session_(::InternetOpenA(agent.c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)),
      watchdog_([this] { Watch(); }) {}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        // Set under mutex_ so Watch cannot miss it between its check and its wait; notify_all cuts
        // the wait short.
        stopping_ = true;
    }
    wake_.notify_all();
    // Joined before the session closes, so no watchdog Close runs on a closed session.
    watchdog_.join();
    if (session_) ::InternetCloseHandle(session_);
}

void HttpClient::Close(Pending& pending) {
    std::lock_guard lock(pending.mutex);
    // A second call from another thread returns here without touching handles already freed.
    if (pending.closed) return;
    pending.closed = true;
    // The request goes before the connection it was opened on.
    if (pending.request) ::InternetCloseHandle(pending.request);
    if (pending.connection) ::InternetCloseHandle(pending.connection);
}

// Holds mutex_ through each walk, so Ask cannot add or remove a Pending while it runs.
void HttpClient::Watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, std::chrono::milliseconds(100));
        const auto now = std::chrono::steady_clock::now();
        for (const std::shared_ptr<Pending>& pending : pending_) {
            if (now < pending->deadline) continue;
            {
                std::lock_guard guard(pending->mutex);
                // A timed-out question stays listed until its Ask returns, so it is skipped here
                // on later walks.
                if (pending->closed) continue;
                // The flag is set before Close so Ask sees why its send failed; the guard ends
                // first because Close takes the same non-recursive mutex.
                pending->timedOut = true;
            }
            Close(*pending);
        }
    }
}

// Ask checks timedOut before cancelled, so a question the watchdog already closed still reports a
// timeout.
void HttpClient::CancelAll() {
    std::lock_guard lock(mutex_);
    for (const std::shared_ptr<Pending>& pending : pending_) {
        {
            std::lock_guard guard(pending->mutex);
            pending->cancelled = true;
        }
        Close(*pending);
    }
}

HttpReply HttpClient::Ask(const std::string& url, const char* method, int timeoutSeconds) {
    HttpReply reply;
    if (!session_) {
        reply.error = ErrorText(::GetLastError());
        return reply;
    }
    char host[INTERNET_MAX_HOST_NAME_LENGTH + 1] = {};
    std::vector<char> path(url.size() + 2);
    std::vector<char> extra(url.size() + 2);
    URL_COMPONENTSA parts{};
    parts.dwStructSize = sizeof parts;
    parts.lpszHostName = host;
    parts.dwHostNameLength = sizeof host;
    parts.lpszUrlPath = path.data();
    parts.dwUrlPathLength = static_cast<DWORD>(path.size());
    parts.lpszExtraInfo = extra.data();
    parts.dwExtraInfoLength = static_cast<DWORD>(extra.size());
    if (!::InternetCrackUrlA(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts) ||
        (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) || host[0] == '\0') {
        reply.error = ErrorText(ERROR_INTERNET_INVALID_URL);
        return reply;
    }
    std::string object = path.data();
    if (object.empty()) object = "/";
    // The query goes to the server; the fragment stays with the browser.
    std::string query = extra.data();
    query = query.substr(0, query.find('#'));
    object += query;

    auto pending = std::make_shared<Pending>();
    // Counted from before the connect, so connecting time counts toward the deadline.
    pending->deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    {
        std::lock_guard lock(mutex_);
        // Listed before any handle exists, so the watchdog can close whatever is opened next.
        pending_.push_back(pending);
    }
    // Runs on every return below; removal waits on mutex_, so it never happens during a watchdog
    // or CancelAll walk.
    struct Unlist {
        HttpClient& client;
        std::shared_ptr<Pending> pending;
        ~Unlist() {
            Close(*pending);
            std::lock_guard lock(client.mutex_);
            client.pending_.remove(pending);
        }
    } unlist{*this, pending};

    {
        std::lock_guard guard(pending->mutex);
        // Opening under the Pending lock keeps the watchdog from closing between this check and
        // the store of a new handle; an already closed question returns the default reply.
        if (pending->closed) return reply;
        pending->connection =
            ::InternetConnectA(session_, host, parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
        if (pending->connection) {
            // No redirect is followed so the caller sees each Location; no cache, cookies or
            // dialogs.
            DWORD flags = INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                          INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI | INTERNET_FLAG_PRAGMA_NOCACHE;
            if (parts.nScheme == INTERNET_SCHEME_HTTPS) flags |= INTERNET_FLAG_SECURE;
            pending->request =
                ::HttpOpenRequestA(pending->connection, method, object.c_str(), nullptr, nullptr, nullptr, flags, 0);
        }
        // A failed connect leaves the request null too, and GetLastError still holds that call's
        // code.
        if (!pending->request) {
            reply.error = ErrorText(::GetLastError());
            return reply;
        }
        // The system's own timeouts come a second after the watchdog's, which says why.
        DWORD milliseconds = static_cast<DWORD>(timeoutSeconds) * 1000 + 1000;
        // E.g. a timeout of 10 seconds gives 11000 ms for connecting, sending and receiving.
        for (const DWORD option :
             {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT})
            ::InternetSetOptionA(pending->request, option, &milliseconds, sizeof milliseconds);
    }
    // The request handle stays valid while this thread uses it: closing it from another
    // thread ends the call with an error, and Close releases it only once.
    HINTERNET request = pending->request;
    // No lock is held here, so the watchdog or CancelAll can close the request and end this call.
    const BOOL sent = ::HttpSendRequestA(request, nullptr, 0, nullptr, 0);
    const DWORD sendError = sent ? 0 : ::GetLastError();
    {
        // The rest runs under the Pending lock, so no other thread closes the request while its
        // status and headers are read.
        std::lock_guard guard(pending->mutex);
        if (pending->timedOut) {
            reply.timedOut = true;
            reply.error = ErrorText(ERROR_INTERNET_TIMEOUT);
            return reply;
        }
        if (pending->cancelled) {
            reply.error = ErrorText(ERROR_INTERNET_OPERATION_CANCELLED);
            return reply;
        }
        if (!sent) {
            // A connection the system gave up on at the deadline is a question without answer
            // in time, whatever error it reports.
            reply.timedOut =
                sendError == ERROR_INTERNET_TIMEOUT || std::chrono::steady_clock::now() >= pending->deadline;
            reply.error = ErrorText(reply.timedOut ? ERROR_INTERNET_TIMEOUT : sendError);
            return reply;
        }
        DWORD status = 0;
        DWORD size = sizeof status;
        if (!::HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr)) {
            reply.error = ErrorText(::GetLastError());
            return reply;
        }
        // Set once a status came back, even if reading Location below fails.
        reply.answered = true;
        reply.status = static_cast<int>(status);
        // On ERROR_INSUFFICIENT_BUFFER, length holds the size the call asked for; one retry is
        // made, only under 1 MiB, with a byte to spare.
        std::vector<char> location(2048);
        DWORD length = static_cast<DWORD>(location.size());
        BOOL found = ::HttpQueryInfoA(request, HTTP_QUERY_LOCATION, location.data(), &length, nullptr);
        if (!found && ::GetLastError() == ERROR_INSUFFICIENT_BUFFER && length < (1u << 20)) {
            location.resize(length + 1);
            length = static_cast<DWORD>(location.size());
            found = ::HttpQueryInfoA(request, HTTP_QUERY_LOCATION, location.data(), &length, nullptr);
        }
        // Without a Location header the string stays empty.
        if (found) reply.location.assign(location.data(), length);
    }
    return reply;
}

}  // namespace platform
