// "Check links" as the main window runs it, over a scripted server: the selected rows only,
// results in the rows while the check runs, the report, the offers to update moved addresses
// and to show only the dead ones (nothing changes without a Yes), the results kept beside the
// data file, and Cancel.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "brantlow/linkcheck/link_check_session.h"
#include "brantlow/tests/fakes.h"

namespace brantlow {
namespace {

using common::MessageAnswer;

class TableServer final : public PageFetcher {
public:
    std::map<std::string, FetchReply> replies;  // anything else answers 200
    bool hold = false;                          // every question waits for CancelAll
    FetchReply Fetch(const std::string& url, bool, int) override {
        std::unique_lock lock(mutex_);
        if (hold) released_.wait(lock, [this] { return cancelled_; });
        if (cancelled_) return {false, false, 0, {}, "cancelled"};
        const auto found = replies.find(url);
        return found == replies.end() ? FetchReply{true, false, 200, {}, {}} : found->second;
    }
    void CancelAll() override {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
        released_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool cancelled_ = false;
};

struct LinkCheckSessionTest : ::testing::Test, testing::ManagerFixture {
    TableServer server;
    LinkCheckSettings quick = [] {
        LinkCheckSettings fast;
        fast.RetryDelayMilliseconds = 1;
        return fast;
    }();

    LinkCheckSessionTest() {
        settings.Options.AutoSave = false;
        manager.LoadDataFile();  // names the data file beside which the results are kept
        messages.shown.clear();  // "does not exist yet"
        for (const char* url : {"http://ok.com/", "http://old.com/", "http://gone.com/", "http://other.com/"})
            manager.AddBookmark(url, url, 45000);
        manager.SetSaved(true);
        server.replies["http://old.com/"] = {true, false, 301, "http://new.com/", {}};
        server.replies["http://gone.com/"] = {true, false, 410, {}, {}};
    }
    LinkCheckServices Services() { return {manager, rows, messages, files, clock}; }
    void SelectFirstThree() {
        for (int row = 0; row < 3; ++row) rows.SetSelected(row, true);
    }
    static void RunToEnd(LinkCheckSession& session) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (session.Poll() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
};

TEST_F(LinkCheckSessionTest, NothingSelectedIsSaidAndNothingStarts) {
    LinkCheckSession session(Services(), server, quick);
    EXPECT_FALSE(session.Start());
    EXPECT_FALSE(session.Running());
    EXPECT_EQ(Texts(), std::vector<std::string>{"Please select the bookmarks whose links you want to check."});
}

TEST_F(LinkCheckSessionTest, ResultsFillTheRowsAndTheOffersChangeNothingWithoutAYes) {
    SelectFirstThree();
    LinkCheckSession session(Services(), server, quick);
    ASSERT_TRUE(session.Start());
    EXPECT_EQ(session.ProgressText(), "Checking links: 0 of 3 (Esc cancels)");
    RunToEnd(session);
    EXPECT_FALSE(session.Running());
    EXPECT_EQ(session.ResultText("http://ok.com/"), "working");
    EXPECT_EQ(session.ResultText("http://old.com/"), "moved to http://new.com/");
    EXPECT_EQ(session.ResultText("http://gone.com/"), "gone (410)");
    EXPECT_EQ(session.ResultText("http://other.com/"), "");  // not selected, never checked
    EXPECT_GE(rows.refreshed[1], 1);

    messages.Answer(MessageAnswer::No).Answer(MessageAnswer::No);
    session.Finish();
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"Links checked: 3 of 3\rWorking: 1\rMoved: 1\rGone: 1\rNo answer: 0",
                                        "1 of the checked bookmarks have moved. Update them to their new addresses?",
                                        "1 of the checked bookmarks are gone or did not answer. Show only them?"}));
    EXPECT_EQ(manager.URLList().Items(1)->URL, "http://old.com/");
    EXPECT_TRUE(manager.Saved());
    EXPECT_FALSE(manager.FilterActive());
    EXPECT_EQ(rows.Count(), 4);

    // The results stay beside the data file: a later session shows them before it checks.
    LinkCheckSession later(Services(), server, quick);
    EXPECT_EQ(later.ResultText("http://gone.com/"), "gone (410)");
    EXPECT_EQ(later.ResultText("http://old.com/"), "moved to http://new.com/");
    EXPECT_TRUE(files.Exists(folder.Path("brantlow.linkcheck")));
}

TEST_F(LinkCheckSessionTest, YesUpdatesMovedAddressesAndShowsOnlyTheDeadOnes) {
    SelectFirstThree();
    LinkCheckSession session(Services(), server, quick);
    ASSERT_TRUE(session.Start());
    RunToEnd(session);
    messages.Answer(MessageAnswer::Yes).Answer(MessageAnswer::Yes);
    session.Finish();
    EXPECT_EQ(manager.URLList().Items(1)->URL, "http://new.com/");
    EXPECT_EQ(session.ResultText("http://new.com/"), "working");
    EXPECT_FALSE(manager.Saved());  // a change the user saves like any other
    EXPECT_TRUE(manager.FilterActive());
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.Entry(0)->URL, "http://gone.com/");
}

TEST_F(LinkCheckSessionTest, CancelEndsTheCheckAtOnceAndSaysSo) {
    server.hold = true;
    SelectFirstThree();
    LinkCheckSession session(Services(), server, quick);
    ASSERT_TRUE(session.Start());
    EXPECT_TRUE(session.Poll());
    const auto start = std::chrono::steady_clock::now();
    session.Cancel();
    RunToEnd(session);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(session.Running());
    session.Finish();
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts()[0].rfind("Links checked: 0 of 3 (cancelled)", 0), 0u) << Texts()[0];
    EXPECT_EQ(messages.unexpected, 0);
}

TEST_F(LinkCheckSessionTest, ACollectionOpenedDuringTheCheckGetsNeitherItsResultsNorItsOffers) {
    SelectFirstThree();
    LinkCheckSession session(Services(), server, quick);
    ASSERT_TRUE(session.Start());
    RunToEnd(session);  // old.com has moved: the offer would be made to the collection of the moment
    fileDialogs.answers.push_back(std::optional<std::string>("Fresh.btw"));
    manager.NewFile();
    manager.AddBookmark("http://old.com/", "listed in the new collection too", 45001);
    messages.shown.clear();
    session.Finish();
    ASSERT_EQ(Texts().size(), 1u);  // the report only
    EXPECT_NE(Texts()[0].find("Another collection was opened during the check"), std::string::npos) << Texts()[0];
    EXPECT_FALSE(files.Exists(CheckResultsFileName(manager.DataFileName())));
    EXPECT_FALSE(files.Exists(CheckResultsFileName(DataFile())));  // this check saved nothing before
    EXPECT_EQ(std::string(manager.URLList().Items(0)->URL), "http://old.com/");
}

}  // namespace
}  // namespace brantlow
