// Getting a page from a running browser: which browser is asked, what the capture adds,
// and the duplicate rules of the capture.
#include <gtest/gtest.h>

#include <deque>

#include "brantlow/browser/browser_capture.h"
#include "brantlow/tests/fakes.h"

namespace brantlow {
namespace {

// This scripted BrowserAccess reports the browsers set in `running`, answers the menu with
// `choice` and every query with `page`. It records each service name it is asked for.
class FakeBrowsers final : public BrowserAccess {
public:
    RunningBrowsers running;
    BrowserChoice choice = BrowserChoice::Cancel;
    std::optional<BrowserPage> page;
    // This counts how often the choice menu was shown.
    int menus = 0;
    std::vector<std::string> asked;

    RunningBrowsers BrowsersRunning() override { return running; }
    BrowserChoice ChooseBrowser() override {
        ++menus;
        return choice;
    }
    std::optional<BrowserPage> GetWindowInfo(const std::string& service) override {
        asked.push_back(service);
        return page;
    }
};

// The fixture binds one BrowserCapture to the fake and the fixture's manager and clock, with a
// page that has both address and title.
struct BrowserCaptureTest : ::testing::Test, testing::ManagerFixture {
    FakeBrowsers browsers;
    BrowserCapture capture{manager, clock, browsers};
    BrowserCaptureTest() { browsers.page = BrowserPage{"http://page.example/", "Page title"}; }
};

// With no browser running, the result is NoBrowser and nothing is asked. With one browser running,
// that browser is asked without a menu. With both running, the menu is shown once and the choice
// decides. Cancel asks nobody yet still counts as no failure.
TEST_F(BrowserCaptureTest, TheRunningBrowserIsAskedAndWithTwoTheUserChooses) {
    struct Case {
        bool netscape, explorer;
        BrowserChoice choice;
        std::vector<std::string> asked;
        int menus;
        AddFailure failure;
    } cases[] = {
        {false, false, BrowserChoice::Netscape, {}, 0, AddFailure::NoBrowser},
        {true, false, BrowserChoice::Cancel, {"netscape"}, 0, AddFailure::None},
        {false, true, BrowserChoice::Cancel, {"iexplore"}, 0, AddFailure::None},
        {true, true, BrowserChoice::Netscape, {"netscape"}, 1, AddFailure::None},
        {true, true, BrowserChoice::InternetExplorer, {"iexplore"}, 1, AddFailure::None},
        {true, true, BrowserChoice::Cancel, {}, 1, AddFailure::None},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh fixture so that counts and bookmarks do not carry over.
        testing::ManagerFixture f;
        FakeBrowsers fake;
        fake.running = {c.netscape, c.explorer};
        fake.choice = c.choice;
        fake.page = BrowserPage{"http://page.example/", "Title"};
        BrowserCapture command(f.manager, f.clock, fake);
        EXPECT_EQ(c.failure, command.GetFromBrowser());
        EXPECT_EQ(c.asked, fake.asked);
        EXPECT_EQ(c.menus, fake.menus);
        // Exactly one bookmark is added whenever a browser was asked.
        EXPECT_EQ(c.asked.empty() ? 0 : 1, f.manager.URLList().Count());
        // None of the cases shows a message; failures are only returned.
        EXPECT_TRUE(f.messages.shown.empty());
    }
}

TEST_F(BrowserCaptureTest, TheCaptureAddsThePageWithItsTitleAndMarksTheListChanged) {
    // With automatic saving off, an unsaved list shows that the capture marked it changed.
    settings.Options.AutoSave = false;
    EXPECT_EQ(AddFailure::None, capture.CaptureFromBrowser("iexplore"));
    ASSERT_EQ(1, manager.URLList().Count());
    const TURLInfo& entry = *manager.URLList().Items(0);
    EXPECT_EQ("http://page.example/", entry.URL);
    EXPECT_EQ("Page title", entry.Description);
    // The entry's date comes from the fixture's clock.
    EXPECT_EQ(clock.now, entry.DateAdded());
    EXPECT_EQ(1, rows.Count());
    EXPECT_FALSE(manager.Saved());
    // The status bar shows "MOD" for the unsaved change.
    EXPECT_EQ("MOD", window.status.Modified);
}

TEST_F(BrowserCaptureTest, NoAnswerOrAnAnswerWithoutAddressIsCodeSix) {
    // Both no answer and an answer with an empty address give NoBrowserData.
    for (const std::optional<BrowserPage>& answer :
         {std::optional<BrowserPage>(), std::optional<BrowserPage>(BrowserPage{"", "Title only"})}) {
        browsers.page = answer;
        EXPECT_EQ(AddFailure::NoBrowserData, capture.CaptureFromBrowser("netscape"));
    }
    EXPECT_EQ(0, manager.URLList().Count());
    // Nothing was added, so the list still counts as saved.
    EXPECT_TRUE(manager.Saved());
}

TEST_F(BrowserCaptureTest, AStoredAddressFollowsTheDuplicateAction) {
    struct Case {
        bool noDuplicates;
        int action;
        std::string title;
        std::optional<std::string> typed;  // the replace dialog's answer; nothing: not expected
        AddFailure failure;
        int count;
        std::string description;  // of the stored entry afterwards
    } cases[] = {
        {false, 0, "New", std::nullopt, AddFailure::None, 2, "Stored"},
        {true, 0, "A much longer title", std::nullopt, AddFailure::DuplicateIgnored, 1, "Stored"},
        {true, 1, "A much longer title", std::nullopt, AddFailure::None, 1, "A much longer title"},
        {true, 1, "Short", std::nullopt, AddFailure::DuplicateIgnored, 1, "Stored"},
        {true, 1, "Equal!", std::nullopt, AddFailure::DuplicateIgnored, 1, "Stored"},
        {true, 2, "Offered", std::string("Edited"), AddFailure::None, 1, "Edited"},
        {true, 2, "", std::nullopt, AddFailure::DuplicateIgnored, 1, "Stored"},
    };
    for (const Case& c : cases) {
        testing::ManagerFixture f;
        f.settings.Options.NoDuplicates = c.noDuplicates;
        f.settings.Options.DuplicateAction = c.action;
        f.manager.AddBookmark("http://page.example/", "Stored", 1.0);
        // Only this case queues an answer for the fake dialog, and only it expects the dialog to
        // be shown.
        if (c.typed) f.urlDialog.descriptions.push_back(*c.typed);
        FakeBrowsers fake;
        fake.page = BrowserPage{"http://page.example/", c.title};
        BrowserCapture command(f.manager, f.clock, fake);
        EXPECT_EQ(c.failure, command.CaptureFromBrowser("netscape")) << c.action << " " << c.title;
        EXPECT_EQ(c.count, f.manager.URLList().Count());
        EXPECT_EQ(c.description, f.manager.URLList().Items(0)->Description);
        EXPECT_EQ(c.typed ? 1u : 0u, f.urlDialog.shown.size());
        if (c.typed) {
            // The dialog opens with the page's title as its description.
            EXPECT_EQ("Offered", f.urlDialog.shown[0].Description);
        }
    }
}

TEST_F(BrowserCaptureTest, AskingForAPageAddsNothingAndSaysWhyThereIsNone) {
    browsers.running = {false, true};
    BrowserAnswer answer = capture.AskBrowserForPage();
    ASSERT_TRUE(answer.page);
    EXPECT_EQ("http://page.example/", answer.page->url);
    EXPECT_EQ("Page title", answer.page->title);

    // A page without an address gives no page and says why.
    browsers.page = BrowserPage{"", "no address"};
    answer = capture.AskBrowserForPage();
    EXPECT_FALSE(answer.page);
    EXPECT_EQ(AddFailure::NoBrowserData, answer.failure);

    // Cancelling the menu gives no page but no failure either.
    browsers.running = {true, true};
    browsers.choice = BrowserChoice::Cancel;
    answer = capture.AskBrowserForPage();
    EXPECT_FALSE(answer.page);
    EXPECT_EQ(AddFailure::None, answer.failure);

    // None of these queries added a bookmark.
    browsers.running = {};
    EXPECT_EQ(AddFailure::NoBrowser, capture.AskBrowserForPage().failure);
    EXPECT_EQ(0, manager.URLList().Count());
}

}  // namespace
}  // namespace brantlow
