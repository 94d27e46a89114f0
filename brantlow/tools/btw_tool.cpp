// btw-tool: the bookmark manager's collections from the command line (see tool_commands.h).
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "brantlow/linkcheck/page_fetcher.h"
#include "brantlow/tools/tool_commands.h"
#include "brantlow/tools/tool_text.h"

#ifdef _WIN32
#include "brantlow/linkcheck/http_page_fetcher.h"
#endif

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        std::unique_ptr<brantlow::PageFetcher> fetcher;
#ifdef _WIN32
        // Only the check command gets a network fetcher, and only in Windows builds. Everywhere
        // else the pointer stays null, and Check answers that the build cannot reach the network.
        if (!args.empty() && args[0] == "check") fetcher = std::make_unique<brantlow::HttpPageFetcher>();
#endif
        common::SystemFileSystem files;
        // Progress lines go to stderr and are flushed at once, while the command's own output is
        // held in ToolOutput and written after RunTool returns, stdout first.
        brantlow::tool::ToolEnvironment environment{files, [] { return brantlow::tool::LocalNow(); }, fetcher.get(),
                                                    [](const std::string& line) {
                                                        std::fprintf(stderr, "%s\n", line.c_str());
                                                        std::fflush(stderr);
                                                    }};
        brantlow::tool::ToolOutput output;
        const int code = brantlow::tool::RunTool(args, environment, output);
        std::fwrite(output.out.data(), 1, output.out.size(), stdout);
        std::fflush(stdout);
        std::fwrite(output.err.data(), 1, output.err.size(), stderr);
        return code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "btw-tool: %s\n", e.what());
        return 1;
    }
}
