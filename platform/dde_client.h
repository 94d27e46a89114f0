#pragma once
// The client side of a DDE conversation (DDEML, client only): connect to a service and
// topic, request text items and send commands. Used by the bookmark manager's browser
// capture and by the installer's Program Manager items.
#include <windows.h>

#include <ddeml.h>

#include <optional>
#include <string>

#include "platform/handles.h"

namespace platform {

class DdeClient {
public:
    DdeClient() = default;
    DdeClient(const DdeClient&) = delete;
    DdeClient& operator=(const DdeClient&) = delete;

    // Registers the client with DDEML once; false when it refuses.
    [[nodiscard]] bool Initialize();
    // A conversation with the service on the topic; empty when none answers.
    [[nodiscard]] DdeConversation Connect(const std::string& service, const std::string& topic);
    // The bytes of a text item as the server sent them; nothing when no reply came in time.
    [[nodiscard]] std::optional<std::string> Request(HCONV conversation, const std::string& item, DWORD timeout);
    // Sends a command; false when the server refused it or did not answer in time.
    [[nodiscard]] bool Execute(HCONV conversation, const std::string& command, DWORD timeout);

private:
    DdeInstance instance_;
};

}  // namespace platform
