#pragma once
// One question to a web server: the status of an address, without following redirects.
// The check asks many at once, from several threads: an implementation is thread-safe.
#include <string>

namespace brantlow {

struct FetchReply {
    bool Answered = false;  // a status line came back
    bool TimedOut = false;  // no answer within the time allowed
    int Status = 0;
    std::string Location;  // of a redirect, as the server wrote it
    std::string Error;     // why there was no answer
};

class PageFetcher {
public:
    virtual ~PageFetcher() = default;
    // `head`: a HEAD request, otherwise GET (whose body is not read beyond what it takes).
    [[nodiscard]] virtual FetchReply Fetch(const std::string& url, bool head, int timeoutSeconds) = 0;
    // Ends the questions under way as soon as it can (they answer with an error).
    virtual void CancelAll() {}
};

}  // namespace brantlow
