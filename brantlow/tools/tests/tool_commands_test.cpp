// btw-tool's commands on real files: every command's main path, its errors, a failure at
// each step of a change (the file stays as it was), both ways of reading links, and the
// check with its results file.
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "brantlow/linkcheck/check_results.h"
#include "brantlow/linkcheck/page_fetcher.h"
#include "brantlow/tests/fakes.h"
#include "brantlow/tools/tool_commands.h"

namespace brantlow::tool {
namespace {

using brantlow::testing::ReadFile;
using brantlow::testing::WriteFile;

// Answers fetches from a table. Fetch takes the lock, so a check that runs several fetches at once
// does not race on the map.
class TableFetcher final : public PageFetcher {
public:
    std::map<std::string, FetchReply> replies;  // anything else answers 200
    FetchReply Fetch(const std::string& url, bool, int) override {
        std::lock_guard lock(mutex_);
        const auto found = replies.find(url);
        // Any URL missing from the table gets a reply with status 200, which the check reports as
        // working.
        return found == replies.end() ? FetchReply{true, false, 200, {}, {}} : found->second;
    }

private:
    std::mutex mutex_;
};

// Each test gets a fresh temporary folder holding the collection c.btw, a file system that can be
// made to fail, the table fetcher and a fixed clock.
struct ToolTest : ::testing::Test {
    brantlow::testing::TempFolder folder;
    brantlow::testing::FaultyFileSystem files;
    TableFetcher fetcher;
    std::string file = folder.Path("c.btw");
    ToolOutput output;

    int Run(std::vector<std::string> args) {
        output = {};
        // The clock always returns the same value, so every bookmark added in a test shows the
        // same added date. The progress callback is empty, so check prints no progress.
        ToolEnvironment env{files, [] { return 46000.5; }, &fetcher, {}};
        return RunTool(args, env, output);
    }
    // Adds the bookmarks, in order.
    void Fill(const std::vector<std::string>& urls) {
        // Each URL gets the description "about " followed by the URL, which the expected listings
        // below depend on.
        for (const std::string& url : urls) ASSERT_EQ(Run({"add", file, url, "about " + url}), 0) << output.err;
    }
    std::string List() {
        EXPECT_EQ(Run({"list", file}), 0) << output.err;
        return output.out;
    }
};

TEST_F(ToolTest, AddListAndRemoveKeepTheFileInOrder) {
    Fill({"http://a.com/", "http://b.com/", "http://c.com/"});
    EXPECT_EQ(List(),
              "1\thttp://a.com/\tabout http://a.com/\t2025-12-09 12:00\n"
              "2\thttp://b.com/\tabout http://b.com/\t2025-12-09 12:00\n"
              "3\thttp://c.com/\tabout http://c.com/\t2025-12-09 12:00\n");
    // Indexes count from 1 and may come in any order. Removing 3 and 1 leaves b.com alone,
    // renumbered as 1.
    EXPECT_EQ(Run({"remove", file, "3", "1"}), 0) << output.err;
    EXPECT_EQ(List(), "1\thttp://b.com/\tabout http://b.com/\t2025-12-09 12:00\n");

    ASSERT_EQ(Run({"add", file, "http://d.com/x\"y", "Caf\xE9\ttab"}), 0);
    EXPECT_EQ(Run({"list", file, "--format", "json"}), 0);
    EXPECT_EQ(
        output.out,
        "[\n"
        "  {\"index\": 1, \"url\": \"http://b.com/\", \"description\": \"about http://b.com/\", \"added\": "
        "\"2025-12-09 12:00\"},\n"
        "  {\"index\": 2, \"url\": \"http://d.com/x\\\"y\", \"description\": \"Caf\\u00e9\\u0009tab\", \"added\": "
        "\"2025-12-09 12:00\"}\n"
        "]\n");
}

TEST_F(ToolTest, RefusalsChangeNothing) {
    Fill({"http://a.com/", "http://b.com/"});
    const std::string before = ReadFile(file);
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string error;
    };
    // Failed operations return 1 with the exact message given. Usage errors return 2, and only a
    // non-empty err is checked for them. The import of a missing page fails before anything is
    // saved.
    const Case cases[] = {
        {{"add", file, "http://a.com/"}, 1, "btw-tool: Duplicate URL ignored.\n"},
        {{"remove", file, "1", "3"}, 1, "btw-tool: No bookmark has the index 3 (the collection holds 2)\n"},
        {{"remove", file, "x"}, 1, "btw-tool: No bookmark has the index x (the collection holds 2)\n"},
        {{"remove", file, "0"}, 1, "btw-tool: No bookmark has the index 0 (the collection holds 2)\n"},
        {{"list", folder.Path("none.btw")},
         1,
         "btw-tool: Brantlow file does not exist: " + folder.Path("none.btw") + "\n"},
        {{"import", file, folder.Path("none.html")}, 1, ""},
        {{"frobnicate", file}, 2, ""},
        {{"list", file, "--format", "xml"}, 2, ""},
        {{"check", file, "--timeout", "0"}, 2, ""},
        {{"list", file, "--bogus"}, 2, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), c.code) << c.args[0];
        if (!c.error.empty())
            EXPECT_EQ(output.err, c.error);
        else
            EXPECT_FALSE(output.err.empty());
    }
    // After every refusal the collection's bytes are exactly as before.
    EXPECT_EQ(ReadFile(file), before);
}

