/*
 * Fetches the browser's current window over DDE. GetWindowInfo derives the service name from the
 * configured browser and opens a conversation for this one request. InterpretWindowInfoReply then
 * reads the reply and shows any error box.
 */
#include "brantlow/win32/www_dde.h"

#include "brantlow/browser/window_info.h"
#include "ui/busy_cursor.h"

namespace brantlow {

std::optional<std::string> TWwwDde::RequestWindowInfo(const std::string& service) {
    const platform::DdeConversation conversation = client_.Connect(service, kWindowInfoTopic);
    if (!conversation.get()) return std::nullopt;
    return client_.Request(conversation.get(), kWindowInfoItem, kRequestTimeout);
}

std::optional<BrowserPage> TWwwDde::GetWindowInfo() {
    std::optional<std::string> reply;
    {
        const ui::BusyCursor hourglass;
        reply = RequestWindowInfo(ServiceNameOf(serviceApplication_));
    }
    return InterpretWindowInfoReply(reply, messages_);
}

}  // namespace brantlow
