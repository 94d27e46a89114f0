/*
 * Copies a self-extracting installation onto floppies in two stages. First the loader and setup.1
 * are copied straight out of setup.exe, using byte ranges read from its trailer. Then the shared
 * archive is pointed at the files.1 part of setup.exe and spans it over disk volumes. While it
 * spans, TransferHandlers routes the archive's new-disk requests to AskForDisk, which broadcasts
 * to a change-disk page and falls back to a message box. The same handlers keep messages flowing
 * on each status report, and they are removed however the transfer ends.
 */
#include "install/build/floppy_transfer.h"

#include <algorithm>
#include <vector>

#include "common/scope_guard.h"
#include "install/archive/sfx_trailer.h"
#include "install/build/temporary_install_file.h"
#include "install/engine/distributed_install.h"
#include "install/engine/file_container.h"
#include "install/engine/notification_parameters.h"
#include "install/framework/file_system.h"
#include "install/framework/strings.h"
#include "install/framework/text_format.h"

namespace install {
namespace {

// Size of each read and write in CopyRange; pending messages are processed after every chunk.
constexpr std::int64_t kTransferBlock = 8192;

// Copies bytes [from, to) of `source` into a new file `target`, written through the
// archive's target wrapper (a floppy's room); false when any of it could not be written.
bool CopyRange(TInstallContext& context, Stream& source, std::int64_t from, std::int64_t to,
               const std::string& target) {
    // OnOpenTarget may wrap the new stream, for example in a capacity-limited stream standing for
    // a disk's room, so a full disk shows up as a short write.
    TAmblCompress& archive = context.SharedArchive();
    std::unique_ptr<Stream> out = FileStream::Create(target);
    if (!out) return false;
    if (archive.OnOpenTarget) out = archive.OnOpenTarget(std::move(out));
    // Each call seeks first, because one source stream serves both copies in TransferToFloppies.
    if (!source.Seek(from)) return false;
    std::vector<unsigned char> buffer(kTransferBlock);
    for (std::int64_t at = from; at < to;) {
        const auto want = static_cast<std::size_t>(std::min(kTransferBlock, to - at));
        const std::size_t n = source.Read(buffer.data(), want);
        // A short read means the source ended before `to`, and a short write means the target ran
        // out of room; either gives false.
        if (n != want || out->Write(buffer.data(), n) != n) return false;
        at += static_cast<std::int64_t>(n);
        context.ProcessPendingMessages();
    }
    // The result is the flush's, so an error reported only on flush also fails the copy.
    return out->Flush();
}

// Asks for the next disk as the installation asks for one: the change-disk page hears the
// broadcast with the transfer's volume file and the disk; when no page answered, a
// confirmation box asks. Cancel ends the transfer; the folder the page ends with receives the
// next volume.
void AskForDisk(TFileContainer& install, TCustomInstallFile& volume, int disk, std::string& folder) {
    TInstallContext& context = install.Context();
    InstallSystem& system = context.System();
    // The busy cursor is dropped while the user is asked and restored on every exit, the throws
    // below included.
    system.SetBusyCursor(false);
    const common::ScopeExit busy([&system] { system.SetBusyCursor(true); });
    TDiskParameter parameter;
    parameter.DiskNumber = disk;
    parameter.Folder = folder;
    // Cleared before the broadcast so that only an answer to this request counts; when a page sets
    // it, no message box is shown.
    volume.NewDiskAnswered = false;
    TParameterList list{&volume, &parameter};
    // A user abort from the page becomes IEInstall("Aborted by user"); any other exception thrown
    // by the page passes through unchanged.
    try {
        install.Broadcast(&install, bc::NextDisk, &list);
    } catch (const EAIUserAbort&) {
        throw IEInstall("Aborted by user");
    }
    // Without a page answer, a question box asks; anything but Ok aborts the transfer.
    if (!volume.NewDiskAnswered) {
        common::MessageBoxRequest request;
        request.text = FormatText(context.Translate("Please insert disk %d"), {std::int64_t{disk}});
        request.buttons = common::MessageButtons::OkCancel;
        request.icon = common::MessageIcon::Question;
        if (system.MessageBoxes().Show(request) != common::MessageAnswer::Ok) throw IEInstall("Aborted by user");
    }
    folder = StripBackslash(parameter.Folder);
}

// The archive's handlers for the transfer, cleared however it ends.
class TransferHandlers {
public:
    // The lambdas hold references to install, volume and context, so they must not outlive this
    // object. TransferToFloppies declares it after the volume, so it is destroyed before the
    // volume.
    TransferHandlers(TFileContainer& install, TCustomInstallFile& volume, TAmblCompress& archive) : archive_(archive) {
        archive_.OnNewDisk = [&install, &volume](TAmblCompress&, int disk, std::string& folder) {
            AskForDisk(install, volume, disk, folder);
        };
        TInstallContext& context = install.Context();
        // OnStatus only pumps messages, so the UI keeps responding during long spans.
        archive_.OnStatus = [&context](TAmblCompress&, const TlzhFileStats&) { context.ProcessPendingMessages(); };
    }
    TransferHandlers(const TransferHandlers&) = delete;
    TransferHandlers& operator=(const TransferHandlers&) = delete;
    // Resetting both handlers stops the shared archive from calling into a freed volume after the
    // transfer, whether it returned or threw.
    ~TransferHandlers() {
        archive_.OnNewDisk = nullptr;
        archive_.OnStatus = nullptr;
    }

private:
    TAmblCompress& archive_;
};

}  // namespace

void TransferToFloppies(DistributedInstall& distributed, const std::string& drive) {
    TFileContainer& install = distributed.RootContainer();
    TInstallContext& context = install.Context();
    // Without a self-extractor name there is no setup.exe trailer to take the byte ranges from, so
    // the transfer refuses to start.
    if (!distributed.SelfExtractorName())
        throw IEInstall(
            "Sorry... You can only transfer this installation to floppies through the self-extracting file. Usage "
            "example: setup.exe *TODISK");
    const std::string selfExtracting = install.GetArchivePath();
    // The trailer's ranges are inclusive. The loader is [0, InfoStart), setup.1 is [InfoStart,
    // InfoEnd], and files.1 starts at ArchiveStart.
    const TSelfExtractTrailer trailer = ReadSelfExtractTrailer(selfExtracting);
    const std::string folder = StripBackslash(drive);
    {
        install.ShowStatus("Transferring this installation to floppies. Please wait...");
        const common::ScopeExit hide([&install] { install.HideStatus(); });
        const auto source = FileStream::OpenRead(selfExtracting);
        if (!source)
            throw IEInstall(
                "Could not read the extraction info from the archive file %s when trying to find the correct offset "
                "into the self extracting file",
                {selfExtracting});
        // With a 4000-byte loader, InfoStart is 4000, so exactly the loader's bytes become
        // setup.exe.
        if (!CopyRange(context, *source, 0, trailer.InfoStart, folder + "\\setup.exe"))
            throw IEInstall("Cannot create setup.exe on the A drive. Probably not enough room");
        // InfoEnd is inclusive, hence the + 1 on the end of the range.
        if (!CopyRange(context, *source, trailer.InfoStart, std::int64_t{trailer.InfoEnd} + 1, folder + "\\setup.1"))
            throw IEInstall("Cannot create setup.1 on the A drive. Probably not enough room");
    }
    // The temporary volume file must be created on a form, so a TInstall owned by anything else is
    // refused.
    TInstallForm* form = InstallFormOf(&install);
    if (!form) throw IEInstall("The owner of the TInstall component must be a form");
    // The change-disk page is told about a file: the volumes the transfer writes.
    const TemporaryInstallFile volume(*form, folder + "\\files.1");
    TAmblCompress& archive = context.SharedArchive();
    // Declared after the volume so that it is destroyed first; see the destructor.
    const TransferHandlers handlers(install, *volume, archive);
    archive.SetCompressedFile(selfExtracting);
    // Offset makes the archive read files.1 from inside setup.exe at ArchiveStart rather than from
    // a separate file.
    archive.Offset = trailer.ArchiveStart;
    // Spanning writes numbered volumes of files.1 into the folder and calls OnNewDisk before each
    // further disk.
    archive.SpanToDisks(folder, "files.1");
}

}  // namespace install
