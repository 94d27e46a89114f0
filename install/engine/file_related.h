#pragma once
// An install object that comes from an archive: where the archive lies, a local copy of it,
// and (for net distributions) where it is fetched from.
#include <string>

#include "install/archive/ambl_compress.h"
#include "install/engine/install_object.h"

namespace install {

class TFileRelated : public TInstallObject {
public:
    explicit TFileRelated(TComponent* owner);
    [[nodiscard]] std::string ClassName() const override { return "TFileRelated"; }

    std::string LocalArchive;  // an already present local copy of the archive
    TlzhCommand AddToArchive = TlzhCommand::lzcOverwrite;
    bool InfoRead = false;
    TDataReceivedEvent OnDataReceived;

    [[nodiscard]] const std::string& ArchiveFile() const { return archiveFile_; }
    virtual void SetArchiveFile(const std::string& archiveFile);
    [[nodiscard]] TCustomPathSpecifier* ArchiveFileType() const { return archiveFileType_; }
    virtual void SetArchiveFileType(TCustomPathSpecifier* specifier);
    [[nodiscard]] bool Net() const { return net_; }
    virtual void SetNet(bool net) { net_ = net; }
    // The net install location (a later part of the installer supplies its class).
    [[nodiscard]] TComponent* NetLocation() const { return netLocation_; }
    virtual void SetNetLocation(TComponent* location) { netLocation_ = location; }

    // Fetches the archive from the net location; without one raises IEFileRel_NoNetLocation.
    virtual void Download();
    [[nodiscard]] virtual bool HasLocalArchive() const;
    // Records the local copy under the install record ("<record>\<name>", "LocalFile").
    virtual void RememberLocalArchive(const std::string& path);
    // The recorded local copy, when it still exists; empty otherwise.
    [[nodiscard]] std::string FindLocalArchive() const;
    [[nodiscard]] virtual std::string GetArchivePath() const;

    [[nodiscard]] bool IsFileRelated() const override { return true; }
    [[nodiscard]] std::string ArchivePath() const override { return GetArchivePath(); }

protected:
    void ApplyContainerDefaults() override;

private:
    std::string archiveFile_;
    TCustomPathSpecifier* archiveFileType_ = nullptr;
    bool net_ = true;
    TComponent* netLocation_ = nullptr;
};

}  // namespace install
