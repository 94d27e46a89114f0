// Extract: named entries inflated into the extraction folder, across volumes when the
// archive is a set.
#include "install/archive/ambl_compress.h"

#include "common/scope_guard.h"
#include "install/archive/ambl_compress_internal.h"
#include "install/archive/archive_messages.h"
#include "install/archive/volume_names.h"

namespace install {

using namespace archive_detail;

// Extracts the listed entries in order; the first failure stops the rest. completed is set only
// after the last entry, so false comes back whenever RunOperation returns without the work running
// to its end.
bool TAmblCompress::Extract() {
    Abort = false;
    operation_ = Operation::extracting;
    const common::ScopeExit finally([this] {
        filesToProcess_.clear();
        DestName.clear();
        operation_ = Operation::none;
    });

    bool completed = false;
    RunOperation(true, [&] {
        // The headers are read once and then reused; Compress and SpanToDisks clear
        // headersLoaded_, which forces a fresh read.
        if (!headersLoaded_) LoadHeaders();
        currentVolume_ = 0;
        ResetTotals(false);
        for (const std::string& line : filesToProcess_) ExtractEntry(line);
        completed = true;
    });
    return completed;
}

void TAmblCompress::ExtractEntry(const std::string& line) {
    SkipFile = false;
    // Only the part before a semicolon is matched; the full line goes into the error message.
    const std::string wanted = BeforeSemicolon(line);
    int found = -1;
    // Names are compared without regard to case, and the first match wins.
    for (int i = 0; i < headers_.Count() && found < 0; ++i)
        if (SameText(headers_.GetFileHeaders(i).Header.StoredName, wanted)) found = i;
    if (found < 0) throw EAmblCompress(archive_messages::kNotInArchive, {line, compressedFile_});
    const TFileHeaderRecord entry = headers_.GetFileHeaders(found).Header;

    FillStats(entry);
    // A DestName set by the caller applies to the first entry only, because it is cleared after
    // each one. A blank DestName falls back to the file part of the stored name.
    if (Trim(DestName).empty()) DestName = ExtractFileName(entry.StoredName);
    if (OnBeforeExtracting) OnBeforeExtracting(*this, stats_);
    // Any folder part is stripped from DestName, so the folder comes only from ExtractDirectory.
    // The path is built again after OnReplace because that handler may change either one.
    auto destination = [&] {
        DestName = ExtractFileName(DestName);
        return AddBackslash(ExtractDirectory) + DestName;
    };
    std::string dest = destination();

    bool skip = false;
    if (FileExists(dest)) {
        // The entry's stored version and date are compared with the existing file.
        switch (TVersionResource::IsFileNewerByInfo(entry.FileVersion, dest, Overwrite, entry.FileDate)) {
            case TReplaceDecision::rdFailed: throw EAmblCompress(archive_messages::kCompareFailed);
            case TReplaceDecision::rdSame:
            case TReplaceDecision::rdKeep: skip = true; break;
            case TReplaceDecision::rdReplace:
                if (OnReplace) OnReplace(*this, stats_);
                dest = destination();
                break;
        }
    }
    if (skip || SkipFile) {
        stats_.Finished = true;
        if (OnStatus) OnStatus(*this, stats_);
        DestName.clear();  // the next entry must not inherit this one's name
        return;
    }
    // This check comes after the handlers, so a name they set is checked too.
    if (!IsPlainFileName(DestName)) throw EAmblCompress(archive_messages::kCannotCreateFile, {dest});

    // In a single-file archive FirstVolume is 0: volume 1 is asked for, but with Spanned false
    // OpenVolume keeps the archive's own name. currentVolume_ stays 0, which matches LastVolume 0
    // when InflateEntry reads.
    auto volume = OpenVolume(entry.FirstVolume == 0 ? 1 : entry.FirstVolume, false, compressedFile_);
    currentVolume_ = entry.FirstVolume;
    (void)ForceDirectories(ExtractFileDir(dest));
    // The entry is inflated beside dest and replaces it only when whole, of the right size
    // and dated: a corrupt entry, a full disk or a Cancel leaves dest as it was.
    WriteInPlaceOf(dest, entry.FileDate, true, [&](Stream& out) {
        std::int64_t written = 0;
        // If the seek fails nothing is inflated, and the size check below throws unless the entry
        // is empty.
        const bool positioned = volume->Seek(static_cast<std::int64_t>(Offset) + entry.DataOffset);
        if (positioned) InflateEntry(entry, *volume, out, written);
        stats_.Finished = true;
        if (OnStatus) OnStatus(*this, stats_);
        volume.reset();
        // Throwing inside the callback abandons the in-place write.
        if (written != entry.UncompressedSize) throw EAmblCompress(archive_messages::kSizeMismatch, {entry.StoredName});
    });
    DestName.clear();
}

void TAmblCompress::InflateEntry(const TFileHeaderRecord& entry, Stream& volumeStart, Stream& dest,
                                 std::int64_t& written) {
    // The first volume is the caller's; later ones are opened here.
    Stream* volume = &volumeStart;
    std::unique_ptr<Stream> laterVolume;
    InflateGuard inflater;
    z_stream& z = inflater.stream;
    std::vector<unsigned char> input(kInflateInput), output(kInflateOutput);

    // Reads are bounded only on the entry's last volume, where they stop at the inclusive
    // EndOffset. Example: Offset 0, EndOffset 1176, position 1000 leaves 177 bytes; earlier
    // volumes are read to their end.
    auto readInput = [&]() -> std::size_t {
        std::size_t want = input.size();
        if (currentVolume_ == entry.LastVolume) {
            const std::int64_t left = static_cast<std::int64_t>(Offset) + entry.EndOffset + 1 - volume->Position();
            if (left <= 0) return 0;
            want = static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(want)));
        }
        return volume->Read(input.data(), want);
    };

    bool ended = false;
    // One pass per volume the entry covers; a single-file entry (0 to 0) gets one pass.
    const int passes = entry.LastVolume - currentVolume_ + 1;
    for (int pass = 0; pass < passes && !ended; ++pass) {
        for (;;) {
            z.next_out = output.data();
            z.avail_out = static_cast<uInt>(output.size());
            // Fills the output buffer until it is full, the zlib stream ends, or this volume
            // yields no more input.
            while (z.avail_out > 0 && !ended) {
                if (z.avail_in == 0) {
                    const std::size_t n = readInput();
                    if (n == 0) break;
                    z.next_in = input.data();
                    z.avail_in = static_cast<uInt>(n);
                }
                const int result = inflate(&z, Z_NO_FLUSH);
                // A stream asking for a dictionary can never go on: it is as broken as a negative code.
                if (result < 0 || result == Z_NEED_DICT) throw EZlibError();
                if (result == Z_STREAM_END) ended = true;
            }
            const std::size_t produced = output.size() - z.avail_out;
            StatusStep();
            // The check comes before the write, so a stream longer than its header says never
            // writes past the recorded size.
            if (written + static_cast<std::int64_t>(produced) > entry.UncompressedSize)
                throw EAmblCompress(archive_messages::kSizeMismatch, {entry.StoredName});
            WriteAll(dest, output.data(), produced);
            written += static_cast<std::int64_t>(produced);
            stats_.FileDone = Saturate(stats_.FileDone + static_cast<std::int64_t>(produced));
            stats_.TotalDone = Saturate(stats_.TotalDone + static_cast<std::int64_t>(produced));
            stats_.FilePercent = PercentByte(stats_.FileDone, entry.UncompressedSize);
            stats_.TotalPercent = PercentByte(stats_.TotalDone, stats_.TotalUncompressed);
            if (OnStatus) OnStatus(*this, stats_);
            // No output means this volume's input is used up or the stream has ended.
            if (produced == 0) break;
        }
        // Only a volume set goes on in another file.
        if (ended || !headers_.Spanned || currentVolume_ >= entry.LastVolume) break;
        ++currentVolume_;
        // compressedFile_ is passed by reference, and OpenVolume rewrites it to the name of the
        // volume it opened, disk folder included.
        laterVolume = OpenVolume(currentVolume_, false, compressedFile_);
        volume = laterVolume.get();
    }
}

// Makes up to kOpenVolumeAttempts tries. In a set, the name becomes that volume's file name. A
// missing file asks OnNewDisk for a folder and retries there; with no handler it throws at once.
// Both name and folder changes are kept in the caller's variable.
std::unique_ptr<Stream> TAmblCompress::OpenVolume(int volume, bool readWrite, std::string& name) {
    for (int attempt = 0; attempt < kOpenVolumeAttempts; ++attempt) {
        if (headers_.Spanned) name = VolumeFileName(name, volume);
        if (!FileExists(name)) {
            if (!OnNewDisk) throw EAmblCompress(archive_messages::kNoDiskFile, {std::int64_t{volume}});
            std::string folder = StripBackslash(ExtractFilePath(name));
            OnNewDisk(*this, volume, folder);
            name = AddBackslash(folder) + ExtractFileName(name);
            if (!FileExists(name)) continue;
        }
        std::unique_ptr<Stream> stream =
            OpenFile(name, readWrite ? common::FileAccess::ReadWrite : common::FileAccess::Read);
        if (!stream) throw EAmblCompress(archive_messages::kCannotOpenArchive, {name});
        return stream;
    }
    throw EAmblCompress(archive_messages::kCannotOpenArchive, {name});
}

}  // namespace install
