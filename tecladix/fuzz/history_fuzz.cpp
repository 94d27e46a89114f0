// Historico.txt as any file may hold it: every line read or skipped, every attempt read
// written back to the same line, and the figures, the summaries and the export made from them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tecladix/core/history.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tecladix::Lines lines = tecladix::SplitLines(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto attempts = tecladix::ReadAttempts(lines);
    for (const auto& attempt : attempts) {
        const auto again = tecladix::ParseAttempt(tecladix::FormatAttempt(attempt));
        if (!again || tecladix::FormatAttempt(*again) != tecladix::FormatAttempt(attempt)) __builtin_trap();
        if (const auto percent = tecladix::AccuracyPercent(attempt); percent && (*percent < 0 || *percent > 100))
            __builtin_trap();
        (void)tecladix::KeystrokesPerMinute(attempt);
    }
    (void)tecladix::SummarizeByExercise(attempts);
    (void)tecladix::MostMissed(attempts, 10);
    (void)tecladix::ExportLines(attempts);
    return 0;
}
