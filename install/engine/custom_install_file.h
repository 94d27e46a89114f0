#pragma once
// An install file: one file taken from the archive and written to its destination folder
// under the overwrite rules, with what it registers and records on the way.
#include <cstdint>
#include <string>

#include "install/archive/ambl_compress.h"
#include "install/engine/file_related.h"

namespace install {

enum class TInstallFileType { iftNormal, iftJustADLL, iftApplicationSpecificDLL, iftVendorSharedDLL, iftSystemWideDLL };
enum class TInstallFileState { ifsNone, ifsCompress, ifsInstall, ifsCopying };

class TCustomInstallFile : public TFileRelated {
public:
    static constexpr std::size_t kMaxVersionText = 20;

    explicit TCustomInstallFile(TComponent* owner);
    // The run-time constructors: from a source path, and from one and a container.
    TCustomInstallFile(TComponent* owner, const std::string& sourcePath);
    TCustomInstallFile(TComponent* owner, const std::string& sourcePath, TFileContainer* container);
    ~TCustomInstallFile() override;
    [[nodiscard]] std::string ClassName() const override { return "TCustomInstallFile"; }
    void Loaded() override;

    // The last placement.
    bool TargetExisted = false;
    bool DeferredReplace = false;
    bool ReplaceDecided = false;
    bool Written = false;  // false when the file there was kept
    // What the archive (or the source file) says of the file.
    std::int32_t PackedSize = 0;
    std::uint8_t ArchiveKind = 0;  // 0 none, 1 sent to a net archive, 2 compressed in this build
    bool ArchiveKindNet = false;
    std::string LastArchiveName;
    double SourceDate = 0;
    std::int32_t FileSize = 0;
    std::string VersionText;  // at most kMaxVersionText characters
    // Settings without rules.
    TOverwriteType OverwriteMode = TOverwriteType::owAlways;
    bool RegisterAsHelp = false;
    bool RunAfterInstall = false;
    bool UpdateDLLCounter = false;
    // A new-disk prompt was answered by a handler or a page.
    bool NewDiskAnswered = false;

    TInstallFileNotifyEvent OnAfterCompress, OnAfterCopy, OnAfterInstall, OnBeforeCompress, OnBeforeCopy,
        OnBeforeInstall, OnReplacing;
    TInstallFileStatusEvent OnStatus;
    TInstallFileNewDiskEvent OnNewDisk;

    // Settings whose change (outside loading) goes through the file's one check.
    [[nodiscard]] bool ActiveX() const { return activeX_; }
    virtual void SetActiveX(bool activeX);
    [[nodiscard]] std::string DestName() const override { return destName_; }
    virtual void SetDestName(const std::string& destName);
    [[nodiscard]] const std::string& FileName() const { return fileName_; }
    virtual void SetFileName(const std::string& fileName);
    [[nodiscard]] TInstallFileType FileType() const { return fileType_; }
    virtual void SetFileType(TInstallFileType fileType);
    [[nodiscard]] const std::string& IncludeFromDir() const { return includeFromDir_; }
    virtual void SetIncludeFromDir(const std::string& folder);
    void SetContainer(TInstallContainer* container) override;
    void SetDestDir(const std::string& destDir) override;
    void SetDestDirType(TCustomPathSpecifier* specifier) override;
    [[nodiscard]] TInstallFileState State() const { return state_; }
    // Assigning an operation runs it at once and leaves ifsNone.
    virtual void SetState(TInstallFileState state);
    [[nodiscard]] int UniqueID() const { return uniqueID_; }
    void SetUniqueID(int id) { uniqueID_ = id; }  // the stored value, applied while loading

    [[nodiscard]] std::string InstalledPath() const;  // full destination folder \ DestName
    [[nodiscard]] std::string SourcePath() const;     // IncludeFromDir \ FileName

    [[nodiscard]] int RegisteredType() const override { return kFileType; }
    void DoInstall() override;
    void FinishAfterReboot() override;
    void RecordUninstall(const std::string& uninstallKey) override;
    [[nodiscard]] std::string GetArchivePath() const override;

    virtual void RegisterServer();
    virtual void PrepareReplace();
    virtual void CompressFile();
    virtual void CopyUncompressed();
    virtual void ReadInfoFromArchive();
    virtual void ReadSourceInfo();
    [[nodiscard]] virtual bool IsSelfRegistering(const std::string& path) const;
    virtual void IncrementSharedDllCount();
    // Help registration, shared-DLL count, unfinished business and self-registration.
    void PostInstall();

    [[nodiscard]] bool IsInstallFile() const override { return true; }

protected:
    // Where the file finally lives: its own name, also while a deferred copy waits under a
    // numbered one.
    [[nodiscard]] std::string TargetPath() const;

private:
    enum Change : unsigned { kContainer = 1, kFileName = 2, kIncludeFromDir = 4, kDestDirType = 8 };
    // The checks and consequences of a change; `container`, `fileName` and `folder` are the
    // values the file is about to have.
    void CheckPlacement(TInstallContainer* container, const std::string& fileName, const std::string& folder,
                        unsigned changes) const;
    void ApplyConsequences(unsigned changes);
    void ApplyFileTypeDestination();
    void Extract(TAmblCompress& archive);
    TAmblCompress& ArchiveFor(const std::string& archivePath, std::unique_ptr<TAmblCompress>& fresh) const;
    void OnArchiveStatus(const TlzhFileStats& stats);
    void OnArchiveNewDisk(TAmblCompress& archive, int disk, std::string& path);
    [[nodiscard]] bool OwnNetArchive() const;
    // The downloaded archive of the file's container when it is there; empty otherwise.
    [[nodiscard]] std::string ContainerDownloadedArchive() const;
    [[nodiscard]] TDistributeType Distribution() const;

    bool activeX_ = false;
    std::string destName_;
    std::string fileName_;
    TInstallFileType fileType_ = TInstallFileType::iftNormal;
    std::string includeFromDir_;
    TInstallFileState state_ = TInstallFileState::ifsNone;
    int uniqueID_ = 0;
    std::string targetName_;  // DestName before a deferred replacement renamed it
};

class TInstallFile : public TCustomInstallFile {
public:
    using TCustomInstallFile::TCustomInstallFile;
    [[nodiscard]] std::string ClassName() const override { return "TInstallFile"; }
};

}  // namespace install
