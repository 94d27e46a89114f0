#pragma once
// Files for the window tests: a fresh temporary folder per call, whole files written and
// read as bytes.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/testing/temp_folder.h"

namespace brantlow::testing {

// A new folder with its trailing separator, created; each call gives a folder of its own.
inline std::string TempFolder(const std::string& prefix) { return common::testing::MakeTempFolder(prefix) + "\\"; }

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace brantlow::testing
