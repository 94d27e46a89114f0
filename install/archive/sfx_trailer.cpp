/*
 * Builds and reads the 56-byte trailer that ends a self-extracting setup file, which records where
 * the information block and the archive sit. MakeSelfExtracting writes the loader, the setup
 * archive and, when present, the files archive to a new file in that order, then writes the
 * trailer from EncodeTrailer. ReadTrailer and ReadSelfExtractTrailer read the last 56 bytes back
 * through DecodeTrailer. Because the trailer is always written last, a reader finds it at the
 * file's size minus 56.
 */
#include "install/archive/sfx_trailer.h"

#include <cstring>
#include <vector>

#include "common/little_endian.h"
#include "install/archive/archive_errors.h"
#include "install/archive/archive_messages.h"
#include "install/framework/file_system.h"

namespace install {

namespace {

// The trailer's positions are signed.
void Put32(unsigned char* p, std::int32_t value) { common::PutLittleEndian32(p, static_cast<std::uint32_t>(value)); }
// Both helpers convert through the unsigned 32-bit value, so a signed position keeps its bit
// pattern when written and read back.
std::int32_t Get32(const unsigned char* p) { return static_cast<std::int32_t>(common::LittleEndian32(p)); }

// Appends a whole file to `out`; the positions of its first and last byte, or false.
bool AppendFile(Stream& out, const std::string& path, std::int64_t& first, std::int64_t& last) {
    const auto in = FileStream::OpenRead(path);
    if (!in) return false;
    first = out.Position();
    std::vector<unsigned char> buffer(1 << 16);
    std::int64_t copied = 0;
    for (;;) {
        const std::size_t n = in->Read(buffer.data(), buffer.size());
        if (n == 0) break;
        if (out.Write(buffer.data(), n) != n) return false;
        copied += static_cast<std::int64_t>(n);
    }
    // A read error that ends the loop early leaves `copied` below the source's size, so that case
    // also returns false.
    if (copied != in->Size()) return false;
    // The end position is inclusive. An empty source gives `last` equal to `first` minus 1.
    last = out.Position() - 1;
    return true;
}

// The trailer stores signed 32-bit offsets, so any position above 2,147,483,647 throws
// kSfxTooLarge with the output's path.
std::int32_t AsOffset(std::int64_t position, const std::string& file) {
    if (position < 0 || position > INT32_MAX) throw EAmblCompress(archive_messages::kSfxTooLarge, {file});
    return static_cast<std::int32_t>(position);
}

}  // namespace

std::array<unsigned char, kSelfExtractTrailerSize> EncodeTrailer(const TSelfExtractTrailer& t) {
    // Zero-initialising the array leaves byte 15 and bytes 32 to 55 at 0, as the layout requires.
    std::array<unsigned char, kSelfExtractTrailerSize> b{};
    b[0] = 14;
    std::memcpy(&b[1], "SELFEXTRACTING", 14);
    Put32(&b[16], t.InfoStart);
    Put32(&b[20], t.InfoEnd);
    Put32(&b[24], t.ArchiveStart);
    Put32(&b[28], t.ArchiveEnd);
    return b;
}

TSelfExtractTrailer DecodeTrailer(const std::array<unsigned char, kSelfExtractTrailerSize>& b) {
    // Only the four positions are read. The length byte and signature are ignored.
    return {Get32(&b[16]), Get32(&b[20]), Get32(&b[24]), Get32(&b[28])};
}

bool ReadTrailer(Stream& file, TSelfExtractTrailer& trailer) {
    std::array<unsigned char, kSelfExtractTrailerSize> bytes{};
    const std::int64_t size = file.Size();
    if (size < static_cast<std::int64_t>(bytes.size())) return false;
    // For example, a 1,000-byte file is read from byte 944 to its end.
    if (!file.Seek(size - static_cast<std::int64_t>(bytes.size())) ||
        file.Read(bytes.data(), bytes.size()) != bytes.size())
        return false;
    trailer = DecodeTrailer(bytes);
    return true;
}

TSelfExtractTrailer ReadSelfExtractTrailer(const std::string& setupFile) {
    TSelfExtractTrailer trailer;
    const auto file = FileStream::OpenRead(setupFile);
    if (!file || !ReadTrailer(*file, trailer))
        throw IEInstall(
            "Could not read the extraction info from the archive file %s when trying to find the correct offset into "
            "the self extracting file",
            {setupFile});
    return trailer;
}

TSelfExtractTrailer MakeSelfExtracting(const std::string& output, const std::string& loader,
                                       const std::string& setupArchive, const std::string& filesArchive) {
    const auto out = FileStream::Create(output);
    if (!out) throw EAmblCompress(archive_messages::kCannotCreateFile, {output});
    std::int64_t first = 0, last = 0;
    // The loader's positions are discarded. `first` and `last` are reused for the archives.
    if (!AppendFile(*out, loader, first, last)) throw EAmblCompress(archive_messages::kCannotOpenFile, {loader});
    TSelfExtractTrailer trailer;
    if (!AppendFile(*out, setupArchive, first, last))
        throw EAmblCompress(archive_messages::kSfxAppendFailed, {setupArchive, output});
    trailer.InfoStart = AsOffset(first, output);
    trailer.InfoEnd = AsOffset(last, output);
    // Without a files archive, ArchiveStart and ArchiveEnd keep their default of 0. For example, a
    // 1,000-byte loader and a 500-byte setup archive give InfoStart 1000 and InfoEnd 1499. A
    // 300-byte files archive then gives 1500 and 1799, and the trailer fills bytes 1800 to 1855.
    if (!filesArchive.empty() && FileExists(filesArchive)) {
        if (!AppendFile(*out, filesArchive, first, last))
            throw EAmblCompress(archive_messages::kSfxAppendFailed, {filesArchive, output});
        trailer.ArchiveStart = AsOffset(first, output);
        trailer.ArchiveEnd = AsOffset(last, output);
    }
    const auto bytes = EncodeTrailer(trailer);
    if (out->Write(bytes.data(), bytes.size()) != bytes.size() || !out->Flush())
        throw EAmblCompress(archive_messages::kSfxAppendFailed, {setupArchive, output});
    return trailer;
}

}  // namespace install
