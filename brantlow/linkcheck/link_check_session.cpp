/*
 * Connects a LinkCheckRun to the main window. Start collects the URLs of the selected rows and
 * launches a run; the window's timer calls Poll, which moves finished results into current_,
 * refreshes their rows and drops the run once it is done. Finish, called after Poll returns false,
 * counts outcomes, merges current_ into kept_, saves the results for the collection's addresses
 * beside the checked data file, reports, and offers UpdateMoved and ShowOnly. checkedFile_ and
 * checkedCollection_, taken in the constructor, decide whether Finish may save results and make
 * its offers.
 */
#include "brantlow/linkcheck/link_check_session.h"

#include <set>

#include "brantlow/core/messages.h"
#include "brantlow/exchange/text_search.h"

namespace brantlow {
namespace {

// These are the outcomes that the offer to show only the dead bookmarks collects.
bool Dead(LinkOutcome outcome) { return outcome == LinkOutcome::Gone || outcome == LinkOutcome::NoAnswer; }

// A Gone with a Detail (a loop, too many redirects, or a redirect to a non-web address) shows the
// detail in place of the status. A 410 with no detail shows "gone (410)".
std::string Describe(LinkOutcome outcome, int status, const std::string& newURL, const std::string& detail) {
    switch (outcome) {
        case LinkOutcome::Working: return "working";
        case LinkOutcome::Moved: return "moved to " + newURL;
        case LinkOutcome::Gone:
            if (!detail.empty()) return "gone (" + detail + ")";
            return "gone (" + std::to_string(status) + ")";
        case LinkOutcome::NoAnswer: return detail.empty() ? "no answer" : "no answer (" + detail + ")";
        case LinkOutcome::NotChecked: return "not checked";
    }
    return {};
}

}  // namespace

// The file and collection are captured when the session is built, not at Start. If the load fails,
// its error is dropped and kept_ stays as the loader left it.
LinkCheckSession::LinkCheckSession(const LinkCheckServices& services, PageFetcher& fetcher, LinkCheckSettings settings)
    : s_(services), fetcher_(fetcher), settings_(settings) {
    // The last check's results, shown until this one has its own; an unreadable file shows none.
    std::string error;
    checkedFile_ = s_.manager.DataFileName();
    checkedCollection_ = s_.manager.Collection();
    if (!checkedFile_.empty()) (void)LoadCheckResults(s_.files, CheckResultsFileName(checkedFile_), kept_, error);
}

LinkCheckSession::~LinkCheckSession() = default;

// Each Start clears current_ but keeps kept_, so rows not yet checked this time still show the
// last kept result. urls_ is copied into the run; the session's own copy maps result indices back
// to URLs.
bool LinkCheckSession::Start() {
    urls_.clear();
    for (int row = 0; row < s_.rows.Count(); ++row)
        if (s_.rows.IsSelected(row)) urls_.push_back(std::string(s_.rows.Entry(row)->URL));
    if (urls_.empty()) {
        s_.messages.Inform("Please select the bookmarks whose links you want to check.", std::string(kAppTitle));
        return false;
    }
    current_.clear();
    finished_ = 0;
    cancelled_ = false;
    run_ = std::make_unique<LinkCheckRun>(fetcher_, settings_, urls_);
    run_->Start();
    return true;
}

// Done is read before TakeFinished. A run found finished with left_ at 0 has already put every
// result in finished_, so this take gets them all before the run is dropped. Rows are matched by
// URL, so every bookmark sharing an address is refreshed.
bool LinkCheckSession::Poll() {
    if (!run_) return false;
    const bool done = run_->Done();
    std::set<std::string> changed;
    for (auto& [index, result] : run_->TakeFinished()) {
        changed.insert(urls_[index]);
        current_[urls_[index]] = std::move(result);
        ++finished_;
    }
    if (!changed.empty())
        for (int row = 0; row < s_.rows.Count(); ++row)
            if (changed.count(std::string(s_.rows.Entry(row)->URL))) s_.rows.Refresh(row);
    // Cancelled() has to be read before reset destroys the run.
    if (done) {
        cancelled_ = run_->Cancelled();
        run_.reset();  // waits for the questions under way, which a cancel has ended
    }
    return !done;
}

// The run only stops here; a later Poll still has to see Done and drop it.
void LinkCheckSession::Cancel() {
    if (run_) run_->Cancel();
}

// finished_ counts the results Poll has taken, so it can lag behind the run.
std::string LinkCheckSession::ProgressText() const {
    return "Checking links: " + std::to_string(finished_) + " of " + std::to_string(urls_.size()) + " (Esc cancels)";
}

// Kept results are shown without a Detail, because Finish stores only time, outcome, status and
// NewURL. A kept Gone therefore shows its status, as in "gone (410)".
std::string LinkCheckSession::ResultText(const std::string& url) const {
    if (const auto now = current_.find(url); now != current_.end())
        return Describe(now->second.Outcome, now->second.Status, now->second.NewURL, now->second.Detail);
    if (const auto before = kept_.find(url); before != kept_.end())
        return Describe(before->second.Outcome, before->second.Status, before->second.NewURL, {});
    return {};
}

// counts is indexed by the enum value, relying on the declared order Working, Moved, Gone,
// NoAnswer, NotChecked for slots 0 to 4. kept_ is updated even when the collection changed, but in
// that case it is not saved.
void LinkCheckSession::Finish() {
    const TDateTime now = s_.clock.Now();
    int counts[5] = {};
    std::map<std::string, std::string> moves;
    std::vector<std::string> dead;
    for (const auto& [url, result] : current_) {
        ++counts[static_cast<int>(result.Outcome)];
        kept_[url] = {now, result.Outcome, result.Status, result.NewURL};
        if (result.Outcome == LinkOutcome::Moved) moves[url] = result.NewURL;
        if (Dead(result.Outcome)) dead.push_back(url);
    }
    // Another collection opened while the check ran: its results belong to none of the listed
    // bookmarks, so they are neither kept beside the new data file nor offered as changes to it.
    const bool sameCollection =
        s_.manager.Collection() == checkedCollection_ && s_.manager.DataFileName() == checkedFile_;
    // An empty checkedFile_ means no data file was named when the session was built, so there is
    // nowhere to save beside.
    if (sameCollection && !checkedFile_.empty()) {
        // Only the addresses of the collection keep results.
        std::set<std::string> listed;
        // Only addresses still in the collection are saved, so results for removed bookmarks drop
        // out of the file.
        const TURLInfoList& list = s_.manager.URLList();
        for (int i = 0; i < list.Count(); ++i) listed.insert(std::string(list.Items(i)->URL));
        CheckResults stored;
        for (const auto& [url, check] : kept_)
            if (listed.count(url)) stored[url] = check;
        std::string error;
        if (!SaveCheckResults(s_.files, CheckResultsFileName(checkedFile_), stored, error))
            s_.messages.Inform(error, std::string(kAppTitle), common::MessageIcon::Error);
    }
    // The count is of results received against addresses asked, so a cancel gives, for example, "0
    // of 3".
    std::string report = "Links checked: " + std::to_string(current_.size()) + " of " + std::to_string(urls_.size());
    if (cancelled_) report += " (cancelled)";
    report += "\rWorking: " + std::to_string(counts[0]) + "\rMoved: " + std::to_string(counts[1]) +
              "\rGone: " + std::to_string(counts[2]) + "\rNo answer: " + std::to_string(counts[3]);
    if (counts[4] > 0) report += "\rNot web addresses: " + std::to_string(counts[4]);
    // Another collection gets the report but no offers, because the moved and dead addresses
    // belong to the old list.
    if (!sameCollection) {
        report += "\rAnother collection was opened during the check: these results are not kept.";
        s_.messages.Inform(report, std::string(kAppTitle));
        return;
    }
    s_.messages.Inform(report, std::string(kAppTitle));
    if (!moves.empty() &&
        s_.messages.Confirm(
            std::to_string(moves.size()) + " of the checked bookmarks have moved. Update them to their new addresses?",
            std::string(kAppTitle)))
        UpdateMoved(moves);
    if (!dead.empty() &&
        s_.messages.Confirm(
            std::to_string(dead.size()) + " of the checked bookmarks are gone or did not answer. Show only them?",
            std::string(kAppTitle)))
        ShowOnly(dead);
}

// `listed` starts with every current address and gains each new one, so a bookmark whose new
// address is already listed is left alone. When two bookmarks move to the same address, only the
// first is updated. current_ marks the new address Working with the old final status, so its row
// shows "working". ChangeEpilogue runs once, only when something changed.
void LinkCheckSession::UpdateMoved(const std::map<std::string, std::string>& moves) {
    TURLInfoList& list = s_.manager.URLList();
    std::set<std::string> listed;
    for (int i = 0; i < list.Count(); ++i) listed.insert(std::string(list.Items(i)->URL));
    int updated = 0;
    for (int i = 0; i < list.Count(); ++i) {
        TURLInfo& entry = *list.Items(i);
        const auto move = moves.find(std::string(entry.URL));
        // A new address listed already would make a duplicate: that bookmark stays as it is.
        if (move == moves.end() || !listed.insert(move->second).second) continue;
        current_[move->second] = {LinkOutcome::Working, current_[move->first].Status, {}, {}};
        entry.URL = move->second;
        if (const int row = s_.rows.RowOf(&entry); row >= 0) s_.rows.Refresh(row);
        ++updated;
    }
    if (updated > 0) s_.manager.ChangeEpilogue();
}

// Each bookmark's shown flag is set by whether its URL is in `urls`, then the filter is turned on
// and the view rebuilt.
void LinkCheckSession::ShowOnly(const std::vector<std::string>& urls) {
    const std::set<std::string> shown(urls.begin(), urls.end());
    TURLInfoList& list = s_.manager.URLList();
    for (int i = 0; i < list.Count(); ++i) list.Items(i)->SetShown(shown.count(std::string(list.Items(i)->URL)) != 0);
    s_.manager.SetFilterActive(true);
    s_.manager.UpdateStatus();
    s_.manager.RebuildView();
    s_.manager.UpdateStatus();  // the count of rows changed with the rebuild
}

}  // namespace brantlow
