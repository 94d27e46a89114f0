// SpanToDisks: an archive rewritten as a set of volumes, a new disk asked for whenever
// one is full.
#include "install/archive/ambl_compress.h"

#include "install/archive/ambl_compress_internal.h"
#include "install/archive/archive_messages.h"
#include "install/archive/volume_names.h"

namespace install {

using namespace archive_detail;

// Copies each entry's compressed bytes unchanged into numbered volumes, and records the entry's
// first and last volume and its offsets. The headers are written twice: first to reserve their
// space in volume 1, then once every offset is known, over the same bytes.
void TAmblCompress::SpanToDisks(const std::string& destDir, const std::string& volumeName) {
    Abort = false;
    RunOperation(false, [&] {
        if (!headersLoaded_) LoadHeaders();
        if (headers_.Spanned) throw EAmblCompress(archive_messages::kAlreadySpanned, {compressedFile_});
        currentVolume_ = 1;
        // Spanned is set before WriteHeaders so that volume 1's prefix marks it as part of a set.
        headers_.Spanned = true;
        ResetTotals(false);
        // From here on the headers in memory describe the new set, not CompressedFile.
        headersLoaded_ = false;

        const auto source = OpenFile(compressedFile_, common::FileAccess::Read);
        if (!source) throw EAmblCompress(archive_messages::kCannotOpenArchive, {compressedFile_});
        // The first volume carries the extension ".1", so that a reader finds every volume
        // of the set by its number.
        const std::string setName = ExtractFileName(volumeName);
        std::string firstVolume = AddBackslash(destDir) + VolumeFileName(setName, 1);
        // The first volume must not overwrite the archive it is read from.
        if (SameText(firstVolume, compressedFile_))
            throw EAmblCompress(archive_messages::kCannotCreateFile, {firstVolume});
        auto volume = Target(OpenFile(firstVolume, common::FileAccess::Create));
        if (!volume) throw EAmblCompress(archive_messages::kCannotCreateFile, {firstVolume});
        // These headers still carry the old offsets; the count is the same, so the rewrite at the
        // end fits the same space.
        WriteHeaders(*volume);

        std::string folder = destDir;
        for (int i = 0; i < headers_.Count(); ++i) {
            TFileHeaderRecord& header = headers_.GetFileHeaders(i).Header;
            // CopyChunk needs the entry's original EndOffset, while header is being changed to
            // describe the new set.
            const TFileHeaderRecord sourceEntry = header;
            FillStats(header);
            if (!source->Seek(static_cast<std::int64_t>(Offset) + header.DataOffset))
                throw EAmblCompress(archive_messages::kDataMissing, {compressedFile_, header.StoredName});
            header.DataOffset = Saturate(volume->Position());
            header.FirstVolume = static_cast<std::uint8_t>(currentVolume_);
            // CopyChunk moves one chunk per call, switching volumes when a disk fills, and returns
            // false once the entry's last byte is copied.
            while (CopyChunk(*source, sourceEntry, volume, folder, setName)) {
            }
            // EndOffset and LastVolume refer to whichever volume holds the entry's last byte.
            header.EndOffset = Saturate(volume->Position() - 1);
            header.LastVolume = static_cast<std::uint8_t>(currentVolume_);
        }
        if (!volume->Flush()) throw EacDiskFull();
        volume.reset();

        // firstVolume already names volume 1, and OpenVolume may ask for that disk again before
        // the headers are rewritten in place.
        auto first = Target(OpenVolume(1, true, firstVolume));
        WriteHeaders(*first);
        if (!first->Flush()) throw EacDiskFull();
    });
}

// Copies at most kChunk bytes, stopping at the entry's inclusive end. Example: end 1176 and
// position 1000 give a want of 177 when kChunk is larger.
bool TAmblCompress::CopyChunk(Stream& source, const TFileHeaderRecord& entry, std::unique_ptr<Stream>& volume,
                              std::string& destDir, const std::string& volumeName) {
    if (Abort) throw EacAborted();
    const std::int64_t end = static_cast<std::int64_t>(Offset) + entry.EndOffset;
    const std::int64_t position = source.Position();
    if (position > end) return false;
    unsigned char buffer[kChunk];
    const auto want = static_cast<std::size_t>(std::min<std::int64_t>(kChunk, end - position + 1));
    const std::size_t got = source.Read(buffer, want);
    if (got == 0) throw EAmblCompress(archive_messages::kDataMissing, {compressedFile_, entry.StoredName});
    if (ProcessMessages) ProcessMessages();
    const std::size_t written = volume->Write(buffer, got);
    // A short write means the disk is full: the volume is closed and the rest goes to a newly
    // created next volume, where it must fit whole.
    if (written < got) {
        // The disk is full: the rest of the chunk goes to the next one.
        if (!volume->Flush()) throw EacDiskFull();
        volume.reset();
        // Volume numbers are stored in one byte of the header, so the count is capped.
        if (currentVolume_ >= kMaxVolume) throw EAmblCompress(archive_messages::kTooLittleSpace);
        ++currentVolume_;
        if (!OnNewDisk) throw EAmblCompress(archive_messages::kNoNewDiskHandler);
        // destDir is the caller's folder variable, so a folder chosen here is used for later
        // volumes too.
        OnNewDisk(*this, currentVolume_, destDir);
        const std::string name = AddBackslash(destDir) + VolumeFileName(volumeName, currentVolume_);
        volume = Target(OpenFile(name, common::FileAccess::Create));
        if (!volume) throw EAmblCompress(archive_messages::kCannotCreateFile, {name});
        const std::size_t rest = got - written;
        if (volume->Write(buffer + written, rest) != rest) throw EAmblCompress(archive_messages::kTooLittleSpace);
    }
    stats_.FileDone = Saturate(stats_.FileDone + static_cast<std::int64_t>(got));
    stats_.TotalDone = Saturate(stats_.TotalDone + static_cast<std::int64_t>(got));
    // Progress is measured against compressed sizes, because the bytes are copied, not inflated.
    stats_.FilePercent = PercentByte(stats_.FileDone, stats_.CompressedSize);
    stats_.TotalPercent = PercentByte(stats_.TotalDone, stats_.TotalCompressed);
    if (OnStatus) OnStatus(*this, stats_);
    return true;
}

}  // namespace install
