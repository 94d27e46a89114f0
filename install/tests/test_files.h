#pragma once
// A private folder for a test, and whole-file reads and writes by Windows-style path.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/testing/temp_folder.h"
#include "install/framework/file_system.h"

namespace install::testing {

using Bytes = std::vector<unsigned char>;

// The message of the exception an action raises, or "(no error)" when it raises none.
template <typename Action>
std::string MessageOf(Action&& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

class TempDir {
public:
    // The folder as the installer names it, and a file within it.
    [[nodiscard]] std::string Path() const { return folder_.path(); }
    [[nodiscard]] std::string operator/(const std::string& name) const { return Path() + "\\" + name; }

private:
    common::testing::TempFolder folder_{"install-test"};
};

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::filesystem::create_directories(std::filesystem::path(HostPath(path)).parent_path());
    std::ofstream out(HostPath(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::string& path, const std::string& text) {
    WriteBytes(path, Bytes(text.begin(), text.end()));
}

inline Bytes ReadBytes(const std::string& path) {
    std::ifstream in(HostPath(path), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(HostPath(path)); }

// Text and binary content that compresses like real files do.
inline Bytes SampleText(std::size_t size, unsigned seed = 1) {
    static const char* const kWords[] = {"archive ", "volume ", "header ", "setup ", "disk ", "file\r\n"};
    std::mt19937 random(seed);
    Bytes out;
    while (out.size() < size) {
        const char* word = kWords[random() % 6];
        for (const char* c = word; *c && out.size() < size; ++c) out.push_back(static_cast<unsigned char>(*c));
    }
    return out;
}

inline Bytes SampleBinary(std::size_t size, unsigned seed = 2) {
    std::mt19937 random(seed);
    Bytes out(size);
    for (auto& b : out) b = static_cast<unsigned char>(random());
    return out;
}

}  // namespace install::testing
