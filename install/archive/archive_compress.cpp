// Compress: adding files to an archive, each as one zlib stream behind its header.
#include "install/archive/ambl_compress.h"

#include <filesystem>

#include "common/scope_guard.h"
#include "install/archive/ambl_compress_internal.h"
#include "install/archive/archive_messages.h"

namespace install {

using namespace archive_detail;

void TAmblCompress::Compress(bool append, std::int32_t uniqueID) {
    Abort = false;
    operation_ = Operation::compressing;
    headers_.Spanned = false;
    Offset = 0;
    // Runs on success and on failure alike. headersLoaded_ is cleared because the list in memory
    // now holds the new entries, possibly cut back, so the next operation reads the headers again.
    const common::ScopeExit finally([this] {
        headersLoaded_ = false;
        operation_ = Operation::none;
        filesToProcess_.clear();
    });

    RunOperation(true, [&] {
        (void)ForceDirectories(ExtractFileDir(compressedFile_));
        // Appending needs both the flag and an existing file; otherwise a new archive is created
        // even when append was asked for.
        const bool appending = append && FileExists(compressedFile_);
        std::unique_ptr<Stream> archive =
            OpenFile(compressedFile_, appending ? common::FileAccess::ReadWrite : common::FileAccess::Create);
        if (!archive) throw EAmblCompress(archive_messages::kCannotCreateFile, {compressedFile_});
        if (appending) {
            // Spanned was cleared above so that it reflects only what ReadHeadersFrom finds in
            // this archive.
            ReadHeadersFrom(*archive, 0);
            // The first volume of a set holds every header and then data that runs on into
            // the next volumes: new headers would land on that data.
            if (headers_.Spanned) throw EAmblCompress(archive_messages::kAlreadySpanned, {compressedFile_});
            AddFiles(filesToProcess_, true);
        } else {
            // A new archive starts with a fresh unique-ID table; an appended one keeps the table
            // built from its loaded headers.
            ResetUniqueIDs();
            AddFiles(filesToProcess_, false);
        }
        archive = Target(std::move(archive));

        // Entries are only counted once they are whole: on a failure the archive is cut back
        // to the last complete entry so that everything written before stays readable.
        int complete = 0;
        while (complete < headers_.Count() && headers_.GetFileHeaders(complete).Loaded) ++complete;
        // completeEnd is where the first new entry's header goes: the old file's end when
        // appending, right behind the 5-byte prefix otherwise. It moves past each entry only once
        // that entry is whole.
        std::int64_t completeEnd = appending ? archive->Size() : static_cast<std::int64_t>(kArchivePrefixSize);
        try {
            WriteHeaders(*archive);
            // WriteHeaders leaves the position elsewhere, so it is set back to where new entries
            // begin.
            if (!archive->Seek(completeEnd)) throw EAmblCompress(archive_messages::kCannotWriteHeaders);
            ResetTotals(true);
            for (int i = 0; i < headers_.Count(); ++i) {
                TFileHeader& entry = headers_.GetFileHeaders(i);
                // Loaded entries already have their data in the file and are not compressed again.
                if (entry.Loaded) continue;
                CompressEntry(*archive, entry, i, uniqueID);
                ++complete;
                completeEnd = archive->Position();
            }
            // A flush that fails is reported as a full disk.
            if (!archive->Flush()) throw EacDiskFull();
        } catch (...) {
            unsigned char count[4];
            // Example: 2 loaded entries and 3 new ones, the third failing: complete is 4, that
            // count goes into the prefix, and the file is cut at the end of the fourth entry.
            Put32(count, complete);
            // A failed seek or write is ignored here because the exception being rethrown is the
            // one that counts.
            if (archive->Seek(0)) (void)archive->Write(count, sizeof count);
            (void)archive->Flush();
            // The stream is closed before the file is cut, so the resize acts on a file that no
            // stream still holds open.
            archive.reset();
            std::error_code ignored;
            // The error_code form keeps a failing resize from replacing the original exception.
            std::filesystem::resize_file(HostPath(compressedFile_), static_cast<std::uintmax_t>(completeEnd), ignored);
            throw;
        }
    });
}

// Writes one entry where the archive now stands: a provisional header, then the deflated data,
// then the same header again with offsets and sizes filled in. The archive is left at the entry's
// end, where the next header goes.
void TAmblCompress::CompressEntry(Stream& archive, TFileHeader& entry, int index, std::int32_t uniqueID) {
    TFileHeaderRecord& header = entry.Header;
    // With no source path, the stored name is opened as the path.
    const std::string& path = entry.SourcePath.empty() ? header.StoredName : entry.SourcePath;
    const auto source = OpenFile(path, common::FileAccess::Read);
    if (!source) throw EAmblCompress(archive_messages::kCannotOpenFile, {path});
    FillStats(header);
    stats_.CompressedSize = 0;
    if (OnBeforeAdding) OnBeforeAdding(*this, stats_);

    const std::int64_t headerAt = archive.Position();
    // The provisional header only reserves the 172 bytes; its offsets and sizes are replaced once
    // the data is written.
    const FileHeaderBytes provisional = EncodeFileHeader(header);
    WriteAll(archive, provisional.data(), provisional.size());
    const std::int64_t dataAt = archive.Position();

    std::int64_t reported = 0;
    TCompressionStream* stream = nullptr;
    // The status callback needs the stream itself, so it reads it through a pointer that is set
    // just below. That is in time, because the callback runs only when output is flushed during
    // Write or Finish. Each flush can throw from AddStatus and so abort the entry.
    TCompressionStream deflater(
        CompressionLevel, [&](const unsigned char* data, std::size_t n) { WriteAll(archive, data, n); },
        [&] { AddStatus(*stream, reported); });
    stream = &deflater;
    std::vector<unsigned char> buffer(kSourceBuffer);
    for (;;) {
        const std::size_t n = source->Read(buffer.data(), buffer.size());
        if (n == 0) break;
        (void)deflater.Write(buffer.data(), n);
    }
    deflater.Finish();
    // The source may have changed since it was measured: the header tells what was read.
    header.UncompressedSize = Saturate(deflater.BytesConsumed());
    stats_.UncompressedSize = header.UncompressedSize;
    stats_.CompressedSize = Saturate(deflater.BytesProduced());
    stats_.Ratio = Percentage(stats_.CompressedSize, stats_.UncompressedSize);
    stats_.Finished = true;
    // A last report with Finished set covers the bytes since the last flush. Finished is cleared
    // again so that progress for the next entry does not show as finished.
    AddStatus(deflater, reported);
    stats_.Finished = false;

    const std::int64_t end = archive.Position();
    // Every offset in the header is a signed 32-bit field, so data that ends past INT32_MAX cannot
    // be described.
    if (end > INT32_MAX) throw EAmblCompress(archive_messages::kArchiveTooLarge, {compressedFile_});
    stats_.TotalCompressed = Saturate(static_cast<std::int64_t>(stats_.TotalCompressed) + deflater.BytesProduced());
    header.DataOffset = static_cast<std::int32_t>(dataAt);
    // EndOffset is inclusive. Example: data at 177, behind the prefix and one header, with 1000
    // compressed bytes gives end 1177, EndOffset 1176 and NextHeader 1177.
    header.EndOffset = static_cast<std::int32_t>(end - 1);
    header.NextHeader = static_cast<std::int32_t>(end);
    header.CompressedSize = stats_.CompressedSize;
    header.UniqueID = uniqueID;
    // Only IDs inside the table are recorded; the header keeps any ID as given.
    if (uniqueID >= 0 && uniqueID < kUniqueIDCount) uniqueIDTable_[static_cast<std::size_t>(uniqueID)] = index;

    const FileHeaderBytes final = EncodeFileHeader(header);
    // Seeking back to the header and then to the end again lets the next entry follow straight
    // after this one's data.
    if (!archive.Seek(headerAt)) throw EAmblCompress(archive_messages::kCannotWriteHeaders);
    WriteAll(archive, final.data(), final.size());
    if (!archive.Seek(end)) throw EAmblCompress(archive_messages::kCannotWriteHeaders);
    stats_.Header = header;
    if (OnAfterAdding) OnAfterAdding(*this, stats_);
}

// Called on each output flush and once at the end. ProcessMessages runs before the operation check
// so that a handler can end the operation. The step is what was consumed since the last call; for
// example, 200000 consumed and 131072 reported gives a step of 68928.
void TAmblCompress::AddStatus(const TCompressionStream& stream, std::int64_t& reported) {
    if (Abort) throw EacAborted();
    if (ProcessMessages) ProcessMessages();
    if (operation_ != Operation::compressing) throw EAmblCompress(archive_messages::kNoDestFile);
    const std::int64_t step = stream.BytesConsumed() - reported;
    reported = stream.BytesConsumed();
    stats_.FileDone = Saturate(stats_.FileDone + step);
    stats_.TotalDone = Saturate(stats_.TotalDone + step);
    stats_.CompressedSize = Saturate(stream.BytesProduced());
    stats_.FilePercent = PercentByte(stats_.FileDone, stats_.UncompressedSize);
    stats_.TotalPercent = PercentByte(stats_.TotalDone, stats_.TotalUncompressed);
    if (OnStatus) OnStatus(*this, stats_);
}

}  // namespace install
