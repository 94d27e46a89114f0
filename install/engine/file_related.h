#pragma once
// An install object that comes from an archive: where the archive lies, a local copy of it,
// and (for net distributions) where it is fetched from.
#include <string>

#include "install/archive/ambl_compress.h"
#include "install/engine/install_object.h"
#include "install/net/net_install_location.h"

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
    // The object's own net install location, as set.
    [[nodiscard]] TCustomNetInstallLocation* NetLocation() const { return netLocation_; }
    virtual void SetNetLocation(TCustomNetInstallLocation* location) { netLocation_ = location; }
    // Where the object's archive is fetched from: its own location, else its file
    // container's, else the TInstall's; null when none is set anywhere.
    [[nodiscard]] TCustomNetInstallLocation* EffectiveNetLocation() const;

    // Fetches the object's net archive ("<name>.1") from its net location into a new
    // temporary file and records that copy as its local archive. Raises
    // IEFileRel_NoNetLocation without a location; a cancelled transfer raises EAIUserAbort.
    // Nothing of a failed or cancelled transfer is kept.
    virtual void Download();
    // Fetches one named file from the object's net location into `localPath`, telling the
    // containers the progress (1014) and keeping the windows alive; false when cancelled.
    // A failed or cancelled transfer leaves no local file.
    bool DownloadFile(const std::string& remoteName, const std::string& localPath);
    [[nodiscard]] virtual bool HasLocalArchive() const;
    // Records the local copy under the install record ("<record>\<name>", "LocalFile").
    virtual void RememberLocalArchive(const std::string& path);
    // The recorded local copy, when it still exists; empty otherwise.
    [[nodiscard]] std::string FindLocalArchive() const;
    [[nodiscard]] virtual std::string GetArchivePath() const;

    [[nodiscard]] bool IsFileRelated() const override { return true; }
    [[nodiscard]] std::string ArchivePath() const override { return GetArchivePath(); }

    void Notification(TComponent* component, Operation operation) override;

protected:
    void ApplyContainerDefaults() override;

private:
    std::string archiveFile_;
    TCustomPathSpecifier* archiveFileType_ = nullptr;
    bool net_ = true;
    TCustomNetInstallLocation* netLocation_ = nullptr;
};

}  // namespace install
