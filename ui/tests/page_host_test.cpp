// The page host on a real frame: tabs and ShowPage switch the page, Tab stays inside the
// shown page, Enter on a page reaches the frame, and OK collects every page's values or
// stops on the page that refuses.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "pages_dialog.h"
#include "ui/edit_control.h"
#include "ui/page_host.h"
#include "ui/testing/window_driver.h"

namespace {

using namespace std::chrono_literals;
using ui::testing::ClickTab;
using ui::testing::Pump;
using ui::testing::WindowDriver;

// Joins the two name fields with one space, so "Ana" and "Lima" commit "Ana Lima". It never
// refuses; with both fields empty it commits a single space.
class NamePage final : public ui::DialogPage {
public:
    NamePage() : DialogPage(IDD_PAGE_NAME) {}
    // Each Commit sets this, so after the frame ends it holds the value from the last OK.
    std::string committed;
    bool Commit() override {
        committed = ItemAs<ui::Edit>(IDC_FIRST_NAME).Text() + " " + ItemAs<ui::Edit>(IDC_LAST_NAME).Text();
        return true;
    }
};

// Refuses an empty city.
class CityPage final : public ui::DialogPage {
public:
    CityPage() : DialogPage(IDD_PAGE_CITY) {}
    std::string committed;
    // The one page that can refuse. An empty field leaves committed empty and returns false, and
    // the OK test expects that to keep the frame open on this page.
    bool Commit() override {
        committed = ItemAs<ui::Edit>(IDC_CITY).Text();
        return !committed.empty();
    }
};

// Hosts the two pages either under visible tabs or, without tabs, in the hidden tab control's
// display area. IDOK commits the pages, and every other command falls through.
class Frame final : public ui::Dialog {
public:
    explicit Frame(bool withTabs) : Dialog(IDD_FRAME), withTabs_(withTabs) {}
    ui::PageHost pages;
    NamePage name;
    CityPage city;

private:
    // The host is attached before the pages are added, and page 0 is shown before the focus is
    // set, so the focus lands on a visible field. The Tab test expects IDC_FIRST_NAME as its first
    // stop.
    bool OnInitDialog() override {
        const auto tabs = ItemAs<ui::TabControl>(IDC_PAGE_TABS);
        if (withTabs_) {
            pages.AttachTabs(handle(), tabs);
        } else {
            // Even hidden, the tab control still gives the rectangle that the pages fill.
            tabs.Show(false);
            pages.Attach(handle(), tabs.DisplayArea(), tabs.handle());
        }
        pages.AddPage(name, "Name");
        pages.AddPage(city, "City");
        pages.ShowPage(0);
        FocusItem(name.Item(IDC_FIRST_NAME));
        return false;
    }
    bool OnCommand(int id, int, HWND) override {
        // Only IDOK is taken here. Every other command, including the IDCANCEL that Escape brings,
        // returns false and goes to the frame's own handling.
        if (id != IDOK) return false;
        // When a page refuses, End is skipped and the frame stays open. True is still returned, so
        // the command counts as handled.
        if (pages.CommitAll()) End(IDOK);
        return true;
    }
    INT_PTR OnNotify(const NMHDR& header) override {
        // Every notification goes to the host, which is how a tab click switches the page. The
        // result is always 0.
        pages.OnNotify(header);
        return 0;
    }

