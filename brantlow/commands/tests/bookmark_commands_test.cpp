// Copying, editing and launching the selected bookmarks, and the description panel.
#include <gtest/gtest.h>

#include "brantlow/commands/tests/command_fakes.h"

namespace brantlow {
namespace {

using testing::CommandFixture;

// Each test starts with three bookmarks, the second with an empty description, and no row
// selected. The capture fake is given Joined(1) before they are added. Every effect of a command
// is then read back from the fixture's fakes.
struct BookmarkTest : ::testing::Test, CommandFixture {
    // The command object takes all the fakes through one aggregate. Tests that need a different
    // URL dialog build a second BookmarkCommands over the same fakes, so both share one manager
    // and one set of rows.
    BookmarkCommands commands{{manager, settings, rows, clipboard, shell, urlDialog, messages, capture, window}};
    BookmarkTest() {
        capture.Joined(1);
        Add("http://a.example/", "Alpha");
        Add("http://b.example/", "");
        Add("http://c.example/", "Gamma");
    }
};

// Each CopyMode is tried on row 0 alone. A single row gives its text with no line ending appended,
// and the row stays selected. The returned text and the clipboard fake must agree.
TEST_F(BookmarkTest, CopyingOneRowGivesOneLineAndKeepsItSelected) {
    const std::pair<CopyMode, const char*> cases[] = {
        {CopyMode::URL, "http://a.example/"},
        {CopyMode::Description, "Alpha"},
        {CopyMode::URLWithDescription, "http://a.example/\r\nAlpha"},
        {CopyMode::HTML, "<A HREF=\"http://a.example/\">Alpha</A>"},
    };
    rows.SetSelected(0, true);
    for (const auto& [mode, expected] : cases) {
        EXPECT_EQ(expected, commands.CopySelected(mode));
        EXPECT_EQ(expected, clipboard.text);
        EXPECT_TRUE(rows.IsSelected(0));
    }
    EXPECT_TRUE(capture.Armed());
}

TEST_F(BookmarkTest, CopyingSeveralRowsAsHTMLEndsEveryLineAndDeselectsThem) {
    settings.Options.URLFirst = false;  // the texts do not depend on the column order
    // SelectAll goes through the manager and selects every row.
    manager.SelectAll();
    // With several rows every HTML line ends in \r\n, the last one included. Row 1 has an empty
    // description, so its link text falls back to its URL.
    EXPECT_EQ(
        "<A HREF=\"http://a.example/\">Alpha</A>\r\n"
        "<A HREF=\"http://b.example/\">http://b.example/</A>\r\n"
        "<A HREF=\"http://c.example/\">Gamma</A>\r\n",
        clipboard.text = commands.CopySelected(CopyMode::HTML));
    // Copying several rows clears the selection of each of them, unlike the single-row case.
    for (int row = 0; row < rows.Count(); ++row) EXPECT_FALSE(rows.IsSelected(row));
}

TEST_F(BookmarkTest, CommandsWithoutASelectionSayWhy) {
    // With no row selected, each command shows its own message, in call order. CopySelected
    // returns nullopt, nothing reaches the clipboard and no document is opened.
    EXPECT_EQ(std::nullopt, commands.CopySelected(CopyMode::URL));
    commands.EditSelected();
    commands.LaunchURL();
    EXPECT_EQ((std::vector<std::string>{"No URL selected; nothing to copy.", "No URL selected; nothing to edit.",
                                        "No URL selected; nothing to launch."}),
              Texts());
    EXPECT_EQ(0, clipboard.writes);
    EXPECT_TRUE(shell.documents.empty());
}

TEST_F(BookmarkTest, EditWritesTheEntryAndTheRowAndMarksTheListChanged) {
    // The scripted dialog answers "Beta" for row 1. SubItem1 shows the description here because
    // the fixture's settings put the URL first.
    rows.SetSelected(1, true);
    urlDialog.descriptions.push_back("Beta");
    commands.EditSelected();
    ASSERT_EQ(1u, urlDialog.shown.size());
    EXPECT_EQ(URLDialogForm::Edit, urlDialog.shown[0].Form);
    EXPECT_TRUE(urlDialog.shown[0].URLEditable);
    EXPECT_FALSE(urlDialog.shown[0].ShowCancelNote);
    EXPECT_EQ("Beta", manager.URLList().Items(1)->Description);
    EXPECT_EQ("Beta", rows.Texts(1).SubItem1);
    EXPECT_EQ(1, rows.refreshed[1]);
    // AutoSave is off, so the edit leaves the collection unsaved rather than writing it.
    EXPECT_FALSE(manager.Saved());
    EXPECT_EQ(1, window.descPanelUpdates);
    EXPECT_TRUE(capture.Armed());

    // Cancel changes nothing.
    commands.EditSelected();
    EXPECT_EQ("Beta", manager.URLList().Items(1)->Description);
}

// With AutoSave and KeepSorted on, an edit is resorted before the save writes the page. The page
// must therefore list entries in their sorted order.
TEST_F(BookmarkTest, AnEditedBookmarkIsSortedBeforeTheSaveWritesThePage) {
    settings.Options.AutoSave = true;
    settings.Options.KeepSorted = true;
    manager.ColumnClick(0);  // by URL, ascending
    rows.SetSelected(0, true);
    urlDialog.descriptions.push_back("Alpha");
    commands.EditSelected();  // the scripted dialog keeps the URL: nothing moves
    EXPECT_TRUE(manager.Saved());

    // Clears the selection left by the first edit, so that only row 0 takes part in the rename.
    for (int row = 0; row < rows.Count(); ++row) rows.SetSelected(row, false);
    rows.SetSelected(0, true);
    // An edit that moves the row to the end of the sorted view.
    struct RenamingDialog final : URLDialogHost {
        bool Run(URLDialogRequest& request) override {
            request.URL = "http://z.example/";
            return true;
        }
    } renaming;
    BookmarkCommands renamer{{manager, settings, rows, clipboard, shell, renaming, messages, capture, window}};
    renamer.EditSelected();
    // Row 0's URL went from a to z, so ascending by URL the rows read b, c, z.
    EXPECT_EQ((std::vector<std::string>{"http://b.example/", "http://c.example/", "http://z.example/"}),
              rows.Captions());
    const std::string page = testing::ReadFile(PageFile());
    // The page file is read back: c comes before z only if the resort ran before the page was
    // written.
    EXPECT_LT(page.find("http://c.example/"), page.find("http://z.example/"));
    EXPECT_TRUE(manager.Saved());
}

// The collection read again while the dialog is open (another one handed over): the
// bookmark shown is gone, and the dialog's answer is written nowhere.
TEST_F(BookmarkTest, AnEditWhoseBookmarkIsGoneWhenTheDialogClosesChangesNothing) {
    rows.SetSelected(1, true);
    // Run reloads the data file. ResetList gives the manager a new list and bumps its collection
    // counter, so the entry the edit started from is no longer in the list.
    struct ReplacingDialog final : URLDialogHost {
        BookmarkManager& collection;
        explicit ReplacingDialog(BookmarkManager& manager) : collection(manager) {}
        bool Run(URLDialogRequest& request) override {
            collection.LoadDataFile();
            request.Description = "Edited";
            return true;
        }
    } replacing{manager};
    BookmarkCommands editor{{manager, settings, rows, clipboard, shell, replacing, messages, capture, window}};
    editor.EditSelected();
    // No entry of the reloaded list may carry the dialog's answer.
    for (int i = 0; i < manager.URLList().Count(); ++i) EXPECT_NE("Edited", manager.URLList().Items(i)->Description);
}

TEST_F(BookmarkTest, LaunchOpensTheURLThroughTheShellOrTheChosenBrowser) {
    // With URLFirst off the caption of row 2 is "Gamma". The shell must still receive the entry's
    // URL, not the caption.
    settings.Options.URLFirst = false;
    rows.SetSelected(2, true);
    commands.LaunchURL();
    EXPECT_EQ((std::vector<std::string>{"http://c.example/"}), shell.documents);

    // A browser path with AlwaysDefault off starts a process: the path, a space, then the URL. The
    // fake fails it with code 2, and that code reaches the message.
    settings.Options.BrowserPath = "c:\\browser\\run.exe";
    settings.Options.AlwaysDefault = false;
    shell.processError = 2;
    commands.LaunchURL();
    EXPECT_EQ((std::vector<std::string>{"c:\\browser\\run.exe http://c.example/"}), shell.processes);
    EXPECT_EQ("Could not launch URL; error code 2", messages.shown.back().text);
}

TEST_F(BookmarkTest, BrowsePageReportsShellAndProcessFailures) {
    shell.openResult = 2;
    commands.BrowsePage();
    EXPECT_EQ((std::vector<std::string>{PageFile()}), shell.documents);
    // BrowsePage's message puts a colon after "error code", unlike LaunchURL's.
    EXPECT_EQ("Could not launch browser; error code: 2", messages.shown.back().text);

    settings.Options.BrowserPath = "c:\\b.exe";
    settings.Options.AlwaysDefault = false;
    shell.processError = 5;
    commands.BrowsePage();
    EXPECT_EQ("c:\\b.exe " + PageFile(), shell.processes.at(0));
    EXPECT_EQ("Could not launch browser; error code: 5", messages.shown.back().text);
}

TEST_F(BookmarkTest, DescriptionPanelShowsPositionAndDescriptionOrURL) {
    // DescPanelText numbers rows from 1 and falls back to the URL when the description is empty.
    // Row -1, or any row of an empty list, gives the placeholder.
    EXPECT_EQ("(no URL selected)", DescPanelText(rows, -1));
    EXPECT_EQ("1: Alpha", DescPanelText(rows, 0));
    EXPECT_EQ("2: http://b.example/", DescPanelText(rows, 1));
    testing::FakeRows none;
    EXPECT_EQ("(no URL selected)", DescPanelText(none, 0));
}

}  // namespace
}  // namespace brantlow
