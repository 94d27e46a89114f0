// The library's two functions: the shell's usual version query, and a plain one that
// answers the same number for callers that do not know the shell's structure.
#include <windows.h>

namespace {

// The shell's DLLVERSIONINFO: its size first, then the version and the platform.
struct VersionInfo {
    DWORD size;
    DWORD major;
    DWORD minor;
    DWORD build;
    DWORD platform;
};

constexpr DWORD kMajor = 1, kMinor = 0, kBuild = 0;
constexpr DWORD kPlatformWindowsNt = 2;

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) ::DisableThreadLibraryCalls(instance);
    return TRUE;
}

// Fills the caller's structure when its size is one we know; E_INVALIDARG otherwise.
HRESULT CALLBACK DllGetVersion(VersionInfo* info) {
    if (!info || info->size < sizeof(VersionInfo)) return E_INVALIDARG;
    info->major = kMajor;
    info->minor = kMinor;
    info->build = kBuild;
    info->platform = kPlatformWindowsNt;
    return S_OK;
}

// The version as one number: major in the high word, minor in the low word.
DWORD WINAPI TecladixLibraryVersion() { return MAKELONG(kMinor, kMajor); }

}  // extern "C"
