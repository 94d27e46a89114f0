#pragma once
// btw-tool's commands over a collection file, portable: the program's own data file,
// import and export code, with every change written through the safe replacement.
//
//   btw-tool list FILE.btw [--format tsv|json]
//   btw-tool add FILE.btw URL [DESCRIPTION]
//   btw-tool remove FILE.btw INDEX...
//   btw-tool import FILE.btw PAGE... [--read-as-browser]
//   btw-tool links PAGE... [--read-as-browser]
//   btw-tool export FILE.btw --format text|delimited|netscape|url TARGET [--append]
//   btw-tool check FILE.btw [INDEX...] [--timeout SECONDS] [--parallel N] [--per-host N] [--update-moved]
//   btw-tool stats FILE.btw
//
// Indexes count from 1 in the file's order, as "list" shows them. Errors are the program's
// own messages and end with exit code 1, bad usage with 2; a failed change leaves the file
// as it was.
#include <functional>
#include <string>
#include <vector>

#include "brantlow/core/file_system.h"
#include "brantlow/core/url_info.h"

namespace brantlow {
class PageFetcher;
}

namespace brantlow::tool {

struct ToolEnvironment {
    FileSystem& files;
    std::function<TDateTime()> now;
    // Asks servers for pages in the check; null where the build has no HTTP client.
    PageFetcher* fetcher = nullptr;
    // Where the check reports its progress (a line per address); may be empty.
    std::function<void(const std::string&)> progress;
};

struct ToolOutput {
    std::string out;  // stdout
    std::string err;  // stderr
};

// `args` without the program's name. Returns the exit code.
int RunTool(const std::vector<std::string>& args, const ToolEnvironment& environment, ToolOutput& output);

}  // namespace brantlow::tool