    bool withTabs_;
};

// A page that counts its activations and keeps itself shown while `stay` is set.
class GuardedPage final : public ui::DialogPage {
public:
    // Built on the city template but with no Commit of its own, so only activation and leaving are
    // under test.
    GuardedPage() : DialogPage(IDD_PAGE_CITY) {}
    bool stay = false;
    int activations = 0;
    void OnActivate() override { ++activations; }
    // While stay is true, the host may not move away from this page.
    bool CanLeave() override { return !stay; }
};

// Has tabs only and no OnCommand, so this frame is driven by tab clicks and direct ShowPage calls.
class GuardedFrame final : public ui::Dialog {
public:
    GuardedFrame() : Dialog(IDD_FRAME) {}
    ui::PageHost pages;
    NamePage name;
    GuardedPage guarded;

private:
    bool OnInitDialog() override {
        pages.AttachTabs(handle(), ItemAs<ui::TabControl>(IDC_PAGE_TABS));
        pages.AddPage(name, "Name");
        pages.AddPage(guarded, "City");
        pages.ShowPage(0);
        return false;
    }
    INT_PTR OnNotify(const NMHDR& header) override {
        pages.OnNotify(header);
        return 0;
    }
};

TEST(PageHostWindow, APageIsToldWhenShownAndMayRefuseToBeLeft) {
    GuardedFrame frame;
    ASSERT_TRUE(frame.Create(nullptr));
    ::ShowWindow(frame.handle(), SW_SHOW);
    const auto tabs = frame.ItemAs<ui::TabControl>(IDC_PAGE_TABS);
    ClickTab(tabs.handle(), 1);
    EXPECT_EQ(1, frame.guarded.activations);
    EXPECT_TRUE(frame.pages.ShowPage(1));  // already shown: not activated again
    EXPECT_EQ(1, frame.guarded.activations);

    frame.guarded.stay = true;
    // The refusal comes back as false, and the guarded page stays current.
    EXPECT_FALSE(frame.pages.ShowPage(0));
    ClickTab(tabs.handle(), 0);  // the tab goes back to the page that stays
    // Both the host and the tab control still name page 1, and only the guarded page is visible.
    EXPECT_EQ(1, frame.pages.CurrentPage());
    EXPECT_EQ(1, tabs.SelectedIndex());
    EXPECT_TRUE(::IsWindowVisible(frame.guarded.handle()));
    EXPECT_FALSE(::IsWindowVisible(frame.name.handle()));

    frame.guarded.stay = false;
    EXPECT_TRUE(frame.pages.ShowPage(0));
    EXPECT_TRUE(::IsWindowVisible(frame.name.handle()));
}

TEST(PageHostWindow, TabsAndShowPageSwitchTheShownPage) {
    Frame frame(true);
    ASSERT_TRUE(frame.Create(nullptr));
    ::ShowWindow(frame.handle(), SW_SHOW);
    const auto tabs = frame.ItemAs<ui::TabControl>(IDC_PAGE_TABS);
    ASSERT_EQ(2, frame.pages.PageCount());
    EXPECT_EQ(2, tabs.Count());
    EXPECT_TRUE(::IsWindowVisible(frame.name.handle()));
    EXPECT_FALSE(::IsWindowVisible(frame.city.handle()));
    // A page is found by its template's number, like any control of the frame.
    EXPECT_EQ(frame.city.handle(), frame.Item(IDD_PAGE_CITY));

    ClickTab(tabs.handle(), 1);
    EXPECT_EQ(1, frame.pages.CurrentPage());
    EXPECT_TRUE(::IsWindowVisible(frame.city.handle()));
    EXPECT_FALSE(::IsWindowVisible(frame.name.handle()));

    // ShowPage moves the tab selection as well as the visible page.
    frame.pages.ShowPage(0);
    EXPECT_EQ(0, tabs.SelectedIndex());
    EXPECT_TRUE(::IsWindowVisible(frame.name.handle()));
    EXPECT_FALSE(::IsWindowVisible(frame.city.handle()));

    frame.pages.ShowPage(2);  // no such page: nothing changes
    EXPECT_EQ(0, frame.pages.CurrentPage());
}

TEST(PageHostWindow, TabMovesThroughTheShownPageAndOnToTheButtons) {
    Frame frame(true);
    std::vector<int> visited;  // the focused control's id after each key
    ui::testing::WhenWindowAppears("Paged frame", [&](HWND window) {
        WindowDriver page(frame.name.handle());
        // The first entry is the field where OnInitDialog put the focus.
        visited.push_back(::GetDlgCtrlID(::GetFocus()));
        page.PressKey(IDC_FIRST_NAME, VK_TAB);
        visited.push_back(::GetDlgCtrlID(::GetFocus()));
        page.PressKey(IDC_LAST_NAME, VK_TAB);  // the hidden page's field is passed over
        visited.push_back(::GetDlgCtrlID(::GetFocus()));
        // Shift+Tab from OK goes back to the last name field, the last stop on the shown page.
        WindowDriver(window).PressKey(IDOK, VK_TAB, {VK_SHIFT});
        visited.push_back(::GetDlgCtrlID(::GetFocus()));
        // Escape ends the modal run, so ShowModal returns IDCANCEL.
        WindowDriver(window).PressKey(IDC_PAGE_TABS, VK_ESCAPE);
    });
    EXPECT_EQ(IDCANCEL, frame.ShowModal(nullptr));
    EXPECT_EQ((std::vector<int>{IDC_FIRST_NAME, IDC_LAST_NAME, IDOK, IDC_LAST_NAME}), visited);
}

TEST(PageHostWindow, OkCollectsEveryPageOrStaysOnTheOneThatRefuses) {
    Frame frame(true);
    int shownAfterRefusal = -1;
    ui::testing::WhenWindowAppears("Paged frame", [&](HWND window) {
        WindowDriver page(frame.name.handle());
        page.Type(IDC_FIRST_NAME, "Ana");
        page.Type(IDC_LAST_NAME, "Lima");
        // The city is still empty at this point. CityPage refuses, the frame stays open and the
        // host shows page 1, which is read on the next line.
        WindowDriver(window).Click(IDOK);
        shownAfterRefusal = frame.pages.CurrentPage();
        WindowDriver city(frame.city.handle());
        city.Type(IDC_CITY, "Porto");
        city.PressKey(IDC_CITY, VK_RETURN);  // Enter on a page is the frame's OK
    });
    EXPECT_EQ(IDOK, frame.ShowModal(nullptr));
    EXPECT_EQ(1, shownAfterRefusal);
    // The second OK commits every page, so both values come from that pass.
    EXPECT_EQ("Ana Lima", frame.name.committed);
    EXPECT_EQ("Porto", frame.city.committed);
}

TEST(PageHostWindow, WithoutTabsTheFrameSwitchesAndTheFocusFollows) {
    Frame frame(false);
    ASSERT_TRUE(frame.Create(nullptr));
    ::ShowWindow(frame.handle(), SW_SHOW);
    Pump(0ms);
    EXPECT_EQ(2, frame.pages.PageCount());
    EXPECT_EQ(0, frame.pages.CurrentPage());
    ::SetFocus(frame.name.Item(IDC_LAST_NAME));

    // At this moment the focus sits on the last field of the page being hidden.
    frame.pages.ShowPage(1);
    EXPECT_EQ(1, frame.pages.CurrentPage());
    EXPECT_TRUE(::IsWindowVisible(frame.city.handle()));
    EXPECT_FALSE(::IsWindowVisible(frame.name.handle()));
    // The focus does not stay on a field nobody sees.
    EXPECT_EQ(frame.city.Item(IDC_CITY), ::GetFocus());
}

// The same Frame object goes through two modal runs. Each run's OnInitDialog adds both pages
// again, and the counts staying at 2 show that nothing is kept from the earlier window.
TEST(PageHostWindow, AFrameShownAgainHostsItsPagesAfresh) {
    Frame frame(true);
    for (const char* city : {"Braga", "Faro"}) {
        int pages = 0, tabs = 0;
        ui::testing::WhenWindowAppears("Paged frame", [&](HWND window) {
            pages = frame.pages.PageCount();
            tabs = frame.ItemAs<ui::TabControl>(IDC_PAGE_TABS).Count();
            // The city page is typed into while it is hidden. The name page, left empty, still
            // accepts, so OK ends the frame.
            WindowDriver(frame.city.handle()).Type(IDC_CITY, city);
            WindowDriver(window).Click(IDOK);
        });
        EXPECT_EQ(IDOK, frame.ShowModal(nullptr));
        EXPECT_EQ(2, pages);
        EXPECT_EQ(2, tabs);
        // Each pass commits its own city: "Braga", then "Faro".
        EXPECT_EQ(city, frame.city.committed);
    }
}

}  // namespace
