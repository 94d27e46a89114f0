// The data file reader on any bytes, both as a loaded collection and as plain texts: records
// are read until the count or the first damaged one, and no count or length in the file
// decides an allocation beyond what the file holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "brantlow/core/data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    brantlow::DataFileReader reader(bytes);
    std::int32_t signature = 0, count = 0;
    if (!reader.ReadInt32(signature) || !reader.ReadInt32(count)) return 0;
    const bool oldFormat = signature == brantlow::kSignatureOld;
    const brantlow::DataFileReader records = reader;

    std::string url, description;
    brantlow::TURLState state{};
    std::int32_t read = 0;
    while (read < count && reader.ReadRecord(oldFormat, url, description, state)) ++read;

    brantlow::DataFileReader loader = records;
    brantlow::TURLInfoList list;
    const std::size_t room = loader.ReserveRecords(count, oldFormat, list);
    std::int32_t loaded = 0;
    while (loaded < count && loader.ReadRecord(oldFormat, list) != nullptr) ++loaded;
    // Both ways read the same records, and room was made for every one of them.
    if (loaded != read || static_cast<std::size_t>(loaded) > room) __builtin_trap();
    if (loaded > 0 && list.Items(loaded - 1)->URL != url) __builtin_trap();
    return 0;
}
