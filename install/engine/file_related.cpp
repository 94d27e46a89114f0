/*
 * Finds where an object's archive lies and fetches it from the net. GetArchivePath joins the
 * archive specifier's expansion with the archive text. EffectiveNetLocation searches up the
 * containers for a location, which DownloadFile and Download use to fetch the archive into a
 * temporary file. That copy is recorded under the install record, so that FindLocalArchive can
 * find it again.
 */
#include "install/engine/file_related.h"

#include <algorithm>
#include <cmath>

#include "common/scope_guard.h"
#include "install/engine/file_container.h"
#include "install/engine/notification_parameters.h"
#include "install/framework/strings.h"
#include "install/paths/standard_specifiers.h"

namespace install {

namespace {

// The two specifiers that name an archive by themselves, leaving no text to add.
bool NamesWholeArchive(const TCustomPathSpecifier* specifier) {
    return dynamic_cast<const TpsContainerArchiveFile*>(specifier) ||
           dynamic_cast<const TpsMainArchiveFile*>(specifier);
}

}  // namespace

TFileRelated::TFileRelated(TComponent* owner) : TInstallObject(owner) { SetProcessable(true); }

// While the specifier names a whole archive, the text is dropped, so the path is the specifier's
// expansion alone.
void TFileRelated::SetArchiveFile(const std::string& archiveFile) {
    archiveFile_ = NamesWholeArchive(archiveFileType_) ? std::string() : archiveFile;
}

// Switching to a whole-archive specifier also clears any text stored before.
void TFileRelated::SetArchiveFileType(TCustomPathSpecifier* specifier) {
    CheckSpecifier(specifier);
    archiveFileType_ = specifier;
    if (NamesWholeArchive(specifier)) archiveFile_.clear();
}

TCustomNetInstallLocation* TFileRelated::EffectiveNetLocation() const {
    if (netLocation_) return netLocation_;
    // Only ancestors that are file containers are asked, and the first location found wins; the
    // TInstall's root container is the last resort.
    for (TInstallContainer* up = GetContainer(); up; up = up->ParentContainer())
        if (auto* related = dynamic_cast<TFileRelated*>(up); related && related->IsFileContainer())
            if (related->netLocation_) return related->netLocation_;
    if (InstallRoot* install = Context().Install) return install->RootContainer().NetLocation();
    return nullptr;
}

void TFileRelated::Notification(TComponent* component, Operation operation) {
    TInstallObject::Notification(component, operation);
    // Clears the reference when that location component is removed, so no pointer to it remains.
    if (operation == Operation::opRemove && component == netLocation_) SetNetLocation(nullptr);
}

bool TFileRelated::DownloadFile(const std::string& remoteName, const std::string& localPath) {
    TCustomNetInstallLocation* location = EffectiveNetLocation();
    if (!location) throw IEFileRel_NoNetLocation("Could not find a net install location for %s", {Name()});
    TInstallContext& context = Context();
    // The progress goes up from here as a child's would: a TInstall without a container
    // follows its own downloads.
    TInstallContainer* listener = GetContainer();
    // A file container with no container of its own reports its downloads to itself.
    if (!listener && IsFileContainer()) listener = this;
    location->EngineDataReceived = [this, listener](TCustomNetInstallLocation&, const std::string& file,
                                                    std::int32_t bytes, std::int32_t total, std::int32_t size,
                                                    const void* buffer) {
        if (OnDataReceived) OnDataReceived(*this, file, bytes, total, size, buffer);
        if (!listener) return;
        TDownloadStatusParameter status;
        status.Bytes = bytes;
        status.FileName = file;
        status.TotalBytes = total;
        status.FileSize = size;
        // Compares the bytes received so far with the file size, rounded and capped at 100. For
        // example, 750 of 1,000 bytes gives 75, and a size of 0 gives 0.
        status.TotalPercent =
            size > 0
                ? static_cast<std::uint8_t>(std::min(100.0, std::nearbyint(static_cast<double>(total) * 100.0 / size)))
                : 0;
        listener->DoInformationEventControl(this, ic::DownloadProgress, &status);
    };
    location->ProcessMessages = [&context] { context.ProcessPendingMessages(); };
    // The callbacks hold this object and the context, so they are detached on every exit, a throw
    // included.
    const common::ScopeExit detach([location] {
        location->EngineDataReceived = nullptr;
        location->ProcessMessages = nullptr;
    });
    try {
        location->Download(remoteName, localPath);
    } catch (...) {
        (void)context.System().RemoveFile(localPath);  // a part of a file is no archive
        throw;
    }
    if (!location->CancelledFlag) return true;
    (void)context.System().RemoveFile(localPath);
    return false;
}

void TFileRelated::Download() {
    // Checked here so the error comes before any temporary file name is taken.
    if (!EffectiveNetLocation())
        throw IEFileRel_NoNetLocation("Could not find a net install location for %s", {Name()});
    const std::string local = Context().System().NewTemporaryFileName(".1");
    // An object named Main fetches Main.1; the local archive is remembered only after a complete
    // transfer.
    if (!DownloadFile(Name() + ".1", local)) throw EAIUserAbort();
    RememberLocalArchive(local);
}

bool TFileRelated::HasLocalArchive() const {
    // A blank or whitespace-only path counts as no copy.
    return !Trim(LocalArchive).empty() && Context().System().FileExists(LocalArchive);
}

void TFileRelated::RememberLocalArchive(const std::string& path) {
    LocalArchive = path;
    const std::string& record = Context().InstallRecordKey;
    // Without an install record, the copy is kept only in LocalArchive.
    if (record.empty()) return;
    Context().System().Registry().WriteString(kHKeyLocalMachine, record + "\\" + Name(), "LocalFile", path);
}

std::string TFileRelated::FindLocalArchive() const {
    const std::string& record = Context().InstallRecordKey;
    if (record.empty()) return {};
    const std::string path =
        Context().System().Registry().ReadString(kHKeyLocalMachine, record + "\\" + Name(), "LocalFile", "");
    // A recorded path whose file has gone yields empty, as does an empty record.
    return !path.empty() && Context().System().FileExists(path) ? path : std::string();
}

std::string TFileRelated::GetArchivePath() const {
    // The expansion and the text are joined without adding a separator, and a trailing backslash
    // is stripped; ExpandPath takes a non-const object, hence the cast.
    if (!archiveFileType_) return StripBackslash(archiveFile_);
    return StripBackslash(archiveFileType_->ExpandPath(const_cast<TFileRelated*>(this)) + archiveFile_);
}

void TFileRelated::ApplyContainerDefaults() {
    TInstallObject::ApplyContainerDefaults();
    TInstallContainer* container = GetContainer();
    // Inside a file-related container, the archive follows the container's archive and no text is
    // kept. An object outside any container loses the container-archive specifier, which would
    // have nothing to expand against.
    if (container && container->IsFileRelated()) {
        SetArchiveFileType(&FindSpecifier<TpsContainerArchiveFile>(*this));
        SetArchiveFile("");
    } else if (!container && dynamic_cast<TpsContainerArchiveFile*>(archiveFileType_)) {
        archiveFileType_ = nullptr;
    }
}

}  // namespace install
