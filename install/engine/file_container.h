#pragma once
// A container of install files and sub-containers: installs its children as one operation,
// sums their sizes, and turns the progress its files report into a total percentage.
#include <cstdint>
#include <string>
#include <vector>

#include "install/engine/file_related.h"
#include "install/engine/notification_parameters.h"

namespace install {

class TFileContainer : public TFileRelated {
public:
    explicit TFileContainer(TComponent* owner) : TFileRelated(owner) {}
    [[nodiscard]] std::string ClassName() const override { return "TFileContainer"; }

    std::int32_t TotalSize = 0;  // bytes of the running operation
    std::int32_t DoneSize = 0;
    bool AllowChangeDir = true;
    bool AllowChoice = true;
    std::vector<std::string> Description;
    TInstallFileStatusEvent OnStatus;
    TInstallFileNewDiskEvent OnNewDisk;
    TInstallFileNotifyEvent OnReplacing;
    TAfterInstallObjectsEvent OnAfterInstallObjects;
    TInstallContainerNotifyEvent OnBeforeInstallObjects;

    [[nodiscard]] std::string GroupName() const override { return groupName_; }
    void SetGroupName(const std::string& name) { groupName_ = name; }
    [[nodiscard]] TContainerOperation Operation() const { return operation_; }
    // Set by the operation that runs over the container (installing, compressing a build).
    void SetOperation(TContainerOperation operation) { operation_ = operation; }

    [[nodiscard]] int RegisteredType() const override { return kContainerType; }
    void DoInstall() override;
    void DoInformationEventControl(TInstallContainer* sender, int code, TObject* PO) override;

    virtual void DoNewDisk(TCustomInstallFile& file, TDiskParameter& disk);
    virtual void DoReplacing(TCustomInstallFile& file);
    virtual void DoStatus(TCustomInstallFile& file, TFileStatusParameter& status);
    // Bytes of the files (selected ones, or all), with sub-containers when asked.
    [[nodiscard]] virtual std::int32_t GetSize(bool all, bool withSubContainers) const;
    [[nodiscard]] virtual std::int32_t GetCompressedSize(bool all) const;
    [[nodiscard]] virtual TCustomInstallFile* FindFileBySource(const std::string& sourcePath) const;
    // Every file's archive information (recursively); the TInstall reads it once per run.
    virtual void ReadArchiveInfo();
    // The container's downloaded archive (its local copy) when it is there; empty otherwise.
    [[nodiscard]] std::string DownloadedArchive() const { return HasLocalArchive() ? LocalArchive : std::string(); }
    // Every file's size, date and version from its source file (building).
    virtual void ReadSourceInfo();

    [[nodiscard]] bool IsFileContainer() const override { return true; }

private:
    void StatusCode(TObject* PO);
    void CompleteFileCode(TObject* PO);

    std::string groupName_;
    TContainerOperation operation_ = TContainerOperation::idle;
};

// 100 x done / total to the nearest integer, ties to even; 0 when the total is 0.
std::uint8_t TotalPercent(std::int64_t done, std::int64_t total);

}  // namespace install
