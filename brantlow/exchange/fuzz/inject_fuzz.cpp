// The whole inject command on any page, in memory: its line ends, the BASE tag, the body
// tag and link, the title found in the page and the file named after it, the backup. No
// crash, no hang, no box shown; afterwards exactly one stamped page exists, no temporary file
// is left, and a backup holds the original bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "brantlow/core/file_names.h"
#include "brantlow/exchange/inject.h"
#include "common/testing/memory_file_system.h"

namespace {

using common::testing::MemoryFileSystem;

struct NoBoxes final : common::MessageBoxHost {
    common::MessageAnswer Show(const common::MessageBoxRequest&) override { __builtin_trap(); }
};

struct FixedClock final : brantlow::DateTimeFormatter {
    brantlow::TDateTime Now() const override { return 45000.5; }
    std::string ShortDate(brantlow::TDateTime) const override { return "3/15/2023"; }
    std::string LongTime(brantlow::TDateTime) const override { return "12:00:00 PM"; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t flags = data[0];
    const std::string page(reinterpret_cast<const char*>(data + 1), size - 1);

    brantlow::Settings settings;
    brantlow::DefaultBrantlowURLOptions(settings);
    brantlow::DefaultInjectOptions(settings);
    settings.ProgramFolder = "c:\\program\\";
    settings.Inject.BaseHREF = flags & 1;
    settings.Inject.CleanBody = flags & 2;
    settings.Inject.AsTitle = flags & 4;
    settings.Inject.Backup = flags & 8;
    const std::string source = (flags & 16) ? "c:\\pages\\saved.txt" : "c:\\pages\\saved.html";
    const std::string title = (flags & 32) ? "Given: a title!" : "";

    MemoryFileSystem files;
    files.files[source] = page;
    NoBoxes messages;
    FixedClock clock;
    const brantlow::InjectServices services{settings, messages, files, clock};
    const bool done = brantlow::InjectURL(source, "http://h.example/p.html", title, services);

    if (!done) __builtin_trap();
    std::size_t stamped = 0;
    for (const auto& [name, content] : files.files) {
        if (brantlow::ExtractFileExt(name) == ".$$$") __builtin_trap();
        if (name == brantlow::ChangeFileExt(source, ".bak")) {
            if (content != page) __builtin_trap();
            continue;
        }
        if (content == page && name == source) continue;  // kept beside a page named after its title
        if (content.rfind("<!-- Inserted by BrantlowURL\r\nX-URL: http://h.example/p.html\r\n", 0) != 0)
            __builtin_trap();
        if (content.size() > 3 * page.size() + 400) __builtin_trap();
        ++stamped;
    }
    if (stamped != 1) __builtin_trap();
    return 0;
}
