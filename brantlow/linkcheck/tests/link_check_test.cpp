// The dead-link check over a scripted server: outcomes of every kind of answer, the retry,
// redirects and their loops, the bounds on questions at once (overall and per host), Cancel,
// and the results file.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "brantlow/linkcheck/check_results.h"
#include "brantlow/linkcheck/link_check.h"
#include "brantlow/tests/fakes.h"

namespace brantlow {
namespace {

// Answers from a table by URL; each address may answer differently on each question.
class ScriptedFetcher final : public PageFetcher {
public:
    // Each call picks the entry at that URL's count of calls for the same HEAD or GET kind, so
    // /flaky answers 503 and then 200.
    std::map<std::string, std::vector<FetchReply>> replies;     // the last one repeats
    std::map<std::string, std::vector<FetchReply>> getReplies;  // GET, where it differs from HEAD
    // The delay widens the overlap between questions so the peak counts mean something; blocking
    // holds every question until CancelAll.
    int delayMilliseconds = 0;
    bool blockUntilCancelled = false;

    // The in-flight counts go up before any delay or block and down just before the answer, so
    // mostAtOnce and mostPerHost record true overlap. An unlisted URL answers 200 without
    // advancing its call count.
    FetchReply Fetch(const std::string& url, bool head, int) override {
        {
            std::lock_guard lock(mutex_);
            ++asked[url];
            const int now = ++active_;
            const int hostNow = ++hostActive_[WebHostOf(url)];
            mostAtOnce = std::max(mostAtOnce, now);
            mostPerHost = std::max(mostPerHost, hostNow);
        }
        if (delayMilliseconds) std::this_thread::sleep_for(std::chrono::milliseconds(delayMilliseconds));
        // The wait releases mutex_, so other questions can enter and count themselves while this
        // one is held.
        if (blockUntilCancelled) {
            std::unique_lock lock(mutex_);
            cancelledSignal_.wait(lock, [this] { return cancelled_; });
        }
        std::lock_guard lock(mutex_);
        --active_;
        --hostActive_[WebHostOf(url)];
        // After CancelAll, every question answers with an error, including ones asked later, like
        // a cancelled real request.
        if (cancelled_) return {false, false, 0, {}, "cancelled"};
        // GET uses getReplies only when that table lists the URL; otherwise it reads the same list
        // as HEAD, with its own call count.
        auto& table = !head && getReplies.count(url) ? getReplies : replies;
        const auto found = table.find(url);
        if (found == table.end()) return {true, false, 200, {}, {}};
        const int call = calls_[{url, head}]++;
        const auto& list = found->second;
        return list[std::min<std::size_t>(static_cast<std::size_t>(call), list.size() - 1)];
    }
    void CancelAll() override {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
        cancelledSignal_.notify_all();
    }

