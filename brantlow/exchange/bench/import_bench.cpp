// import_html_mb_per_s: the import of a 50 MB HTML page of 500,000 anchors, in MB per
// second; import_html_5mb_mb_per_s: the same on a tenth of it. Equal figures show that
// the import takes time in proportion to the size of the page. import_browser_mb_per_s and
// import_browser_5mb_mb_per_s: the same pages read as a browser reads them.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "benchmarks/bench_support.h"
#include "brantlow/bench/bench_window.h"
#include "brantlow/exchange/browser_links.h"
#include "brantlow/exchange/import.h"

namespace {

// A description panel that holds no text and shows nothing, so the import runs without any visible
// output.
class QuietPanel final : public brantlow::DescriptionPanel {
public:
    std::string Text() const override { return {}; }
    void Show(const std::string&) override {}
};

// `anchors` anchors of about 100 bytes each, three to a line, every tenth split over two
// lines, under a base address that resolves the relative ones.
std::string MakePage(int anchors) {
    // The base address gives the odd anchors' relative hrefs an absolute base to resolve against.
    std::string page =
        "<html><head><title>Links</title><base href=\"http://www.example.com/a/b/index.html\">"
        "</head><body>\n";
    char text[160];
    // Odd anchors use an upper-case tag with a relative href, even ones a lower-case tag with an
    // absolute href. When i is a multiple of ten the link text breaks across a newline, and every
    // third anchor is followed by a "<br>" and a line end. With the filler words each anchor adds
    // about 100 bytes, so 50,000 anchors make about 5 MB.
    for (int i = 0; i < anchors; ++i) {
        const char* split = i % 10 == 0 ? "\n" : " ";
        if (i % 2)
            std::snprintf(text, sizeof text, "<A HREF=\"../pages/page%09d.html\">Page%snumber %09d</A> ", i, split, i);
        else
            std::snprintf(text, sizeof text, "<a href=\"http://site%06d.example.org/doc.html\">Site%s%06d</a>  ",
                          i % 1000000, split, i);
        page += text;
        page += "a few words around the link here ";
        if (i % 3 == 2) page += "<br>\n";
    }
    page += "</body></html>\n";
    return page;
}

double ImportMegabytesPerSecond(const std::string& folder, int anchors, bool asBrowser) {
    const std::string path = folder + "page.htm";
    const std::string page = MakePage(anchors);
    {
        // The import reads its pages from files named in the choices, so the page is written once
        // and all three runs read it.
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(page.data(), 1, page.size(), file);
        std::fclose(file);
    }
    double best = 1e30;
    // Each run gets its own BenchManager, and the best of three timings is kept, so a single slow
    // run does not lower the figure.
    for (int run = 0; run < 3; ++run) {
        auto bench = std::make_unique<brantlow::bench::BenchManager>(folder + "bench.html");
        QuietPanel panel;
        brantlow::ImportChoices choices;
        choices.Files = {path};
        choices.Schemes = bench->settings.Schemes;
        choices.ReadAsBrowser = asBrowser;
        const auto start = std::chrono::steady_clock::now();
        const int added =
            brantlow::ImportFromFiles(choices, {bench->settings, bench->manager, bench->rows, bench->window, panel,
                                                bench->window, bench->files, bench->clock});
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A short count is only printed; the figure is still reported.
        if (added != anchors) std::fprintf(stderr, "imported %d of %d anchors\n", added, anchors);
        best = std::min(best, seconds);
    }
    const double megabytes = static_cast<double>(page.size()) / 1e6;
    std::fprintf(stderr, "%.1f MB, %d anchors in %.3f s%s\n", megabytes, anchors, best, asBrowser ? " (as a browser)" : "");
    // Megabytes are 10^6 bytes: a 50,000,000-byte page imported in 0.5 s gives 100.
    return megabytes / best;
}

// The reader alone over the page in memory, fed as the import feeds it.
double ReaderMegabytesPerSecond(const std::string& page, bool asBrowser) {
    double best = 1e30;
    std::size_t found = 0;
    for (int run = 0; run < 3; ++run) {
        found = 0;
        const auto count = [&found](const std::string&, const std::string&) { ++found; };
        const auto start = std::chrono::steady_clock::now();
        if (asBrowser) {
            brantlow::BrowserLinkReader reader(true, count);
            // Pieces of 65,536 bytes are cut without regard to tags, so the time the reader spends
            // holding unfinished markup between pieces is measured too.
            for (std::size_t at = 0; at < page.size(); at += 1 << 16)
                reader.Feed(std::string_view(page).substr(at, 1 << 16));
            reader.Finish();
        } else {
            brantlow::HTMLAnchorReader reader(true, count);
            std::size_t at = 0;
            // The classic reader takes one line at a time without its newline; a last line with no
            // newline ends at the page's end.
            while (at < page.size()) {
                std::size_t end = page.find('\n', at);
                if (end == std::string::npos) end = page.size();
                reader.Line(std::string_view(page).substr(at, end - at));
                at = end + 1;
            }
        }
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // `found` is the last run's count; it is reset at the start of each run.
    std::fprintf(stderr, "%zu links read in %.3f s%s\n", found, best, asBrowser ? " (as a browser)" : "");
    return static_cast<double>(page.size()) / 1e6 / best;
}

}  // namespace

int main() {
    // The process id keeps concurrent runs from sharing a folder; the folder and its files are
    // removed at the end.
    const std::string folder = "/tmp/import_bench_" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(folder);
    const double small = ImportMegabytesPerSecond(folder, 50000, false);
    const double large = ImportMegabytesPerSecond(folder, 500000, false);
    const double browserSmall = ImportMegabytesPerSecond(folder, 50000, true);
    const double browserLarge = ImportMegabytesPerSecond(folder, 500000, true);
    bench::ReportFigure("import_html_mb_per_s", large);
    bench::ReportFigure("import_html_5mb_mb_per_s", small);
    bench::ReportFigure("import_browser_mb_per_s", browserLarge);
    bench::ReportFigure("import_browser_5mb_mb_per_s", browserSmall);
    // The reader figures use the 50 MB page held in memory, so they leave out the file reading and
    // the collection that the import figures include.
    const std::string page = MakePage(500000);
    bench::ReportFigure("links_classic_reader_mb_per_s", ReaderMegabytesPerSecond(page, false));
    bench::ReportFigure("links_browser_reader_mb_per_s", ReaderMegabytesPerSecond(page, true));
    std::filesystem::remove_all(folder);
}
