// How an install file is placed on the machine: the replace decision, a target in use, and
// the extraction from the archive with its progress and disk prompts.
#include "common/scope_guard.h"
#include "install/engine/custom_install_file.h"
#include "install/engine/file_container.h"
#include "install/engine/notification_parameters.h"
#include "install/engine/unfinished_business.h"
#include "install/framework/strings.h"
#include "install/version/version_resource.h"

namespace install {

namespace {

const char* const kBlankDestination =
    "Cannot compress,copy, or install the following file because it's destination directory is blank. File is :%s";

}  // namespace

std::string TCustomInstallFile::GetArchivePath() const {
    const TDistributeType distribution = Distribution();
    const bool netFile =
        distribution == TDistributeType::dtWeb || (distribution != TDistributeType::dtTraditional && Net());
    if (netFile && state_ == TInstallFileState::ifsInstall) {
        if (OwnNetArchive() && HasLocalArchive()) return LocalArchive;
        if (std::string downloaded = ContainerDownloadedArchive(); !downloaded.empty()) return downloaded;
    }
    return TFileRelated::GetArchivePath();
}

void TCustomInstallFile::DoInstall() {
    DeferredReplace = false;
    Written = false;
    targetName_.clear();
    try {
        TellContainer(ic::FileStarting, this);
        if (OnBeforeInstall) OnBeforeInstall(*this);
    } catch (const EAbort&) {
        TellContainer(ic::FileSkipped, this);
        // A skipped file that is not there is not recorded as installed either.
        if (!Context().System().FileExists(InstalledPath())) throw;
        return;
    }
    if (Trim(GetFullDestDir()).empty()) throw IECustomInstallFile(kBlankDestination, {Name()});
    InstallSystem& system = Context().System();
    TargetExisted = system.FileExists(InstalledPath());
    const TReplaceDecision decision =
        TVersionResource::IsFileNewerByInfo(VersionText, InstalledPath(), OverwriteMode, SourceDate);
    // A missing target is always written: "keep" can only keep a file that is there (two
    // files without a version resource compare equal, and the target is then missing).
    bool write = decision == TReplaceDecision::rdFailed || decision == TReplaceDecision::rdReplace || !TargetExisted;
    ReplaceDecided = true;
    if (write) {
        try {
            PrepareReplace();
        } catch (const EAbort&) {
            // A silent abort here keeps the target; without one the file is skipped, as
            // nothing of it would be there.
            if (!TargetExisted) {
                TellContainer(ic::FileSkipped, this);
                throw;
            }
            write = false;
        }
    }
    Written = write;
    if (!write) {
        TellContainer(ic::FileKept, this);
        PostInstall();
        if (OnAfterInstall) OnAfterInstall(*this);
        TellContainer(ic::FileDone, this);
        InstallChildren();
        return;
    }
    if (const std::string local = FindLocalArchive(); !local.empty()) LocalArchive = local;
    const bool netFile =
        Distribution() == TDistributeType::dtWeb || (Distribution() != TDistributeType::dtTraditional && Net());
    if (netFile) {
        // A file with its own net archive fetches that; the others share their container's.
        auto* container = dynamic_cast<TFileContainer*>(GetContainer());
        if (OwnNetArchive() || !container) {
            if (!HasLocalArchive()) Download();
        } else if (container->DownloadedArchive().empty()) {
            container->Download();
        }
    }
    state_ = TInstallFileState::ifsInstall;  // GetArchivePath answers for the installation
    const std::string archivePath = GetArchivePath();
    std::unique_ptr<TAmblCompress> fresh;
    TAmblCompress& archive = netFile ? *(fresh = Context().NewArchive()) : ArchiveFor(archivePath, fresh);
    Extract(archive);
}

void TCustomInstallFile::Extract(TAmblCompress& archive) {
    TAmblCompress& shared = Context().SharedArchive();
    state_ = TInstallFileState::ifsInstall;
    // However the extraction ends: handlers off, an abort handed on, the end told, state reset.
    const common::ScopeExit finish([this, &archive, &shared] {
        archive.OnNewDisk = nullptr;
        archive.OnStatus = nullptr;
        archive.OnAborted = nullptr;
        if (archive.Abort) shared.Abort = true;
        state_ = TInstallFileState::ifsNone;
    });

    const std::string folder = GetFullDestDir();
    InstallSystem& system = Context().System();
    if (!system.ForceDirectories(folder)) throw IECustomInstallFile(kBlankDestination, {Name()});
    const std::string archivePath = GetArchivePath();
    if (Trim(archivePath).empty())
        throw IECustomInstallFile(
            "Cannot either compress or decompress the following file because it's archive file property is blank. "
            "File is :%s",
            {Name()});
    if (!SameText(archive.CompressedFile(), archivePath)) archive.SetCompressedFile(archivePath);
    archive.ExtractDirectory = folder;
    archive.DestName = destName_;
    archive.Overwrite = OverwriteMode;
    archive.OnAborted = [](TAmblCompress&) { throw EAIUserAbort(); };
    archive.OnNewDisk = [this](TAmblCompress& a, int disk, std::string& path) { OnArchiveNewDisk(a, disk, path); };
    archive.OnStatus = [this](TAmblCompress&, const TlzhFileStats& stats) { OnArchiveStatus(stats); };
    archive.SetFilesToProcess({SourcePath()});
    // A silent abort stopped the extraction: the file was not written (the target is as it
    // was), so it is neither registered nor recorded nor counted; Process swallows this.
    if (!archive.Extract()) throw EAbort();

    PostInstall();
    if (OnAfterInstall) OnAfterInstall(*this);
    TellContainer(ic::FileDone, this);
    InstallChildren();

    archive.OnNewDisk = nullptr;
    archive.OnStatus = nullptr;
    try {
        BroadcastToRun(bc::OperationEnds, nullptr);
    } catch (...) {
        archive.Abort = true;
        throw;
    }
}

void TCustomInstallFile::OnArchiveStatus(const TlzhFileStats& stats) {
    TFileStatusParameter status;
    status.FileDone = stats.FileDone;
    status.FilePercent = stats.FilePercent;
    status.FileName = stats.FileName;
    status.Stats = stats;
    status.TotalDone = stats.TotalDone;
    status.TotalPercent = stats.TotalPercent;
    if (OnStatus) OnStatus(*this, status.FilePercent, status.TotalPercent);
    BroadcastToRun(bc::Progress, &status);
    const int code = state_ == TInstallFileState::ifsCompress  ? ic::CompressProgress
                     : state_ == TInstallFileState::ifsCopying ? ic::CopyProgress
                                                               : ic::InstallProgress;
    TParameterList list{this, &status};
    TellContainer(code, &list);
}

void TCustomInstallFile::OnArchiveNewDisk(TAmblCompress& archive, int disk, std::string& path) {
    TDiskParameter parameter;
    parameter.DiskNumber = disk;
    parameter.Folder = ExtractFileDir(GetArchivePath());
    NewDiskAnswered = false;
    if (OnNewDisk) {
        OnNewDisk(*this, disk, parameter.Folder);
        NewDiskAnswered = true;
    }
    TParameterList list{this, &parameter};
    BroadcastToRun(bc::NextDisk, &list);
    TellContainer(ic::NextDisk, &list);
    if (!NewDiskAnswered) {
        common::MessageBoxRequest request;
        request.text = FormatText(Context().Translate("Please insert disk #%d"), {std::int64_t{disk}});
        request.buttons = common::MessageButtons::OkCancel;
        request.icon = common::MessageIcon::Information;
        if (Context().System().MessageBoxes().Show(request) == common::MessageAnswer::Cancel) {
            // A cancelled disk prompt ends the run as every Cancel does.
            archive.Abort = true;
            throw EAIUserAbort();
        }
    }
    path = StripBackslash(parameter.Folder);
}

void TCustomInstallFile::PrepareReplace() {
    if (OnReplacing) OnReplacing(*this);
    BroadcastToRun(bc::FileReplacing, this);
    TellContainer(ic::FileReplacing, this);

    // The target stays until the new file is complete: the archive writes it beside the
    // target and puts it in place in one step. Only a target in use waits for the restart.
    InstallSystem& system = Context().System();
    const std::string target = InstalledPath();
    if (!system.FileExists(target)) return;
    if (!system.FileInUse(target)) {
        // A read-only target is not in use: it is replaced now, as the overwrite rule decided
        // (a move at the restart could not replace it either).
        if (!system.MakeWritable(target))
            throw IECustomInstallFile(kUntranslated, "%s cannot replace the read-only file %s", {Name(), target});
        return;
    }

    // The target is in use: the new file goes beside it under a numbered name and replaces
    // it at the next start of Windows.
    DeferredReplace = true;
    const std::string folder = AddBackslash(GetFullDestDir());
    std::string numbered;
    for (int n = 1;; ++n) {
        numbered = ChangeFileExt(destName_, "." + std::to_string(n));
        if (!system.FileExists(folder + numbered)) break;
        if (n == 99999)
            throw IECustomInstallFile(kUntranslated, "%s: no free numbered name beside %s", {Name(), target});
    }
    const std::string shortTarget = system.ShortPathName(target);
    targetName_ = destName_;
    destName_ = numbered;
    InstallRoot* install = Context().Install;
    if (IsWindows95Family(system)) {
        const std::string wininit = AddBackslash(system.WindowsDirectory()) + "WININIT.INI";
        if (!system.WriteIniString(wininit, "Rename", shortTarget,
                                   AddBackslash(system.ShortPathName(StripBackslash(folder))) + numbered))
            throw IECustomInstallFile(
                "%s cannot register a routine in the register to move the files after the computer is reboot",
                {Name()});
        if (install) install->SetReboot(true);
        return;
    }
    if (install) install->SetReboot(true);
    if (system.MoveFileAtRestart(folder + numbered, target) || !install) return;
    // The system would not take the move: a batch file run once at the next start does it.
    const std::string batch = system.NewTemporaryFileName(".bat");
    // Quoted short paths: a folder such as "Program Files\Tecladix 2.0" holds spaces.
    const std::string shortFolder = AddBackslash(system.ShortPathName(StripBackslash(folder)));
    const std::string text = "erase " + Quoted(shortTarget) + "\r\n" + "move " + Quoted(shortFolder + numbered) + " " +
                             Quoted(shortTarget) + "\r\n";
    const bool written = !batch.empty() && system.WriteTextFile(batch, text);
    if (written) AddUnfinished(Context(), batch, TUnfinishedKind::DeleteFile);
    // Quoted: the temporary folder may hold spaces, and RunOnce runs the value as a command line.
    if (!written || !AddRunOnce(system.Registry(), "AmbrelBatFile", Quoted(batch)))
        throw IECustomInstallFile(
            "%s cannot register a routine in the register to move the files after the computer is reboot", {Name()});
}

}  // namespace install
