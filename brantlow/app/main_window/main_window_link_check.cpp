// TForm_Main: URL "Check links". The check runs on threads of its own; a timer takes in its
// results, fills the list's "Link check" column and shows the progress in the status bar.
#include <windows.h>

#include "brantlow/app/main_window/main_window.h"
#include "brantlow/linkcheck/http_page_fetcher.h"

namespace brantlow {
namespace {

// The status bar's last panel shows the progress while the check runs.
constexpr int kProgressPanel = 3;
constexpr UINT kLinkCheckInterval = 200;  // milliseconds

}  // namespace

void TForm_Main::CheckLinks() {
    if (CheckingLinks()) {
        linkCheck_->Cancel();
        return;
    }
    if (!fetcher_) fetcher_ = std::make_unique<HttpPageFetcher>();
    linkCheck_ =
        std::make_unique<LinkCheckSession>(LinkCheckServices{*manager_, list_, messages_, files_, clock_}, *fetcher_);
    if (!linkCheck_->Start()) return;
    if (list_.View().ColumnCount() < 4) list_.View().AddColumn({"Link check", 220});
    list_.SetExtraColumn([this](const TURLInfo& entry) {
        return linkCheck_ ? linkCheck_->ResultText(std::string(entry.URL)) : std::string();
    });
    status_.SetText(kProgressPanel, linkCheck_->ProgressText());
    linkCheckTimer_.Start(handle(), kLinkCheckTimer, kLinkCheckInterval);
}

void TForm_Main::TakeLinkCheckResults() {
    if (!linkCheck_) {
        linkCheckTimer_.Stop();
        return;
    }
    if (linkCheck_->Poll()) {
        status_.SetText(kProgressPanel, linkCheck_->ProgressText());
        return;
    }
    linkCheckTimer_.Stop();
    status_.SetText(kProgressPanel, "");
    manager_->UpdateStatus();
    linkCheck_->Finish();
    UpdateDescPanel();
}

}  // namespace brantlow
