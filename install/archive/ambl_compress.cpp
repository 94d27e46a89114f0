// The archive component: settings, the header list and what every operation shares.
#include "install/archive/ambl_compress.h"

#include "common/file_replacement.h"
#include "common/little_endian.h"
#include "install/archive/ambl_compress_internal.h"
#include "install/archive/archive_messages.h"
#include "install/archive/volume_names.h"

namespace install {

using namespace archive_detail;

// The unique-ID table starts with every slot at 0, which is also what IndexOfUniqueID returns for
// an ID no header carries.
TAmblCompress::TAmblCompress(TComponent* owner) : TComponent(owner) { ResetUniqueIDs(); }

void TAmblCompress::SetCompressedFile(const std::string& name) {
    // A name that SameText matches changes nothing: the loaded headers and the stored spelling
    // both stay.
    if (SameText(name, compressedFile_)) return;
    // Headers are dropped only when they are loaded and the new name is not part of the same
    // volume set; the next FileCount, GetFileStats or IndexOfUniqueID then reads them again.
    if (headersLoaded_ && !SameVolumeSet(name, compressedFile_)) headersLoaded_ = false;
    compressedFile_ = name;
}

void TAmblCompress::SetFilesToProcess(const std::vector<std::string>& lines) {
    filesToProcess_.clear();
    // Only blank lines are skipped; kept lines are stored untrimmed, so the path split in AddFiles
    // sees them as given.
    for (const std::string& line : lines)
        if (!Trim(line).empty()) filesToProcess_.push_back(line);
}

void TAmblCompress::DoFullDisk() {
    // With no handler a short write fails at once; with one, control returns so the caller can try
    // again.
    if (!OnFullDisk) throw EacDiskFull();
    OnFullDisk(*this);
}

void TAmblCompress::WriteAll(Stream& target, const void* data, std::size_t count) {
    const std::size_t written = target.Write(data, count);
    if (written == count) return;
    // The handler may have made room: the rest is tried once more.
    DoFullDisk();
    const std::size_t rest = count - written;
    // Only one retry: for example, 100 bytes asked and 60 written calls the handler, then writes
    // the 40 bytes starting at offset 60, and a second short write throws even when OnFullDisk is
    // assigned.
    if (target.Write(static_cast<const unsigned char*>(data) + written, rest) != rest) throw EacDiskFull();
}

std::unique_ptr<Stream> TAmblCompress::Target(std::unique_ptr<Stream> stream) {
    // A null stream, or no OnOpenTarget handler, is passed back unchanged.
    if (!stream || !OnOpenTarget) return stream;
    return OnOpenTarget(std::move(stream));
}

std::unique_ptr<FileStream> TAmblCompress::OpenFile(const std::string& path, common::FileAccess access) {
    common::FileError error;
    // The error detail is discarded; a null result is the only sign of failure.
    return FileStream::Open(path, access, error, *Files);
}

void TAmblCompress::WriteInPlaceOf(const std::string& dest, std::optional<double> date, bool dateRequired,
                                   const std::function<void(Stream&)>& write) {
    common::StagedFile staged(*Files, common::Replacement(HostPath(dest)));
    const common::ReplaceOutcome written = staged.Write([&](common::OutputFile& file) {
        // The staged output goes through Target so that OnOpenTarget can limit its room like any
        // other written stream.
        const auto out = Target(std::make_unique<StagedOutputStream>(file));
        write(*out);
        return true;
    });
    if (!written.ok()) {
        // Only a failure to create the temporary file is reported as a creation error; any later
        // failed step is treated as a full disk.
        if (written.failed == common::ReplaceStep::CreateTemporary)
            throw EAmblCompress(archive_messages::kCannotCreateFile, {dest});
        // The last bytes did not reach the disk.
        DoFullDisk();
        throw EacDiskFull();
    }
    // The temporary file is dated before Commit, so the destination appears already dated; a
    // failed date stops the write only when dateRequired is set, otherwise the file is committed
    // undated.
    if (date && !SetFileDate(staged.TemporaryPath(), *date) && dateRequired)
        throw EAmblCompress(archive_messages::kCannotSetDate);
    if (!staged.Commit().ok()) throw EAmblCompress(archive_messages::kCannotCreateFile, {dest});
}

void TAmblCompress::StatusStep() {
    // Abort is checked before messages are processed, so a Cancel pressed during ProcessMessages
    // takes effect at the following step.
    if (Abort) throw EacAborted();
    if (ProcessMessages) ProcessMessages();
}

void TAmblCompress::LoadHeaders() {
    std::unique_ptr<FileStream> archive;
    // The FileExists check comes first, so a missing archive gives the same error as one that
    // cannot be opened.
    if (FileExists(compressedFile_)) archive = OpenFile(compressedFile_, common::FileAccess::Read);
    if (!archive) throw EAmblCompress(archive_messages::kCannotOpenArchive, {compressedFile_});
    ReadHeadersFrom(*archive, Offset);
    // Set only after a complete read, so a failed load leaves headers unloaded and the next query
    // tries again.
    headersLoaded_ = true;
}

void TAmblCompress::ReadHeadersFrom(Stream& archive, std::int64_t at) {
    // The list, the spanned flag and the ID table are reset before anything is checked, so every
    // failure below leaves them empty.
    headers_.Clear();
    headers_.Spanned = false;
    ResetUniqueIDs();
    unsigned char prefix[kArchivePrefixSize];
    if (at < 0 || !archive.Seek(at) || archive.Read(prefix, sizeof prefix) != sizeof prefix)
        throw EAmblCompress(archive_messages::kCannotReadCount);
    // The first four prefix bytes are the entry count, read little-endian; byte 4 is the spanned
    // flag.
    const auto count = static_cast<std::int32_t>(common::LittleEndian32(prefix));
    try {
        // Every header takes 172 bytes of its own, and each one lies after the one before:
        // a count the file cannot hold, or a chain that does not move forward, is corrupt.
        const std::int64_t room = archive.Size() - at - static_cast<std::int64_t>(kArchivePrefixSize);
        // For example, 500 bytes left after the prefix allow at most 2 headers, since 500 / 172
        // rounds down to 2.
        if (count < 0 || count > room / static_cast<std::int64_t>(kFileHeaderSize))
            throw EAmblCompress(archive_messages::kCorrupt);
        std::int64_t position = at + static_cast<std::int64_t>(kArchivePrefixSize);
        for (std::int32_t i = 0; i < count; ++i) {
            FileHeaderBytes bytes{};
            if (!archive.Seek(position) || archive.Read(bytes.data(), bytes.size()) != bytes.size())
                throw EAmblCompress(archive_messages::kCorrupt);
            auto header = std::make_unique<TFileHeader>();
            header->Loaded = true;
            header->Header = DecodeFileHeader(bytes);
            // NextHeader is relative to the archive start, not to the file.
            const std::int64_t next = at + header->Header.NextHeader;
            headers_.Add(std::move(header));
            // The chain must advance by at least one whole header, so headers cannot overlap or
            // loop; the last header's link is not checked because it is never followed.
            if (i + 1 < count && next < position + static_cast<std::int64_t>(kFileHeaderSize))
                throw EAmblCompress(archive_messages::kCorrupt);
            position = next;
        }
        // The flag is set only once the whole chain has been read.
        headers_.Spanned = prefix[4] != 0;
    } catch (const EAmbrelAbnormal&) {
        // An abnormal decoding error leaves no partial list behind.
        headers_.Clear();
        throw EAmblCompress(archive_messages::kCorrupt);
    }
    for (int i = 0; i < headers_.Count(); ++i) {
        const std::int32_t id = headers_.GetFileHeaders(i).Header.UniqueID;
        // IDs outside 0 to 1999 are not indexed, and when two headers share an ID the later index
        // wins.
        if (id >= 0 && id < kUniqueIDCount) uniqueIDTable_[static_cast<std::size_t>(id)] = i;
    }
}

void TAmblCompress::WriteHeaders(Stream& target) {
    unsigned char prefix[kArchivePrefixSize];
    Put32(prefix, headers_.Count());
    // The same layout ReadHeadersFrom expects: the count in bytes 0 to 3 and the spanned flag in
    // byte 4.
    prefix[4] = headers_.Spanned ? 1 : 0;
    if (!target.Seek(0) || target.Write(prefix, sizeof prefix) != sizeof prefix)
        throw EAmblCompress(archive_messages::kCannotWriteHeaders);
    // When the archive is not spanned, only the prefix is written here.
    if (!headers_.Spanned) return;
    for (int i = 0; i < headers_.Count(); ++i) {
        TFileHeaderRecord& header = headers_.GetFileHeaders(i).Header;
        // Headers are written back to back, so each link points just past its own record, measured
        // from the target's start, which ReadHeadersFrom reads as relative to the archive start.
        header.NextHeader = Saturate(target.Position() + static_cast<std::int64_t>(kFileHeaderSize));
        const FileHeaderBytes bytes = EncodeFileHeader(header);
        if (target.Write(bytes.data(), bytes.size()) != bytes.size())
            throw EAmblCompress(archive_messages::kCannotWriteHeaders);
    }
}

void TAmblCompress::AddFiles(const std::vector<std::string>& lines, bool keep) {
    if (!keep) headers_.Clear();
    std::int32_t number = 0;
    for (const std::string& line : lines) {
        // The file is opened by its whole path; only the stored name is cut to its room.
        const std::string path = BeforeSemicolon(line);
        const auto source = OpenFile(path, common::FileAccess::Read);
        if (!source) throw EAmblCompress(archive_messages::kCannotOpenFile, {path});
        const std::int64_t size = source->Size();
        // Sizes are stored as 32-bit values, so larger files are refused rather than truncated.
        if (size > INT32_MAX) throw EAmblCompress(archive_messages::kFileTooLarge, {path});
        auto header = std::make_unique<TFileHeader>();
        header->Header.StoredName = path.substr(0, kMaxStoredName);
        header->SourcePath = path;
        header->Header.FileNumber = ++number;
        // A file whose date cannot be read is stored with date 0.0.
        header->Header.FileDate = FileDateOf(path).value_or(0.0);
        header->Header.UncompressedSize = static_cast<std::int32_t>(size);
        TVersionResource& versions = TVersionResource::Shared();
        // The shared version reader is pointed at each file in turn before its version string is
        // taken.
        versions.SetFileName(path);
        header->Header.FileVersion = versions.VersionInfo().FileVersion.substr(0, kMaxFileVersion);
        headers_.Add(std::move(header));
    }
}

void TAmblCompress::ResetTotals(bool clearCompressed) {
    std::int64_t compressed = 0, uncompressed = 0;
    for (int i = 0; i < headers_.Count(); ++i) {
        compressed += headers_.GetFileHeaders(i).Header.CompressedSize;
        uncompressed += headers_.GetFileHeaders(i).Header.UncompressedSize;
    }
    stats_.TotalDone = 0;
    stats_.TotalPercent = 0;
    stats_.Finished = false;
    // The sums are kept in 64 bits and then clamped, so many large entries cannot overflow the
    // 32-bit totals.
    stats_.TotalCompressed = Saturate(compressed);
    stats_.TotalUncompressed = Saturate(uncompressed);
    stats_.TotalRatio = Percentage(stats_.TotalCompressed, stats_.TotalUncompressed);
    // The ratio is computed before the compressed total is cleared, so it still describes the
    // archive while TotalCompressed restarts at 0.
    if (clearCompressed) stats_.TotalCompressed = 0;
}

void TAmblCompress::FillStats(const TFileHeaderRecord& header) {
    stats_.FilePercent = 0;
    stats_.FileDone = 0;
    stats_.FileName = header.StoredName;
    stats_.CompressedSize = header.CompressedSize;
    stats_.UncompressedSize = header.UncompressedSize;
    stats_.Ratio = Percentage(header.CompressedSize, header.UncompressedSize);
    stats_.Header = header;
    stats_.Finished = false;
}

int TAmblCompress::FileCount() {
    // While compressing, the list is built in memory, so nothing is loaded from disk.
    if (!headersLoaded_ && operation_ != Operation::compressing) LoadHeaders();
    return headers_.Count();
}

TlzhFileStats TAmblCompress::GetFileStats(int index, TlzhFileStats& stats) {
    if (!headersLoaded_) LoadHeaders();
    if (index < 0 || index >= headers_.Count())
        throw EAmblCompress(archive_messages::kUndefinedFile, {std::int64_t{index}});
    ResetTotals(false);
    FillStats(headers_.GetFileHeaders(index).Header);
    stats = stats_;
    return stats_;
}

int TAmblCompress::IndexOfUniqueID(int id) {
    if (!headersLoaded_) LoadHeaders();
    // Out-of-range IDs and unknown IDs both give 0, the same value as the first entry's index.
    return id >= 0 && id < kUniqueIDCount ? uniqueIDTable_[static_cast<std::size_t>(id)] : 0;
}

}  // namespace install
