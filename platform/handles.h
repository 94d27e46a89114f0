#pragma once
// One owner per kind of Win32 handle the programs make, with its release function in the
// type, and guards for the calls that come in pairs (a DC borrowed from a window, a paint,
// an object selected into a DC, a DDE string).
#include <windows.h>

#include <commctrl.h>
#include <ddeml.h>

#include "platform/unique_handle.h"

namespace platform {

// Kernel objects: processes, threads, files, mutexes, snapshots. Functions that fail with
// INVALID_HANDLE_VALUE (CreateFile, CreateToolhelp32Snapshot) and those that fail with null
// (OpenProcess, CreateMutex) both give an empty owner.
struct KernelHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static bool Close(Handle h) { return ::CloseHandle(h) != 0; }
};

// FindFirstFile searches.
struct FindHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(Handle h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static bool Close(Handle h) { return ::FindClose(h) != 0; }
};

// Keys opened or created below a root; the predefined roots are never owned.
struct RegistryKeyTraits {
    using Handle = HKEY;
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static bool Close(Handle h) { return ::RegCloseKey(h) == ERROR_SUCCESS; }
};

// Fonts, brushes, pens and bitmaps (never one still selected into a DC).
struct GdiObjectTraits {
    using Handle = HGDIOBJ;
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static bool Close(Handle h) { return ::DeleteObject(h) != 0; }
};

// DCs made by CreateCompatibleDC (a window's DC is borrowed: WindowDc).
struct MemoryDcTraits {
    using Handle = HDC;
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static bool Close(Handle h) { return ::DeleteDC(h) != 0; }
};

// Icons made by the program (CreateIconIndirect); shared icons from LoadIcon are not owned.
struct IconTraits {
    using Handle = HICON;
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static bool Close(Handle h) { return ::DestroyIcon(h) != 0; }
};

// Menus no window holds: pop-ups and loaded menus shown with TrackPopupMenu.
struct MenuTraits {
    using Handle = HMENU;
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static bool Close(Handle h) { return ::DestroyMenu(h) != 0; }
};

struct ImageListTraits {
    using Handle = HIMAGELIST;
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static bool Close(Handle h) { return ImageList_Destroy(h) != 0; }
};

// Libraries loaded with LoadLibrary.
struct ModuleTraits {
    using Handle = HMODULE;
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static bool Close(Handle h) { return ::FreeLibrary(h) != 0; }
};

// A window nobody else owns (top-level, made by the code that keeps it). Code that learns
// of the window's end from WM_NCDESTROY gives the handle up there with release().
struct WindowTraits {
    using Handle = HWND;
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static bool Close(Handle h) { return ::DestroyWindow(h) != 0; }
};

// Movable memory from GlobalAlloc, until the clipboard takes it.
struct GlobalMemoryTraits {
    using Handle = HGLOBAL;
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static bool Close(Handle h) { return ::GlobalFree(h) == nullptr; }
};

// Buffers the system allocates for the caller (FormatMessage's FORMAT_MESSAGE_ALLOCATE_BUFFER).
struct LocalMemoryTraits {
    using Handle = HLOCAL;
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static bool Close(Handle h) { return ::LocalFree(h) == nullptr; }
};

// DDEML: an instance (DdeInitialize), a conversation and a data handle a transaction returned.
struct DdeInstanceTraits {
    using Handle = DWORD;
    static Handle Invalid() { return 0; }
    static bool IsValid(Handle h) { return h != 0; }
    static bool Close(Handle h) { return ::DdeUninitialize(h) != 0; }
};
struct DdeConversationTraits {
    using Handle = HCONV;
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static bool Close(Handle h) { return ::DdeDisconnect(h) != 0; }
};
struct DdeDataTraits {
    using Handle = HDDEDATA;
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static bool Close(Handle h) { return ::DdeFreeDataHandle(h) != 0; }
};

using KernelHandle = UniqueHandle<KernelHandleTraits>;
using FindHandle = UniqueHandle<FindHandleTraits>;
using RegistryKeyHandle = UniqueHandle<RegistryKeyTraits>;
using GdiObject = UniqueHandle<GdiObjectTraits>;
using MemoryDc = UniqueHandle<MemoryDcTraits>;
using Icon = UniqueHandle<IconTraits>;
using Menu = UniqueHandle<MenuTraits>;
using ImageList = UniqueHandle<ImageListTraits>;
using Module = UniqueHandle<ModuleTraits>;
using OwnedWindow = UniqueHandle<WindowTraits>;
using GlobalMemory = UniqueHandle<GlobalMemoryTraits>;
using LocalMemory = UniqueHandle<LocalMemoryTraits>;
using DdeInstance = UniqueHandle<DdeInstanceTraits>;
using DdeConversation = UniqueHandle<DdeConversationTraits>;
using DdeData = UniqueHandle<DdeDataTraits>;

// The two handles CreateProcess returns, owned together.
struct ProcessHandles {
    ProcessHandles() = default;
    explicit ProcessHandles(const PROCESS_INFORMATION& info) : process(info.hProcess), thread(info.hThread) {}
    KernelHandle process;
    KernelHandle thread;
};

// GetDC / ReleaseDC.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc_) ::ReleaseDC(window_, dc_);
    }
    [[nodiscard]] HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// BeginPaint / EndPaint, for WM_PAINT.
class PaintDc {
public:
    explicit PaintDc(HWND window) : window_(window) { dc_ = ::BeginPaint(window, &paint_); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    ~PaintDc() { ::EndPaint(window_, &paint_); }
    [[nodiscard]] HDC get() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_ = nullptr;
};

// SelectObject, the previous object restored when the guard ends.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() {
        if (previous_ && previous_ != HGDI_ERROR) ::SelectObject(dc_, previous_);
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// GlobalLock / GlobalUnlock; get() is null when the block could not be locked.
class LockedMemory {
public:
    explicit LockedMemory(HGLOBAL block) : block_(block), data_(::GlobalLock(block)) {}
    LockedMemory(const LockedMemory&) = delete;
    LockedMemory& operator=(const LockedMemory&) = delete;
    ~LockedMemory() {
        if (data_) ::GlobalUnlock(block_);
    }
    [[nodiscard]] void* get() const { return data_; }

private:
    HGLOBAL block_;
    void* data_;
};

// A DDE string handle of one instance (DdeCreateStringHandle / DdeFreeStringHandle).
class DdeString {
public:
    DdeString(DWORD instance, const char* text)
        : instance_(instance), handle_(::DdeCreateStringHandleA(instance, text, CP_WINANSI)) {}
    DdeString(const DdeString&) = delete;
    DdeString& operator=(const DdeString&) = delete;
    ~DdeString() {
        if (handle_) ::DdeFreeStringHandle(instance_, handle_);
    }
    [[nodiscard]] HSZ get() const { return handle_; }

private:
    DWORD instance_;
    HSZ handle_;
};

}  // namespace platform