    std::map<std::string, int> asked;
    int mostAtOnce = 0;
    int mostPerHost = 0;

private:
    std::mutex mutex_;
    std::condition_variable cancelledSignal_;
    int active_ = 0;
    std::map<std::string, int> hostActive_;
    std::map<std::pair<std::string, bool>, int> calls_;
    bool cancelled_ = false;
};

// Helpers build answered replies, a timeout and a refused connection.
FetchReply Status(int status, std::string location = {}) { return {true, false, status, std::move(location), {}}; }
const FetchReply kTimedOut{false, true, 0, {}, "The request timed out"};
const FetchReply kRefused{false, false, 0, {}, "A connection with the server could not be established"};

// A 1 ms retry delay keeps retries from slowing the tests. The 5 s timeout appears in the expected
// "No answer within 5 seconds".
LinkCheckSettings Quick() {
    LinkCheckSettings settings;
    settings.RetryDelayMilliseconds = 1;
    settings.TimeoutSeconds = 5;
    return settings;
}

TEST(LinkCheckTest, EveryKindOfAnswerHasItsOutcome) {
    ScriptedFetcher server;
    const std::string h = "http://h.com";
    server.replies = {
        {h + "/head-refused", {Status(405)}},
        {h + "/moved", {Status(301, "/new/place")}},
        {h + "/new/place", {Status(200)}},
        {h + "/temporary", {Status(302, "http://other.com/x")}},
        {h + "/perm-then-temp", {Status(308, "https://h.com/p2")}},
        {"https://h.com/p2", {Status(307, "/login")}},
        {"https://h.com/login", {Status(200)}},
        {h + "/loop-a", {Status(302, "/loop-b")}},
        {h + "/loop-b", {Status(301, "loop-a")}},
        {h + "/missing", {Status(404)}},
        {h + "/removed", {Status(410)}},
        {h + "/broken", {Status(500)}},
        {h + "/moved-to-nothing", {Status(301, "/missing")}},
        {h + "/silent", {kTimedOut}},
        {"http://nobody.invalid/", {kRefused}},
        {h + "/flaky", {Status(503), Status(200)}},
        {h + "/no-location", {Status(302)}},
    };
    // HEAD gets 405 and GET gets 200, so /head-refused ends as Working through the GET fallback.
    server.getReplies = {{h + "/head-refused", {Status(200)}}};
    struct Case {
        std::string url;
        LinkOutcome outcome;
        int status;
        std::string newURL;
        std::string detail;
    };
    // Traces: /perm-then-temp takes 308 to p2, then 307 to /login, so it is Moved to p2.
    // /moved-to-nothing takes 301 to /missing, which gives 404, so it is Gone 404 with no NewURL.
    // /loop-a reaches loop-b by 302, and loop-b's 301 "loop-a" resolves back to loop-a, so it is
    // Gone 301. /no-location is Gone 302.
    const Case cases[] = {
        {h + "/fine", LinkOutcome::Working, 200, "", ""},
        {h + "/head-refused", LinkOutcome::Working, 200, "", ""},
        {h + "/moved", LinkOutcome::Moved, 200, h + "/new/place", ""},
        {h + "/temporary", LinkOutcome::Working, 200, "", ""},
        {h + "/perm-then-temp", LinkOutcome::Moved, 200, "https://h.com/p2", ""},
        {h + "/loop-a", LinkOutcome::Gone, 301, "", "Redirect loop"},
        {h + "/missing", LinkOutcome::Gone, 404, "", ""},
        {h + "/removed", LinkOutcome::Gone, 410, "", ""},
        {h + "/broken", LinkOutcome::Gone, 500, "", ""},
        {h + "/moved-to-nothing", LinkOutcome::Gone, 404, "", ""},
        {h + "/silent", LinkOutcome::NoAnswer, 0, "", "No answer within 5 seconds"},
        {"http://nobody.invalid/", LinkOutcome::NoAnswer, 0, "",
         "A connection with the server could not be established"},
        {h + "/flaky", LinkOutcome::Working, 200, "", ""},
        {h + "/no-location", LinkOutcome::Gone, 302, "", ""},
        {"mailto:me@h.com", LinkOutcome::NotChecked, 0, "", "Not a web address"},
        {"ftp://h.com/file.zip", LinkOutcome::NotChecked, 0, "", "Not a web address"},
    };
    // Each case runs on this thread with no cancel flag. Outcomes are compared as names so a
    // failure prints readable words.
    for (const Case& c : cases) {
        const LinkResult result = CheckAddress(server, c.url, Quick());
        EXPECT_EQ(OutcomeName(result.Outcome), std::string(OutcomeName(c.outcome))) << c.url;
        EXPECT_EQ(result.Status, c.status) << c.url;
        EXPECT_EQ(result.NewURL, c.newURL) << c.url;
        EXPECT_EQ(result.Detail, c.detail) << c.url;
    }
    // A dead-looking address is asked twice (HEAD, then GET after the error status), a
    // working one once.
    EXPECT_EQ(server.asked[h + "/removed"], 4);
    // An unlisted address answers 200 to the first HEAD, so it is asked only once.
    EXPECT_EQ(server.asked[h + "/fine"], 1);
}

// Every /i redirects permanently to /i+1, so only MaxRedirects can end the chain.
TEST(LinkCheckTest, TooManyRedirectsEndTheChain) {
    ScriptedFetcher server;
    for (int i = 0; i < 20; ++i)
        server.replies["http://h.com/" + std::to_string(i)] = {Status(301, "/" + std::to_string(i + 1))};
    LinkCheckSettings settings = Quick();
    settings.MaxRedirects = 5;
    const LinkResult result = CheckAddress(server, "http://h.com/0", settings);
    EXPECT_EQ(result.Outcome, LinkOutcome::Gone);
    EXPECT_EQ(result.Detail, "Too many redirects");
    // With MaxRedirects 5, /0 through /5 are asked, and the redirect from /5 to /6 is refused
    // before /6 is asked.
    EXPECT_EQ(server.asked["http://h.com/6"], 0);
}

// 1000 addresses spread over 7 hosts, plus one non-web address. 7 hosts times PerHost 2 allows 14
// at once, so the overall bound of 6 is the one under test.
TEST(LinkCheckTest, AThousandAddressesStayWithinTheBounds) {
    ScriptedFetcher server;
    server.delayMilliseconds = 2;
    std::vector<std::string> urls;
    for (int i = 0; i < 1000; ++i)
        urls.push_back("http://host" + std::to_string(i % 7) + ".com/page" + std::to_string(i));
    urls.push_back("news:comp.lang");
    LinkCheckSettings settings = Quick();
    settings.Parallel = 6;
    settings.PerHost = 2;
    LinkCheckRun run(server, settings, urls);
    run.Start();
    std::vector<int> seen(urls.size());
    while (!run.Done()) {
        run.WaitForProgress(50);
        for (const auto& [index, result] : run.TakeFinished()) ++seen[index];
    }
    // A last take after Done catches results stored between the final take in the loop and left_
    // reaching 0.
    for (const auto& [index, result] : run.TakeFinished()) ++seen[index];
    EXPECT_EQ(run.FinishedCount(), urls.size());
    // Every index seen exactly once means no result was lost or handed out twice, the non-web
    // address included.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<long>(urls.size()));
    EXPECT_LE(server.mostAtOnce, 6);
    // A peak above 1 shows the threads really overlapped.
    EXPECT_GT(server.mostAtOnce, 1);
    EXPECT_LE(server.mostPerHost, 2);
}

// Fifty copies of one address share one host, so with PerHost 2 at most two questions are in
// flight, and both block until CancelAll.
TEST(LinkCheckTest, CancelStopsAtOnce) {
    ScriptedFetcher server;
    server.blockUntilCancelled = true;
    std::vector<std::string> urls(50, "http://h.com/");
    const auto start = std::chrono::steady_clock::now();
    {
        LinkCheckRun run(server, Quick(), urls);
        run.Start();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(run.Done());
        run.Cancel();
        // Done turns true as soon as Cancel sets the flag, before the workers have returned.
        EXPECT_TRUE(run.Done());
        EXPECT_TRUE(run.Cancelled());
    }
    // The time covers the destructor's joins, so it shows CancelAll released the blocked
    // questions.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_LE(server.asked["http://h.com/"], 2);  // one question per host at a time... and no more after Cancel
}

// Round trip through the text format: a tab in a URL, a backslash in NewURL and fractional check
// times all survive.
TEST(CheckResultsTest, KeepsEveryFieldAndSkipsWhatItCannotRead) {
    CheckResults results;
    results["http://a.com/x\ty"] = {45000.5, LinkOutcome::Moved, 301, "http://b.com/\\new"};
    results["http://c.com/"] = {45001.25, LinkOutcome::NoAnswer, 0, ""};
    std::string text = FormatCheckResults(results);
    EXPECT_EQ(ParseCheckResults(text).size(), 2u);
    const StoredCheck moved = ParseCheckResults(text).at("http://a.com/x\ty");
    EXPECT_EQ(moved.Outcome, LinkOutcome::Moved);
    EXPECT_EQ(moved.Status, 301);
    EXPECT_EQ(moved.NewURL, "http://b.com/\\new");
    EXPECT_DOUBLE_EQ(moved.Checked, 45000.5);
    // Each appended line has something the parser cannot take: a bare line, "x" as the time,
    // "dead" as the outcome, "four" as the status. None of them adds an entry.
    text +=
        "garbage "
        "line\r\nx\tworking\t200\thttp://d.com/\t\r\n1\tdead\t200\thttp://e.com/\t\r\n1\tgone\tfour\thttp://f/\t\n";
    EXPECT_EQ(ParseCheckResults(text).size(), 2u);
    // With "something else" as the first line, even a well-formed entry after it is not read.
    EXPECT_TRUE(ParseCheckResults("something else\r\n1\tgone\t404\thttp://a/\t\r\n").empty());
}

// A save that fails partway returns false with an error. The earlier file still loads with its one
// entry, and no other file is left in the folder.
TEST(CheckResultsTest, AFailedSaveKeepsTheOldResults) {
    testing::TempFolder folder;
    testing::FaultyFileSystem files;
    const std::string path = CheckResultsFileName(folder.Path("brantlow.btw"));
    // The results file sits beside the data file, with the same stem and a .linkcheck extension.
    EXPECT_EQ(path, folder.Path("brantlow.linkcheck"));
    CheckResults results{{"http://a.com/", {1, LinkOutcome::Working, 200, ""}}};
    std::string error;
    ASSERT_TRUE(SaveCheckResults(files, path, results, error));
    results["http://b.com/"] = {2, LinkOutcome::Gone, 404, ""};
    files.failWriteAfter = 10;
    EXPECT_FALSE(SaveCheckResults(files, path, results, error));
    EXPECT_FALSE(error.empty());
    // Set back to the largest size_t before the file is loaded again.
    files.failWriteAfter = static_cast<std::size_t>(-1);
    CheckResults loaded;
    ASSERT_TRUE(LoadCheckResults(files, path, loaded, error));
    EXPECT_EQ(loaded.size(), 1u);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"brantlow.linkcheck"}));
}

}  // namespace
}  // namespace brantlow
