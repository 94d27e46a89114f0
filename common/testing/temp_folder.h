#pragma once
// Temporary folders for tests. Each one is new: "<prefix>_<process>_<serial>_<random>" under
// the system's temporary folder, so tests running at the same time, and folders left behind
// by an earlier run whose process had the same number, never meet.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace common::testing {

// Windows file names compare without regard to case in ASCII, so a lower-case spelling of the
// system's temporary folder names the same folder there; tests of a program that lower-cases
// the names it stores ask for it.
enum class TempPathCase { AsGiven, Lower };

// A new folder, created; its path without a trailing separator. The caller removes it.
[[nodiscard]] inline std::string MakeTempFolder(std::string_view prefix,
                                                TempPathCase letterCase = TempPathCase::AsGiven) {
    static std::atomic<unsigned> serial{0};
    static std::minstd_rand random(std::random_device{}());
    const std::string name = std::string(prefix) + "_" + std::to_string(::getpid()) + "_" + std::to_string(++serial) +
                             "_" + std::to_string(random());
    std::string path = (std::filesystem::temp_directory_path() / name).string();
    if (letterCase == TempPathCase::Lower)
        std::transform(path.begin(), path.end(), path.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    std::filesystem::create_directories(path);
    return path;
}

// A new folder, removed with everything in it when the object goes.
class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "test", TempPathCase letterCase = TempPathCase::AsGiven)
        : path_(MakeTempFolder(prefix, letterCase)) {}
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Without a trailing separator.
    [[nodiscard]] const std::string& path() const { return path_; }
    // A file in the folder; "/" separates in both builds.
    [[nodiscard]] std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

    void Write(std::string_view name, std::string_view bytes) const {
        std::ofstream(File(name), std::ios::binary) << bytes;
    }
    [[nodiscard]] std::string Read(std::string_view name) const {
        std::ifstream file(File(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    // The names of what the folder holds, sorted.
    [[nodiscard]] std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path_;
};

}  // namespace common::testing
