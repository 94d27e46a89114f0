/*
 * Gives the program's service interfaces their Windows forms: clipboard text, starting processes
 * and documents, the local clock with its locale date and time texts, and the open and save file
 * dialogs.
 */
#include "brantlow/win32/system_services.h"

#include <shellapi.h>

#include <cmath>
#include <vector>

#include "platform/clipboard.h"
#include "platform/handles.h"
#include "ui/file_dialog.h"

namespace brantlow {
namespace {

SYSTEMTIME ToSystemTime(TDateTime when) {
    // Days since 30 December 1899 to the system's 100-ns intervals since 1 January 1601.
    constexpr double kDaysFrom1601To1899 = 109205.0;
    // Non-finite dates and those before 1601 or past 9999 are replaced by 0, which is 1899-12-30
    // 00:00. Day 0 becomes 109205 days of 864000000000 intervals each.
    if (!std::isfinite(when) || when < -kDaysFrom1601To1899 || when > 2958465.0) when = 0;
    const double intervals = (when + kDaysFrom1601To1899) * 864000000000.0;
    ULARGE_INTEGER value{};
    value.QuadPart = static_cast<ULONGLONG>(intervals);
    FILETIME file{value.LowPart, value.HighPart};
    SYSTEMTIME time{};
    ::FileTimeToSystemTime(&file, &time);
    return time;
}

}  // namespace

std::optional<std::string> WindowClipboard::ReadText() { return platform::ReadClipboardText(owner_()); }

bool WindowClipboard::WriteText(const std::string& text) {
    const bool written = platform::WriteClipboardText(owner_(), text);
    // Only a successful write records the clipboard's sequence number with the capture.
    if (written) capture_.NoteOwnCopy(::GetClipboardSequenceNumber());
    return written;
}

unsigned long SystemShell::StartProcess(const std::string& commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessA may write into the command line, so it gets a writable, null-terminated copy.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    // Returns 0 on success, otherwise the system's error code; the process's handles are held only
    // until this method returns.
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return ::GetLastError();
    const platform::ProcessHandles started(process);
    return 0;
}

long SystemShell::OpenDocument(const std::string& target) {
    const HINSTANCE result = ::ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // The ShellExecuteA result is passed through as a number; values above 32 mean success.
    return static_cast<long>(reinterpret_cast<INT_PTR>(result));
}

TDateTime SystemClock::Now() const {
    SYSTEMTIME local{};
    ::GetLocalTime(&local);
    FILETIME file{};
    ::SystemTimeToFileTime(&local, &file);
    ULARGE_INTEGER value{};
    value.LowPart = file.dwLowDateTime;
    value.HighPart = file.dwHighDateTime;
    // Intervals since 1601 become days, minus the days from 1601 to 1899, so local noon on
    // 1899-12-30 gives 0.5.
    return static_cast<double>(value.QuadPart) / 864000000000.0 - 109205.0;
}

std::string SystemClock::ShortDate(TDateTime when) const {
    const SYSTEMTIME time = ToSystemTime(when);
    char text[80] = {};
    const int length = ::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, text, sizeof text);
    // A failed formatting gives an empty string, here and in LongTime.
    return length > 0 ? std::string(text) : std::string();
}

std::string SystemClock::LongTime(TDateTime when) const {
    const SYSTEMTIME time = ToSystemTime(when);
    char text[80] = {};
    const int length = ::GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &time, nullptr, text, sizeof text);
    return length > 0 ? std::string(text) : std::string();
}

std::optional<std::string> SystemFileDialogs::Run(const FileDialogRequest& request) {
    ui::FileDialogOptions options;
    options.title = request.Title;
    options.filter = request.Filter;
    options.initialFolder = request.InitialFolder;
    options.defaultExtension = "btw";
    // Saving asks before overwriting an existing file, while opening requires the file to exist.
    // Both need an existing folder and add "btw" when no extension is typed.
    if (request.Save) {
        options.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
        return ui::ShowSaveDialog(owner_(), options);
    }
    options.flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    return ui::ShowOpenDialog(owner_(), options);
}

}  // namespace brantlow
