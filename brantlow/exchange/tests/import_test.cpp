// Import of URLs from HTML, text and shortcut files: anchors with their base address, the
// acceptance rules, the messages, and the settings restored on every way out.
#include <gtest/gtest.h>

#include "brantlow/core/url_info.h"
#include "brantlow/exchange/import.h"
#include "brantlow/exchange/import_options.h"
#include "brantlow/exchange/line_reader.h"
#include "brantlow/tests/fakes.h"

namespace brantlow {
namespace {

using testing::ManagerFixture;
using testing::WriteFile;

// Fake description panel that keeps every shown value in order and makes the last one its current
// text, so a test can check both the progress messages and that the original text was put back.
class RecordingPanel final : public DescriptionPanel {
public:
    // A recognisable starting value, so a test can tell a restored panel from one still showing
    // progress.
    std::string text = "panel text";
    std::vector<std::string> shown;
    std::string Text() const override { return text; }
    void Show(const std::string& value) override {
        text = value;
        shown.push_back(value);
    }
};

// Fixture for the import tests; panel and choices are its own members, and the settings, manager,
// rows, window, messages, files, clock and folder it passes to the import are inherited from
// ManagerFixture.
struct ImportTest : ::testing::Test, ManagerFixture {
    ImportTest() {
        // AutoSave is off so that the Saved() checks show whether an import left the list changed.
        settings.Options.AutoSave = false;
        // Default checked schemes; a link whose scheme is not listed, such as gopher: or a
        // relative link left unresolved, is not added.
        choices.Schemes = {"ftp://", "http://", "https://", "mailto:"};
    }
    // Runs an import with the fixture's own file system; the short-read test calls ImportFromFiles
    // directly to pass a different one.
    int Import() { return ImportFromFiles(choices, {settings, manager, rows, window, panel, messages, files, clock}); }
    // Lists URL and description pairs in list order, so expectations check what was added and in
    // which order.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> Added() {
        std::vector<std::pair<std::string, std::string>> added;
        for (int i = 0; i < manager.URLList().Count(); ++i)
            added.emplace_back(manager.URLList().Items(i)->URL, manager.URLList().Items(i)->Description);
        return added;
    }
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    RecordingPanel panel;
    ImportChoices choices;
};

TEST_F(ImportTest, HTMLAnchorsAreResolvedAgainstTheBaseOnTheSameLineAndFoundAcrossLines) {
    // The mixed-case name shows that the progress message gives the file name lower-cased.
    const std::string page = folder.Path("Page.HTM");
    WriteFile(page,
              "<html><head><BASE HREF=\"http://h.com/d1/d2/index.html\"></head><body><a href=\"../up.html\">Up</a> "
              "<A HREF=\"/here.html\"><b>Here</b></A>\r\n"
              "<p>An <a href=\"http://other.org/x/\">anchor\n"
              "split</a> and <a href=\"mailto:me@h.com\">Mail</a><a href=noquote.html>skipped</a>\r"
              "<a href=\"gopher://no.scheme/\">unchecked</a><a href=\"mailto:me@h.com\">Again</a>"
              "<a href=\"rel/no%20end.html\">never closed\n");
    choices.Files = {page};
    // Four of nine anchors are added: the unquoted href is skipped in this mode, gopher: is not a
    // checked scheme, the second mailto is a duplicate and the last anchor never closes.
    EXPECT_EQ(4, Import());
    EXPECT_EQ((Pairs{{"http://h.com/d1/up.html", "Up"},
                     {"http://h.com/d1/d2/here.html", "<b>Here</b>"},
                     {"http://other.org/x/", "anchor split"},
                     {"mailto:me@h.com", "Mail"}}),
              Added());
    EXPECT_EQ((std::vector<std::string>{"Number of URLs added: 4"}), Texts());
    EXPECT_FALSE(manager.Saved());
    EXPECT_EQ("Reading: " + folder.Path("page.htm"), panel.shown.at(0));
}

// A base tag must end on its own line; otherwise the file's links stay relative, as they do when
// BaseHREF is off.
TEST_F(ImportTest, BaseResolutionIsOffWithoutTheOptionAndAfterAnUnterminatedBaseTag) {
    const std::string page = folder.Path("a.html");
    WriteFile(page, "<base href=\"http://h.com/d/\"><a href=\"x.html\">X</a>\n");
    const std::string broken = folder.Path("b.html");
    WriteFile(broken, "<base href=\"http://h.com/d/\n<a href=\"y.html\">Y</a>\n");
    choices.Schemes = {"http://", "x.html", "y.html"};  // relative links pass only through such a "scheme"
    // Added() follows file order, so the broken file's link comes first.
    choices.Files = {broken, page};
    choices.Options.BaseHREF = false;
    EXPECT_EQ(2, Import());
    EXPECT_EQ((Pairs{{"y.html", "Y"}, {"x.html", "X"}}), Added());

    // With the option on, only the file whose base tag is complete gives a new, resolved URL.
    choices.Options.BaseHREF = true;
    EXPECT_EQ(1, Import());  // "y.html" again is a duplicate
    EXPECT_EQ((Pairs{{"y.html", "Y"}, {"x.html", "X"}, {"http://h.com/d/x.html", "X"}}), Added());
}

TEST_F(ImportTest, AcceptanceFollowsSchemesExtensionsDomainsAndDuplicates) {
    struct Case {
        const char* url;
        bool allFiles, domains, accepted;
    };
    // Each row gives the URL, the allFiles and domains flags, and whether the URL is accepted
    // under the schemes http, ftp and mailto and the extensions .zip and .exe.
    const Case cases[] = {
        {"http://h.com/pack.ZIP", false, false, true},   // extensions compare lower-cased
        {"http://h.com/page.html", false, true, false},  // not in the list
        {"http://h.com/noext", false, true, false},
        {"http://h.com/page.html", true, false, true},
        {"http://h.com/dir/", false, true, true},
        {"http://h.com/dir/", true, false, false},  // a path ending in "/" needs Domains
        {"ftp://h.com", false, false, false},
        {"MAILTO:me@h.com", false, false, true},  // no file name and not a web scheme
        {"news:comp.lang", false, false, false},  // scheme not checked
        {"http://dup.com/", true, true, false},   // already in the list
    };
    // Holds the URL of the last row, which is rejected even with allFiles and domains both on.
    manager.AddBookmark("http://dup.com/", "", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        ImportRules rules{{"http://", "ftp://", "mailto:"}, {".zip", ".exe"}, c.allFiles, c.domains};
        EXPECT_EQ(c.accepted, AcceptImportedURL(c.url, rules, manager));
    }
    // With NoDuplicates off, the same URL passes; the rules here have an empty extension list but
    // allow all files and domains.
    settings.Options.NoDuplicates = false;
    EXPECT_TRUE(AcceptImportedURL("http://dup.com/", {{"http://"}, {}, true, true}, manager));
}

TEST_F(ImportTest, TextFilesGoThroughTheRecogniserAndShortcutsAreNamedAfterTheirFile) {
    const std::string text = folder.Path("notes.txt");
    WriteFile(text, "see http://a.com/one.html and\r\nwww.b.com/two.zip or ftp://c.com/three.exe\r\n");
    const std::string shortcut = folder.Path("My Site.url");
    WriteFile(shortcut, "[InternetShortcut]\r\nURL=http://site.com/\r\n");
    choices.Files = {text, shortcut};
    // With Desc off, URLs from the text file get no description, but the shortcut is still named
    // after its file, "My Site" without ".url".
    choices.Options.Desc = false;
    choices.Options.Fuzzy = true;
    EXPECT_EQ(4, Import());
    // The recogniser takes the URLs of known schemes before the fuzzy ones of a line.
    EXPECT_EQ((Pairs{{"http://a.com/one.html", ""},
                     {"ftp://c.com/three.exe", ""},
                     {"http://www.b.com/two.zip", ""},
                     {"http://site.com/", "My Site"}}),
              Added());
}

TEST_F(ImportTest, NothingFoundKeepsTheSavedStateAndNoCheckedSchemeFindsNothing) {
    const std::string page = folder.Path("a.htm");
    WriteFile(page, "<a href=\"http://h.com/\">H</a>");
    choices.Files = {page};
    // With no checked scheme, even the plain http anchor fails acceptance.
    choices.Schemes.clear();
    EXPECT_EQ(0, Import());
    // Nothing was added, so only this message is shown and the list keeps its saved state.
    EXPECT_EQ((std::vector<std::string>{"Did not find any URLs in the selected files."}), Texts());
    EXPECT_TRUE(manager.Saved());
    EXPECT_EQ(0, manager.URLList().Count());
}

TEST_F(ImportTest, AnUnreadableFileEndsTheRunAndRestoresEverything) {
    // The import runs with the choices' schemes and must put these back afterwards.
    const std::vector<std::string> schemes = settings.Schemes;
    // Settings and choices hold opposite clip flags, so the kept "#frag" shows the choices were in
    // force during the import, and the checks below show the settings returned afterwards.
    settings.Options.ClipHash = true;
    settings.Options.ClipCGI = false;
    choices.Options.ClipHash = false;
    choices.Options.ClipCGI = true;
    const std::string good = folder.Path("good.htm");
    WriteFile(good, "<a href=\"http://h.com/a#frag\">A</a>");
    choices.Files = {good, folder.Path("missing.htm"), good};
    EXPECT_EQ(1, Import());
    // Only the I/O error is shown; no "Number of URLs added" message follows it.
    ASSERT_EQ(1u, Texts().size());
    EXPECT_EQ(0u, Texts()[0].find("I/O error "));
    EXPECT_NE(std::string::npos, Texts()[0].find(folder.Path("missing.htm")));
    EXPECT_EQ((Pairs{{"http://h.com/a#frag", "A"}}), Added());  // kept, and to be saved
    EXPECT_FALSE(manager.Saved());
    // Schemes, clip flags, row locks, the busy state and the panel text are all back to what they
    // were before the run.
    EXPECT_EQ(schemes, settings.Schemes);
    EXPECT_TRUE(settings.Options.ClipHash);
    EXPECT_FALSE(settings.Options.ClipCGI);
    EXPECT_EQ(0, rows.locks);
    EXPECT_FALSE(window.busy);
    EXPECT_EQ("panel text", panel.text);
}

// In browser mode, single-quoted and unquoted hrefs and attributes before href are read; links in
// comments and scripts are ignored; an area tag takes its alt text as the description; markup is
// stripped from descriptions; and "/root.html" goes to the host root.
TEST_F(ImportTest, ReadingAsABrowserFindsEveryLinkAndKeepsTheRules) {
    const std::string page = folder.Path("page.html");
    WriteFile(page,
              "<base href='http://h.com/d1/d2/index.html'><!-- <a href=\"http://hidden.com/\">x</a> -->"
              "<A class=x HREF='../up.html'>Up</A> <a href=/root.html><b>Root</b></a>\r\n"
              "<area alt=Map href=\"http://map.com/\"><a href=\"gopher://no.scheme/\">unchecked</a>"
              "<a href=\"http://h.com/d1/up.html\">duplicate</a><script>'<a href=\"http://s.com/\">'</script>");
    choices.Files = {page};
    choices.ReadAsBrowser = true;
    // Three links pass: gopher: is not checked and the fourth http link duplicates the resolved
    // "../up.html".
    EXPECT_EQ(3, Import());
    EXPECT_EQ((Pairs{{"http://h.com/d1/up.html", "Up"}, {"http://h.com/root.html", "Root"}, {"http://map.com/", "Map"}}),
              Added());
    EXPECT_EQ((std::vector<std::string>{"Number of URLs added: 3"}), Texts());
}

// Reads end early: the file system gives fewer bytes than the file holds.
class ShortReadFiles final : public FileSystem {
public:
    // Every call except Open goes straight to the real file system.
    bool Exists(const std::string& path) override { return real.Exists(path); }
    bool Remove(const std::string& path) override { return real.Remove(path); }
    bool Rename(const std::string& from, const std::string& to) override { return real.Rename(from, to); }
    bool Replace(const std::string& from, const std::string& to, FileError& error) override {
        return real.Replace(from, to, error);
    }
    std::unique_ptr<OutputFile> Create(const std::string& path, FileError& error) override {
        return real.Create(path, error);
    }
    // Wraps each opened file so its reads are cut short; a failed open still returns null with the
    // error the real file system set.
    std::unique_ptr<InputFile> Open(const std::string& path, bool forWriting, FileError& error) override {
        class Short final : public InputFile {
        public:
            explicit Short(std::unique_ptr<InputFile> file) : file_(std::move(file)) {}
            // Each request is capped at 10 bytes while Size still reports the whole file, so the
            // 27-byte page comes back short.
            std::size_t Read(void* data, std::size_t size) override {
                return file_->Read(data, std::min<std::size_t>(size, 10));  // then the "disk" fails
            }
            std::uint64_t Size() const override { return file_->Size(); }

        private:
            std::unique_ptr<InputFile> file_;
        };
        auto file = real.Open(path, forWriting, error);
        return file ? std::make_unique<Short>(std::move(file)) : nullptr;
    }
    StdFileSystem real;
};

TEST_F(ImportTest, ReadingAsABrowserReportsAShortRead) {
    const std::string page = folder.Path("page.html");
    WriteFile(page, "<a href=http://h.com/>H</a>");
    ShortReadFiles shortFiles;
    choices.Files = {page};
    choices.ReadAsBrowser = true;
    // Nothing is added, and the short read is reported as an I/O error.
    EXPECT_EQ(0, ImportFromFiles(choices, {settings, manager, rows, window, panel, messages, shortFiles, clock}));
    ASSERT_EQ(1u, Texts().size());
    EXPECT_EQ(0u, Texts()[0].find("I/O error ")) << Texts()[0];
}

TEST_F(ImportTest, ImportNowStoresTheChoicesAndTheChosenExtensionSet) {
    ExtensionSets sets;
    // Slot 0 gets the settings' extension list, which RestoreUserDefined brings back at the end.
    sets.SetUserDefined(settings.Import.Extensions);
    ImportDialogState state;
    // With no files, nothing is returned and the prompt is shown.
    EXPECT_FALSE(AcceptImportDialog(state, sets, settings, messages).has_value());
    EXPECT_EQ(
        "Please click \"Add files\" first to add one or more files to the list, or click \"Close\" to dismiss "
        "this dialog box.",
        Texts().back());

    state.Files = {"a.htm"};
    state.CheckedSchemes = {"http://"};
    // The mixed case shows that extensions are stored lower-cased.
    state.Options.Extensions = ".HTM;.Zip";
    state.Options.Fuzzy = true;
    state.ChosenSet = 3;
    state.AllSchemes = true;
    const auto accepted = AcceptImportDialog(state, sets, settings, messages);
    ASSERT_TRUE(accepted.has_value());
    // The lower-cased list goes into the chosen slot, into the settings and into the returned
    // options.
    EXPECT_EQ(".htm;.zip", sets.List(3));
    EXPECT_EQ(".htm;.zip", settings.Import.Extensions);
    EXPECT_EQ(3, settings.Import.FileTypes);
    EXPECT_TRUE(settings.Import.Fuzzy && settings.Import.AllSchemes);
    EXPECT_EQ(state.Files, accepted->Files);
    EXPECT_EQ(".htm;.zip", accepted->Options.Extensions);

    state.ChosenSet = -1;  // no set chosen: no slot changes
    state.Options.Extensions = ".gif";
    ASSERT_TRUE(AcceptImportDialog(state, sets, settings, messages).has_value());
    // The settings record that no set was chosen, and slot 0 keeps the user-defined list.
    EXPECT_EQ(-1, settings.Import.FileTypes);
    EXPECT_EQ(".htm;.html;.exe;.zip;.txt", sets.List(0));
    EXPECT_EQ(".gif", settings.Import.Extensions);
    // Overwriting slot 0 and then restoring brings the user-defined list back; slot 5 holds a
    // fixed set that is not touched.
    sets.Store(0, ".x");
    sets.RestoreUserDefined();
    EXPECT_EQ(".htm;.html;.exe;.zip;.txt", sets.List(0));
    EXPECT_EQ(".wav;.snd;.mp3", sets.List(5));
}

TEST(HTMLAnchorReader, AnUnclosedAnchorIsCarriedWithoutRescanningIt) {
    std::vector<std::string> found;
    HTMLAnchorReader reader(
        true, [&](const std::string& url, const std::string& text) { found.push_back(url + "|" + text); });
    // The base tag is split across two lines, so it is not applied and "a.html" stays relative.
    reader.Line("<base href=\"http://h.com/d/");
    reader.Line("\"><a href=\"a.html\">one");  // the base tag did not end on its line
    // The anchor stays open over 2000 lines and is still reported once its end tag comes.
    for (int i = 0; i < 2000; ++i) reader.Line("more text of the same anchor");
    reader.Line("</A><a href=\"b.html\">two</a>");
    ASSERT_EQ(2u, found.size());
    // Only the first ten characters are compared, since the description also carries the joined
    // lines of text.
    EXPECT_EQ("a.html|one", found[0].substr(0, 10));
    EXPECT_EQ("b.html|two", found[1]);
}

// Text that never closes its anchor is held only up to a limit; anchors after it are found.
TEST(HTMLAnchorReader, AnAnchorThatNeverClosesIsDroppedAtTheLimitAndTheScanGoesOn) {
    std::vector<std::string> found;
    // Base resolution is off, and only URLs are recorded.
    HTMLAnchorReader reader(false, [&](const std::string& url, const std::string&) { found.push_back(url); });
    std::size_t held = 0;
    // This anchor never closes; its text outgrows the limit and is dropped, so "lost.html" is
    // never reported.
    reader.Line("<a href=\"lost.html\">never closed");
    for (int i = 0; i < 20000; ++i) {
        reader.Line("more text of the same anchor, line after line, without its end tag");
        // Records the most text the reader held at any point.
        held = std::max(held, reader.Held());
    }
    // One huge line of anchor starts that never close.
    std::string starts;
    // Each start tag is 17 bytes, so the line is 1,700,000 bytes of anchors that are opened but
    // never closed.
    for (int i = 0; i < 100000; ++i) starts += "<a href=\"x.html\">";
    reader.Line(starts);
    held = std::max(held, reader.Held());
    reader.Line("</a>");  // closes one anchor started near the end of the huge line
    reader.Line("<a href=\"b.html\">two</a>");
    // The reader never held more than 65,536 bytes.
    EXPECT_LE(held, 1u << 16);
    EXPECT_EQ((std::vector<std::string>{"x.html", "b.html"}), found);
}

TEST(LineReader, ALineLongerThanTheLimitComesInPieces) {
    const std::string text = std::string(2500, 'a') + "\r\n" + std::string(999, 'b') + "\r\nend";
    // Both line-end modes must cut the same pieces and leave no carriage return in them; each mode
    // gets a fresh folder.
    for (const LineEnds ends : {LineEnds::Any, LineEnds::LineFeeds}) {
        testing::TempFolder folder;
        testing::WriteFile(folder.Path("long.txt"), text);
        StdFileSystem files;
        FileError error;
        auto input = files.Open(folder.Path("long.txt"), false, error);
        ASSERT_TRUE(input);
        // With a limit of 1000, the 2500 a's come as 1000, 1000 and 500. The 999 b's fit in one
        // piece, and "end" is returned even without a line end after it.
        LineReader reader(*input, ends, 1000);
        std::vector<std::pair<std::string, bool>> pieces;
        // Continues() tells whether the piece just read is followed by more of the same line.
        for (std::string line; reader.Next(line);) pieces.emplace_back(line, reader.Continues());
        const std::vector<std::pair<std::string, bool>> expected = {{std::string(1000, 'a'), true},
                                                                    {std::string(1000, 'a'), true},
                                                                    {std::string(500, 'a'), false},
                                                                    {std::string(999, 'b'), false},
                                                                    {"end", false}};
        EXPECT_EQ(expected, pieces);
    }
}

}  // namespace
}  // namespace brantlow
