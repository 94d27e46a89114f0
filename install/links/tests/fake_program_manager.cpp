// Plays Program Manager for the shortcut tests: a DDE server for the service and topic
// "PROGMAN" that keeps its groups in memory, serves a group's description as the data item
// named by the group, and appends every command and request it receives to a log file.
//   fake_program_manager CLASS LOGFILE [GROUP HEXITEMS]
// GROUP starts with the item lines given in hexadecimal (CR LF separated). The window
// appears once the server is registered; closing it ends the program, and so does a minute
// without that.
#include <windows.h>

#include <ddeml.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/handles.h"

namespace {

// replaceAt is set by ReplaceItem to the index of the item it removed, so the next AddItem lands
// at that index and the item keeps its place; -1 means append at the end.
struct Group {
    std::vector<std::string> items;  // item lines: "name",command,folder,...
    int replaceAt = -1;              // where the next item goes after a ReplaceItem
};

// Serve reads these globals, and main fills them in before it registers the service.
DWORD g_instance = 0;
HSZ g_topic = nullptr;
std::string g_log;
std::map<std::string, Group> g_groups;
// g_shown names the group from the last CreateGroup or ShowGroup; ReplaceItem and AddItem act on
// that group.
std::string g_shown;

// Each pair of hex digits becomes one byte, so "7A" gives the single byte 0x7A; a trailing odd
// digit is dropped because the loop needs both p[0] and p[1].
std::string FromHex(const char* hex) {
    std::string bytes;
    for (const char* p = hex; p[0] && p[1]; p += 2) {
        const char pair[3] = {p[0], p[1], '\0'};
        bytes.push_back(static_cast<char>(std::strtoul(pair, nullptr, 16)));
    }
    return bytes;
}

// Splits on CR LF. A final CR LF adds no empty line because start jumps past the end, but blank
// lines in the middle are kept: "a\r\n" gives {"a"} and "a\r\n\r\nb" gives {"a", "", "b"}. Empty
// text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The comma-separated arguments of "[Name(a,b,...)]", quotes kept.
std::vector<std::string> Arguments(const std::string& command) {
    // With no parentheses the result is empty. Otherwise empty parentheses still give one empty
    // argument, and commas inside double quotes do not split.
    std::vector<std::string> arguments;
    const std::size_t open = command.find('(');
    const std::size_t close = command.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return arguments;
    std::string current;
    bool quoted = false;
    for (char c : command.substr(open + 1, close - open - 1)) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            arguments.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    arguments.push_back(current);
    return arguments;
}

// Only one enclosing pair of quotes is removed, and only when both ends are quotes.
std::string Unquoted(std::string text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return text;
}

// The line is wrapped in parentheses so Arguments can split it, so "\"Leia, por favor\",x" gives
// the name Leia, por favor, with the quoted comma kept.
std::string ItemName(const std::string& line) { return Unquoted(Arguments("(" + line + ")").at(0)); }

// Returns false for failed or unknown commands, which Serve turns into DDE_FNOTPROCESSED.
// CreateGroup makes the group if it is missing, through operator[], and shows it. ShowGroup only
// succeeds for a known group.
bool Run(const std::string& command) {
    const std::vector<std::string> arguments = Arguments(command);
    if (command.rfind("[CreateGroup(", 0) == 0 && !arguments.empty()) {
        g_shown = Unquoted(arguments[0]);
        g_groups[g_shown];
        return true;
    }
    if (command.rfind("[ShowGroup(", 0) == 0 && !arguments.empty()) {
        g_shown = Unquoted(arguments[0]);
        return g_groups.count(g_shown) != 0;
    }
    // count is used here rather than operator[], so an item command without a shown, known group
    // fails and creates nothing.
    if (!g_groups.count(g_shown)) return false;
    Group& group = g_groups[g_shown];
    // Only the first item whose name matches exactly is removed. With no match the command fails
    // and replaceAt stays as it was.
    if (command.rfind("[ReplaceItem(", 0) == 0 && !arguments.empty()) {
        for (std::size_t i = 0; i < group.items.size(); ++i) {
            if (ItemName(group.items[i]) != Unquoted(arguments[0])) continue;
            group.items.erase(group.items.begin() + static_cast<std::ptrdiff_t>(i));
            group.replaceAt = static_cast<int>(i);
            return true;
        }
        return false;
    }
    // The item is stored as "\"name\",command,folder", taken from arguments 1, 0 and 6. For
    // example, [AddItem(cmd,%s item,,0,,,dir,)] splits into eight arguments and stores "\"%s
    // item\",cmd,dir".
    if (command.rfind("[AddItem(", 0) == 0 && arguments.size() >= 7) {
        const std::string line = "\"" + arguments[1] + "\"," + arguments[0] + "," + arguments[6];
        const auto at = group.replaceAt < 0 ? group.items.end() : group.items.begin() + group.replaceAt;
        group.items.insert(at, line);
        group.replaceAt = -1;
        return true;
    }
    return false;
}

HDDEDATA CALLBACK Serve(UINT type, UINT format, HCONV, HSZ topic, HSZ item, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
    switch (type) {
        case XTYP_CONNECT:
            // DdeCmpStringHandles returns 0 for equal handles, so a nonzero handle, which accepts
            // the conversation, is returned only for the PROGMAN topic.
            return reinterpret_cast<HDDEDATA>(static_cast<UINT_PTR>(::DdeCmpStringHandles(topic, g_topic) == 0));
        case XTYP_EXECUTE: {
            // The first call, with a null buffer, returns the size. The copy is then cut at its
            // first NUL so a terminator sent with the data is not logged.
            const DWORD size = ::DdeGetData(data, nullptr, 0, 0);
            std::string command(size, '\0');
            ::DdeGetData(data, reinterpret_cast<LPBYTE>(command.data()), size, 0);
            command.resize(command.find('\0') == std::string::npos ? command.size() : command.find('\0'));
            // The log is opened and closed for each line, so every command is on disk before its
            // reply.
            std::ofstream(g_log, std::ios::app | std::ios::binary) << command << "\n";
            return reinterpret_cast<HDDEDATA>(static_cast<UINT_PTR>(Run(command) ? DDE_FACK : DDE_FNOTPROCESSED));
        }
        case XTYP_REQUEST: {
            if (format != CF_TEXT) return nullptr;
            // Item names longer than the buffer are truncated by DdeQueryStringA.
            char name[256] = {};
            ::DdeQueryStringA(g_instance, item, name, sizeof name, CP_WINANSI);
            std::ofstream(g_log, std::ios::app | std::ios::binary) << "request " << name << "\n";
            const auto found = g_groups.find(name);
            // An unknown group returns a null handle, meaning no data.
            if (found == g_groups.end()) return nullptr;
            // The description is a header line naming the group, then one line per item, each
            // ended by CR LF. The size passed counts the terminating NUL too.
            std::string text = "\"" + found->first + "\",GROUP.GRP,0,0\r\n";
            for (const std::string& line : found->second.items) text += line + "\r\n";
            return ::DdeCreateDataHandle(g_instance, reinterpret_cast<LPBYTE>(text.data()),
                                         static_cast<DWORD>(text.size() + 1), 0, item, CF_TEXT, 0);
        }
        default: return nullptr;
    }
}

LRESULT CALLBACK ManagerWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Timer id 1 is the one main sets, so the program ends after a minute or when the window is
    // destroyed.
    if (message == WM_DESTROY || (message == WM_TIMER && wParam == 1)) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    // Exit codes: 2 for too few arguments, 3 when DDE fails to start, 4 when the name cannot be
    // registered, 5 for the window class and 6 for the window.
    if (argc < 3) return 2;
    g_log = argv[2];
    // The optional GROUP is seeded before the service starts, so the first request can already
    // find it.
    if (argc >= 5) g_groups[argv[3]].items = Lines(FromHex(argv[4]));
    if (::DdeInitializeA(&g_instance, Serve, APPCLASS_STANDARD | CBF_SKIP_ALLNOTIFICATIONS, 0) != DMLERR_NO_ERROR)
        return 3;
    const platform::DdeInstance instance(g_instance);
    const platform::DdeString name(g_instance, "PROGMAN");
    // The same string handle serves as the service name here and as the topic checked in
    // XTYP_CONNECT.
    g_topic = name.get();
    // The window is created only after registration succeeds.
    if (!::DdeNameService(g_instance, name.get(), nullptr, DNS_REGISTER)) return 4;

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ManagerWindow;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = argv[1];
    if (!::RegisterClassA(&windowClass)) return 5;
    const HWND window = ::CreateWindowA(argv[1], "Fake Program Manager", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                        nullptr, windowClass.hInstance, nullptr);
    if (!window) return 6;
    ::SetTimer(window, 1, 60000, nullptr);
    MSG message;
    // GetMessageA returns 0 on the WM_QUIT posted by ManagerWindow and -1 on error; the loop ends
    // in both cases.
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    ::DdeNameService(g_instance, name.get(), nullptr, DNS_UNREGISTER);
    return 0;
}
