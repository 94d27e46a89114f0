/*
 * Runs a container's install and turns its files' progress into totals. DoInstall marks the
 * container as installing, sums the selected sizes into TotalSize and installs the children.
 * Meanwhile DoInformationEventControl takes each file's notification, adds its bytes to DoneSize,
 * derives a total percentage, tells the handlers and the run, and passes the notification on to
 * the parent container. Byte sums are kept in 64 bits and clamped into the 32-bit fields.
 */
#include "install/engine/file_container.h"

#include <algorithm>
#include <limits>

#include "common/scope_guard.h"
#include "install/engine/custom_install_file.h"
#include "install/framework/strings.h"

namespace install {

namespace {

// Limits a 64-bit sum to 0..INT32_MAX, so a negative value becomes 0 and 3,000,000,000 becomes
// 2,147,483,647.
std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Works in doubles through PercentByte; for example 750 done of 1,000 gives 75.
std::uint8_t TotalPercent(std::int64_t done, std::int64_t total) {
    return PercentByte(static_cast<double>(done), static_cast<double>(total));
}

void TFileContainer::DoInstall() {
    // Notifications are dropped while the container is idle, so the state is set before anything
    // can report progress; the guard restores idle on every exit, a throw included.
    operation_ = TContainerOperation::installing;
    const common::ScopeExit idle([this] { operation_ = TContainerOperation::idle; });
    InstallSystem& system = Context().System();
    system.SetBusyCursor(true);
    // Resets the cursor if installing throws; on the normal path the guard is dismissed and the
    // cursor is reset by hand before the closing broadcast.
    common::ScopeExit busy([&system] { system.SetBusyCursor(false); });
    // A local copy recorded by an earlier run replaces LocalArchive only when it still exists.
    if (const std::string local = FindLocalArchive(); !local.empty()) LocalArchive = local;
    ReadArchiveInfo();
    BroadcastToRun(bc::ContainerInstalls, nullptr);
    TellContainer(ic::ContainerStarts, nullptr);
    // DoneSize restarts at 0, so the run's first percentage starts from nothing.
    TotalSize = GetSize(false, true);
    DoneSize = 0;
    if (OnBeforeInstallObjects) OnBeforeInstallObjects(*this);
    InstallChildren();
    TellContainer(ic::ContainerEnds, nullptr);
    busy.Dismiss();
    system.SetBusyCursor(false);
    BroadcastToRun(bc::OperationEnds, nullptr);
    if (OnAfterInstallObjects) OnAfterInstallObjects(*this, Context().SharedArchive().Abort);
}

void TFileContainer::DoStatus(TCustomInstallFile& file, TFileStatusParameter& status) {
    if (OnStatus) OnStatus(file, status.FilePercent, status.TotalPercent);
    BroadcastToRun(bc::Progress, &status);
}

void TFileContainer::DoReplacing(TCustomInstallFile& file) {
    if (OnReplacing) OnReplacing(file);
    BroadcastToRun(bc::FileReplacing, &file);
}

// Without a handler the file's NewDiskAnswered flag stays as it was.
void TFileContainer::DoNewDisk(TCustomInstallFile& file, TDiskParameter& disk) {
    if (!OnNewDisk) return;
    OnNewDisk(file, disk.DiskNumber, disk.Folder);
    file.NewDiskAnswered = true;
}

// Expects a parameter list holding the file first and its TFileStatusParameter second, and throws
// on anything else.
void TFileContainer::StatusCode(TObject* PO) {
    auto* list = dynamic_cast<TParameterList*>(PO);
    if (!list) throw IEFileContainer("DoInformationEventControl--PO is not a TList object");
    if (list->Items.size() < 2)
        throw IEFileContainer("DoInformationEventControl--Not engouh parameters for status event");
    auto* file = dynamic_cast<TCustomInstallFile*>(list->Items[0]);
    if (!file) throw IEFileContainer("DoInformationEventControl says bad first parameter");
    auto* status = dynamic_cast<TFileStatusParameter*>(list->Items[1]);
    if (!status) throw IEFileContainer("DoInformationEventControl says bad second parameter");
    // The file's progress is added to the bytes already finished; for example DoneSize 1,000,
    // FileDone 500 and TotalSize 3,000 give TotalDone 1,500 and 50 percent.
    const std::int64_t totalDone = std::int64_t{DoneSize} + status->FileDone;
    status->TotalDone = Clamp32(totalDone);
    status->TotalPercent = TotalPercent(totalDone, TotalSize);
    DoStatus(*file, *status);
    // Only a finished file moves DoneSize on, by its uncompressed size, so the next file's
    // progress counts from the new base.
    if (status->Stats.Finished && operation_ != TContainerOperation::idle)
        DoneSize = Clamp32(std::int64_t{DoneSize} + status->Stats.UncompressedSize);
}

// A skipped or kept file counts as fully done at once: 100 percent with its whole FileSize, which
// DoneSize also gains. DoneSize 1,000, FileSize 200 and TotalSize 2,000 give 60 percent.
void TFileContainer::CompleteFileCode(TObject* PO) {
    auto* file = dynamic_cast<TCustomInstallFile*>(PO);
    if (!file) throw IEFileContainer("DoInformationEventControl parameter is not TInstallFile");
    TFileStatusParameter status;
    status.FileName = file->SourcePath();
    status.FilePercent = 100;
    status.FileDone = file->FileSize;
    const std::int64_t totalDone = std::int64_t{DoneSize} + file->FileSize;
    status.TotalDone = Clamp32(totalDone);
    status.TotalPercent = TotalPercent(totalDone, TotalSize);
    DoStatus(*file, status);
    DoneSize = Clamp32(totalDone);
}

void TFileContainer::DoInformationEventControl(TInstallContainer* sender, int code, TObject* PO) {
    // An idle container drops the notification entirely, without passing it to its parent.
    if (operation_ == TContainerOperation::idle) return;
    // Progress-range codes other than the start and end markers, and the replacing, skipped and
    // kept codes, need a parameter object.
    const bool needsPO = (code >= ic::InstallProgress && code <= ic::DownloadProgress && code != ic::ContainerStarts &&
                          code != ic::ContainerEnds) ||
                         code == ic::FileReplacing || code == ic::FileSkipped || code == ic::FileKept;
    if (needsPO && !PO) throw IEFileContainer("%s got a nil PO parameter", {Name()});
    switch (code) {
        case ic::InstallProgress:
        case ic::CompressProgress:
        case ic::CopyProgress: StatusCode(PO); break;
        case ic::FileSkipped:
        case ic::FileKept: CompleteFileCode(PO); break;
        case ic::FileReplacing: {
            auto* file = dynamic_cast<TCustomInstallFile*>(PO);
            if (!file) throw IEFileContainer("DoInformationEventControl parameter is not TInstallFile");
            DoReplacing(*file);
            break;
        }
        // The container's handler answers the disk prompt before the run hears of it.
        case ic::NextDisk: {
            auto* list = dynamic_cast<TParameterList*>(PO);
            if (!list) throw IEFileContainer("DoInformationEventControl--PO is not a TList object");
            auto* file = list->Items.size() > 0 ? dynamic_cast<TCustomInstallFile*>(list->Items[0]) : nullptr;
            if (!file) throw IEFileContainer("DoInformationEventControl says bad %d parameter", {std::int64_t{1}});
            auto* disk = list->Items.size() > 1 ? dynamic_cast<TDiskParameter*>(list->Items[1]) : nullptr;
            if (!disk) throw IEFileContainer("DoInformationEventControl says bad %d parameter", {std::int64_t{2}});
            DoNewDisk(*file, *disk);
            BroadcastToRun(bc::NextDisk, PO);
            break;
        }
        case ic::DownloadProgress: {
            auto* download = dynamic_cast<TDownloadStatusParameter*>(PO);
            if (!download)
                throw IEFileContainer("The PO object passed to %s is not a TDownloadStatusParameter object", {Name()});
            // The container's handler gets only the counts here, with a null data buffer.
            if (OnDataReceived)
                OnDataReceived(*this, download->FileName, download->Bytes, download->TotalBytes, download->FileSize,
                               nullptr);
            BroadcastToRun(bc::DownloadProgress, download);
            break;
        }
        // Other codes are handled only by being passed up.
        default: break;
    }
    // The parent receives the original sender and parameter, so each enclosing container handles
    // the same event under its own rules.
    if (TInstallContainer* parent = ParentContainer()) parent->DoInformationEventControl(sender, code, PO);
}

// A sub-container counts only when withSubContainers is set, and then through all its levels.
// Unless `all` is set, unselected files and sub-containers are left out, together with everything
// beneath them.
std::int32_t TFileContainer::GetSize(bool all, bool withSubContainers) const {
    std::int64_t total = 0;
    for (const TInstallContainer* child : Children()) {
        if (const auto* file = dynamic_cast<const TCustomInstallFile*>(child)) {
            if (all || file->IsSelected()) total += file->FileSize;
        } else if (const auto* group = dynamic_cast<const TFileContainer*>(child); group && withSubContainers) {
            if (all || group->IsSelected()) total += group->GetSize(all, true);
        }
    }
    return Clamp32(total);
}

// Sums PackedSize the same way GetSize sums FileSize, but always descends into sub-containers.
std::int32_t TFileContainer::GetCompressedSize(bool all) const {
    std::int64_t total = 0;
    for (const TInstallContainer* child : Children()) {
        if (const auto* file = dynamic_cast<const TCustomInstallFile*>(child)) {
            if (all || file->IsSelected()) total += file->PackedSize;
        } else if (const auto* group = dynamic_cast<const TFileContainer*>(child)) {
            if (all || group->IsSelected()) total += group->GetCompressedSize(all);
        }
    }
    return Clamp32(total);
}

// Looks only at direct children, compares SourcePath without regard to case, and returns the first
// match or null.
TCustomInstallFile* TFileContainer::FindFileBySource(const std::string& sourcePath) const {
    for (TInstallContainer* child : Children())
        if (auto* file = dynamic_cast<TCustomInstallFile*>(child); file && SameText(file->SourcePath(), sourcePath))
            return file;
    return nullptr;
}

// Files read their own archive information; sub-containers repeat the walk over their children.
void TFileContainer::ReadArchiveInfo() {
    ContainerWalk children(Context(), Children());
    children.ForEach([](TInstallContainer* child) {
        if (auto* file = dynamic_cast<TCustomInstallFile*>(child))
            file->ReadInfoFromArchive();
        else if (auto* group = dynamic_cast<TFileContainer*>(child))
            group->ReadArchiveInfo();
    });
}

void TFileContainer::ReadSourceInfo() {
    ContainerWalk children(Context(), Children());
    children.ForEach([](TInstallContainer* child) {
        if (auto* file = dynamic_cast<TCustomInstallFile*>(child))
            file->ReadSourceInfo();
        else if (auto* group = dynamic_cast<TFileContainer*>(child))
            group->ReadSourceInfo();
    });
}

}  // namespace install
