#pragma once
// The dead-link check: each address is asked for (HEAD, then GET where HEAD is refused) by
// a bounded number of threads, few at a time per host, with a timeout per question;
// redirects are followed up to a limit, and an address that seems dead is asked once more
// before it is called so. Results arrive while the check runs; Cancel stops it at any time.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "brantlow/linkcheck/page_fetcher.h"

namespace brantlow {

enum class LinkOutcome {
    Working,     // the page answers (2xx), maybe after temporary redirects
    Moved,       // permanent redirects lead to a working page: NewURL
    Gone,        // an error status (4xx, 5xx), a redirect loop or too many redirects
    NoAnswer,    // no server, no answer in time, or no connection
    NotChecked,  // not a web address
};

struct LinkResult {
    LinkOutcome Outcome = LinkOutcome::NotChecked;
    int Status = 0;      // the last status the server gave, 0 without one
    std::string NewURL;  // Moved: where the permanent redirects lead
    std::string Detail;  // what went wrong, for Gone and NoAnswer
};

struct LinkCheckSettings {
    int Parallel = 8;         // questions at once
    int PerHost = 2;          // questions at once to one host
    int TimeoutSeconds = 15;  // per question
    int MaxRedirects = 10;
    int RetryDelayMilliseconds = 1000;  // before the second try of a dead-looking address
};

// The lower-case host of a web address ("http://User@Host:80/x" -> "host:80"); empty for
// an address that is not http or https.
[[nodiscard]] std::string WebHostOf(std::string_view url);
[[nodiscard]] const char* OutcomeName(LinkOutcome outcome);

// Checks one address from start to end, on the calling thread (retry included).
[[nodiscard]] LinkResult CheckAddress(PageFetcher& fetcher, const std::string& url, const LinkCheckSettings& settings,
                                      const std::atomic<bool>* cancelled = nullptr);

class LinkCheckRun {
public:
    LinkCheckRun(PageFetcher& fetcher, LinkCheckSettings settings, std::vector<std::string> urls);
    ~LinkCheckRun();  // cancels and waits for the threads
    LinkCheckRun(const LinkCheckRun&) = delete;
    LinkCheckRun& operator=(const LinkCheckRun&) = delete;

    void Start();
    void Cancel();
    // Results finished since the last call: (index into the addresses, result).
    [[nodiscard]] std::vector<std::pair<std::size_t, LinkResult>> TakeFinished();
    // Waits until a result is ready or the run ended, at most `milliseconds`.
    void WaitForProgress(int milliseconds);
    [[nodiscard]] bool Done() const;
    [[nodiscard]] std::size_t FinishedCount() const;
    [[nodiscard]] std::size_t Total() const { return urls_.size(); }
    [[nodiscard]] bool Cancelled() const { return cancelled_; }

private:
    void Work();
    // Under the lock: the next address whose host has room, or false when none is free.
    bool TakeNext(std::size_t& index, std::string& host);

    PageFetcher& fetcher_;
    LinkCheckSettings settings_;
    std::vector<std::string> urls_;
    std::vector<std::thread> threads_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::deque<std::size_t>> waiting_;  // per host
    std::map<std::string, int> active_;                       // per host
    std::deque<std::string> ready_;                           // hosts with waiting addresses and room
    std::size_t left_ = 0;                                    // not yet finished
    std::size_t finishedCount_ = 0;
    std::vector<std::pair<std::size_t, LinkResult>> finished_;
    std::atomic<bool> cancelled_{false};
};

}  // namespace brantlow
