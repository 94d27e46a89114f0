// CopyFile: one file copied without compression under the overwrite rule.
#include "install/archive/ambl_compress.h"

#include "install/archive/ambl_compress_internal.h"
#include "install/archive/archive_messages.h"

namespace install {

using namespace archive_detail;

// Copies source to destination unchanged in chunks of kChunk bytes, reporting progress after each
// one. An existing destination is kept or replaced according to the Overwrite rule compared by
// version resource.
void TAmblCompress::CopyFile(const std::string& source, const std::string& destination) {
    Abort = false;
    SkipFile = false;
    Offset = 0;
    ExtractDirectory = ExtractFileDir(destination);
    DestName = ExtractFileName(destination);
    std::string dest = destination;
    bool skip = false;
    if (FileExists(dest)) {
        // rdSame and rdKeep leave an existing destination untouched; a failed comparison throws.
        switch (TVersionResource::IsFileNewerByName(source, dest, Overwrite)) {
            case TReplaceDecision::rdFailed: throw EAmblCompress(archive_messages::kCompareFailed);
            case TReplaceDecision::rdSame:
            case TReplaceDecision::rdKeep: skip = true; break;
            case TReplaceDecision::rdReplace: {
                TlzhFileStats local;
                local.FileName = source;
                // The handler may change ExtractDirectory or DestName or set SkipFile, so the
                // destination is rebuilt from them afterwards.
                if (OnReplace) OnReplace(*this, local);
                dest = AddBackslash(ExtractDirectory) + DestName;
                break;
            }
        }
    }
    if (skip || SkipFile) return;

    const std::optional<double> time = FileDateOf(source);
    const auto in = OpenFile(source, common::FileAccess::Read);
    if (!in) throw EAmblCompress(archive_messages::kCannotOpenFile, {source});
    const std::int64_t size = in->Size();
    stats_ = TlzhFileStats{};
    stats_.FileName = source;
    // An Abort stops the copy silently; the destination then stays as it was.
    struct Stopped {};
    try {
        WriteInPlaceOf(dest, time, false, [&](Stream& out) {
            unsigned char buffer[kChunk];
            for (;;) {
                const std::size_t n = in->Read(buffer, sizeof buffer);
                // Abort is checked after every read, before anything more is written.
                if (Abort) throw Stopped{};
                WriteAll(out, buffer, n);
                stats_.FileDone = Saturate(stats_.FileDone + static_cast<std::int64_t>(n));
                stats_.TotalDone = Saturate(stats_.TotalDone + static_cast<std::int64_t>(n));
                stats_.FilePercent = PercentByte(stats_.FileDone, static_cast<double>(size));
                // Only one file is copied, so the total percentage equals the file percentage.
                stats_.TotalPercent = stats_.FilePercent;
                if (OnStatus) OnStatus(*this, stats_);
                if (ProcessMessages) ProcessMessages();
                // A short read ends the copy. A source that is an exact multiple of kChunk long
                // ends on a zero-byte read that still sends one status report.
                if (n < sizeof buffer) break;
            }
        });
    } catch (const Stopped&) {
        return;
    }
    // The Finished report is sent only after a copy that ran to its end.
    stats_.Finished = true;
    if (OnStatus) OnStatus(*this, stats_);
}

}  // namespace install
