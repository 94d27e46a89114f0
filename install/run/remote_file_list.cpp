#include "install/run/remote_file_list.h"

#include <array>
#include <cstring>

#include "common/little_endian.h"

namespace install {

namespace {

constexpr std::size_t kRecordSize = 72;

// A NUL-terminated text in a fixed field; a field without a NUL ends at its end.
std::string FieldText(const unsigned char* field, std::size_t size) {
    const auto* text = reinterpret_cast<const char*>(field);
    return std::string(text, strnlen(text, size));
}

}  // namespace

std::optional<std::vector<RemoteFileRecord>> ReadRemoteFileList(Stream& stream) {
    std::array<unsigned char, 4> head{};
    if (stream.Read(head.data(), head.size()) != head.size()) return std::nullopt;
    const auto count = static_cast<std::int32_t>(common::LittleEndian32(head.data()));
    if (count < 0) return std::nullopt;
    std::vector<RemoteFileRecord> records;
    std::array<unsigned char, kRecordSize> record{};
    for (std::int32_t i = 0; i < count; ++i) {
        // Records are read one at a time, so a count larger than the file costs nothing.
        if (stream.Read(record.data(), record.size()) != record.size()) return std::nullopt;
        RemoteFileRecord entry;
        entry.Size = static_cast<std::int32_t>(common::LittleEndian32(record.data()));
        std::memcpy(&entry.Date, record.data() + 4, sizeof entry.Date);
        entry.Name = FieldText(record.data() + 12, 40);
        entry.Version = FieldText(record.data() + 52, 20);
        records.push_back(std::move(entry));
    }
    return records;
}

}  // namespace install
