// URL "Check links" on the real main window under the harness display: Ctrl+K on the
// selected rows, the progress in the status bar while the window answers, the "Link check"
// column, the report and the two offers, and Esc cancelling a check whose servers never answer.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "brantlow/app/main_window/main_window.h"
#include "brantlow/app/main_window/main_window_ids.h"
#include "brantlow/app/tests/program_folder.h"
#include "ui/testing/screenshot_path.h"
#include "ui/testing/window_driver.h"

namespace brantlow {
namespace {

using namespace std::chrono_literals;
using ui::testing::PumpUntil;
using ui::testing::WhenWindowAppears;
using ui::testing::WindowDriver;

// All boxes of the link check carry the program's title, because the main window's caption is
// changed in SetUp.
constexpr const char* kBoxCaption = "BrantlowURL 1.58";

// Servers that answer from a table after a short while, or not at all until cancelled.
class TestServers final : public PageFetcher {
public:
    std::map<std::string, FetchReply> replies;  // anything else answers 200
    // When true, each fetch waits up to a minute unless it is cancelled.
    bool silent = false;
    // Fetch takes the lock and waits 100 ms, or 60 s when silent; a cancel cuts the wait short. A
    // cancelled fetch returns a failed reply with the error text "cancelled".
    FetchReply Fetch(const std::string& url, bool, int) override {
        std::unique_lock lock(mutex_);
        // The predicate makes the wait end as soon as cancelled_ is set, and also covers spurious
        // wake-ups.
        released_.wait_for(lock, silent ? 60s : 100ms, [this] { return cancelled_; });
        if (cancelled_) return {false, false, 0, {}, "cancelled"};
        const auto found = replies.find(url);
        // A URL not in the table gets a successful reply with status 200.
        return found == replies.end() ? FetchReply{true, false, 200, {}, {}} : found->second;
    }
    // Sets the flag under the lock and wakes every waiting fetch, so a silent check ends at once
    // rather than after a minute.
    void CancelAll() override {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
        released_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    // Never reset, so once cancelled every later fetch returns "cancelled" at once.
    bool cancelled_ = false;
};

struct LinkCheckWindowTest : ::testing::Test {
    // IconInTray=0 keeps the tray icon out of this test.
    testing::ProgramFolder program{"brantlow_link_check", "[BrantlowURL]\r\nAutoSave=0\r\nIconInTray=0\r\n"};
    std::unique_ptr<TForm_Main> form;
    // A plain pointer to the fetcher, which the form owns once UseFetcherForTests has taken it.
    TestServers* servers = nullptr;

