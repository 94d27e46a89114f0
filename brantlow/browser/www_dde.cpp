/*
 * Asks a running browser for its current page over DDE and turns the answer into a page.
 * GetWindowInfo takes the service name from the configured program path. RequestWindowInfo then
 * opens a client-only DDE instance (once), connects to that service on the window-info topic and
 * requests the item as CF_TEXT. The raw bytes, or nothing, go to InterpretWindowInfoReply, which
 * parses them or shows an error reply. The instance is kept in instance_ and reused by later
 * requests.
 */
#include "brantlow/browser/www_dde.h"

#include "brantlow/browser/window_info.h"
#include "platform/handles.h"
#include "ui/wait_cursor.h"

namespace brantlow {
namespace {

// A client takes no transactions of its own.
HDDEDATA CALLBACK ClientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

}  // namespace

// A failed DdeInitializeA leaves instance_ empty, so the next request tries again.
bool TWwwDde::Initialize() {
    if (instance_) return true;
    DWORD instance = 0;
    if (::DdeInitializeA(&instance, ClientCallback, APPCLASS_STANDARD | APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
        return false;
    instance_.reset(instance);
    return true;
}

// Any failure gives nullopt: an empty service, no instance, a string handle not made, no browser
// answering, no data or a short copy. The interpreter treats that as no reply and shows no
// message.
std::optional<std::string> TWwwDde::RequestWindowInfo(const std::string& service) {
    if (service.empty() || !Initialize()) return std::nullopt;
    const platform::DdeString serviceName(instance_.get(), service.c_str());
    const platform::DdeString topic(instance_.get(), kWindowInfoTopic);
    const platform::DdeString item(instance_.get(), kWindowInfoItem);
    if (!serviceName.get() || !topic.get() || !item.get()) return std::nullopt;
    const platform::DdeConversation conversation(
        ::DdeConnect(instance_.get(), serviceName.get(), topic.get(), nullptr));
    if (!conversation.get()) return std::nullopt;
    DWORD result = 0;
    const platform::DdeData data(::DdeClientTransaction(nullptr, 0, conversation.get(), item.get(), CF_TEXT,
                                                        XTYP_REQUEST, kRequestTimeout, &result));
    if (!data.get()) return std::nullopt;
    // The first DdeGetData call, with a null buffer, yields the size; the string is sized to it
    // and filled by the second call. A size of 0 gives an empty string, which the interpreter
    // rejects as empty text.
    const DWORD size = ::DdeGetData(data.get(), nullptr, 0, 0);
    std::string reply(size, '\0');
    if (size > 0 && ::DdeGetData(data.get(), reinterpret_cast<LPBYTE>(reply.data()), size, 0) != size)
        return std::nullopt;
    return reply;
}

std::optional<BrowserPage> TWwwDde::GetWindowInfo() {
    std::optional<std::string> reply;
    {
        // The wait cursor lives only around the blocking request. The braces end it before an
        // error message box can be shown.
        const ui::WaitCursor hourglass;
        reply = RequestWindowInfo(ServiceNameOf(serviceApplication_));
    }
    return InterpretWindowInfoReply(reply, messages_);
}

}  // namespace brantlow
