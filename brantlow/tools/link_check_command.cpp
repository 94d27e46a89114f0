/*
 * Runs the link check over the chosen bookmarks and keeps its results. RunCheckCommand loads the
 * earlier results from the file named after the collection, then starts a LinkCheckRun over the
 * chosen URLs. It polls the run until it is done, reports progress, and prints one tab-separated
 * line per finished URL, noting the earlier outcome when it changed. It can then put the new
 * addresses of moved bookmarks into the collection and save it, before dropping results for
 * addresses the collection no longer holds and saving the results file. AppendCheckStats reads the
 * same file for the stats command.
 */
#include "brantlow/tools/link_check_command.h"

#include <map>

#include "brantlow/linkcheck/check_results.h"
#include "brantlow/linkcheck/link_check.h"
#include "brantlow/tools/tool_text.h"

namespace brantlow::tool {
bool RunCheckCommand(const std::string& file, Collection& collection,
                     const std::optional<std::set<std::size_t>>& chosen, const CheckCommandOptions& options,
                     const ToolEnvironment& env, ToolOutput& output) {
    const std::string resultsFile = CheckResultsFileName(file);
    CheckResults previous;
    std::string error;
    // A failure to load the earlier results stops the command before any page is requested.
    if (!LoadCheckResults(env.files, resultsFile, previous, error)) {
        output.err += "btw-tool: " + error + "\n";
        return false;
    }
    std::vector<std::size_t> positions;
    std::vector<std::string> urls;
    // positions maps each checked URL back to its bookmark. When no indexes were chosen, every
    // bookmark is checked; a choice of {1, 2} gives positions [1, 2], printed as 2 and 3.
    for (std::size_t i = 0; i < collection.Bookmarks.size(); ++i) {
        if (chosen && !chosen->count(i)) continue;
        positions.push_back(i);
        urls.push_back(collection.Bookmarks[i].URL);
    }
    LinkCheckSettings settings;
    settings.Parallel = options.Parallel;
    settings.PerHost = options.PerHost;
    settings.TimeoutSeconds = options.TimeoutSeconds;
    settings.RetryDelayMilliseconds = options.RetryDelayMilliseconds;
    std::vector<std::optional<LinkResult>> results(urls.size());
    {
        LinkCheckRun run(*env.fetcher, settings, urls);
        run.Start();
        std::size_t reported = 0;
        while (true) {
            // Done is read before the finished results are taken, so the pass that ends the loop
            // still drains every result that finished before the run reported done.
            const bool done = run.Done();
            for (auto& [index, result] : run.TakeFinished()) results[index] = std::move(result);
            const std::size_t finished = run.FinishedCount();
            // A progress line is sent only when the finished count changed, so the 200 ms waits do
            // not repeat the same line.
            if (env.progress && finished != reported) {
                reported = finished;
                env.progress("Checked " + std::to_string(finished) + " of " + std::to_string(urls.size()));
            }
            if (done) break;
            run.WaitForProgress(200);
        }
    }
    const TDateTime now = env.now();
    CheckResults stored = previous;
    std::map<std::string, std::string> moves;  // old URL -> new URL
    // Indexed by the outcome's numeric value; the summary below prints slots 0 to 4 as working,
    // moved, gone, no answer and not checked.
    int counts[5] = {};
    for (std::size_t i = 0; i < urls.size(); ++i) {
        // A URL the run gave no result for is neither printed nor stored.
        if (!results[i]) continue;
        const LinkResult& result = *results[i];
        ++counts[static_cast<int>(result.Outcome)];
        std::string line = std::to_string(positions[i] + 1) + "\t" + OutcomeName(result.Outcome) + "\t" +
                           std::to_string(result.Status) + "\t" + TabSeparatedField(urls[i]) + "\t" + TabSeparatedField(result.NewURL) +
                           "\t" + TabSeparatedField(result.Detail);
        // The comparison uses the results loaded before this run, so a page that was gone and now
        // answers prints "was gone".
        if (const auto before = previous.find(urls[i]);
            before != previous.end() && before->second.Outcome != result.Outcome)
            line += std::string("\twas ") + OutcomeName(before->second.Outcome);
        output.out += line + "\n";
        // Each checked URL's stored result is replaced by this run's outcome, status and new
        // address, stamped with the current time.
        stored[urls[i]] = {now, result.Outcome, result.Status, result.NewURL};
        if (result.Outcome == LinkOutcome::Moved) moves[urls[i]] = result.NewURL;
    }
    // Only the addresses of the collection keep results.
    std::set<std::string> listed;
    for (const StoredBookmark& b : collection.Bookmarks) listed.insert(b.URL);
    if (options.UpdateMoved) {
        int updated = 0;
        for (StoredBookmark& b : collection.Bookmarks) {
            const auto move = moves.find(b.URL);
            // listed holds the collection's addresses plus each new address already taken, so a
            // second bookmark moving to the same address is skipped as well.
            if (move == moves.end() || listed.count(move->second)) continue;  // the new address is listed already
            listed.insert(move->second);
            // The old URL's result was stored above, so its status carries over to the new
            // address, which is recorded as working.
            stored[move->second] = {now, LinkOutcome::Working, stored[b.URL].Status, {}};
            b.URL = move->second;
            ++updated;
        }
        // The collection is written only when at least one address actually changed.
        if (updated > 0) {
            if (!SaveCollection(env.files, file, collection, error)) {
                output.err += "btw-tool: " + error + "\n";
                return false;
            }
            output.out += "Updated " + std::to_string(updated) + " moved addresses\n";
        }
    }
    // listed is rebuilt from the updated collection, so the old address of a moved bookmark loses
    // its result and the new one keeps it.
    listed.clear();
    for (const StoredBookmark& b : collection.Bookmarks) listed.insert(b.URL);
    // erase returns the next iterator; entries whose URL is still in the collection are stepped
    // over.
    for (auto it = stored.begin(); it != stored.end();) it = listed.count(it->first) ? std::next(it) : stored.erase(it);
    if (!SaveCheckResults(env.files, resultsFile, stored, error)) {
        output.err += "btw-tool: " + error + "\n";
        return false;
    }
    // The summary goes to err, so out holds only the per-bookmark lines and the update notice.
    output.err += "working " + std::to_string(counts[0]) + ", moved " + std::to_string(counts[1]) + ", gone " +
                  std::to_string(counts[2]) + ", no answer " + std::to_string(counts[3]) + ", not checked " +
                  std::to_string(counts[4]) + "\n";
    return true;
}

// Adds nothing when the results cannot be loaded or are empty; the stats command does not fail
// because of this file.
void AppendCheckStats(FileSystem& files, const std::string& file, std::string& out) {
    CheckResults results;
    std::string error;
    if (!LoadCheckResults(files, CheckResultsFileName(file), results, error) || results.empty()) return;
    std::map<std::string, int> counts;
    // Counts are grouped by outcome name, so the map prints them in name order.
    for (const auto& [url, check] : results) ++counts[OutcomeName(check.Outcome)];
    for (const auto& [name, count] : counts) out += "checked " + name + "\t" + std::to_string(count) + "\n";
}

}  // namespace brantlow::tool
