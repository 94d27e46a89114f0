/*
 * Implements DdeClient over DDEML. Initialize registers a client-only instance once and keeps it
 * in instance_; Connect, Request and Execute use that instance to make string handles and run
 * synchronous transactions. Connect calls Initialize itself, while Request and Execute return
 * nothing or false on a client that never initialised.
 */
#include "platform/dde_client.h"

namespace platform {
namespace {

// A client takes no transactions of its own.
HDDEDATA CALLBACK ClientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

}  // namespace

bool DdeClient::Initialize() {
    // Repeated calls keep the first instance.
    if (instance_) return true;
    DWORD instance = 0;
    // APPCMD_CLIENTONLY keeps server transactions away from the callback.
    if (::DdeInitializeA(&instance, ClientCallback, APPCLASS_STANDARD | APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
        return false;
    instance_.reset(instance);
    return true;
}

DdeConversation DdeClient::Connect(const std::string& service, const std::string& topic) {
    // An empty service name is refused before any DDE call.
    if (service.empty() || !Initialize()) return DdeConversation();
    const DdeString serviceName(instance_.get(), service.c_str());
    const DdeString topicName(instance_.get(), topic.c_str());
    if (!serviceName.get() || !topicName.get()) return DdeConversation();
    return DdeConversation(::DdeConnect(instance_.get(), serviceName.get(), topicName.get(), nullptr));
}

std::optional<std::string> DdeClient::Request(HCONV conversation, const std::string& item, DWORD timeout) {
    if (!conversation || !instance_) return std::nullopt;
    const DdeString itemName(instance_.get(), item.c_str());
    if (!itemName.get()) return std::nullopt;
    DWORD result = 0;
    const DdeData data(
        ::DdeClientTransaction(nullptr, 0, conversation, itemName.get(), CF_TEXT, XTYP_REQUEST, timeout, &result));
    if (!data.get()) return std::nullopt;
    // The first DdeGetData, with no buffer, returns the size; the second copies that many bytes,
    // so the reply keeps any NUL the server sent.
    const DWORD size = ::DdeGetData(data.get(), nullptr, 0, 0);
    std::string reply(size, '\0');
    if (size > 0 && ::DdeGetData(data.get(), reinterpret_cast<LPBYTE>(reply.data()), size, 0) != size)
        return std::nullopt;
    return reply;
}

bool DdeClient::Execute(HCONV conversation, const std::string& command, DWORD timeout) {
    if (!conversation || !instance_) return false;
    // DdeClientTransaction takes a writable pointer, hence the copy; size + 1 sends the
    // terminating NUL with the command.
    std::string text = command;
    DWORD result = 0;
    const HDDEDATA done =
        ::DdeClientTransaction(reinterpret_cast<LPBYTE>(text.data()), static_cast<DWORD>(text.size() + 1), conversation,
                               nullptr, CF_TEXT, XTYP_EXECUTE, timeout, &result);
    return done != nullptr;
}

}  // namespace platform
