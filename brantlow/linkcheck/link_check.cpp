/*
 * Checks web addresses for dead links. CheckAddress runs one address through Attempt, which sends
 * HEAD, falls back to GET on an error status and follows redirects; an address that looks dead is
 * retried once after a pause. LinkCheckRun spreads many addresses over worker threads. Start
 * groups indices by host in waiting_ and lines hosts up in ready_; each Work thread takes an index
 * through TakeNext under mutex_, checks it without the lock, then stores the result in finished_
 * and signals changed_. Callers drain results with TakeFinished, block in WaitForProgress and stop
 * on Done; Cancel sets cancelled_, which CheckAddress and Pause poll, and asks the fetcher to end
 * the questions under way.
 */
#include "brantlow/linkcheck/link_check.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "brantlow/exchange/link_resolution.h"

namespace brantlow {
namespace {

// Lowers ASCII letters only; every other byte, including UTF-8, passes through unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

bool StartsNoCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i)
        if (Lower(text[i]) != lowerPrefix[i]) return false;
    return true;
}

// 300 and 304 are not in this set, so a server answering with them ends as Gone.
bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}
// Only 301 and 308 can supply a new address; 302, 303 and 307 are temporary.
bool IsPermanent(int status) { return status == 301 || status == 308; }

// Sleeps, waking early when the check is cancelled.
void Pause(int milliseconds, const std::atomic<bool>* cancelled) {
    // The sleep is cut into slices of at most 20 ms, so a cancel is noticed within about that
    // long. A zero or negative delay never enters the loop.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        if (cancelled && *cancelled) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(milliseconds, 20)));
    }
}

// One try: the address and its redirects.
LinkResult Attempt(PageFetcher& fetcher, const std::string& url, const LinkCheckSettings& settings,
                   const std::atomic<bool>* cancelled) {
    // `seen` starts with the starting address, so a chain that leads back to it counts as a loop.
    std::string current = url;
    std::set<std::string> seen{url};
    bool permanentSoFar = true;  // only permanent redirects so far: they give the new address
    // Holds the target of the latest permanent redirect while no temporary one has come yet.
    // Example: 308 to p2 and then 307 to /login leaves p2.
    std::string newURL;
    // `hop` counts the redirects followed so far; the loop ends only by returning.
    for (int hop = 0;; ++hop) {
        if (cancelled && *cancelled) return {LinkOutcome::NoAnswer, 0, {}, "Cancelled"};
        // The GET fallback below means a server that answers HEAD with 405 and GET with 200 counts
        // as working.
        FetchReply reply = fetcher.Fetch(current, true, settings.TimeoutSeconds);
        // Servers that refuse HEAD (or answer it wrongly) are asked for the page itself.
        if (reply.Answered && reply.Status >= 400 && !(cancelled && *cancelled))
            reply = fetcher.Fetch(current, false, settings.TimeoutSeconds);
        // A timeout gets its own text; any other failure keeps the fetcher's error, or "No
        // connection" when that error is empty.
        if (!reply.Answered) {
            if (reply.TimedOut)
                return {LinkOutcome::NoAnswer,
                        0,
                        {},
                        "No answer within " + std::to_string(settings.TimeoutSeconds) + " seconds"};
            return {LinkOutcome::NoAnswer, 0, {}, reply.Error.empty() ? std::string("No connection") : reply.Error};
        }
        // A redirect without a Location header is not followed; it falls to the Gone case below
        // with its 3xx status.
        if (IsRedirect(reply.Status) && !reply.Location.empty()) {
            const std::string next = ResolveLink(current, CleanHref(reply.Location));
            if (!IsPermanent(reply.Status))
                permanentSoFar = false;
            else if (permanentSoFar)
                newURL = next;
            // Addresses are compared as exact strings. Example: loop-a redirects to loop-b, loop-b
            // redirects back to loop-a, the insert fails, and the result is Gone with status 301.
            if (!seen.insert(next).second) return {LinkOutcome::Gone, reply.Status, {}, "Redirect loop"};
            // `hop + 1` is the number of redirects including this one. With MaxRedirects 5, the
            // redirects from /0 through /4 are followed, and the redirect /5 gives to /6 is
            // refused, so /6 is never asked.
            if (hop + 1 > settings.MaxRedirects) return {LinkOutcome::Gone, reply.Status, {}, "Too many redirects"};
            // A redirect to a non-web address, such as mailto:, ends the chain as Gone.
            if (WebHostOf(next).empty()) return {LinkOutcome::Gone, reply.Status, {}, "Redirect to " + next};
            current = next;
            continue;
        }
        // Only a 2xx answer at the end of the chain reports Moved. A permanent redirect to a 404
        // page ends as Gone, with no NewURL.
        if (reply.Status >= 200 && reply.Status < 300) {
            if (newURL.empty() || newURL == url) return {LinkOutcome::Working, reply.Status, {}, {}};
            return {LinkOutcome::Moved, reply.Status, newURL, {}};
        }
        // Every other status ends the try as Gone, including 1xx, 4xx, 5xx and a 3xx without
        // Location. The retry in CheckAddress can still change the result.
        return {LinkOutcome::Gone, reply.Status, {}, {}};
    }
}

}  // namespace