    void SetUp() override {
        ASSERT_TRUE(program.loaded);
        form = testing::StartMainWindow(program.path);
        ASSERT_TRUE(form);
        ::SetWindowTextA(form->handle(), "Main window under test");
        auto owned = std::make_unique<TestServers>();
        servers = owned.get();
        // From here on the form's link checks go through TestServers.
        form->UseFetcherForTests(std::move(owned));
        // Three bookmarks of their own, selected; the sample's stay unselected.
        for (const char* url : {"http://fine.example/", "http://old.example/page", "http://gone.example/"})
            form->Manager().AddBookmark(url, url, 45000);
        form->Manager().SetSaved(true);
        const int rows = form->List().Count();
        // Selects only the last three rows, the bookmarks just added. Example: with 13 rows, rows
        // 10, 11 and 12.
        for (int row = 0; row < rows; ++row) form->List().SetSelected(row, row >= rows - 3);
    }
    void TearDown() override {
        if (form && form->handle()) {
            form->Manager().SetSaved(true);
            form->Destroy();
        }
        form.reset();
    }
    [[nodiscard]] std::string StatusText(int panel) const {
        // A zeroed buffer, so a panel with no text reads as "".
        char text[256] = {};
        ::SendMessageA(form->StatusBar(), SB_GETTEXTA, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(text));
        return text;
    }
    void PressCtrlK() const { WindowDriver(form->handle()).PressKey(IDC_LIST, 'K', {VK_CONTROL}); }
};

TEST_F(LinkCheckWindowTest, CtrlKChecksTheSelectedRowsAndTheOffersActOnYes) {
    servers->replies["http://old.example/page"] = {true, false, 301, "/new-page", {}};
    servers->replies["http://gone.example/"] = {true, false, 404, {}, {}};
    std::string report, movedOffer, deadOffer;
    bool ended = false;
    // The report box's handler registers the handler for the moved offer, and that one registers
    // the handler for the dead offer. Each box is caught only after the one before it.
    WhenWindowAppears(kBoxCaption, [&](HWND box) {
        report = WindowDriver(box).Text(0xFFFF);
        // The report stands aside for the picture of the results.
        RECT frame{};
        ::GetWindowRect(form->handle(), &frame);
        ::SetWindowPos(box, nullptr, frame.right + 10, frame.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // Lets the moved box be drawn aside before the screenshot of the main window is taken.
        ui::testing::Pump(100ms);
        EXPECT_TRUE(
            WindowDriver(form->handle()).SaveScreenshot(ui::testing::ScreenshotPath("brantlow_link_check.png")));
        // Registered before OK is clicked on the report, so the offer that follows cannot be
        // missed.
        WhenWindowAppears(kBoxCaption, [&](HWND second) {
            movedOffer = WindowDriver(second).Text(0xFFFF);
            WhenWindowAppears(kBoxCaption, [&](HWND third) {
                deadOffer = WindowDriver(third).Text(0xFFFF);
                WindowDriver(third).Click(IDYES);
                ended = true;
            });
            WindowDriver(second).Click(IDYES);
        });
        WindowDriver(box).Click(IDOK);
    });
    // Room for the "Link check" column beside the others.
    for (const auto& [column, width] : {std::pair{0, 230}, {1, 170}, {2, 120}})
        form->List().View().SetColumnWidth(column, width);
    PressCtrlK();
    // Panel 3 carries the progress text while the check runs.
    EXPECT_TRUE(PumpUntil([&] { return StatusText(3).rfind("Checking links:", 0) == 0; }, 2s)) << StatusText(3);
    // ended is set by the third box's handler; 15 s allows for three fetches of 100 ms each plus
    // the boxes.
    ASSERT_TRUE(PumpUntil([&] { return ended; }, 15s)) << "the check did not end: " << StatusText(3);
    // The lines of the report are separated by "\r".
    EXPECT_EQ(report, "Links checked: 3 of 3\rWorking: 1\rMoved: 1\rGone: 1\rNo answer: 0");
    EXPECT_EQ(movedOffer, "1 of the checked bookmarks have moved. Update them to their new addresses?");
    EXPECT_EQ(deadOffer, "1 of the checked bookmarks are gone or did not answer. Show only them?");
    // The progress panel is cleared once the check ends.
    EXPECT_EQ(StatusText(3), "");
    // Only the dead one is shown, with its result in the new column; the moved one has its new address.
    ASSERT_EQ(form->List().Count(), 1);
    // Column 3 is the "Link check" column.
    EXPECT_EQ(form->List().CellText(0, 3), "gone (404)");
    EXPECT_TRUE(form->Manager().FilterActive());
    const TURLInfoList& list = form->Manager().URLList();
    // old.example was the second of the three bookmarks added at the end, so it sits at Count() -
    // 2.
    EXPECT_EQ(list.Items(list.Count() - 2)->URL, "http://old.example/new-page");
    // Updating the moved bookmark marks the list unsaved.
    EXPECT_FALSE(form->Manager().Saved());
    // The program folder's "brantlow.linkcheck" file is expected to record the dead URL.
    EXPECT_NE(program.Read("brantlow.linkcheck").find("http://gone.example/"), std::string::npos);
}

TEST_F(LinkCheckWindowTest, EscCancelsACheckWhoseServersNeverAnswerAndTheWindowStaysResponsive) {
    // Every fetch now waits a minute, so the check can only end by Esc.
    servers->silent = true;
    std::string report;
    int boxes = 0;
    WhenWindowAppears(kBoxCaption, [&](HWND box) {
        ++boxes;
        report = WindowDriver(box).Text(0xFFFF);
        WindowDriver(box).Click(IDOK);
    });
    PressCtrlK();
    ASSERT_TRUE(PumpUntil([&] { return form->CheckingLinks(); }, 2s));
    // No fetch has answered yet, so the count stays at 0.
    EXPECT_TRUE(PumpUntil([&] { return StatusText(3) == "Checking links: 0 of 3 (Esc cancels)"; }, 2s))
        << StatusText(3);
    DWORD_PTR answer = 0;
    // A nonzero result means the window answered WM_NULL within one second while the fetches wait,
    // so its message thread is not blocked.
    EXPECT_NE(0, ::SendMessageTimeoutA(form->handle(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer));
    const auto pressed = std::chrono::steady_clock::now();
    WindowDriver(form->handle()).PressKey(IDC_LIST, VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !form->CheckingLinks() && boxes == 1; }, 5s));
    // Well under the 60 s wait, so the end came from the cancel and not from the fetches timing
    // out.
    EXPECT_LT(std::chrono::steady_clock::now() - pressed, 3s);
    EXPECT_EQ(report.rfind("Links checked: 0 of 3 (cancelled)", 0), 0u) << report;
    ui::testing::Pump(300ms);
    // A cancelled check with no results shows only its report and no offers.
    EXPECT_EQ(boxes, 1);  // nothing to offer
    // Nothing was updated, so the list is still saved.
    EXPECT_TRUE(form->Manager().Saved());
}

}  // namespace
}  // namespace brantlow
