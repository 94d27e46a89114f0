// The bookmark list and its rows: adding, the duplicate rules, removal, the filter,
// sorting and the status texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "brantlow/tests/fakes.h"

namespace brantlow {
namespace {

using common::MessageAnswer;
using testing::ManagerFixture;

struct ListSetup : ManagerFixture {
    // Turning AutoSave off keeps changes unsaved so Saved() can be checked. Turning ConfirmRemove
    // off lets removals run without answers unless a test turns it back on.
    ListSetup() {
        settings.Options.AutoSave = false;
        settings.Options.ConfirmRemove = false;
    }
    void AddThree() {
        manager.AddBookmark("http://b.example/", "Bravo", 100.25);
        // An empty description sorts first by description.
        manager.AddBookmark("ftp://a.example/", "", 101.5);
        // The upper-case scheme checks that scheme indexes and URL sorting ignore letter case,
        // while duplicate checks do not.
        manager.AddBookmark("HTTP://c.example/", "Alpha", 99.0);
    }
    // Returns URLs in list (insertion) order, not row order; sorting tests use it to show that the
    // list itself is not reordered.
    [[nodiscard]] std::vector<std::string> ListURLs() {
        std::vector<std::string> urls;
        for (int i = 0; i < manager.URLList().Count(); ++i) urls.push_back(manager.URLList().Items(i)->URL);
        return urls;
    }
};

struct ListTest : ::testing::Test, ListSetup {};

TEST(SchemeIndex, ComesFromTheFirstSixteenCharactersOfTheURL) {
    // Indexes 1 to 10 follow the scheme order. A text with no known scheme, an empty one, or one
    // with a leading space gives 0.
    const std::pair<const char*, int> cases[] = {
        {"file://c:/x", 1}, {"ftp://h", 2},         {"gopher://h", 3}, {"http://h", 4}, {"HTTP://H", 4},
        {"https://h", 5},   {"mailto:a@b", 6},      {"news:x", 7},     {"nntp://h", 8}, {"telnet://h", 9},
        {"wais://h", 10},   {"www.example.com", 0}, {"", 0},           {" http://h", 0}};
    for (const auto& [url, index] : cases) EXPECT_EQ(index, SchemeIndexOf(url)) << url;
}

// Rows and ListItem refer to entries by address: an entry stays put while the list grows
// block by block, and a deleted entry's place goes to a later one.
TEST(URLInfoList, EntriesStayPutAsTheListGrowsAndDeletedPlacesAreReused) {
    TURLInfoList list;
    std::vector<TURLInfo*> added;
    for (int i = 0; i < 5000; ++i)
        added.push_back(list.Add("http://h/" + std::to_string(i), std::string(static_cast<std::size_t>(i % 90), 'd'),
                                 MakeState(i)));
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(added[static_cast<std::size_t>(i)], list.Items(i));
        ASSERT_EQ("http://h/" + std::to_string(i), list.Items(i)->URL);
        ASSERT_EQ(static_cast<std::size_t>(i % 90), list.Items(i)->Description.size());
    }
    // The dates 0, 3, ..., 4998 are divisible by 3, which is 1667 entries, leaving 5000 - 1667 =
    // 3333.
    EXPECT_EQ(1667, list.DeleteIf([](const TURLInfo& entry) { return static_cast<int>(entry.DateAdded()) % 3 == 0; }));
    ASSERT_EQ(3333, list.Count());
    EXPECT_EQ("http://h/1", list.Items(0)->URL);
    EXPECT_EQ("http://h/4999", list.Items(3332)->URL);
    // The new entry reuses a deleted entry's address, yet takes the next index, 3333, at the end
    // of the list.
    const TURLInfo* reused = list.Add("http://new/", "", MakeState(1));
    EXPECT_NE(added.end(), std::find(added.begin(), added.end(), reused));
    EXPECT_EQ(3333, list.IndexOf(reused));
    EXPECT_EQ(3333, list.IndexOfURL("http://new/"));
}

// A text assigned from itself keeps its bytes, and a copy owns its bytes: it outlives the
// list whose blocks held the original.
TEST(BookmarkText, SelfAssignmentKeepsTheBytesAndCopiesOutliveTheirList) {
    BookmarkText text = "http://example.com/page";
    // The view points into text's own bytes, so the assignment must read them before replacing
    // them. Characters 7 to 17 are "example.com".
    text = text.View().substr(7, 11);
    EXPECT_EQ("example.com", text);
    const BookmarkText& same = text;
    text = same;
    EXPECT_EQ("example.com", text);
    TURLInfo copy;
    {
        TURLInfoList list;
        // The copy is taken from an entry whose list is destroyed at the closing brace.
        copy = *list.Add("http://kept/", "Kept", MakeState(2));
    }
    EXPECT_EQ("http://kept/", copy.URL);
    EXPECT_EQ("Kept", copy.Description);
    BookmarkText moved = std::move(copy.URL);
    EXPECT_EQ("http://kept/", moved);
    // Moving from a text leaves it empty, while Description is still usable below.
    EXPECT_TRUE(copy.URL.empty());  // NOLINT(bugprone-use-after-move): moved-from texts are empty
    EXPECT_EQ("http://kept/ and Kept", moved + " and " + copy.Description);
}

TEST_F(ListTest, AddBookmarkAppendsEntryAndRowWithoutSavingOrSorting) {
    AddThree();
    ASSERT_EQ(3, rows.Count());
    const TURLInfo& first = *manager.URLList().Items(0);
    EXPECT_EQ(rows.rows[0].entry, &first);
    // The row and the entry's ListItem both refer to the entry itself.
    EXPECT_EQ(&first, first.ListItem);
    EXPECT_TRUE(first.Shown());
    EXPECT_EQ(100.25, first.DateAdded());
    EXPECT_EQ("http://b.example/", rows.Texts(0).Caption);
    EXPECT_EQ("Bravo", rows.Texts(0).SubItem1);
    EXPECT_EQ("day100 06:00:00", rows.Texts(0).SubItem2);
    EXPECT_EQ(2, rows.Texts(1).ImageIndex);
    EXPECT_EQ(4, rows.Texts(2).ImageIndex);
    // AddBookmark alone does not mark the list as modified.
    EXPECT_TRUE(manager.Saved());
    // Reserved bytes of a new entry are 0.
    for (std::size_t i : {1u, 10u, 11u, 12u, 13u, 14u}) EXPECT_EQ(0, first.State[i]);
}

TEST_F(ListTest, URLFirstOffSwapsCaptionAndFirstSubItem) {
    // The setting is read when a row is filled, so the swap only shows after SwapColumns.
    settings.Options.URLFirst = false;
    manager.AddBookmark("http://x/", "Ex", 1);
    EXPECT_EQ("Ex", rows.Texts(0).Caption);
    EXPECT_EQ("http://x/", rows.Texts(0).SubItem1);
    settings.Options.URLFirst = true;
    manager.SwapColumns();
    EXPECT_EQ("http://x/", rows.Texts(0).Caption);
    EXPECT_EQ("Ex", rows.Texts(0).SubItem1);
}

TEST_F(ListTest, SingleAddDuplicateRulesFollowDuplicateAction) {
    struct Case {
        int action;
        std::string url, description;
        DuplicateOutcome outcome;
        std::string storedAfter;
        int dialogs;
    };
    const Case cases[] = {
        {0, "http://b.example/", "Much longer text", DuplicateOutcome::Ignored, "Bravo", 0},
        {1, "http://b.example/", "Longer!", DuplicateOutcome::Handled, "Longer!", 0},
        {1, "http://b.example/", "Short", DuplicateOutcome::Ignored, "Bravo", 0},  // equally long counts as not longer
        {2, "http://b.example/", "Asked", DuplicateOutcome::Handled, "Edited", 1},
        {2, "http://b.example/", "", DuplicateOutcome::Ignored, "Bravo", 0},
        {0, "http://B.example/", "x", DuplicateOutcome::Add, "Bravo", 0},  // letter case differs: no duplicate
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh fixture with the three entries, so one case's replacement
        // cannot affect the next.
        ListSetup fresh;
        fresh.AddThree();
        fresh.settings.Options.DuplicateAction = static_cast<std::uint8_t>(c.action);
        fresh.urlDialog.descriptions.push_back("Edited");
        EXPECT_EQ(c.outcome, fresh.manager.CheckSingleDuplicate(c.url, c.description)) << c.action << c.description;
        EXPECT_EQ(c.storedAfter, fresh.manager.URLList().Items(0)->Description) << c.action << c.description;
        EXPECT_EQ(c.dialogs, static_cast<int>(fresh.urlDialog.shown.size()));
        if (c.outcome == DuplicateOutcome::Handled) {
            // Only a handled duplicate changes the entry, so only then is the list unsaved and row
            // 0 refreshed.
            EXPECT_FALSE(fresh.manager.Saved());
            EXPECT_EQ(c.storedAfter, fresh.rows.Texts(0).SubItem1);
            EXPECT_EQ(1, fresh.rows.refreshed[0]);  // the list view repaints the row
        }
    }
}

TEST_F(ListTest, DuplicatesAreNotCheckedWhenAllowed) {
    AddThree();
    settings.Options.NoDuplicates = false;
    EXPECT_EQ(DuplicateOutcome::Add, manager.CheckSingleDuplicate("http://b.example/", "x"));
    EXPECT_EQ(DuplicateOutcome::Add, manager.CheckManualDuplicate("http://b.example/", "x"));
    // IsSkippedDuplicate is true only while NoDuplicates is on, and none of these calls shows a
    // message.
    EXPECT_FALSE(manager.IsSkippedDuplicate("http://b.example/"));
    settings.Options.NoDuplicates = true;
    EXPECT_TRUE(manager.IsSkippedDuplicate("http://b.example/"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ListTest, ManualAddAsksAndEachAnswerHasItsOutcome) {
    AddThree();
    // The answers are consumed in order: Yes adds anyway, Cancel aborts, and No replaces through
    // the dialog in its ReplaceDuplicate form.
    messages.Answer(MessageAnswer::Yes).Answer(MessageAnswer::Cancel).Answer(MessageAnswer::No);
    EXPECT_EQ(DuplicateOutcome::Add, manager.CheckManualDuplicate("http://b.example/", "New"));
    EXPECT_EQ(DuplicateOutcome::Cancelled, manager.CheckManualDuplicate("http://b.example/", "New"));
    urlDialog.descriptions.push_back("From dialog");
    EXPECT_EQ(DuplicateOutcome::Handled, manager.CheckManualDuplicate("http://b.example/", "New"));
    EXPECT_EQ("From dialog", manager.URLList().Items(0)->Description);
    ASSERT_EQ(1u, urlDialog.shown.size());
    EXPECT_EQ(URLDialogForm::ReplaceDuplicate, urlDialog.shown[0].Form);
    EXPECT_EQ("http://b.example/", urlDialog.shown[0].URL);
    EXPECT_EQ(
        "This URL already exists in the list. Add it anyway?\r\rClick Yes to add. Click No to replace the "
        "existing URL. Click Cancel to abort.",
        messages.shown[0].text);

    // Without the prompt setting, No replaces without the dialog.
    settings.Options.DuplicateAction = 0;
    messages.Answer(MessageAnswer::No);
    EXPECT_EQ(DuplicateOutcome::Handled, manager.CheckManualDuplicate("http://b.example/", "Quiet"));
    EXPECT_EQ("Quiet", manager.URLList().Items(0)->Description);
    EXPECT_EQ(1u, urlDialog.shown.size());
}

TEST_F(ListTest, ReplaceDescriptionCancelledChangesNothing) {
    AddThree();
    // nullopt stands for a cancelled dialog: the description stays and nothing is marked modified.
    urlDialog.descriptions.push_back(std::nullopt);
    manager.ReplaceDescription(0, "New", true);
    EXPECT_EQ("Bravo", manager.URLList().Items(0)->Description);
    EXPECT_TRUE(manager.Saved());
}

TEST_F(ListTest, RemoveSelectedNeedsASelection) {
    manager.RemoveSelected(false);
    AddThree();
    manager.RemoveSelected(false);
    // With no rows and with three unselected rows, the same message appears, once per call.
    EXPECT_EQ(std::vector<std::string>(2, "No URLs selected: nothing to remove."), Texts());
    EXPECT_EQ(3, manager.URLList().Count());
}

TEST_F(ListTest, RemoveSelectedAsksAndDeletesEntriesAndRows) {
    AddThree();
    settings.Options.ConfirmRemove = true;
    rows.Select({0, 2});
    // The first call is answered No and keeps all three entries. The second is answered Yes and
    // removes rows 0 and 2.
    messages.Answer(MessageAnswer::No).Answer(MessageAnswer::Yes);
    manager.RemoveSelected(false);
    EXPECT_EQ(3, manager.URLList().Count());
    manager.RemoveSelected(false);
    EXPECT_EQ(std::vector<std::string>({"Delete selected URL(s)?", "Delete selected URL(s)?"}), Texts());
    EXPECT_EQ(std::vector<std::string>{"ftp://a.example/"}, ListURLs());
    EXPECT_EQ(1, rows.Count());
    EXPECT_FALSE(manager.Saved());
    // With AutoSave off, the status shows "MOD". locks at 0 means every lock taken during removal
    // was released.
    EXPECT_EQ("MOD", window.status.Modified);
    EXPECT_EQ(0, rows.locks);
}

TEST_F(ListTest, RemovingDescriptionsKeepsBookmarksDatesAndRowsDeselected) {
    AddThree();
    settings.Options.ConfirmRemove = true;
    rows.Select({0, 2});
    messages.Answer(MessageAnswer::Yes);
    // Passing true clears only the descriptions. Entries, dates and rows stay, and the rows are
    // deselected.
    manager.RemoveSelected(true);
    EXPECT_EQ("Delete description for the selected URL?", messages.shown[0].text);
    ASSERT_EQ(3, rows.Count());
    EXPECT_EQ("", manager.URLList().Items(0)->Description);
    EXPECT_EQ("", manager.URLList().Items(2)->Description);
    EXPECT_EQ(100.25, manager.URLList().Items(0)->DateAdded());
    EXPECT_EQ("", rows.Texts(0).SubItem1);
    EXPECT_FALSE(rows.IsSelected(0) || rows.IsSelected(2));
}

TEST_F(ListTest, RemoveAllWarnsThatNothingWasSavedWhenAutoSaveIsOff) {
    AddThree();
    // The first RemoveAll is answered No and removes nothing. The second is answered Yes, and the
    // last message warns because AutoSave is off.
    messages.Answer(MessageAnswer::No).Answer(MessageAnswer::Yes);
    manager.RemoveAll();
    EXPECT_EQ(3, manager.URLList().Count());
    manager.RemoveAll();
    EXPECT_EQ(0, manager.URLList().Count());
    EXPECT_EQ(0, rows.Count());
    EXPECT_EQ("Are you sure you want to remove all URLs from the Brantlow file?", messages.shown[0].text);
    EXPECT_EQ(
        "Auto save feature is OFF. You may still recover the deleted bookmarks by exiting the program without "
        "saving the file manually.",
        messages.shown.back().text);
}

TEST_F(ListTest, SortingReordersRowsOnlyAndClickingAgainReverses) {
    AddThree();
    // By description "", "Alpha", "Bravo" the order is a, c, b. The second click on the same
    // column reverses it.
    manager.ColumnClick(1);  // descriptions: "", "Alpha", "Bravo"
    EXPECT_EQ(std::vector<std::string>({"ftp://a.example/", "HTTP://c.example/", "http://b.example/"}),
              rows.Captions());
    EXPECT_FALSE(manager.Saved());
    manager.ColumnClick(1);
    EXPECT_EQ(std::vector<std::string>({"http://b.example/", "HTTP://c.example/", "ftp://a.example/"}),
              rows.Captions());
    // Dates 99.0, 100.25 and 101.5 give the order c, b, a.
    manager.ColumnClick(2);  // by date
    EXPECT_EQ(std::vector<std::string>({"HTTP://c.example/", "http://b.example/", "ftp://a.example/"}),
              rows.Captions());
    manager.ColumnClick(0);  // URLs, without regard to letter case
    EXPECT_EQ(std::vector<std::string>({"ftp://a.example/", "http://b.example/", "HTTP://c.example/"}),
              rows.Captions());
    // Sorting reorders rows only; the list keeps insertion order b, a, c.
    EXPECT_EQ(std::vector<std::string>({"http://b.example/", "ftp://a.example/", "HTTP://c.example/"}), ListURLs());
}

TEST_F(ListTest, KeepSortedResortsAfterTheChange) {
    AddThree();
    manager.ColumnClick(0);
    settings.Options.KeepSorted = true;
    // With KeepSorted on, the new row sorts to the front by URL at ChangeEpilogue.
    manager.AddBookmark("aaa://first", "", 1);
    manager.ChangeEpilogue();
    EXPECT_EQ("aaa://first", rows.Captions()[0]);
}

TEST_F(ListTest, FilterShowsOnlyShownEntriesAndTheStatusSaysSo) {
    AddThree();
    settings.Options.URLFileName = "c:\\data\\my.html";
    // Hides the ftp entry. After RebuildView it has no row, so its ListItem is null.
    manager.URLList().Items(1)->SetShown(false);
    manager.RebuildView();
    manager.SetFilterActive(true);
    manager.UpdateStatus();
    EXPECT_EQ(2, rows.Count());
    EXPECT_EQ(nullptr, manager.URLList().Items(1)->ListItem);
    EXPECT_TRUE(window.clearFilterEnabled);
    // "2/3" is shown rows over all entries, while the tray hint counts all three.
    EXPECT_EQ("URLs: 2/3", window.status.Count);
    // Square brackets around the file name mark an active filter.
    EXPECT_EQ("[my.html]", window.status.FileName);
    EXPECT_EQ("c:\\data\\my.html", window.status.StatusHint);
    EXPECT_EQ("Brantlow (3 URLs)", window.status.TrayHint);
    EXPECT_EQ("auto", window.status.Modified);

    // Adding to a filtered list shows the new row; the filter stays.
    manager.AddBookmark("http://new/", "", 5);
    EXPECT_EQ(3, rows.Count());
    EXPECT_TRUE(manager.FilterActive());

    // Clearing the filter brings back all four rows, and the count loses its "/total" form.
    manager.ClearFilter(true);
    EXPECT_EQ(4, rows.Count());
    EXPECT_FALSE(window.clearFilterEnabled);
    EXPECT_EQ("URLs: 4", window.status.Count);
    EXPECT_EQ("my.html", window.status.FileName);
}

// Random operations keep the rows and the list in step: every shown entry has exactly one
// row referring to it, hidden entries have none, and the list keeps insertion order.
TEST_F(ListTest, RandomOperationsKeepRowsAndListInStep) {
    // A fixed seed makes every run repeat the same 2000 steps.
    std::mt19937 random(1234);
    std::vector<std::string> expectedOrder;
    int next = 0;
    for (int step = 0; step < 2000; ++step) {
        // Cases 0 and 1 both add, so adding is twice as likely as each other operation.
        switch (random() % 7) {
            case 0:
            case 1: {
                const std::string url = "http://h/" + std::to_string(next++);
                manager.AddBookmark(url, std::to_string(random() % 5), random() % 1000);
                expectedOrder.push_back(url);
                break;
            }
            case 2:
                // Selects about one row in three.
                for (int row = 0; row < rows.Count(); ++row) rows.SetSelected(row, random() % 3 == 0);
                if (random() % 2) {
                    std::vector<std::string> remaining;
                    for (const std::string& url : expectedOrder) {
                        const int at = manager.URLList().IndexOfURL(url);
                        const int row = rows.RowOf(manager.URLList().Items(at));
                        // A URL stays expected when its entry has no row (hidden) or its row is
                        // unselected.
                        if (row < 0 || !rows.IsSelected(row)) remaining.push_back(url);
                    }
                    bool any = false;
                    for (int row = 0; row < rows.Count(); ++row) any = any || rows.IsSelected(row);
                    manager.RemoveSelected(false);
                    // With nothing selected, RemoveSelected only reports and removes nothing, so
                    // the expected order is kept.
                    if (any) expectedOrder = remaining;
                } else {
                    // Removing descriptions removes no entries, so the expected order stays.
                    manager.RemoveSelected(true);
                }
                break;
            case 3: manager.ColumnClick(static_cast<int>(random() % 3)); break;
            case 4:
                for (int i = 0; i < manager.URLList().Count(); ++i) manager.URLList().Items(i)->SetShown(random() % 2);
                manager.RebuildView();
                manager.SetFilterActive(true);
                break;
            case 5:
                manager.ClearFilter(random() % 2 == 0);
                if (rows.Count() != manager.URLList().Count()) manager.RebuildView();
                break;
            default: manager.Resort();
        }
        // The invariant: every shown entry has a row, hidden entries have none, and rows count
        // exactly the shown entries.
        int shown = 0;
        for (int i = 0; i < manager.URLList().Count(); ++i) {
            const TURLInfo* entry = manager.URLList().Items(i);
            const int row = rows.RowOf(entry);
            if (entry->Shown()) {
                ++shown;
                ASSERT_GE(row, 0) << step;
            } else {
                ASSERT_EQ(-1, row) << step;
            }
        }
        ASSERT_EQ(shown, rows.Count()) << step;
        ASSERT_EQ(expectedOrder, ListURLs()) << step;
    }
}

}  // namespace
}  // namespace brantlow
