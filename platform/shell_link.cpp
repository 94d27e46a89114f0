/*
 * Saves and reads shortcut files with a fresh shell-link object per call, inside a ComApartment
 * that lasts the call. The ANSI link interface holds the fields; IPersistFile, asked of the same
 * object, saves or loads the file, which it names in wide characters.
 */
#include "platform/shell_link.h"

#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <vector>

#include "platform/com_ptr.h"

namespace platform {
namespace {

std::wstring Widen(const std::string& text) {
    // First call measures, second converts; empty text gives length 0 and an empty string without
    // a second call.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (length > 0) ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

// The shell-link object with its file interface.
struct LinkObject {
    ComPtr<IShellLinkA> link;
    ComPtr<IPersistFile> file;

    [[nodiscard]] HRESULT Make() {
        const HRESULT made =
            ::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.out());
        if (FAILED(made)) return made;
        // A failed create returns at once, leaving file unset.
        return link->QueryInterface(IID_IPersistFile, file.out());
    }
};

}  // namespace

HRESULT SaveShellLink(const ShellLinkContents& contents, const std::string& linkFile) {
    ComApartment apartment;
    LinkObject object;
    // Each step runs only after the last succeeded, so the first failure's HRESULT is returned;
    // any success code becomes S_OK.
    HRESULT result = object.Make();
    if (SUCCEEDED(result)) result = object.link->SetPath(contents.Target.c_str());
    if (SUCCEEDED(result)) result = object.link->SetHotkey(contents.HotKey);
    if (SUCCEEDED(result)) result = object.link->SetArguments(contents.Arguments.c_str());
    if (SUCCEEDED(result)) result = object.link->SetWorkingDirectory(contents.WorkingFolder.c_str());
    if (SUCCEEDED(result)) result = object.file->Save(Widen(linkFile).c_str(), TRUE);
    return FAILED(result) ? result : S_OK;
}

std::optional<ShellLinkContents> ReadShellLink(const std::string& linkFile) {
    ComApartment apartment;
    LinkObject object;
    // Beyond loading, only the target is required; other fields keep their defaults when their
    // getter fails.
    if (FAILED(object.Make()) || FAILED(object.file->Load(Widen(linkFile).c_str(), STGM_READ))) return std::nullopt;
    // One buffer serves every getter and is cleared between them, so a getter that writes nothing
    // leaves an empty string, not the last field. SLGP_RAWPATH keeps environment variables
    // unexpanded.
    std::vector<char> text(4 * MAX_PATH, '\0');
    const int size = static_cast<int>(text.size());
    ShellLinkContents contents;
    if (FAILED(object.link->GetPath(text.data(), size, nullptr, SLGP_RAWPATH))) return std::nullopt;
    contents.Target = text.data();
    text.assign(text.size(), '\0');
    if (SUCCEEDED(object.link->GetWorkingDirectory(text.data(), size))) contents.WorkingFolder = text.data();
    text.assign(text.size(), '\0');
    if (SUCCEEDED(object.link->GetArguments(text.data(), size))) contents.Arguments = text.data();
    WORD hotKey = 0;
    if (SUCCEEDED(object.link->GetHotkey(&hotKey))) contents.HotKey = hotKey;
    return contents;
}

}  // namespace platform
