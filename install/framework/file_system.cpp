/*
 * Carries out the file layer over the common file system and std::filesystem, using non-throwing
 * calls so that failures come back as false or no value, with every path passed through HostPath
 * first. File times become day counts by converting the file clock to local calendar time, and
 * SetFileDate reverses that through mktime.
 */
#include "install/framework/file_system.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace install {

namespace fs = std::filesystem;

namespace {

constexpr int kFileNotFound = 2;  // the same number on Windows and elsewhere

// Days from 1899-12-30 to a civil date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count with the previous year so that a leap day ends the counted year;
    // traced through, 1899-12-30 gives 0, as the day count starts there.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 25569;
}

// Reverses DaysFromCivil: day 0 gives 1899-12-30, and the year is moved back from the March-based
// count at the end.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    std::int64_t z = days - 25569 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

}  // namespace

// On Windows the path is returned unchanged; elsewhere "C:\Setup\a.txt" becomes "C:/Setup/a.txt".
std::string HostPath(const std::string& path) {
#ifdef _WIN32
    return path;
#else
    std::string host = path;
    std::replace(host.begin(), host.end(), '\\', '/');
    return host;
#endif
}

std::unique_ptr<FileStream> FileStream::Open(const std::string& path, common::FileAccess access,
                                             common::FileError& error, common::FileSystem& files) {
    // An empty name would open the folder the program runs in.
    if (path.empty()) {
        error = common::SystemError(kFileNotFound);
        return nullptr;
    }
    auto file = files.OpenRandomAccess(HostPath(path), access, error);
    if (!file) return nullptr;
    return std::make_unique<FileStream>(std::move(file));
}

std::unique_ptr<FileStream> FileStream::OpenRead(const std::string& path) {
    common::FileError ignored;
    // The error is dropped: these callers learn only of the null result.
    return Open(path, common::FileAccess::Read, ignored);
}

std::unique_ptr<FileStream> FileStream::OpenReadWrite(const std::string& path) {
    common::FileError ignored;
    return Open(path, common::FileAccess::ReadWrite, ignored);
}

std::unique_ptr<FileStream> FileStream::Create(const std::string& path) {
    // Made for reading and writing, as the archive's writer reads back what it wrote.
    common::FileError ignored;
    return Open(path, common::FileAccess::Create, ignored);
}

bool FileStream::Seek(std::int64_t position) {
    // A negative position is refused before it is cast to an unsigned offset.
    return position >= 0 && file_->Seek(static_cast<std::uint64_t>(position));
}

std::size_t CapacityLimitedStream::Write(const void* buffer, std::size_t count) {
    // The room left below the capacity is never negative: with capacity 1000 at position 900 a
    // 300-byte write puts down 100 bytes, and at position 1200 it puts down none.
    const std::int64_t room = std::max<std::int64_t>(0, capacity_ - inner_->Position());
    return inner_->Write(buffer, std::min<std::size_t>(count, static_cast<std::size_t>(room)));
}

bool FileExists(const std::string& path) {
    std::error_code error;
    // The error_code forms do not throw; an unreadable path counts as absent, and an empty one is
    // refused outright.
    return !path.empty() && fs::is_regular_file(fs::path(HostPath(path)), error);
}

bool DirectoryExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(fs::path(HostPath(path)), error);
}

bool ForceDirectories(const std::string& path) {
    if (path.empty()) return true;
    std::error_code error;
    // The error is ignored and the result is judged by the folder's presence, so a folder that
    // already existed counts as success.
    fs::create_directories(fs::path(HostPath(path)), error);
    return DirectoryExists(path);
}

bool DeleteFileAt(const std::string& path) {
    std::error_code error;
    // False when nothing was removed, whether the path was missing or the removal failed.
    return fs::remove(fs::path(HostPath(path)), error);
}

std::optional<std::int64_t> FileSizeOf(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(fs::path(HostPath(path)), error);
    if (error) return std::nullopt;
    return static_cast<std::int64_t>(size);
}

double EncodeDayCount(int year, int month, int day, int hour, int minute, int second) {
    const auto days =
        static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)));
    // The time of day becomes the fraction: 1899-12-30 06:00:00 gives 0.25.
    return days + (hour * 3600 + minute * 60 + second) / 86400.0;
}

std::optional<double> FileDateOf(const std::string& path) {
    std::error_code error;
    const auto stamp = fs::last_write_time(fs::path(HostPath(path)), error);
    if (error) return std::nullopt;
    const auto system = std::chrono::file_clock::to_sys(stamp);
    // Floored to whole seconds before the local calendar time is taken; each platform's
    // thread-safe localtime form is used.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(system));
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &seconds) != 0) return std::nullopt;
#else
    if (!localtime_r(&seconds, &local)) return std::nullopt;
#endif
    // The file system's timestamps count time in steps of two seconds.
    return EncodeDayCount(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec & ~1);
}

bool SetFileDate(const std::string& path, double dayCount) {
    // Values that are not finite or that fall outside that range are refused before any
    // conversion.
    if (!std::isfinite(dayCount) || dayCount < -657434.0 || dayCount > 2958466.0) return false;
    const double whole = std::floor(dayCount);
    // The fraction becomes seconds of the day: 2.75 gives day 2 at 64800 seconds, which is
    // 18:00:00.
    auto secondsOfDay = static_cast<int>(std::lround((dayCount - whole) * 86400.0));
    auto days = static_cast<std::int64_t>(whole);
    // Rounding can reach a full day: 0.999999 gives 86400 seconds, which become 00:00:00 of the
    // next day.
    if (secondsOfDay >= 86400) {
        secondsOfDay -= 86400;
        ++days;
    }
    std::tm local{};
    int year = 0, month = 0, day = 0;
    CivilFromDays(days, year, month, day);
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = secondsOfDay / 3600;
    local.tm_min = secondsOfDay / 60 % 60;
    local.tm_sec = secondsOfDay % 60;
    // Minus one leaves mktime to decide whether daylight saving applies to that local time.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) return false;
    // The file clock counts nanoseconds in 64 bits from an epoch in 2174: a date outside
    // about 1885 to 2261 cannot be given to a file here.
    constexpr std::time_t kEarliest = -2'700'000'000, kLatest = 9'200'000'000;
    if (seconds < kEarliest || seconds > kLatest) return false;
    std::error_code error;
    fs::last_write_time(fs::path(HostPath(path)),
                        std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(seconds)), error);
    return !error;
}

}  // namespace install
