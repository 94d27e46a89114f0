// The export formats: plain text, delimited text, insertion into a Netscape bookmark file,
// and Internet shortcut files; the dialog's format rules and its messages.
#include <gtest/gtest.h>

#include <regex>

#include "brantlow/exchange/export.h"
#include "brantlow/exchange/export_command.h"
#include "brantlow/exchange/line_reader.h"
#include "brantlow/exchange/safe_names.h"
#include "brantlow/tests/fakes.h"

namespace brantlow {
namespace {

using common::MessageAnswer;
using testing::ManagerFixture;
using testing::ReadFile;
using testing::WriteFile;

// Runs the export as the dialog would. Each call builds a new Exporter over the fixture's
// settings, messages, files and clock, so the rows and choices a test sets carry over between runs
// but nothing inside the exporter does.
struct ExportTest : ::testing::Test, ManagerFixture {
    ExportResult Run(const std::vector<ExportRow>& exported = kRows) {
        Exporter exporter({settings, messages, files, clock}, exported);
        return exporter.RunExport(choices);
    }
    static const std::vector<ExportRow> kRows;
    ExportChoices choices;
};

// The second row has an empty description, so formats that need text use its URL instead, as the
// delimited and Netscape outputs below show.
const std::vector<ExportRow> ExportTest::kRows = {{"http://a.com/", "Site A"}, {"ftp://b.org/f.zip", ""}};

TEST(ApplyFormat, ShowsTheBoxesAndOptionsOfEachFormat) {
    // A quoted name with junk after it: only the quoted part is kept, lower-cased, and given the
    // text format's .txt extension.
    const FormatView text = ApplyFormat(ExportFormat::Text, "\"C:\\Out\\List.csv\" junk", "", "c:\\prog\\");
    EXPECT_TRUE(text.FileNameShown);
    EXPECT_EQ("&File name:", text.Label);
    EXPECT_EQ("c:\\out\\list.txt", text.FileName);
    EXPECT_TRUE(text.QuoteEnabled && text.SummaryEnabled && !text.DelimiterEnabled && text.ExportEnabled);
    EXPECT_EQ(1, text.FilterIndex);

    // A bare name is put in the folder given last and takes .csv.
    const FormatView delimited = ApplyFormat(ExportFormat::Delimited, "list", "", "c:\\prog\\");
    EXPECT_EQ("c:\\prog\\list.csv", delimited.FileName);
    EXPECT_TRUE(delimited.DelimiterEnabled && delimited.QuoteEnabled && !delimited.SummaryEnabled);

    // With an empty name the Netscape format cannot be run, and neither quotes nor delimiters
    // apply to it.
    const FormatView netscape = ApplyFormat(ExportFormat::Netscape, "", "x", "c:\\prog\\");
    EXPECT_EQ("", netscape.FileName);
    EXPECT_FALSE(netscape.ExportEnabled || netscape.QuoteEnabled || netscape.DelimiterEnabled);
    EXPECT_EQ(3, netscape.FilterIndex);

    const FormatView favorites = ApplyFormat(ExportFormat::Favorites, "", "c:\\fav", "c:\\prog\\");
    EXPECT_FALSE(favorites.FileNameShown);
    EXPECT_EQ("&Folder:", favorites.Label);
    EXPECT_EQ(ExportControl::Folder, favorites.LabelTarget);
    EXPECT_TRUE(favorites.ExportEnabled);
    // Favorites needs its folder, so a file name alone does not enable Export.
    EXPECT_FALSE(ExportEnabled(ExportFormat::Favorites, "file", ""));
}

TEST(QuotePair, TakesOpeningAndClosingCharacters) {
    // Two characters open and close the text, and one character is used on both sides; no
    // characters, or quoting switched off, leave the text bare.
    EXPECT_EQ("<x>", MakeQuotePair(true, "<>").Around("x"));
    EXPECT_EQ("'x'", MakeQuotePair(true, "'").Around("x"));
    EXPECT_EQ("x", MakeQuotePair(true, "").Around("x"));
    EXPECT_EQ("x", MakeQuotePair(false, "<>").Around("x"));
}

TEST_F(ExportTest, AFilterIsOfferedToBeClearedBeforeTheDialogOpens) {
    EXPECT_TRUE(ConfirmExportFilter(manager, rows, messages));  // no filter: no question
    EXPECT_TRUE(Texts().empty());
    // Two bookmarks, one of them hidden, with the filter on: exactly the case the question is
    // about.
    manager.AddBookmark("http://shown.example/", "", 1);
    manager.AddBookmark("http://hidden.example/", "", 1);
    manager.URLList().Items(1)->SetShown(false);
    manager.RebuildView();
    manager.SetFilterActive(true);

    // Answers are used in the order the questions come. Cancel stops the export, and No keeps the
    // filter and exports the one shown row.
    messages.Answer(MessageAnswer::Cancel).Answer(MessageAnswer::No);
    EXPECT_FALSE(ConfirmExportFilter(manager, rows, messages));
    EXPECT_TRUE(ConfirmExportFilter(manager, rows, messages));  // No: the one shown row is exported
    EXPECT_EQ(1, rows.Count());
    EXPECT_TRUE(manager.FilterActive());
    EXPECT_EQ(
        "A filter has recently been applied to the list. Only the items currently displayed will be exported if "
        "the filter is not cleared.\r\rWould you like to clear the filter now?",
        messages.shown[0].text);

    manager.URLList().Items(0)->SetShown(false);
    manager.RebuildView();
    // With nothing shown, No cannot export anything and is refused with a message; Yes clears the
    // filter and brings both rows back.
    messages.Answer(MessageAnswer::No).Answer(MessageAnswer::Yes);
    EXPECT_FALSE(ConfirmExportFilter(manager, rows, messages));  // No with nothing shown
    EXPECT_EQ("The URL list is empty after applying filter. File will not be saved until you clear the filter.",
              Texts().back());
    EXPECT_TRUE(ConfirmExportFilter(manager, rows, messages));  // Yes clears the filter
    EXPECT_FALSE(manager.FilterActive());
    EXPECT_EQ(2, rows.Count());
}

TEST_F(ExportTest, PlainTextWritesSummaryAndQuotedKeyLines) {
    settings.Options.URLFileName = "c:\\data\\brantlow.btw";
    choices.FileName = folder.Path("out.txt");
    choices.Quote = true;
    choices.Summary = true;
    // The summary gives the original file name, the count, and the fake clock's date and time. The
    // empty description stays empty here and is quoted as DESC="".
    const ExportResult result = Run();
    EXPECT_EQ(2, result.Written);
    EXPECT_EQ(ExportControl::Close, result.Focus);
    EXPECT_EQ(
        "URLs exported by BrantlowURL\r\nOriginal filename: c:\\data\\brantlow.btw\r\nCount : 2\r\n"
        "Date  : day45000\r\nTime  : 12:00:00\r\n\r\n"
        "URL=\"http://a.com/\"\r\nDESC=\"Site A\"\r\n\r\n"
        "URL=\"ftp://b.org/f.zip\"\r\nDESC=\"\"\r\n\r\n",
        ReadFile(choices.FileName));
    EXPECT_EQ((std::vector<std::string>{"Exported 2 bookmarks to:\r" + choices.FileName}), Texts());
}

TEST_F(ExportTest, AnExistingFileIsAppendedToOverwrittenOrLeftAlone) {
    choices.Format = ExportFormat::Delimited;
    choices.FileName = folder.Path("out.csv");
    WriteFile(choices.FileName, "old\r\n");
    const std::string written = "http://a.com/,Site A\r\nftp://b.org/f.zip,ftp://b.org/f.zip\r\n";

    // Cancel leaves the file as it was and sends the focus back to the name box.
    messages.Answer(MessageAnswer::Cancel);
    EXPECT_EQ(ExportControl::FileName, Run().Focus);
    EXPECT_EQ("old\r\n", ReadFile(choices.FileName));
    EXPECT_EQ("The file already exists:\r" + choices.FileName + "\r\r" +
                  "Click YES to append bookmarks to existing file; Click NO to overwrite existing file; Click CANCEL "
                  "to return to dialog box.",
              Texts().at(0));

    // Yes appends after the old content and No replaces it.
    messages.Answer(MessageAnswer::Yes);
    EXPECT_EQ(2, Run().Written);
    EXPECT_EQ("old\r\n" + written, ReadFile(choices.FileName));

    messages.Answer(MessageAnswer::No);
    EXPECT_EQ(2, Run().Written);
    EXPECT_EQ(written, ReadFile(choices.FileName));
    EXPECT_EQ((std::vector<std::string>{"out.csv"}), folder.Names());  // no temporary file left
}

TEST_F(ExportTest, AppendingThatFailsLeavesTheExistingFile) {
    choices.FileName = folder.Path("out.txt");
    WriteFile(choices.FileName, "precious\r\n");
    // With failWriteAfter set, the append fails and Written is 0, yet the old content stays whole
    // and no other file appears.
    files.failWriteAfter = 4;
    messages.Answer(MessageAnswer::Yes);
    EXPECT_EQ(0, Run().Written);
    EXPECT_EQ("precious\r\n", ReadFile(choices.FileName));
    EXPECT_EQ((std::vector<std::string>{"out.txt"}), folder.Names());
    EXPECT_EQ(0u, Texts().back().find("I/O error 28"));
}

TEST_F(ExportTest, DelimitersAndQuotes) {
    struct Case {
        DelimiterKind kind;
        std::string other;
        std::string quotes;
        std::string expected;
    };
    // A tab, a line break and a two-character delimiter, with no quotes, one quote used on both
    // sides, and an opening and closing pair.
    const Case cases[] = {
        {DelimiterKind::Tab, "", "", "http://a.com/\tSite A\r\nftp://b.org/f.zip\tftp://b.org/f.zip\r\n"},
        {DelimiterKind::LineBreak, "", "'",
         "'http://a.com/'\r\n'Site A'\r\n'ftp://b.org/f.zip'\r\n'ftp://b.org/f.zip'\r\n"},
        {DelimiterKind::Other, "||", "[]", "[http://a.com/]||[Site A]\r\n[ftp://b.org/f.zip]||[ftp://b.org/f.zip]\r\n"},
    };
    choices.Format = ExportFormat::Delimited;
    for (const Case& c : cases) {
        // Each case writes its own file, named from the delimiter kind's value.
        choices.FileName = folder.Path("d" + std::to_string(static_cast<int>(c.kind)) + ".csv");
        choices.Delimiter = c.kind;
        choices.OtherDelimiter = c.other;
        choices.Quote = !c.quotes.empty();
        choices.QuoteChars = c.quotes;
        EXPECT_EQ(2, Run().Written);
        EXPECT_EQ(c.expected, ReadFile(choices.FileName));
    }
    // Other with an empty delimiter is refused: the delimiter box gets the focus and its text is
    // selected.
    choices.Delimiter = DelimiterKind::Other;
    choices.OtherDelimiter = "";
    const ExportResult result = Run();
    EXPECT_TRUE(result.SelectOtherDelimiter);
    EXPECT_EQ(ExportControl::OtherDelimiter, result.Focus);
    EXPECT_EQ("You chose to export URLs to a delimited file, but you did not specify the delimiter!", Texts().back());
}

TEST_F(ExportTest, EmptyNamesAreRefused) {
    // Default choices: the text format with no file name.
    EXPECT_EQ(ExportControl::FileName, Run().Focus);
    choices.Format = ExportFormat::Favorites;
    EXPECT_EQ(ExportControl::Folder, Run().Focus);
    EXPECT_EQ((std::vector<std::string>{"Please specify the name of the file to export bookmarks to.",
                                        "Please specify the name of the folder to export bookmarks to."}),
              Texts());
}

// A small bookmark file with a blank line and a folder "Mine" inside the top list.
const char* const kBookmarkFile =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n"
    "<TITLE>Bookmarks</TITLE>\r\n"
    "<H1>Bookmarks</H1>\r\n"
    "\r\n"
    "<DL><p>\r\n"
    "    <DT><H3 ADD_DATE=\"1\">Mine</H3>\r\n"
    "    <DL><p>\r\n"
    "        <DT><A HREF=\"http://old.com/\">Old</A>\r\n"
    "    </DL><p>\r\n"
    "</DL><p>\r\n";

// A bookmarks page as browsers read it: the doctype, and lists that open and close in
// pairs with every entry a heading or a link whose attribute is properly quoted.
void ExpectWellFormedBookmarks(const std::string& page) {
    EXPECT_EQ(0u, page.find("<!DOCTYPE NETSCAPE-Bookmark-file-1>"));
    // depth counts open lists: each <DL> line adds one and each </DL> line takes one away. It must
    // never go below zero and must end at zero.
    int depth = 0;
    std::size_t start = 0;
    // A link line has a quoted HREF free of quotes and angle brackets, any further attributes, and
    // text with no tag inside.
    const std::regex link(R"(^ *<DT><A HREF="[^"<>]*"( [A-Z_]+="[^"]*")*>[^<>]*</A>$)", std::regex::icase);
    const std::regex heading(R"(^ *<DT><H3[^>]*>[^<>]*</H3>$)", std::regex::icase);
    for (std::size_t end; (end = page.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = page.substr(start, end - start);
        while (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string trimmed =
            line.substr(line.find_first_not_of(' ') == std::string::npos ? line.size() : line.find_first_not_of(' '));
        if (trimmed.starts_with("<DL>")) {
            ++depth;
        } else if (trimmed.starts_with("</DL>")) {
            --depth;
            EXPECT_GE(depth, 0) << line;
        } else if (trimmed.starts_with("<DT>")) {
            EXPECT_TRUE(std::regex_match(line, link) || std::regex_match(line, heading)) << line;
            EXPECT_GT(depth, 0) << line;
        }
    }
    EXPECT_EQ(0, depth);
}

// The title "Brantlow & Co" is not in the file, so a new folder goes right after the first list
// start, before "Mine". The blank line of the original is dropped, the quote in the URL becomes
// %22, markup in the description is escaped, and the empty description shows the URL.
TEST_F(ExportTest, NetscapeAddsAFoldedFolderAfterTheFirstListAndKeepsABackup) {
    choices.Format = ExportFormat::Netscape;
    choices.FileName = folder.Path("bookmark.htm");
    WriteFile(choices.FileName, kBookmarkFile);
    settings.Options.HTMLTitle = "Brantlow & Co";
    const std::vector<ExportRow> exported = {{"http://a.com/?q=\"x\"", "A <b>bold</b> site"}, {"http://b.com/", ""}};
    EXPECT_EQ(2, Run(exported).Written);
    const std::string page = ReadFile(choices.FileName);
    EXPECT_EQ(
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\r\n"
        "<TITLE>Bookmarks</TITLE>\r\r\n"
        "<H1>Bookmarks</H1>\r\r\n"
        "<DL><p>\r\r\n"
        "    <DT><H3 FOLDED>Brantlow &amp; Co</H3>\r\r\n"
        "    <DL><P>\r\r\n"
        "        <DT><A HREF=\"http://a.com/?q=%22x%22\">A &lt;b&gt;bold&lt;/b&gt; site</A>\r\r\n"
        "        <DT><A HREF=\"http://b.com/\">http://b.com/</A>\r\r\n"
        "    </DL><P>\r\r\n"
        "    <DT><H3 ADD_DATE=\"1\">Mine</H3>\r\r\n"
        "    <DL><p>\r\r\n"
        "        <DT><A HREF=\"http://old.com/\">Old</A>\r\r\n"
        "    </DL><p>\r\r\n"
        "</DL><p>\r\r\n",
        page);
    ExpectWellFormedBookmarks(page);
    // The backup holds the original byte for byte, and only the file and its backup are left.
    EXPECT_EQ(kBookmarkFile, ReadFile(folder.Path("bookmark.bak")));
    EXPECT_EQ((std::vector<std::string>{"bookmark.bak", "bookmark.htm"}), folder.Names());
}

TEST_F(ExportTest, NetscapeFillsAnExistingFolderAtAnyDepthFromTheTop) {
    choices.Format = ExportFormat::Netscape;
    choices.FileName = folder.Path("bookmark.htm");
    // The same folder two lists deep, with "\n" line ends and the title in other letter case
    // within a longer heading.
    const std::string nested =
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n    <DT><H3>Outer</H3>\n    <DL><p>\n"
        "        <DT><H3>My MINE folder</H3>\n        <DL><p>\n"
        "            <DT><A HREF=\"http://old.com/\">Old</A>\n        </DL><p>\n    </DL><p>\n</DL><p>\n";
    for (const std::string& original : {std::string(kBookmarkFile), nested}) {
        WriteFile(choices.FileName, original);
        // The title "mine" matches "Mine" and "My MINE folder" alike, because the heading is
        // searched without regard to case.
        settings.Options.HTMLTitle = "mine";
        EXPECT_EQ(2, Run().Written);
        const std::string page = ReadFile(choices.FileName);
        const std::size_t added = page.find("<DT><A HREF=\"http://a.com/\">Site A</A>");
        ASSERT_NE(std::string::npos, added);
        // The new links come after the folder's heading, whichever of the two headings the page
        // holds, and before the old link in its list; no new folder is made.
        EXPECT_LT(page.find("Mine</H3>") == std::string::npos ? page.find("MINE folder") : page.find("Mine</H3>"),
                  added);
        EXPECT_LT(added, page.find("http://old.com/"));
        EXPECT_EQ(std::string::npos, page.find("FOLDED"));
        ExpectWellFormedBookmarks(page);
    }
}

TEST_F(ExportTest, NetscapeRefusesOtherFilesAndKeepsTheFileWhenTheCopyFails) {
    choices.Format = ExportFormat::Netscape;
    // A missing file, a page without the bookmark doctype, and a bookmark file with no list line
    // are each refused with their own message.
    choices.FileName = folder.Path("missing.htm");
    EXPECT_EQ(0, Run().Written);
    EXPECT_EQ("The file you specified as Netscape Navigator's bookmark file does not exist:\r" + choices.FileName,
              Texts().back());

    choices.FileName = folder.Path("page.htm");
    WriteFile(choices.FileName, "<html><DL><p></DL><p></html>");
    EXPECT_EQ(0, Run().Written);
    EXPECT_EQ("The file you specified:\r" + choices.FileName + "\r" +
                  "does not appear to be Netscape Navigator's bookmark file.",
              Texts().back());

    // No "<DL><p>" line means there is nowhere to insert, so the copy is dropped and the general
    // error is shown.
    WriteFile(choices.FileName, "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n<p>no list\r\n");
    EXPECT_EQ(0, Run().Written);
    EXPECT_EQ("Oops. There was an unexpected error reading Netscape's bookmark file.", Texts().back());

    WriteFile(choices.FileName, kBookmarkFile);
    // When writing the copy fails, the original stays, and neither a temporary file nor a backup
    // remains.
    files.failWriteAfter = 10;
    EXPECT_EQ(0, Run().Written);
    EXPECT_EQ(kBookmarkFile, ReadFile(choices.FileName));
    EXPECT_EQ((std::vector<std::string>{"page.htm"}), folder.Names());
}

// A line of any length is copied in pieces as it is read, never held whole: the first piece
// of a 64 MB line is on its way to the disk long before the line has been read.
TEST_F(ExportTest, NetscapeCopiesALongLineWithoutHoldingItWhole) {
    constexpr std::uint64_t kSize = 64u << 20;
    const std::string head = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n<DL><p>\r\n<!--";
    // A 64 MB file: the head, then "x" to the end, so after "<!--" there is one line that never
    // ends.
    struct EndlessLine final : InputFile {
        const std::string& head;
        std::uint64_t at = 0;
        explicit EndlessLine(const std::string& start) : head(start) {}
        std::size_t Read(void* data, std::size_t size) override {
            const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(size, kSize - at));
            for (std::size_t i = 0; i < count; ++i)
                static_cast<char*>(data)[i] = at + i < head.size() ? head[static_cast<std::size_t>(at + i)] : 'x';
            at += count;
            return count;
        }
        std::uint64_t Size() const override { return kSize; }
    };
    struct Output final : OutputFile {
        std::uint64_t& readWhenWritten;
        const EndlessLine*& input;
        Output(std::uint64_t& when, const EndlessLine*& source) : readWhenWritten(when), input(source) {}
        // Writes without any "x" succeed; the first one with an "x" records how far the current
        // input had been read.
        bool Write(const void* data, std::size_t size) override {
            if (std::string_view(static_cast<const char*>(data), size).find('x') == std::string_view::npos) return true;
            readWhenWritten = input->at;
            return false;  // a full disk ends the export at its first piece
        }
        bool Close() override { return false; }
        // Close fails, and LastError supplies the full-disk text that the test expects in the
        // message.
        FileError LastError() const override { return {112, "There is not enough space on the disk."}; }
    };
    struct LongLineFiles final : FileSystem {
        std::string head;
        const EndlessLine* input = nullptr;
        std::uint64_t readWhenWritten = 0;
        bool Exists(const std::string& path) override { return path == "c:\\bookmarks.htm"; }
        bool Remove(const std::string&) override { return true; }
        bool Rename(const std::string&, const std::string&) override { return false; }
        bool Replace(const std::string&, const std::string&, FileError&) override { return false; }
        std::unique_ptr<OutputFile> Create(const std::string&, FileError&) override {
            return std::make_unique<Output>(readWhenWritten, input);
        }
        std::unique_ptr<InputFile> Open(const std::string&, bool, FileError&) override {
            auto file = std::make_unique<EndlessLine>(head);
            // Each Open makes a new input and points input at it, so the Output reads the position
            // of the copy pass, not of the earlier pass that looked for the doctype and the
            // folder.
            input = file.get();
            return file;
        }
    } longLine;
    longLine.head = head;
    choices.Format = ExportFormat::Netscape;
    choices.FileName = "c:\\bookmarks.htm";
    Exporter exporter({settings, messages, longLine, clock}, kRows);
    EXPECT_EQ(0, exporter.RunExport(choices).Written);
    // Some input had been read when the write came, but less than an eighth of the 64 MB, so the
    // copy passed on pieces of the line rather than waiting for all of it.
    EXPECT_GT(longLine.readWhenWritten, 0u);
    EXPECT_LT(longLine.readWhenWritten, kSize / 8);
    EXPECT_NE(std::string::npos, Texts().back().find("There is not enough space on the disk.")) << Texts().back();
}

// Lines longer than the scanners' limit, one of them exactly as long, come out whole.
TEST_F(ExportTest, NetscapeKeepsLinesLongerThanTheLimitWhole) {
    choices.Format = ExportFormat::Netscape;
    choices.FileName = folder.Path("long.htm");
    // One line exactly as long as the limit and one more than twice as long, each read in pieces.
    const std::string exact(kScannedLineLimit, 'e');
    const std::string longer = "<!--" + std::string(kScannedLineLimit * 2 + 5, 'l') + "-->";
    WriteFile(choices.FileName, "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n" + exact + "\r\n" + longer +
                                    "\r\n<DL><p>\r\n</DL><p>\r\n");
    EXPECT_EQ(2, Run().Written);
    const std::string page = ReadFile(choices.FileName);
    // Each comes out as one line with a single "\r\r\n", followed by the list line unchanged.
    EXPECT_NE(std::string::npos, page.find("\n" + exact + "\r\r\n" + longer + "\r\r\n<DL><p>\r\r\n"));
}

// The folder is found again in the form it was written in, and text that already holds
// character references is not escaped a second time.
TEST_F(ExportTest, NetscapeFindsItsOwnFolderWhateverTheTitleHolds) {
    choices.Format = ExportFormat::Netscape;
    choices.FileName = folder.Path("bookmark.htm");
    // Titles holding each character that MarkupText escapes, and one title that already holds a
    // reference.
    for (const char* title : {"Brantlow & Co", "<Links>", "The \"best\"", "Tom &amp; Jerry"}) {
        WriteFile(choices.FileName, kBookmarkFile);
        settings.Options.HTMLTitle = title;
        // The references already in the description stay as they are, and only the bare "&" is
        // escaped.
        const std::vector<ExportRow> first = {{"http://a.com/", "R&amp;D &#38; more &#x26; &copy; & so"}};
        ASSERT_EQ(1, Run(first).Written) << title;
        // The second run must find the folder the first run made, in the escaped form it was
        // written in, and must not add another.
        ASSERT_EQ(1, Run({{"http://b.com/", "Second"}}).Written) << title;
        const std::string page = ReadFile(choices.FileName);
        std::size_t folders = 0;
        for (std::size_t at = 0; (at = page.find("<H3 FOLDED>", at)) != std::string::npos; ++at) ++folders;
        EXPECT_EQ(1u, folders) << title << "\n" << page;
        EXPECT_NE(std::string::npos, page.find(">R&amp;D &#38; more &#x26; &copy; &amp; so</A>")) << page;
        // The second link sits above the first, because each run inserts at the top of the
        // folder's list.
        EXPECT_LT(page.find("http://b.com/"), page.find("http://a.com/"));  // into the same folder, at its top
        ExpectWellFormedBookmarks(page);
    }
    // A title that already holds a reference is written as it stands, not escaped again.
    EXPECT_NE(std::string::npos, ReadFile(choices.FileName).find("<H3 FOLDED>Tom &amp; Jerry</H3>"));
}

// A bookmark file named "*.bak" is its own backup name: it is never deleted to make room.
TEST_F(ExportTest, NetscapeKeepsABookmarkFileNamedLikeABackup) {
    choices.Format = ExportFormat::Netscape;
    choices.FileName = folder.Path("bookmark.bak");
    WriteFile(choices.FileName, kBookmarkFile);
    EXPECT_EQ(2, Run().Written);
    EXPECT_NE(std::string::npos, ReadFile(choices.FileName).find("http://a.com/"));
    // The backup goes to "bookmark.bak.bak", the new copy takes "bookmark.bak", and no other file
    // remains.
    EXPECT_EQ(kBookmarkFile, ReadFile(folder.Path("bookmark.bak.bak")));
    EXPECT_EQ((std::vector<std::string>{"bookmark.bak", "bookmark.bak.bak"}), folder.Names());
}

TEST(SafeFileName, DeviceNamesAndOverlongPathsGetASafeForm) {
    struct Case {
        const char* name;
        std::size_t folderLength;
        std::string safe;
    };
    // Device names match in any letter case and before a dot, and they get "_" before that dot;
    // "console", "com10" and "icon" only look like devices. A folder of 300 characters leaves no
    // room at all, so the name comes out empty.
    const Case cases[] = {
        {"con", 10, "con_"},         {"NUL", 10, "NUL_"},
        {"com1", 10, "com1_"},       {"Lpt9", 10, "Lpt9_"},
        {"con.url", 10, "con_.url"}, {"aux.tar", 10, "aux_.tar"},
        {"console", 10, "console"},  {"com10", 10, "com10"},
        {"icon", 10, "icon"},        {"", 10, ""},
        {"abcdef", 250, "abcd"},  // 250 + 4 + ".url" + room for "_" = 259
        {"abcdef", 300, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.safe, SafeFileName(c.name, ".url", c.folderLength)) << c.name;
}

TEST_F(ExportTest, FavoritesNeverWritesToADevice) {
    choices.Format = ExportFormat::Favorites;
    choices.Folder = folder.Folder();
    // Dots are allowed in names, so "nul.url" keeps its dot and the part before it is checked as a
    // device.
    settings.Options.FileNameChars += ".";
    const std::vector<ExportRow> exported = {
        {"http://one.com/", "con"}, {"http://two.com/", "nul.url"}, {"http://three.com/", std::string(400, 'x')}};
    EXPECT_EQ(3, Run(exported).Written);
    const std::vector<std::string> names = folder.Names();
    ASSERT_EQ(3u, names.size());
    // The device part gets "_" before the first dot, and ".url" is still added after a name that
    // already ends in it.
    EXPECT_EQ("con_.url", names[0]);
    EXPECT_EQ("nul_.url.url", names[1]);
    // The 400-character name is cut so that the full path is one short of kMaxPathLength, the
    // spare character being the room kept for a "_".
    EXPECT_EQ(kMaxPathLength, folder.Path(names[2]).size() + 1);
    EXPECT_EQ("[InternetShortcut]\r\nURL=http://one.com/\r\n", ReadFile(folder.Path("con_.url")));
}

// A shortcut that is already there is replaced only by a whole new one.
TEST_F(ExportTest, FavoritesKeepsAnExistingShortcutWhenTheDiskFails) {
    choices.Format = ExportFormat::Favorites;
    choices.Folder = folder.Folder();
    const std::string mine = "[InternetShortcut]\r\nURL=http://mine.example/\r\n";
    WriteFile(folder.Path("Site_A.url"), mine);
    // Writing fails partway: the existing shortcut must survive whole, with no temporary file
    // beside it and the disk error in the message.
    files.failWriteAfter = 10;
    EXPECT_EQ(0, Run().Written);
    EXPECT_EQ(mine, ReadFile(folder.Path("Site_A.url")));
    EXPECT_EQ(std::vector<std::string>{"Site_A.url"}, folder.Names());  // no temporary file left
    ASSERT_FALSE(Texts().empty());
    EXPECT_NE(std::string::npos, Texts().back().find("No space left on device")) << Texts().back();
}

TEST_F(ExportTest, FavoritesWritesOneShortcutPerNameMadeFromTheDescription) {
    choices.Format = ExportFormat::Favorites;
    // A folder that does not exist is refused with the focus on the folder box, and the message
    // shows the path in lower case.
    choices.Folder = folder.Path("NoSuchFolder");
    EXPECT_EQ(ExportControl::Folder, Run().Focus);
    EXPECT_EQ("Specified folder does not exist: \r" + folder.Path("nosuchfolder") + "\r" +
                  "Please specify name of an existing folder.",
              Texts().back());

    choices.Folder = folder.Folder();
    const std::vector<ExportRow> exported = {{"http://one.com/", "Same  name!"},
                                             {"http://two.com/", "Same name"},
                                             {"http://www.x.com/a b", ""},
                                             {"http://q.com/", "???"}};
    // All four rows count as written, although only three files remain.
    EXPECT_EQ(4, Run(exported).Written);
    EXPECT_EQ((std::vector<std::string>{".url", "Same_name.url", "www_x_com_a_b.url"}), folder.Names());
    EXPECT_EQ("[InternetShortcut]\r\nURL=http://two.com/\r\n", ReadFile(folder.Path("Same_name.url")));
    EXPECT_EQ("[InternetShortcut]\r\nURL=http://q.com/\r\n", ReadFile(folder.Path(".url")));
}

}  // namespace
}  // namespace brantlow
