/*
 * Writes and reads shortcut files through the shell's ShellLink COM object. Each call opens its
 * own ComApartment and makes a LinkObject holding the IShellLinkA interface and its IPersistFile.
 * Paths go to the ANSI interface, while the shortcut's file name is widened for IPersistFile.
 * CreateShellLink joins folder and program into the target. ReadShellLink returns the raw target,
 * plus the working folder and arguments when those can be read.
 */
#include "brantlow/setup/shell_link.h"

#include <windows.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <vector>

#include "brantlow/core/text.h"
#include "brantlow/setup/com_ptr.h"

namespace brantlow {
namespace {

std::wstring Widen(const std::string& text) {
    // The first call only measures the text, in the ANSI code page that IShellLinkA also uses;
    // empty text or a failed conversion gives a length of zero and an empty string.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (length > 0) ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

// The shell-link object with its file interface; empty when the system cannot make one.
struct LinkObject {
    ComPtr<IShellLinkA> link;
    ComPtr<IPersistFile> file;

    [[nodiscard]] bool Make() {
        // QueryInterface runs only after CoCreateInstance succeeded, since `&&` stops at the first
        // failure.
        return SUCCEEDED(
                   ::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.out())) &&
               SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.out()));
    }
};

}  // namespace

bool CreateShellLink(const ShellLinkRequest& request) {
    const std::string linkFile = Trim(request.LinkFile);
    const std::string folder = Trim(request.WorkingFolder);
    const std::string program = Trim(request.ProgramName);
    const std::string arguments = Trim(request.Arguments);
    // Every field is trimmed first; an empty link file, folder or program is refused before COM
    // starts, while empty arguments are allowed.
    if (linkFile.empty() || folder.empty() || program.empty()) return false;

    // The apartment is declared before the object, so the interfaces are released before the
    // apartment ends.
    ComApartment apartment;
    LinkObject object;
    if (!object.Make()) return false;
    const bool separated = folder.back() == '\\' || folder.back() == '/';
    // E.g. "D:\Tools" and "Brantlow.exe" give "D:\Tools\Brantlow.exe".
    const std::string target = folder + (separated ? "" : "\\") + program;
    // The chain stops at the first failing setter, so the file is saved only when every property
    // was set.
    return SUCCEEDED(object.link->SetArguments(arguments.c_str())) && SUCCEEDED(object.link->SetPath(target.c_str())) &&
           SUCCEEDED(object.link->SetWorkingDirectory(folder.c_str())) &&
           SUCCEEDED(object.file->Save(Widen(linkFile).c_str(), FALSE));
}

std::optional<ShellLinkContents> ReadShellLink(const std::string& linkFile) {
    ComApartment apartment;
    LinkObject object;
    if (!object.Make() || FAILED(object.file->Load(Widen(linkFile).c_str(), STGM_READ))) return std::nullopt;
    // Each buffer is zero-filled and read back as a C string.
    std::vector<char> text(4 * MAX_PATH, '\0');
    const int size = static_cast<int>(text.size());
    ShellLinkContents contents;
    // SLGP_RAWPATH returns the target without expanding environment variables. Only a failed
    // target read fails the whole call; the folder and arguments just stay empty.
    if (FAILED(object.link->GetPath(text.data(), size, nullptr, SLGP_RAWPATH))) return std::nullopt;
    contents.Target = text.data();
    // The buffer is re-zeroed between reads, so a read that fails or writes less leaves no text
    // from the one before.
    text.assign(text.size(), '\0');
    if (SUCCEEDED(object.link->GetWorkingDirectory(text.data(), size))) contents.WorkingFolder = text.data();
    text.assign(text.size(), '\0');
    if (SUCCEEDED(object.link->GetArguments(text.data(), size))) contents.Arguments = text.data();
    return contents;
}

}  // namespace brantlow