TEST_F(ToolTest, AChangeThatFailsAtAnyStepLeavesTheFileAsItWas) {
    Fill({"http://a.com/", "http://b.com/"});
    const std::string before = ReadFile(file);
    // Step 0 fails creating the temporary file, step 1 fails after 20 written bytes, and step 2
    // fails the final replace. Add and remove must both fail at each step.
    for (int step = 0; step < 3; ++step) {
        files.failCreate = [step](const std::string&) { return step == 0; };
        files.failWriteAfter = step == 1 ? 20 : static_cast<std::size_t>(-1);
        files.failReplaceTo = [step](const std::string&) { return step == 2; };
        EXPECT_EQ(Run({"add", file, "http://new.com/"}), 1) << step;
        // The error text must begin with "btw-tool: I/O error", whichever step failed.
        EXPECT_EQ(output.err.rfind("btw-tool: I/O error", 0), 0u) << output.err;
        EXPECT_EQ(Run({"remove", file, "1"}), 1) << step;
        EXPECT_EQ(ReadFile(file), before) << step;
        // No temporary file is left beside the collection after a failure.
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"c.btw"}) << step;
    }
}

TEST_F(ToolTest, ADamagedFileIsNeitherReadNorChanged) {
    Fill({"http://a.com/", "http://b.com/"});
    std::string bytes = ReadFile(file);
    // Cutting 5 bytes damages only the last record, so the loader reads one of the two counted
    // records and refuses the file.
    bytes.resize(bytes.size() - 5);  // the second record is cut
    WriteFile(file, bytes);
    EXPECT_EQ(Run({"add", file, "http://c.com/"}), 1);
    EXPECT_EQ(output.err, "btw-tool: Error reading Brantlow file: Found 1 URLs, instead of expected 2: " + file + "\n");
    // A refused add does not rewrite the damaged file.
    EXPECT_EQ(ReadFile(file), bytes);
    WriteFile(file, "not a data file");
    EXPECT_EQ(Run({"list", file}), 1);
    EXPECT_EQ(output.err, "btw-tool: Brantlow file is corrupt: " + file + "\n");
}

TEST_F(ToolTest, LinksAndImportReadPagesEitherWay) {
    const std::string page = folder.Path("page.html");
    // The page holds a base href, a lowercase double-quoted anchor, an uppercase single-quoted
    // anchor with another attribute before href, an anchor inside a comment and an unquoted mailto
    // href.
    WriteFile(page,
              "<base href=\"http://h.com/d/\"><a href=\"x.html\">X</a>\n"
              "<A class=c HREF='y.html'>Y</A><!-- <a href=\"z.html\">Z</a> --><a href=mailto:me@h.com>me</a>\n");
    // The classic reading takes only double-quoted hrefs written first, even in comments.
    EXPECT_EQ(Run({"links", page}), 0);
    EXPECT_EQ(output.out, "http://h.com/d/x.html\tX\nhttp://h.com/d/z.html\tZ\n");
    EXPECT_EQ(Run({"links", page, "--read-as-browser"}), 0);
    // The browser reading skips the commented anchor and accepts single-quoted, uppercase and
    // unquoted hrefs.
    EXPECT_EQ(output.out, "http://h.com/d/x.html\tX\nhttp://h.com/d/y.html\tY\nmailto:me@h.com\tme\n");

    const std::string text = folder.Path("notes.txt");
    WriteFile(text, "see http://t.com/one.html\r\n");
    EXPECT_EQ(Run({"import", file, page, text}), 0) << output.err;
    EXPECT_EQ(output.out, "Number of URLs added: 3\n");
    EXPECT_EQ(Run({"import", file, page, "--read-as-browser"}), 0) << output.err;
    // Read as a browser, the page adds y.html and the mailto address; x.html is known already, and
    // z.html is not seen in this reading.
    EXPECT_EQ(output.out, "Number of URLs added: 2\n");  // x.html is listed already
    EXPECT_EQ(Run({"import", file, page, "--read-as-browser"}), 0);
    // A third import finds only known links, so it reports none and does not write the file.
    EXPECT_EQ(output.out, "Did not find any URLs in the selected files.\n");
    EXPECT_EQ(Run({"stats", file}), 0);
    // Five bookmarks are counted: x, z, one.html, y and the mailto address. Only h.com and t.com
    // count as web hosts.
    EXPECT_NE(output.out.find("bookmarks\t5\n"), std::string::npos) << output.out;
    EXPECT_NE(output.out.find("scheme mailto:\t1\n"), std::string::npos) << output.out;
    EXPECT_NE(output.out.find("web hosts\t2\n"), std::string::npos) << output.out;
}

