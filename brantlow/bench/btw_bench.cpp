// btw_load_1m_ratio: loading 1,000,000 bookmarks (60-byte URLs, 40-byte descriptions),
// divided by a plain buffered read of the same bytes. btw_save_1m_ratio: saving them (which
// flushes the file to the disk and renames it into place), divided by the same bytes written
// that way; btw_save_1m_vs_unflushed_ratio divides it by a plain write that is never flushed.
// btw_load_1m_peak_mb: peak memory of a process that loads them, forked from one that holds
// no collection.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "benchmarks/bench_support.h"
#include "brantlow/bench/bench_window.h"
#include "brantlow/core/data_file.h"

namespace {

constexpr int kBookmarks = 1000000;

const std::string kFolder = "/tmp/btw_bench_" + std::to_string(::getpid()) + "/";
const std::string kPage = kFolder + "bench.html";
const std::string kData = kFolder + "bench.btw";
const std::string kPlain = kFolder + "plain.bin";

void PlainRead(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::vector<char> buffer(1 << 16);
    while (std::fread(buffer.data(), 1, buffer.size(), file) == buffer.size()) benchmark::DoNotOptimize(buffer.data());
    std::fclose(file);
}

std::string ReadAll(const std::string& path) {
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    char buffer[1 << 16];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

// Writes the collection record by record, so that the process holds no collection yet when
// the peak of a load is measured.
void WriteCollection() {
    brantlow::StdFileSystem files;
    brantlow::FileError error;
    auto output = files.Create(kData, error);
    brantlow::DataFileWriter writer(*output);
    bool ok = writer.WriteHeader(kBookmarks);
    brantlow::TURLInfo entry;
    entry.State = brantlow::MakeState(45000.5);
    for (int i = 0; ok && i < kBookmarks; ++i) {
        entry.URL = brantlow::bench::BenchURL(i);
        entry.Description = brantlow::bench::BenchDescription(i);
        ok = writer.WriteRecord(entry);
    }
    if (!writer.Flush() || !output->Close() || !ok) std::fprintf(stderr, "writing the collection failed\n");
}

}  // namespace

int main() {
    std::filesystem::create_directories(kFolder);
    {
        std::FILE* page = std::fopen(kPage.c_str(), "wb");  // the page exists: loading does not save
        std::fclose(page);
    }
    // The peak first: a child forked later would start with the memory this process kept.
    WriteCollection();
    const double peak = bench::PeakMegabytesOf([&] {
        brantlow::bench::BenchManager bench(kPage);
        bench.manager.LoadDataFile();
        benchmark::DoNotOptimize(bench.manager.URLList().Count());
    });
    std::filesystem::remove(kData);  // the timed saves write it again

    double saveSeconds = 0;
    {
        brantlow::bench::BenchManager bench(kPage);
        bench.manager.LoadDataFile();  // names the data file; there is none yet
        bench.manager.URLList().Reserve(kBookmarks);
        for (int i = 0; i < kBookmarks; ++i)
            bench.manager.AddBookmark(brantlow::bench::BenchURL(i), brantlow::bench::BenchDescription(i), 45000.5);
        saveSeconds = bench::BestSeconds(3, [&] {
            if (!bench.manager.WriteDataFile()) std::fprintf(stderr, "save failed\n");
        });
    }
    std::string bytes = ReadAll(kData);
    const double plainWrite = bench::BestSeconds(3, [&] { bench::PlainWrite(kPlain, bytes); });
    const double durableWrite = bench::BestSeconds(3, [&] { bench::DurableWrite(kPlain, bytes); });
    const double plainRead = bench::BestSeconds(3, [&] { PlainRead(kPlain); });
    const double fileMegabytes = static_cast<double>(bytes.size()) / 1e6;
    std::string().swap(bytes);  // the measured process must not carry the file's bytes

    // Each load into a fresh collection; freeing the collection afterwards is not timed.
    double loadSeconds = 1e9;
    for (int run = 0; run < 3; ++run) {
        auto bench = std::make_unique<brantlow::bench::BenchManager>(kPage);
        loadSeconds = std::min(loadSeconds, bench::BestSeconds(1, [&] { bench->manager.LoadDataFile(); }));
        if (bench->manager.URLList().Count() != kBookmarks) std::fprintf(stderr, "load failed\n");
    }
    bench::ReportFigure("btw_load_1m_ratio", loadSeconds / plainRead);
    bench::ReportFigure("btw_save_1m_ratio", saveSeconds / durableWrite);
    bench::ReportFigure("btw_save_1m_vs_unflushed_ratio", saveSeconds / plainWrite);
    bench::ReportFigure("btw_load_1m_peak_mb", peak);
    std::fprintf(stderr,
                 "file %.1f MB, load %.3f s, plain read %.3f s, save %.3f s, durable write %.3f s, plain write "
                 "%.3f s\n",
                 fileMegabytes, loadSeconds, plainRead, saveSeconds, durableWrite, plainWrite);
    std::filesystem::remove_all(kFolder);
}
