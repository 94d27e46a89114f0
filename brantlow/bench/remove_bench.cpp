// remove_selected_100k_vs_10k: "Select all" and then removing the selected bookmarks, in a
// list of 100,000 against one of 10,000. Removal that grows with the size of the list gives
// about 10.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

#include "benchmarks/bench_support.h"
#include "brantlow/bench/bench_window.h"

namespace {

// The fastest of five removals of every row of a list of `count` bookmarks; filling the
// list and selecting its rows is not timed.
double RemoveEverySecondsOf(int count) {
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < 5; ++run) {
        auto bench = std::make_unique<brantlow::bench::BenchManager>("/tmp/remove_bench_unsaved.html");
        bench->settings.Options.ConfirmRemove = false;
        for (int i = 0; i < count; ++i)
            bench->manager.AddBookmark(brantlow::bench::BenchURL(i), brantlow::bench::BenchDescription(i), 45000.5);
        bench->manager.SelectAll();
        best = std::min(best, bench::BestSeconds(1, [&] { bench->manager.RemoveSelected(false); }));
        if (bench->manager.URLList().Count() != 0 || bench->rows.Count() != 0) std::fprintf(stderr, "remove failed\n");
    }
    return best;
}

}  // namespace

int main() {
    const double small = RemoveEverySecondsOf(10000);
    const double large = RemoveEverySecondsOf(100000);
    bench::ReportFigure("remove_selected_100k_vs_10k", large / small);
    std::fprintf(stderr, "remove all selected: 10,000 in %.5f s, 100,000 in %.5f s\n", small, large);
}
