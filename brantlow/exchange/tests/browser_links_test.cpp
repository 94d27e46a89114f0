// Links read as a browser reads them: which elements and attributes count, quoting, letter
// case, character references, the base address, what comments and script hide, the page
// arriving in pieces of any size, and the memory held on a hostile page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brantlow/exchange/browser_links.h"
#include "brantlow/exchange/char_refs.h"
#include "brantlow/exchange/link_resolution.h"

namespace brantlow {
namespace {

// "href|text" of every link, in the order found.
std::vector<std::string> LinksIn(std::string_view page, bool applyBase = true, std::size_t piece = 0) {
    std::vector<std::string> links;
    BrowserLinkReader reader(
        applyBase, [&](const std::string& href, const std::string& text) { links.push_back(href + "|" + text); });
    // A piece of 0 feeds the whole page in one call. Otherwise the page goes in slices of that
    // size, the last one shorter, and Finish reports a link still open at the end.
    if (piece == 0) piece = page.size() + 1;
    for (std::size_t at = 0; at < page.size(); at += piece) reader.Feed(page.substr(at, piece));
    reader.Finish();
    return links;
}

using Links = std::vector<std::string>;

// One table row: the page, the links expected in page order, and a name printed when the row
// fails.
struct PageCase {
    const char* name;
    const char* page;
    Links expected;
};

// Each row is run whole and again in slices of 1 to 7 bytes, so every page must give the same
// links however a tag, quote or reference is cut.
const PageCase kPages[] = {
    {"double quotes, href first", R"(<a href="http://a.com/">A</a>)", {"http://a.com/|A"}},
    {"single quotes, attribute order, case",
     R"(<A class='x' HREF='http://b.com/x'>B</A><a id=1 href=http://c.com/>C</a>)",
     {"http://b.com/x|B", "http://c.com/|C"}},
    {"blanks around = and in the text",
     "<a\n  href = \"http://d.com/\"\n>  two\n words  </a>",
     {"http://d.com/|two words"}},
    {"the first of two hrefs counts", R"(<a href="http://1.com/" href="http://2.com/">x</a>)", {"http://1.com/|x"}},
    {"an attribute value holding > and another tag's quotes",
     R"(<img alt="a > b" title='"'><a title="<a href='no'>" href="http://e.com/">E</a>)",
     {"http://e.com/|E"}},
    {"character references in href and text",
     R"(<a href="http://f.com/?a=1&amp;b=2&copy=3&#x2F;">Caf&eacute; &lt;&#65;&gt; &notin; &notit;</a>)",
     {"http://f.com/?a=1&b=2&copy=3/|Caf\xE9 <A> ? \xACit;"}},
    {"a reference above 255 in a link is sent as UTF-8",
     R"(<a href="http://g.com/&euro;">x</a>)",
     {"http://g.com/%E2%82%AC|x"}},
    {"tags inside the text are left out",
     R"(<a href="/x"><b>bold</b> <img src=i.png>and plain</a>)",
     {"/x|bold and plain"}},
    {"area elements, with their alt",
     R"(<map><area shape=rect href="http://h.com/" alt="Map &amp; more"></map>)",
     {"http://h.com/|Map & more"}},
    {"an anchor without href is no link but ends the open one",
     R"(<a href="http://i.com/">one<a name="n">two</a>)",
     {"http://i.com/|one"}},
    {"an empty href is a link", R"(<a href="">empty</a>)", {"|empty"}},
    {"the title stands in for an empty text", R"(<a href="/t" title="Title"><img src=x></a>)", {"/t|Title"}},
    {"an area inside an anchor comes after it, in page order",
     R"(<a href="/first">first <area href="/second"> text</a>)",
     {"/first|first text", "/second|"}},
    {"comments hide links",
     R"(<!-- <a href="/no">no</a> --><a href="/yes">yes</a><!--><a href="/y2">y</a>)",
     {"/yes|yes", "/y2|y"}},
    {"a comment ends at --!>", R"(<!-- x --!><a href="/after">a</a>)", {"/after|a"}},
    {"script, style and title text hide links",
     R"(<title><a href="/t">t</a></title><script>var s = "<a href='/s'>s</a>";</script ><style>a[href="/c"]{}</style>)"
     R"(<textarea><a href="/ta"></a></textarea><a href="/real">real</a>)",
     {"/real|real"}},
    {"a script's end tag in any case", R"(<SCRIPT>if (a<b) {}</ScRiPt><a href="/x">x</a>)", {"/x|x"}},
    {"doctype, processing instructions and bogus comments",
     R"(<!DOCTYPE html><?xml version="1.0"?></ 3><a href="/x">x</a>)",
     {"/x|x"}},
    {"a stray < is text", R"(<a href="/x">1 < 2</a>)", {"/x|1 < 2"}},
    {"an anchor still open at the end is reported", R"(<a href="/open">open)", {"/open|open"}},
    {"an unfinished tag at the end is dropped", R"(<a href="/x">x</a><a href="/cut)", {"/x|x"}},
    {"blanks and line breaks inside an href go", "<a href=\" http://j.com/a\nb \">j</a>", {"http://j.com/ab|j"}},
    {"plaintext ends all markup", R"(<plaintext><a href="/no">)", {}},
};

TEST(BrowserLinkReaderTest, FindsTheLinksABrowserFinds) {
    for (const PageCase& page : kPages) EXPECT_EQ(LinksIn(page.page), page.expected) << page.name;
}

// Slices as small as one byte cut every tag, attribute and reference, which exercises all the
// state the reader carries from one Feed call to the next.
TEST(BrowserLinkReaderTest, GivesTheSameLinksWhateverPiecesThePageArrivesIn) {
    for (const PageCase& page : kPages)
        for (std::size_t piece = 1; piece <= 7; ++piece)
            EXPECT_EQ(LinksIn(page.page, true, piece), page.expected) << page.name << ", pieces of " << piece;
}

TEST(BrowserLinkReaderTest, ANumericReferenceLongerThanAPieceReadsAsItDoesWhole) {
    // Leading zeros, then a number past the last character: every digit belongs to its reference.
    const std::string page = "<a href=\"/n\">&#x" + std::string(60, '0') + "41;z&#" + std::string(50, '9') + "z</a>";
    // Piece 0 adds the whole page to the sliced runs. At every size the 60 zeros before "41;" give
    // "A", and the 50 nines with no semicolon give the "?" shown before the last z.
    for (std::size_t piece = 0; piece <= 7; ++piece)
        EXPECT_EQ(LinksIn(page, true, piece), Links{"/n|Az?z"}) << "pieces of " << piece;
}

TEST(BrowserLinkReaderTest, AppliesTheFirstBaseWithAnAddress) {
    const std::string page =
        R"(<head><base target=_top><BASE HREF="http://k.com/docs/guide/index.html"><base href="http://other/"></head>)"
        R"(<a href="../api/x.html#s">rel</a><a href="/root">root</a><a href="//cdn.k.com/y">cdn</a>)"
        R"(<a href="?q=1">query</a><a href="#top">frag</a><a href="mailto:me@k.com">mail</a>)";
    // Each link kind against that base: ".." climbs from docs/guide to docs, "/root" keeps only
    // the host, "//" keeps only the scheme, "?" and "#" keep the whole page address before them,
    // and a link with its own scheme is kept as it is.
    EXPECT_EQ(LinksIn(page), (Links{"http://k.com/docs/api/x.html#s|rel", "http://k.com/root|root",
                                    "http://cdn.k.com/y|cdn", "http://k.com/docs/guide/index.html?q=1|query",
                                    "http://k.com/docs/guide/index.html#top|frag", "mailto:me@k.com|mail"}));
    // Without the option the links stay as written.
    EXPECT_EQ(LinksIn(page, false).front(), "../api/x.html#s|rel");
    // A relative base has no page address to resolve against: it is not applied.
    EXPECT_EQ(LinksIn(R"(<base href="sub/"><a href="x">x</a>)"), Links{"x|x"});
}

// The attribute opened by "never closed" is fed 2000 slices of 4096 bytes with no quote or ">" in
// them, about 8 MB, and the most text held is recorded after each slice.
TEST(BrowserLinkReaderTest, HoldsBoundedMemoryOnAnEndlessTag) {
    std::vector<std::string> links;
    BrowserLinkReader reader(true, [&](const std::string& href, const std::string&) { links.push_back(href); });
    reader.Feed(R"(<a href="/before">b</a><a href="never closed )");
    const std::string filler(4096, 'x');
    std::size_t most = 0;
    for (int i = 0; i < 2000; ++i) {  // 8 MB of one unfinished attribute
        reader.Feed(filler);
        most = std::max(most, reader.Held());
    }
    reader.Feed(R"(<a href="/after">a</a>)");
    reader.Finish();
    // Less than 3 MB is ever held; the unfinished tag yields no link, while the links before and
    // after it are both reported.
    EXPECT_LT(most, 3u << 20);
    EXPECT_EQ(links, (std::vector<std::string>{"/before", "/after"}));
}

// Text that keeps almost ending a comment or a script must not be held in case it ends: a million
// dashes broken by "- -" never form "-->", and "</scrip" or "</SCRIPTx" are near misses of the
// script's end tag.
TEST(BrowserLinkReaderTest, SkipsLongCommentsAndScriptsWithoutHoldingThem) {
    BrowserLinkReader reader(true, [](const std::string&, const std::string&) {});
    reader.Feed("<!--");
    for (int i = 0; i < 1000; ++i) reader.Feed(std::string(1000, '-') + "- -");
    EXPECT_LT(reader.Held(), 16u);
    reader.Feed("--><script>");
    for (int i = 0; i < 1000; ++i) reader.Feed("</scrip</SCRIPTx");
    EXPECT_LT(reader.Held(), 16u);
}

TEST(LinkResolutionTest, ResolvesAsABrowserDoes) {
    struct Case {
        const char* base;
        const char* href;
        const char* expected;
    };
    const Case cases[] = {
        {"http://a/b/c/d;p?q", "g", "http://a/b/c/g"},
        {"http://a/b/c/d;p?q", "./g", "http://a/b/c/g"},
        {"http://a/b/c/d;p?q", "g/", "http://a/b/c/g/"},
        {"http://a/b/c/d;p?q", "/g", "http://a/g"},
        {"http://a/b/c/d;p?q", "//g", "http://g"},
        {"http://a/b/c/d;p?q", "?y", "http://a/b/c/d;p?y"},
        {"http://a/b/c/d;p?q", "g?y#s", "http://a/b/c/g?y#s"},
        {"http://a/b/c/d;p?q", "#s", "http://a/b/c/d;p?q#s"},
        {"http://a/b/c/d;p?q", "", "http://a/b/c/d;p?q"},
        {"http://a/b/c/d;p?q", ".", "http://a/b/c/"},
        {"http://a/b/c/d;p?q", "..", "http://a/b/"},
        {"http://a/b/c/d;p?q", "../../../g", "http://a/g"},
        {"http://a/b/c/d;p?q", "g/../h/./i", "http://a/b/c/h/i"},
        {"http://a/b/c/d;p?q", "HTTPS://x/y", "HTTPS://x/y"},
        {"http://a", "g", "http://a/g"},
        {"file:///c/docs/x.html", "y.html", "file:///c/docs/y.html"},
        {"mailto:me@x", "g", "g"},
        {"not a url", "g", "g"},
    };
    // A failure prints the base and href that produced it.
    for (const Case& c : cases) EXPECT_EQ(ResolveLink(c.base, c.href), c.expected) << c.base << " + " << c.href;
}

// Each raw string is decoded in one call into an empty string; the target decides how a name
// without its semicolon is read, and the output decides how a character is written.
TEST(CharRefsTest, DecodesAsABrowserDoes) {
    struct Case {
        const char* raw;
        RefTarget target;
        RefOutput output;
        const char* expected;
    };
    const Case cases[] = {
        {"&amp;&AMP;&lt;&quot;&apos;", RefTarget::Text, RefOutput::Ansi, "&&<\"'"},
        {"&#38;&#x26;&#X26;&#0038", RefTarget::Text, RefOutput::Ansi, "&&&&"},
        {"&#x80;&#150;&euro;", RefTarget::Text, RefOutput::Ansi, "\x80\x96\x80"},  // the Windows-1252 characters
        {"&#0;&#xD800;&#99999999999;", RefTarget::Text, RefOutput::URLEncoded, "%EF%BF%BD%EF%BF%BD%EF%BF%BD"},
        {"&nbsp;&hellip;&#x1F600;", RefTarget::Text, RefOutput::URLEncoded, "%C2%A0%E2%80%A6%F0%9F%98%80"},
        {"&copy &copy=1 &copyx &copy;x", RefTarget::Attribute, RefOutput::Ansi, "\xA9 &copy=1 &copyx \xA9x"},
        {"&copyx", RefTarget::Text, RefOutput::Ansi, "\xA9x"},
        {"& &; &# &#x; &unknown; &", RefTarget::Text, RefOutput::Ansi, "& &; &# &#x; &unknown; &"},
    };
    for (const Case& c : cases) {
        std::string out;
        AppendDecoded(c.raw, c.target, c.output, out);
        EXPECT_EQ(out, c.expected) << c.raw;
    }
}

}  // namespace
}  // namespace brantlow
