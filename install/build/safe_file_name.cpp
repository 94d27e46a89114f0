/*
 * Turns a text into a single path component: slashes become dashes, listed separators and
 * wildcards are dropped, every other byte is kept.
 */
#include "install/build/safe_file_name.h"

namespace install {

std::string SafeFileName(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        if (c == '/')
            result += '-';
        else if (std::string_view("\"*:;<>?\\|").find(c) == std::string_view::npos)
            result += c;
    }
    return result;
}

}  // namespace install