std::string WebHostOf(std::string_view url) {
    std::size_t start;
    if (StartsNoCase(url, "http://"))
        start = 7;
    else if (StartsNoCase(url, "https://"))
        start = 8;
    else
        return {};
    std::size_t end = url.find_first_of("/?#\\", start);
    if (end == std::string_view::npos) end = url.size();
    std::string_view authority = url.substr(start, end - start);
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string host;
    for (const char c : authority) host += Lower(c);
    return host;
}

// The last return covers values outside the enum's named cases.
const char* OutcomeName(LinkOutcome outcome) {
    switch (outcome) {
        case LinkOutcome::Working: return "working";
        case LinkOutcome::Moved: return "moved";
        case LinkOutcome::Gone: return "gone";
        case LinkOutcome::NoAnswer: return "no answer";
        case LinkOutcome::NotChecked: return "not checked";
    }
    return "not checked";
}

// Non-web addresses are never asked. The retry happens only after Gone or NoAnswer, and only once;
// its result replaces the first even when it is worse. Example: /flaky answers 503 to HEAD and to
// GET, and the retry's HEAD gets 200, so it ends as Working.
LinkResult CheckAddress(PageFetcher& fetcher, const std::string& url, const LinkCheckSettings& settings,
                        const std::atomic<bool>* cancelled) {
    if (WebHostOf(url).empty()) return {LinkOutcome::NotChecked, 0, {}, "Not a web address"};
    LinkResult result = Attempt(fetcher, url, settings, cancelled);
    // A single failure may be the network's or a busy server's: ask once more.
    if ((result.Outcome == LinkOutcome::Gone || result.Outcome == LinkOutcome::NoAnswer) &&
        !(cancelled && *cancelled)) {
        Pause(settings.RetryDelayMilliseconds, cancelled);
        if (!(cancelled && *cancelled)) result = Attempt(fetcher, url, settings, cancelled);
    }
    return result;
}

// Parallel and PerHost are clamped to at least 1, so Start always makes a thread when work is left
// and every host has room for one question.
LinkCheckRun::LinkCheckRun(PageFetcher& fetcher, LinkCheckSettings settings, std::vector<std::string> urls)
    : fetcher_(fetcher), settings_(settings), urls_(std::move(urls)) {
    if (settings_.Parallel < 1) settings_.Parallel = 1;
    if (settings_.PerHost < 1) settings_.PerHost = 1;
}

// Cancel comes first so blocked fetches end and waiting workers wake. Without that, join could
// wait out each timeout. If Start never ran, threads_ is empty.
LinkCheckRun::~LinkCheckRun() {
    Cancel();
    for (std::thread& thread : threads_) thread.join();
}

