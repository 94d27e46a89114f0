#pragma once
// btw-tool's "check": asks the servers of the chosen bookmarks for their pages, prints a line
// per bookmark (with what changed since the last check), keeps the results in the results
// file beside the collection and, when asked, puts the new addresses of moved bookmarks in
// the collection.
#include <optional>
#include <set>
#include <string>

#include "brantlow/tools/bookmark_store.h"
#include "brantlow/tools/tool_commands.h"

namespace brantlow::tool {

struct CheckCommandOptions {
    int TimeoutSeconds = 15;
    int Parallel = 8;
    int PerHost = 2;
    bool UpdateMoved = false;
    int RetryDelayMilliseconds = 1000;
};

// False after printing the error when the results or the collection could not be written.
[[nodiscard]] bool RunCheckCommand(const std::string& file, Collection& collection,
                                   const std::optional<std::set<std::size_t>>& chosen,
                                   const CheckCommandOptions& options, const ToolEnvironment& env, ToolOutput& output);
// "checked ..." lines of the stats command from the results file, when there is one.
void AppendCheckStats(FileSystem& files, const std::string& file, std::string& out);

}  // namespace brantlow::tool
