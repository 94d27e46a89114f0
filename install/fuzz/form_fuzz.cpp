// The stored form's parser over arbitrary text: an EFormError or a tree, never anything else.
#include <cstdint>
#include <string_view>

#include "install/form/form_syntax.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    install::FormLimits limits;
    limits.maxInputBytes = 1u << 16;
    try {
        (void)install::ParseForm(std::string_view(reinterpret_cast<const char*>(data), size), limits);
    } catch (const install::EFormError&) {
    }
    return 0;
}