// Non-web addresses finish here without a thread. A host joins ready_ once, when its queue gets
// its first address. The thread count is min(Parallel, left_): 3 addresses with Parallel 8 make 3
// threads, and no addresses make none.
void LinkCheckRun::Start() {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < urls_.size(); ++i) {
        std::string host = WebHostOf(urls_[i]);
        if (host.empty()) {
            finished_.emplace_back(i, LinkResult{LinkOutcome::NotChecked, 0, {}, "Not a web address"});
            ++finishedCount_;
            continue;
        }
        std::deque<std::size_t>& queue = waiting_[host];
        if (queue.empty()) ready_.push_back(host);
        queue.push_back(i);
        ++left_;
    }
    const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(settings_.Parallel), left_);
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

// Does nothing when the run is already cancelled or nothing is left, so cancelling a finished run
// leaves Cancelled() false. CancelAll is called outside the lock, so a fetcher that takes time to
// end its requests does not block the workers recording results.
void LinkCheckRun::Cancel() {
    {
        std::lock_guard lock(mutex_);
        if (cancelled_ || left_ == 0) return;
        cancelled_ = true;
    }
    fetcher_.CancelAll();
    changed_.notify_all();
}

// Hosts are popped from the front of ready_. A host whose queue is empty or whose slots are full
// drops out of the line; Work puts it back when a slot frees. A host with work and room left goes
// to the back, so hosts take turns. Example with PerHost 2 and 3 waiting: the first take leaves it
// queued, the second leaves it out, and the third waits for a finish.
bool LinkCheckRun::TakeNext(std::size_t& index, std::string& host) {
    while (!ready_.empty()) {
        host = std::move(ready_.front());
        ready_.pop_front();
        std::deque<std::size_t>& queue = waiting_[host];
        int& active = active_[host];
        if (queue.empty() || active >= settings_.PerHost) continue;
        index = queue.front();
        queue.pop_front();
        ++active;
        if (!queue.empty() && active < settings_.PerHost) ready_.push_back(host);
        return true;
    }
    return false;
}

// A thread exits on cancel or once every host's queue is empty. Otherwise it waits on changed_,
// which covers queues that still hold addresses while their hosts are full.
void LinkCheckRun::Work() {
    while (true) {
        std::size_t index = 0;
        std::string host;
        {
            std::unique_lock lock(mutex_);
            while (true) {
                if (cancelled_) return;
                if (TakeNext(index, host)) break;
                if (ready_.empty() && std::all_of(waiting_.begin(), waiting_.end(),
                                                  [](const auto& entry) { return entry.second.empty(); }))
                    return;
                changed_.wait(lock);
            }
        }
        // The check runs without the lock. urls_ and settings_ are not written after Start, and
        // &cancelled_ lets a cancel stop the retry and its pause.
        LinkResult result = CheckAddress(fetcher_, urls_[index], settings_, &cancelled_);
        {
            std::lock_guard lock(mutex_);
            // When `active` drops to PerHost - 1, the host was at its limit and so out of the
            // line; a host with waiting addresses is put back into ready_.
            int& active = active_[host];
            --active;
            std::deque<std::size_t>& queue = waiting_[host];
            // A host that had no room gets a place in the line again.
            if (!queue.empty() && active == settings_.PerHost - 1) ready_.push_back(host);
            // A question ended by Cancel says nothing about the address.
            if (!(cancelled_ && result.Outcome == LinkOutcome::NoAnswer)) {
                finished_.emplace_back(index, std::move(result));
                ++finishedCount_;
            }
            --left_;
        }
        // The notify wakes workers waiting for a free host and any caller in WaitForProgress.
        changed_.notify_all();
    }
}

// finished_ is swapped for an empty vector, so each result is handed out exactly once.
std::vector<std::pair<std::size_t, LinkResult>> LinkCheckRun::TakeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

// The predicate guards against spurious wakeups and returns at once when a result, the end or a
// cancel is already there.
void LinkCheckRun::WaitForProgress(int milliseconds) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                      [this] { return !finished_.empty() || left_ == 0 || cancelled_; });
}

// Turns true as soon as Cancel runs, while threads may still be finishing; the destructor is what
// waits for them.
bool LinkCheckRun::Done() const {
    std::lock_guard lock(mutex_);
    return left_ == 0 || cancelled_;
}

std::size_t LinkCheckRun::FinishedCount() const {
    std::lock_guard lock(mutex_);
    return finishedCount_;
}

}  // namespace brantlow
