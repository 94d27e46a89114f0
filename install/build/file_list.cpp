/*
 * Converts the net file list between records and its fixed-size byte form, and writes it for a
 * build. EncodeFileList writes a count followed by one zero-filled record per entry.
 * DecodeFileList reverses this and rejects input whose count is negative or larger than the bytes
 * can hold. WriteFileList collects a record for each archived file of the context, encodes them
 * and stores the bytes in the net folder beside the archive.
 */
#include "install/build/file_list.h"

#include <cstring>

#include "common/little_endian.h"
#include "install/build/net_folder.h"
#include "install/engine/custom_install_file.h"
#include "install/engine/file_container.h"
#include "install/framework/file_system.h"
#include "install/framework/strings.h"

namespace install {
namespace {

// Widths of the two text fields; the offsets used below follow from them: 12 + 40 = 52 and 52 + 20
// = 72, the record size.
constexpr std::size_t kNameRoom = 40, kVersionRoom = 20;

// Copies at most room - 1 bytes and writes no terminator of its own. The NUL comes from the
// zero-filled buffer EncodeFileList allocates, so a 45-character name keeps 39 characters and its
// 40th byte stays 0.
void PutText(unsigned char* at, std::size_t room, const std::string& text) {
    const std::size_t n = std::min(text.size(), room - 1);
    std::memcpy(at, text.data(), n);
}

// Stops at the first NUL, or after the whole room when there is none, so reading never runs into
// the next field.
std::string GetText(const unsigned char* at, std::size_t room) {
    std::size_t n = 0;
    while (n < room && at[n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(at), n);
}

}  // namespace

std::vector<unsigned char> EncodeFileList(const std::vector<TFileListRecord>& records) {
    std::vector<unsigned char> bytes(4 + records.size() * kFileListRecordSize, 0);
    common::PutLittleEndian32(bytes.data(), static_cast<std::uint32_t>(records.size()));
    unsigned char* at = bytes.data() + 4;
    for (const TFileListRecord& record : records) {
        common::PutLittleEndian32(at, static_cast<std::uint32_t>(record.Size));
        // The double's bit pattern is moved into a 64-bit integer and stored as low then high
        // halves, so the exact value comes back: 36526.25 round-trips unchanged.
        std::uint64_t date = 0;
        std::memcpy(&date, &record.Date, sizeof date);
        common::PutLittleEndian32(at + 4, static_cast<std::uint32_t>(date));
        common::PutLittleEndian32(at + 8, static_cast<std::uint32_t>(date >> 32));
        PutText(at + 12, kNameRoom, record.Name);
        PutText(at + 52, kVersionRoom, record.Version);
        at += kFileListRecordSize;
    }
    return bytes;
}

std::optional<std::vector<TFileListRecord>> DecodeFileList(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 4) return std::nullopt;
    const auto count = static_cast<std::int32_t>(common::LittleEndian32(bytes.data()));
    // Dividing the remaining bytes by the record size avoids multiplying count by 72, which could
    // overflow. Bytes reading ff ff ff ff give count -1 and fail the first test; dropping one byte
    // of the last record fails the second.
    if (count < 0 || (bytes.size() - 4) / kFileListRecordSize < static_cast<std::size_t>(count)) return std::nullopt;
    std::vector<TFileListRecord> records;
    const unsigned char* at = bytes.data() + 4;
    for (std::int32_t i = 0; i < count; ++i, at += kFileListRecordSize) {
        TFileListRecord record;
        record.Size = static_cast<std::int32_t>(common::LittleEndian32(at));
        const std::uint64_t date =
            common::LittleEndian32(at + 4) | static_cast<std::uint64_t>(common::LittleEndian32(at + 8)) << 32;
        std::memcpy(&record.Date, &date, sizeof date);
        record.Name = GetText(at + 12, kNameRoom);
        record.Version = GetText(at + 52, kVersionRoom);
        records.push_back(std::move(record));
    }
    return records;
}

void WriteFileList(TFileContainer& install) {
    std::vector<TFileListRecord> records;
    // Only files with a non-zero ArchiveKind are listed, in the order the context's file list
    // holds them.
    for (const TCustomInstallFile* file : install.Context().Files.Items())
        if (file->ArchiveKind != 0)
            records.push_back({file->FileSize, file->SourceDate, file->Name(), file->VersionText});

    // The result of ForceDirectories is ignored; a folder that could not be made surfaces as the
    // Create failure below.
    const std::string folder = StripBackslash(ExtractFileDir(install.ArchiveFile())) + "\\" + NetFolder(install);
    (void)ForceDirectories(folder);
    const std::string path = folder + "\\" + kFileListName;
    const std::vector<unsigned char> bytes = EncodeFileList(records);
    const auto out = FileStream::Create(path);
    // A failed open, a short write and a failed flush all raise the same IEInstall naming the
    // path.
    if (!out || out->Write(bytes.data(), bytes.size()) != bytes.size() || !out->Flush())
        throw IEInstall("Cannot create the file %s", {path});
}

}  // namespace install
