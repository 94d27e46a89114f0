/*
 * Measurement helpers for the benchmarks: a best-of-N timer, a peak-memory probe that runs work in
 * a forked child, two file writers that serve as baselines, and a printer for one figure per line.
 * The timer and the probe take the work as a callable, so one piece of work can be timed and also
 * measured for memory.
 */
#include "benchmarks/bench_support.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace bench {

double BestSeconds(int repetitions, const std::function<void()>& run) {
    // Starts at the largest double, so zero or negative repetitions return that value without
    // running anything.
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < repetitions; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        benchmark::ClobberMemory();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

double PeakMegabytesOf(const std::function<void()>& work) {
    // Flushes every stdio stream first, so output still buffered in the parent is not written a
    // second time by the child.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        work();
        // _Exit ends the child without running exit handlers or flushing stdio.
        std::_Exit(0);
    }
    int status = 0;
    rusage usage{};
    // Returns -1 when fork fails, when the wait fails, or when the child does not exit normally
    // with status 0.
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KB on Linux
}

void PlainWrite(const std::string& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    for (std::size_t at = 0; at < bytes.size(); at += 1 << 16)
        std::fwrite(bytes.data() + at, 1, std::min<std::size_t>(1 << 16, bytes.size() - at), file);
    std::fclose(file);
}

void DurableWrite(const std::string& path, std::string_view bytes) {
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return;
    std::setvbuf(file, nullptr, _IOFBF, 1 << 16);
    for (std::size_t at = 0; at < bytes.size(); at += 1 << 16)
        std::fwrite(bytes.data() + at, 1, std::min<std::size_t>(1 << 16, bytes.size() - at), file);
    std::fflush(file);
    ::fsync(::fileno(file));
    std::fclose(file);
    std::rename(temporary.c_str(), path.c_str());
}

void ReportFigure(std::string_view name, double value) {
    std::printf("%.*s: %.3f\n", static_cast<int>(name.size()), name.data(), value);
    std::fflush(stdout);
}

}  // namespace bench
