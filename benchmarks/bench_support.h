#pragma once
// Benchmarks of the portable code report figures, one line each: "name: value". Ratios
// compare our code with a plain baseline measured in the same run, so the figure means the
// same on a slow machine and a fast one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace bench {

// The fastest of `repetitions` runs, in seconds: the least disturbed by the rest of the machine.
double BestSeconds(int repetitions, const std::function<void()>& run);

// Peak resident memory, in MB, of a child process that runs `work` and exits.
double PeakMegabytesOf(const std::function<void()>& work);

void ReportFigure(std::string_view name, double value);

// Writes `bytes` to `path` with plain buffered writes and nothing more.
void PlainWrite(const std::string& path, std::string_view bytes);
// The same bytes written as durably as the programs write their files: into a temporary file
// beside `path`, flushed to the disk, closed and renamed into place. The baseline of a durable
// writer, so that its ratio shows the writer's own cost and not the disk's flush.
void DurableWrite(const std::string& path, std::string_view bytes);

}  // namespace bench
