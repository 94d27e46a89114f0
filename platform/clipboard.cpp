#include "platform/clipboard.h"

#include <cstring>

#include "platform/handles.h"

namespace platform {
namespace {

// OpenClipboard / CloseClipboard. Another program may hold the clipboard for a moment,
// so opening retries a few times.
class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner) {
        for (int attempt = 0; attempt < 10 && !open_; ++attempt) {
            open_ = ::OpenClipboard(owner) != FALSE;
            if (!open_) ::Sleep(10);
        }
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    ~OpenedClipboard() {
        if (open_) ::CloseClipboard();
    }
    explicit operator bool() const { return open_; }

private:
    bool open_ = false;
};

}  // namespace

std::optional<std::string> ReadClipboardText(HWND owner) {
    if (!::IsClipboardFormatAvailable(CF_TEXT)) return {};
    OpenedClipboard clipboard(owner);
    if (!clipboard) return {};
    HANDLE data = ::GetClipboardData(CF_TEXT);
    if (!data) return {};
    const LockedMemory locked(data);
    const auto* text = static_cast<const char*>(locked.get());
    if (!text) return {};
    // The block may be larger than the text; it ends at the first NUL or at the block's end.
    const std::size_t capacity = ::GlobalSize(data);
    return std::string(text, strnlen(text, capacity));
}

bool WriteClipboardText(HWND owner, const std::string& text) {
    OpenedClipboard clipboard(owner);
    if (!clipboard) return false;
    GlobalMemory block(::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
    if (!block) return false;
    {
        // A block that cannot be filled is not offered: the clipboard would get garbage.
        const LockedMemory target(block.get());
        if (!target.get()) return false;
        std::memcpy(target.get(), text.c_str(), text.size() + 1);
    }
    ::EmptyClipboard();
    if (!::SetClipboardData(CF_TEXT, block.get())) return false;
    (void)block.release();  // the clipboard owns it now
    return true;
}

}  // namespace platform
