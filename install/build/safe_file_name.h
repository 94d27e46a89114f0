#pragma once
#include <string>
#include <string_view>

namespace install {

// A text made fit to be one folder or file name: "/" becomes "-", and the characters
// " * : ; < > ? \ | are dropped. Control and 8-bit characters are kept.
std::string SafeFileName(std::string_view text);

}  // namespace install
