// Stamping a URL into a saved page: the comment, the BASE tag, the link after the body
// tag, naming by title, backups, the failure messages, file name suggestions and titles.
#include <gtest/gtest.h>

#include "brantlow/exchange/inject.h"
#include "brantlow/exchange/inject_command.h"
#include "brantlow/exchange/page_stamper.h"
#include "brantlow/tests/fakes.h"

namespace brantlow {
namespace {

using testing::ManagerFixture;
using testing::ReadFile;
using testing::WriteFile;

// The address every stamp in these tests uses; kComment and kLink spell it out again inside the
// text they expect.
const std::string kURL = "http://h.com/d/page.html";
// The comment block that is put before the first line of every stamped file, each of its lines
// ending in CRLF.
const std::string kComment =
    "<!-- Inserted by BrantlowURL\r\nX-URL: http://h.com/d/page.html\r\nX-Access-Date: day45000\r\n"
    "X-Access-Time: 12:00:00\r\n-->\r\n";
// The link line written right after the first body tag of an .htm or .html page.
const std::string kLink = "<H4><A HREF=\"http://h.com/d/page.html\">http://h.com/d/page.html</A></H4>\r\n";

// Each test starts with backups off and the BASE tag on, and changes the fields of `settings`
// itself between calls.
struct InjectTest : ::testing::Test, ManagerFixture {
    InjectTest() {
        settings.Inject.Backup = false;
        settings.Inject.BaseHREF = true;
    }
    // Stamps `file` with kURL; with AsTitle on, an empty `title` makes the name come from the
    // page's own title, as the naming test shows.
    bool Inject(const std::string& file, const std::string& title = "") {
        return InjectURL(file, kURL, title, {settings, messages, files, clock});
    }
};

TEST_F(InjectTest, BaseTagAfterTheHeadAndLinkAfterTheBodyTagOfLFOrCRLFPages) {
    // The same page with LF and with CRLF line ends must give the same CRLF output, so the input's
    // line ends never survive.
    for (const std::string& end : {std::string("\n"), std::string("\r\n")}) {
        const std::string page = folder.Path("page.htm");
        WriteFile(page, "<html><HEAD><title>T</title>" + end + "<BODY background=\"b.gif\">Hello" + end +
                            "<p>more <body> again" + end + "last");
        EXPECT_TRUE(Inject(page));
        // The BASE line goes right after <HEAD> and the rest of that line moves to a line of its
        // own; the first body tag ends its own line, keeps its attributes and is led by a space,
        // and the link follows it; the second <body> is left alone, and a CRLF is added after the
        // last line.
        EXPECT_EQ(kComment + "<html><HEAD>\r\n<BASE HREF=\"http://h.com/d/page.html\">\r\n<title>T</title>\r\n" +
                      " <BODY background=\"b.gif\">\r\n" + kLink + "Hello\r\n<p>more <body> again\r\nlast\r\n",
                  ReadFile(page));
        // No backup and no temporary file is left beside the page.
        EXPECT_EQ((std::vector<std::string>{"page.htm"}), folder.Names());
    }
    // Neither pass showed a message box.
    EXPECT_TRUE(Texts().empty());
}

TEST_F(InjectTest, CleanBodyAndABodyTagOverTwoLines) {
    const std::string page = folder.Path("page.html");
    const std::string original = "<body\nbgcolor=red\ntext=blue>Hi\n";
    WriteFile(page, original);
    settings.Inject.BaseHREF = true;  // no "<head>": no BASE line and no message
    EXPECT_TRUE(Inject(page));
    // The body tag spread over three lines is joined into one line with single spaces before the
    // link is added.
    EXPECT_EQ(kComment + "<body bgcolor=red text=blue>\r\n" + kLink + "Hi\r\n", ReadFile(page));

    WriteFile(page, "x<body bgcolor=red\n>Hi\n");
    // CleanBody drops the attributes and writes a bare <BODY>, and the text before the tag ends up
    // on its own line.
    settings.Inject.CleanBody = true;
    EXPECT_TRUE(Inject(page));
    EXPECT_EQ(kComment + "x\r\n<BODY>\r\n" + kLink + "Hi\r\n", ReadFile(page));
    EXPECT_TRUE(Texts().empty());
}

TEST_F(InjectTest, OtherFilesGetOnlyTheCommentAndAnUnclosedBodyTagIsKept) {
    const std::string text = folder.Path("notes.shtml");
    WriteFile(text, "<head><body>\nline\n");
    // A .shtml file is not treated as a page: it gets only the comment, with neither the BASE line
    // nor the link.
    EXPECT_TRUE(Inject(text));
    EXPECT_EQ(kComment + "<head><body>\r\nline\r\n", ReadFile(text));

    const std::string page = folder.Path("cut.htm");
    // The body tag has no closing > before the file ends, so it is written as read and no link is
    // added.
    WriteFile(page, "<p>text\n<body bgcolor=red");
    EXPECT_TRUE(Inject(page));
    EXPECT_EQ(kComment + "<p>text\r\n<body bgcolor=red\r\n", ReadFile(page));
}

TEST_F(InjectTest, NamingByTitleTakesTheNextFreeNameAndKeepsTheSourceOnlyWithBackup) {
    // AsTitle moves the stamped file to a name made from the title in lower case, keeping the
    // source's extension.
    settings.Inject.AsTitle = true;
    const std::string page = folder.Path("saved.htm");
    const std::string html = "<html><head><TITLE>My\nPage!</title></head><body>x</body>\n";
    WriteFile(page, html);
    EXPECT_TRUE(Inject(page));  // the title comes from the file
    // The title "My\nPage!" gives mypage.htm, with the line break and the "!" gone; saved.htm is
    // gone too, because Backup is off.
    EXPECT_EQ((std::vector<std::string>{"mypage.htm"}), folder.Names());

    WriteFile(page, html);
    // Given as "My Page!", the space becomes "_"; each later call finds the name taken and adds
    // _1, then _2.
    EXPECT_TRUE(Inject(page, "My Page!"));
    WriteFile(page, html);
    EXPECT_TRUE(Inject(page, "My Page!"));
    settings.Inject.Backup = true;
    WriteFile(page, html);
    // With Backup on, the stamped copy still moves to the next free name, and the source is kept
    // as it was instead of a .bak being made.
    EXPECT_TRUE(Inject(page, "My Page!"));
    EXPECT_EQ((std::vector<std::string>{"my_page.htm", "my_page_1.htm", "my_page_2.htm", "mypage.htm", "saved.htm"}),
              folder.Names());
    EXPECT_EQ(html, ReadFile(page));
    EXPECT_EQ(0u, ReadFile(folder.Path("my_page_2.htm")).find(kComment));

    // A title without one usable character names nothing: the file keeps its name.
    settings.Inject.Backup = false;
    EXPECT_TRUE(Inject(page, "???"));
    // This time the file was stamped under its own name, saved.htm.
    EXPECT_EQ(0u, ReadFile(page).find(kComment));
}

TEST_F(InjectTest, BackupKeepsThePreviousContent) {
    settings.Inject.Backup = true;
    const std::string page = folder.Path("page.htm");
    WriteFile(page, "old\n");
    // A backup already there is overwritten, not kept beside the new one.
    WriteFile(folder.Path("page.bak"), "older\n");
    EXPECT_TRUE(Inject(page));
    // page.bak now holds the content from before this stamp, not the older text.
    EXPECT_EQ("old\n", ReadFile(folder.Path("page.bak")));
    EXPECT_EQ(kComment + "old\r\n", ReadFile(page));
}

TEST_F(InjectTest, FailuresSayWhatHappenedAndNeverLoseThePage) {
    const std::string page = folder.Path("page.htm");
    // An empty path fails before anything is read.
    EXPECT_FALSE(Inject(""));
    EXPECT_FALSE(Inject(page));  // missing: nothing said
    EXPECT_TRUE(Texts().empty());

    WriteFile(page, "<body>\n");
    // Only the temporary .$$$ file fails to open, so the message shows the folder and the
    // temporary name that was tried.
    files.failCreate = [](const std::string& path) { return path.ends_with(".$$$"); };
    EXPECT_FALSE(Inject(page));
    EXPECT_TRUE(Texts().back().starts_with("Could not create temp file:\r" + folder.Folder())) << Texts().back();
    EXPECT_TRUE(Texts().back().ends_with(".$$$"));
    // The failure comes as an information box.
    EXPECT_EQ(common::MessageIcon::Information, messages.shown.back().icon);
    files.failCreate = [](const std::string&) { return false; };

    files.failWriteAfter = 20;  // the disk fills up
    EXPECT_FALSE(Inject(page));
    // When writing fails partway, the page keeps its content and no temporary file is left.
    EXPECT_EQ("<body>\n", ReadFile(page));
    EXPECT_EQ((std::vector<std::string>{"page.htm"}), folder.Names());
    // The largest size_t count means writes stop failing from here on.
    files.failWriteAfter = static_cast<std::size_t>(-1);

    settings.Inject.Backup = true;
    // Only the move of the old page to page.bak fails.
    files.failReplaceTo = [&](const std::string& to) { return to == folder.Path("page.bak"); };
    EXPECT_TRUE(Inject(page));  // the backup failed, the page still gets the new content
    // The message names the backup path on its second line.
    EXPECT_EQ("Could not back up original file to\r" + folder.Path("page.bak"), Texts().back());
    EXPECT_EQ(0u, ReadFile(page).find(kComment));
    // Neither a backup nor a temporary file is left behind.
    EXPECT_EQ((std::vector<std::string>{"page.htm"}), folder.Names());

    // A page that cannot be replaced stays whole, with or without a backup, and the box
    // names the file that holds the new content.
    for (const bool backup : {true, false}) {
        // Only the replacement of the page itself fails, once with a backup made first and once
        // without.
        files.failReplaceTo = [&](const std::string& to) { return to == page; };
        WriteFile(page, "<body>\n");
        settings.Inject.Backup = backup;
        EXPECT_FALSE(Inject(page));
        EXPECT_EQ("<body>\n", ReadFile(page));
        const std::string text = Texts().back();
        const std::string start = "Could not rename new file to\r" + page + "\rThe new file was left as:\r";
        ASSERT_TRUE(text.starts_with(start)) << text;
        // The rest of the message is the path of the temporary file that holds the new content.
        const std::string kept = text.substr(start.size());
        EXPECT_TRUE(kept.ends_with(".$$$"));
        EXPECT_EQ(0u, ReadFile(kept).find(kComment));  // the new content is kept
        // Removed so that the next pass and the later checks start from the same folder.
        std::filesystem::remove(kept);
        if (backup) {
            // The backup was made before the replacement failed, and it holds the old content.
            EXPECT_EQ("<body>\n", ReadFile(folder.Path("page.bak")));
        }
    }
    // Replacement works again, and the backup is removed so that the rename case starts from a
    // clean folder.
    files.failReplaceTo = [](const std::string&) { return false; };
    std::filesystem::remove(folder.Path("page.bak"));

    settings.Inject.AsTitle = true;
    // Renaming the temporary file to the name made from "Title" fails; the message names
    // title.htm, and the page is unchanged.
    files.failRename = [](const std::string& from) { return from.ends_with(".$$$"); };
    WriteFile(page, "<body>\n");
    EXPECT_FALSE(Inject(page, "Title"));
    EXPECT_TRUE(Texts().back().starts_with("Could not rename new file to\r" + folder.Path("title.htm") + "\r"));
    EXPECT_EQ("<body>\n", ReadFile(page));
}

// A page named like a temporary file is read whole and replaced, never truncated first.
TEST_F(InjectTest, APageNamedLikeATemporaryFileIsStampedWhole) {
    for (const bool backup : {false, true}) {
        settings.Inject.Backup = backup;
        const std::string page = folder.Path("saved.$$$");
        WriteFile(page, "<body>\nkept text\n");
        EXPECT_TRUE(Inject(page));
        // The .$$$ page gets only the comment and no link, like the other files that are not .htm
        // or .html.
        EXPECT_EQ(kComment + "<body>\r\nkept text\r\n", ReadFile(page));
        std::vector<std::string> expected{"saved.$$$"};
        if (backup) expected.push_back("saved.bak");
        // With Backup on, saved.bak is the only other file; no temporary file is left.
        EXPECT_EQ(expected, folder.Names());
    }
}

// A body tag that never closes is held back only up to a limit and then written as read.
TEST(PageStamper, ABodyTagThatNeverClosesIsWrittenOutAtTheLimit) {
    StampOptions options;
    options.URL = kURL;
    // The stamper takes one line at a time and appends its output to `out`; Finish writes out
    // whatever it still holds.
    PageStamper stamper(options);
    std::string out;
    std::size_t held = 0;
    // The body tag opens here and never gets its >, so the stamper keeps back the lines that
    // follow.
    stamper.Line("<html><body bgcolor=white", out);
    const std::string filler = "and the attributes go on and on without an end";
    for (int i = 0; i < 20000; ++i) {
        stamper.Line(filler, out);
        // Held() is how much text the stamper is keeping back; the largest value over all lines is
        // checked below.
        held = std::max(held, stamper.Held());
    }
    stamper.Line("<p>text</p>", out);
    stamper.Finish(out);
    // No more than 64 KiB plus one filler line is ever held before the held text is written out.
    EXPECT_LE(held, (1u << 16) + filler.size());
    EXPECT_EQ(std::string::npos, out.find("<A HREF"));  // no link inside a tag that never ends
    std::size_t copies = 0;                             // nothing read is lost
    // Counts the filler copies without overlap, to show that every line came through.
    for (std::size_t at = 0; (at = out.find(filler, at)) != std::string::npos; at += filler.size()) ++copies;
    EXPECT_EQ(20000u, copies);
    EXPECT_NE(std::string::npos, out.find("<body bgcolor=white"));
    EXPECT_TRUE(out.ends_with("<p>text</p>\r\n"));
}

// A page that is one huge line is stamped without holding it whole and without line breaks
// added into it.
TEST_F(InjectTest, APageOfOneHugeLineIsStampedUnchanged) {
    const std::string page = folder.Path("one.htm");
    const std::string text(3u << 20, 'x');
    WriteFile(page, "<html><body>" + text + "\n");
    EXPECT_TRUE(Inject(page));
    // The 3 MiB run of x stays one line after the link, with only a CRLF added at its end.
    EXPECT_EQ(kComment + "<html>\r\n <body>\r\n" + kLink + text + "\r\n", ReadFile(page));
}

TEST_F(InjectTest, SuggestsTheSavedFileOfTheURL) {
    // Suggestions look in Inject.Path and name only files that exist there.
    settings.Inject.Path = folder.Folder();
    // Empty files are enough, since only their names matter.
    for (const char* name : {"page.html", "d2.htm", "h_com.html", "a_b-c.php3"}) WriteFile(folder.Path(name), "");
    struct Case {
        const char* url;
        const char* file;
    };
    // The fragment and the query are dropped, a name without an extension gets .html, a host has
    // its dots turned into "_", and spaces become "_"; neither of the last two names exists in the
    // folder, so both give nothing.
    const Case cases[] = {
        {"http://h.com/d/page.html#top", "page.html"},
        {"http://h.com/d/page?q=1", "page.html"},
        {"http://h.com/d1/d2/", "d2.htm"},  // the last folder; ".html" then ".htm"
        {"http://h.com/", "h_com.html"},    // the host
        {"h.com", "h_com.html"},
        {"ftp://h.com/x/a b-c.php3?x", "a_b-c.php3"},  // the extension is kept
        {"http://h.com/missing.html", nullptr},
        {"http://h.com/_.html", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto suggested = SuggestInjectFile(c.url, settings, files);
        if (c.file) {
            EXPECT_EQ(folder.Path(c.file), suggested.value_or("nothing"));
        } else {
            EXPECT_FALSE(suggested.has_value());
        }
    }
    // An empty URL and a turned-off SuggestFileName both give no suggestion.
    EXPECT_FALSE(SuggestInjectFile("", settings, files).has_value());
    settings.Inject.SuggestFileName = false;
    EXPECT_FALSE(SuggestInjectFile("http://h.com/d/page.html", settings, files).has_value());
}

TEST_F(InjectTest, ReadsTheTitleOverLines) {
    const std::string page = folder.Path("t.htm");
    struct Case {
        const char* html;
        const char* title;
    };
    // Tags match in any case, spaces around the title are trimmed, line breaks inside it become
    // one space, a title that never closes runs to the end of the file, and a page with no title
    // gives an empty text.
    const Case cases[] = {
        {"<html><TITLE> My Page </Title>", "My Page"},
        {"<title>First\r\nSecond\r\n</TITLE>", "First Second"},
        {"x\n<title>never ends\nat all", "never ends at all"},
        {"<p>no title", ""},
    };
    for (const Case& c : cases) {
        WriteFile(page, c.html);
        EXPECT_EQ(c.title, ReadHTMLTitle(files, page));
    }
    // A file that cannot be opened also gives an empty title.
    EXPECT_EQ("", ReadHTMLTitle(files, folder.Path("missing.htm")));
}

TEST_F(InjectTest, TheCommandChecksTheFieldsStoresTheOptionsAndRemovesTheBookmarkOnlyWhenDone) {
    InjectRequest request;
    request.File = folder.Path("Page.HTM");
    // The URL is checked first, and the request's file name is already in lower case when that
    // check fails.
    EXPECT_EQ(InjectField::URL, CheckInjectRequest(request, settings, files, messages));
    EXPECT_EQ(folder.Path("page.htm"), request.File);
    request.URL = kURL;
    // With a URL in place, the missing file is the failing field.
    EXPECT_EQ(InjectField::File, CheckInjectRequest(request, settings, files, messages));
    request.File = "";
    EXPECT_EQ(InjectField::File, CheckInjectRequest(request, settings, files, messages));
    // Each failed check showed its own box, in order.
    EXPECT_EQ((std::vector<std::string>{
                  "The URL field is blank. Please enter an URL, or click Close to dismiss this dialog box.",
                  "The specified file does not exist, or the file name field is blank. Please enter correct file name, "
                  "or click Close to dismiss this dialog box.",
                  "The specified file does not exist, or the file name field is blank. Please enter correct file name, "
                  "or click Close to dismiss this dialog box."}),
              Texts());

    request.File = folder.Path("page.htm");
    WriteFile(request.File, "<body>\n");
    // A URL and an existing file pass the check.
    EXPECT_EQ(InjectField::None, CheckInjectRequest(request, settings, files, messages));
    manager.AddBookmark(kURL, "", 1);
    rows.Select({0});
    // No confirmation box is asked for before the bookmark is removed.
    settings.Options.ConfirmRemove = false;
    request.Backup = false;
    request.CleanBody = true;
    // Every file creation fails, so the stamp fails and the selected bookmark stays.
    files.failCreate = [](const std::string&) { return true; };
    EXPECT_FALSE(RunInjectCommand(request, true, settings, {settings, messages, files, clock}, manager));
    EXPECT_EQ(1, manager.URLList().Count());  // not stamped: kept
    files.failCreate = [](const std::string&) { return false; };
    // Once the stamp succeeds, the bookmark is removed, and the request's CleanBody, Backup and
    // folder are stored in the settings.
    EXPECT_TRUE(RunInjectCommand(request, true, settings, {settings, messages, files, clock}, manager));
    EXPECT_EQ(0, manager.URLList().Count());
    EXPECT_TRUE(settings.Inject.CleanBody);
    EXPECT_FALSE(settings.Inject.Backup);
    EXPECT_EQ(folder.Folder(), settings.Inject.Path);
    // CleanBody taken from the request gave the bare <BODY>.
    EXPECT_EQ(kComment + "<BODY>\r\n" + kLink + "\r\n", ReadFile(request.File));
}

}  // namespace
}  // namespace brantlow
