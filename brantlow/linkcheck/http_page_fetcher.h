#pragma once
// The check's questions asked over the platform's HTTP client (Windows build).
#include <memory>

#include "brantlow/linkcheck/page_fetcher.h"

namespace platform {
class HttpClient;
}

namespace brantlow {

class HttpPageFetcher final : public PageFetcher {
public:
    HttpPageFetcher();
    ~HttpPageFetcher() override;
    FetchReply Fetch(const std::string& url, bool head, int timeoutSeconds) override;
    void CancelAll() override;

private:
    std::unique_ptr<platform::HttpClient> client_;
};

}  // namespace brantlow
