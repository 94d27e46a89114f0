/*
 * Converts a header record to and from its fixed 172-byte little-endian layout. Each string is
 * stored as a length byte followed by its characters, and reserved bytes stay zero. TFileHeaders
 * owns the headers, refuses invalid ones, and throws for an index out of range.
 */
#include "install/archive/file_header.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/little_endian.h"
#include "install/archive/archive_errors.h"
#include "install/archive/archive_messages.h"
#include "install/framework/strings.h"

namespace install {

namespace {

// Text longer than room is cut; for example, a 120-character name stores length 100. Bytes after
// the text stay zero because the buffer starts zeroed.
void PutShortString(unsigned char* p, const std::string& text, std::size_t room) {
    const std::size_t n = std::min(text.size(), room);
    p[0] = static_cast<unsigned char>(n);
    std::memcpy(p + 1, text.data(), n);
}
// A length byte larger than room is read as room.
std::string GetShortString(const unsigned char* p, std::size_t room) {
    const std::size_t n = std::min<std::size_t>(p[0], room);
    return std::string(reinterpret_cast<const char*>(p + 1), n);
}

}  // namespace

FileHeaderBytes EncodeFileHeader(const TFileHeaderRecord& r) {
    FileHeaderBytes b{};
    common::PutLittleEndian32(&b[0], static_cast<std::uint32_t>(r.FileNumber));
    // The double is stored by its bit pattern, the low half at 4 and the high half at 8.
    const auto date = std::bit_cast<std::uint64_t>(r.FileDate);
    common::PutLittleEndian32(&b[4], static_cast<std::uint32_t>(date));
    common::PutLittleEndian32(&b[8], static_cast<std::uint32_t>(date >> 32));
    b[12] = r.LastVolume;
    common::PutLittleEndian32(&b[16], static_cast<std::uint32_t>(r.EndOffset));
    PutShortString(&b[20], r.StoredName, kMaxStoredName);
    common::PutLittleEndian32(&b[124], static_cast<std::uint32_t>(r.NextHeader));
    common::PutLittleEndian32(&b[128], static_cast<std::uint32_t>(r.UncompressedSize));
    common::PutLittleEndian32(&b[132], static_cast<std::uint32_t>(r.DataOffset));
    common::PutLittleEndian32(&b[136], static_cast<std::uint32_t>(r.CompressedSize));
    b[140] = r.FirstVolume;
    common::PutLittleEndian32(&b[144], static_cast<std::uint32_t>(r.UniqueID));
    PutShortString(&b[148], r.FileVersion, kMaxFileVersion);
    return b;
}

// Decoding an encoded record gives it back unchanged, except for strings that were cut on
// encoding.
TFileHeaderRecord DecodeFileHeader(const FileHeaderBytes& b) {
    TFileHeaderRecord r;
    r.FileNumber = static_cast<std::int32_t>(common::LittleEndian32(&b[0]));
    r.FileDate = std::bit_cast<double>(static_cast<std::uint64_t>(common::LittleEndian32(&b[4])) |
                                       static_cast<std::uint64_t>(common::LittleEndian32(&b[8])) << 32);
    r.LastVolume = b[12];
    r.EndOffset = static_cast<std::int32_t>(common::LittleEndian32(&b[16]));
    r.StoredName = GetShortString(&b[20], kMaxStoredName);
    r.NextHeader = static_cast<std::int32_t>(common::LittleEndian32(&b[124]));
    r.UncompressedSize = static_cast<std::int32_t>(common::LittleEndian32(&b[128]));
    r.DataOffset = static_cast<std::int32_t>(common::LittleEndian32(&b[132]));
    r.CompressedSize = static_cast<std::int32_t>(common::LittleEndian32(&b[136]));
    r.FirstVolume = b[140];
    r.UniqueID = static_cast<std::int32_t>(common::LittleEndian32(&b[144]));
    r.FileVersion = GetShortString(&b[148], kMaxFileVersion);
    return r;
}

bool TFileHeader::IsValid() const { return !Trim(Header.StoredName).empty(); }

TFileHeader& TFileHeaders::GetFileHeaders(int index) {
    if (index < 0 || index >= Count())
        throw EAmblCompress(archive_messages::kInvalidHeaderIndex, {std::int64_t{index}});
    return *headers_[static_cast<std::size_t>(index)];
}

const TFileHeader& TFileHeaders::GetFileHeaders(int index) const {
    // The const overload reuses the checked one, so it throws for the same indices.
    return const_cast<TFileHeaders*>(this)->GetFileHeaders(index);
}

void TFileHeaders::Add(std::unique_ptr<TFileHeader> header) {
    // Null headers and headers with a blank stored name are refused.
    if (!header || !header->IsValid()) throw EAmblCompress(archive_messages::kInvalidHeader);
    headers_.push_back(std::move(header));
}

}  // namespace install