TEST_F(ToolTest, ExportWritesTheFormatsAndAppendsOnlyWhenAsked) {
    Fill({"http://a.com/", "http://b.com/"});
    const std::string target = folder.Path("out.csv");
    EXPECT_EQ(Run({"export", file, "--format", "delimited", target}), 0) << output.err;
    EXPECT_EQ(ReadFile(target), "http://a.com/\tabout http://a.com/\r\nhttp://b.com/\tabout http://b.com/\r\n");
    EXPECT_EQ(Run({"export", file, "--format", "delimited", target}), 0);
    // Each delimited line is 35 bytes (URL, tab, description, CR LF), so two lines make 70. The
    // size stays 70 because the file was replaced; --append doubles it to 140.
    EXPECT_EQ(ReadFile(target).size(), 70u);  // replaced
    EXPECT_EQ(Run({"export", file, "--format", "delimited", target, "--append"}), 0);
    EXPECT_EQ(ReadFile(target).size(), 140u);
    // A netscape export to a target that does not exist fails with code 1 and a "does not exist"
    // message.
    EXPECT_EQ(Run({"export", file, "--format", "netscape", folder.Path("missing.htm")}), 1);
    EXPECT_NE(output.err.find("does not exist"), std::string::npos) << output.err;
    // An unknown export format is a usage error, so the code is 2.
    EXPECT_EQ(Run({"export", file, "--format", "pdf", target}), 2);
}

TEST_F(ToolTest, CheckReportsKeepsResultsAndUpdatesMovedAddressesOnlyWhenAsked) {
    Fill({"http://a.com/", "http://moved.com/old", "http://gone.com/", "mailto:me@a.com"});
    fetcher.replies["http://moved.com/old"] = {true, false, 301, "/new", {}};
    fetcher.replies["http://gone.com/"] = {true, false, 404, {}, {}};
    ASSERT_EQ(Run({"check", file}), 0) << output.err;
    // The mailto address is not fetched. It reports "not checked" with status 0 and the detail
    // "Not a web address".
    EXPECT_EQ(output.out,
              "1\tworking\t200\thttp://a.com/\t\t\n"
              "2\tmoved\t200\thttp://moved.com/old\thttp://moved.com/new\t\n"
              "3\tgone\t404\thttp://gone.com/\t\t\n"
              "4\tnot checked\t0\tmailto:me@a.com\t\tNot a web address\n");
    const std::string listed = List();
    CheckResults results;
    std::string error;
    // The results file c.linkcheck sits beside c.btw and holds one entry for each of the four
    // checked URLs.
    ASSERT_TRUE(LoadCheckResults(files, folder.Path("c.linkcheck"), results, error));
    EXPECT_EQ(results.size(), 4u);
    EXPECT_EQ(results["http://gone.com/"].Status, 404);

    // The gone page is back; the moved one is moved into the collection now.
    fetcher.replies.erase("http://gone.com/");
    // Only bookmarks 2 and 3 are checked and printed. The page that was gone now works, so its
    // line ends with "was gone", and --update-moved rewrites bookmark 2.
    ASSERT_EQ(Run({"check", file, "2", "3", "--update-moved"}), 0) << output.err;
    EXPECT_EQ(output.out,
              "2\tmoved\t200\thttp://moved.com/old\thttp://moved.com/new\t\n"
              "3\tworking\t200\thttp://gone.com/\t\t\twas gone\n"
              "Updated 1 moved addresses\n");
    EXPECT_NE(List().find("2\thttp://moved.com/new\t"), std::string::npos);
    ASSERT_TRUE(LoadCheckResults(files, folder.Path("c.linkcheck"), results, error));
    // The old address's result is dropped with the address; the new address is stored as working.
    EXPECT_EQ(results.count("http://moved.com/old"), 0u);
    EXPECT_EQ(results["http://moved.com/new"].Outcome, LinkOutcome::Working);
    (void)listed;
}

}  // namespace
}  // namespace brantlow::tool
