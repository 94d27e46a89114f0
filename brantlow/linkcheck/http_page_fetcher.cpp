/*
 * Adapts the platform HTTP client, built with the program title, to the page fetcher: Fetch sends
 * a HEAD or GET with a timeout and copies whether it was answered or timed out, the status, the
 * redirect location and the error into a FetchReply. CancelAll is passed straight to the client.
 */
#include "brantlow/linkcheck/http_page_fetcher.h"

#include "brantlow/core/messages.h"
#include "platform/http_client.h"

namespace brantlow {

HttpPageFetcher::HttpPageFetcher() : client_(std::make_unique<platform::HttpClient>(std::string(kAppTitle))) {}

HttpPageFetcher::~HttpPageFetcher() = default;

FetchReply HttpPageFetcher::Fetch(const std::string& url, bool head, int timeoutSeconds) {
    const platform::HttpReply reply = client_->Ask(url, head ? "HEAD" : "GET", timeoutSeconds);
    return {reply.answered, reply.timedOut, reply.status, reply.location, reply.error};
}

void HttpPageFetcher::CancelAll() { client_->CancelAll(); }

}  // namespace brantlow
