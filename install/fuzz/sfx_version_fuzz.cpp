// The self-extracting trailer and the PE version reader over arbitrary bytes.
#include <cstdint>
#include <vector>

#include "install/archive/sfx_trailer.h"
#include "install/framework/memory_stream.h"
#include "install/version/version_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Copied into a vector so the stream and the second parse both read the same input.
    const std::vector<unsigned char> bytes(data, data + size);
    install::MemoryStream stream(bytes);
    // The trailer read's result is discarded; only the read itself is exercised.
    install::TSelfExtractTrailer trailer;
    (void)install::ReadTrailer(stream, trailer);

    auto query = [](const install::VersionData& version) {
        (void)version.Fixed();
        // Nested, root-only and malformed query paths, each sent to both QueryString and
        // QueryValue.
        for (const char* key : {"\\StringFileInfo\\040904E4\\CompanyName", "\\StringFileInfo\\040904E4",
                                "\\VarFileInfo\\Translation", "\\", "\\\\\\x\\y\\z\\w\\v\\u\\t\\s\\r"}) {
            (void)version.QueryString(key);
            (void)version.QueryValue(key);
        }
    };
    // A resource found inside the input is parsed first; then the whole input is parsed as one.
    if (const auto block = install::ExtractVersionResource(stream))
        if (const auto version = install::ParseVersionResource(*block)) query(*version);
    // The bytes as a version resource of their own.
    if (const auto version = install::ParseVersionResource(bytes)) query(*version);
    return 0;
}
