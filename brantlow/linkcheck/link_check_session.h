#pragma once
// URL "Check links" in the main window: checks the selected bookmarks in the background,
// shows each one's result in its row as it comes in, and at the end keeps the results beside
// the data file, reports, and offers to put the new addresses of moved bookmarks in place and
// to show only the dead ones. Nothing in the collection changes without the user's word.
// The window calls Poll from a timer, so it stays responsive; Cancel ends the check at once.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "brantlow/core/bookmark_manager.h"
#include "brantlow/core/file_system.h"
#include "brantlow/core/window_interfaces.h"
#include "brantlow/linkcheck/check_results.h"
#include "brantlow/linkcheck/link_check.h"
#include "common/message_box.h"

namespace brantlow {

struct LinkCheckServices {
    BookmarkManager& manager;
    BookmarkRows& rows;
    common::MessageBoxHost& messages;
    FileSystem& files;
    const DateTimeFormatter& clock;
};

class LinkCheckSession {
public:
    LinkCheckSession(const LinkCheckServices& services, PageFetcher& fetcher, LinkCheckSettings settings = {});
    ~LinkCheckSession();

    // Starts on the bookmarks of the selected rows; false, after saying so, when none is selected.
    bool Start();
    // Takes the results that came in and refreshes their rows; false once the check has ended.
    bool Poll();
    void Cancel();
    [[nodiscard]] bool Running() const { return run_ != nullptr; }
    // "Checking links: 3 of 40 (Esc cancels)".
    [[nodiscard]] std::string ProgressText() const;
    // After Poll said the check ended: stores, reports and offers what the results allow.
    void Finish();
    // The result shown in a bookmark's row: this check's, or the last one kept beside the data file.
    [[nodiscard]] std::string ResultText(const std::string& url) const;

private:
    void UpdateMoved(const std::map<std::string, std::string>& moves);
    void ShowOnly(const std::vector<std::string>& urls);

    LinkCheckServices s_;
    PageFetcher& fetcher_;
    LinkCheckSettings settings_;
    std::unique_ptr<LinkCheckRun> run_;
    std::vector<std::string> urls_;
    std::size_t finished_ = 0;
    bool cancelled_ = false;
    std::string checkedFile_;                    // the data file whose bookmarks are checked
    std::uint64_t checkedCollection_ = 0;        // and its collection (see BookmarkManager::Collection)
    CheckResults kept_;                          // as the results file has them, then with this check's
    std::map<std::string, LinkResult> current_;  // this check's, by URL
};

}  // namespace brantlow
