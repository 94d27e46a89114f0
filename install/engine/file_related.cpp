#include "install/engine/file_related.h"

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

void TFileRelated::SetArchiveFile(const std::string& archiveFile) {
    archiveFile_ = NamesWholeArchive(archiveFileType_) ? std::string() : archiveFile;
}

void TFileRelated::SetArchiveFileType(TCustomPathSpecifier* specifier) {
    CheckSpecifier(specifier);
    archiveFileType_ = specifier;
    if (NamesWholeArchive(specifier)) archiveFile_.clear();
}

void TFileRelated::Download() {
    if (!netLocation_) throw IEFileRel_NoNetLocation("Could not find a net install location for %s", {Name()});
    throw IEFileRel_NoNetLocation(kUntranslated, "%s: downloading from a net location is not available in this build",
                                  {Name()});
}

bool TFileRelated::HasLocalArchive() const {
    return !Trim(LocalArchive).empty() && Context().System().FileExists(LocalArchive);
}

void TFileRelated::RememberLocalArchive(const std::string& path) {
    LocalArchive = path;
    const std::string& record = Context().InstallRecordKey;
    if (record.empty()) return;
    Context().System().Registry().WriteString(kHKeyLocalMachine, record + "\\" + Name(), "LocalFile", path);
}

std::string TFileRelated::FindLocalArchive() const {
    const std::string& record = Context().InstallRecordKey;
    if (record.empty()) return {};
    const std::string path =
        Context().System().Registry().ReadString(kHKeyLocalMachine, record + "\\" + Name(), "LocalFile", "");
    return !path.empty() && Context().System().FileExists(path) ? path : std::string();
}

std::string TFileRelated::GetArchivePath() const {
    if (!archiveFileType_) return StripBackslash(archiveFile_);
    return StripBackslash(archiveFileType_->ExpandPath(const_cast<TFileRelated*>(this)) + archiveFile_);
}

void TFileRelated::ApplyContainerDefaults() {
    TInstallObject::ApplyContainerDefaults();
    TInstallContainer* container = GetContainer();
    if (container && container->IsFileRelated()) {
        SetArchiveFileType(&FindSpecifier<TpsContainerArchiveFile>(*this));
        SetArchiveFile("");
    } else if (!container && dynamic_cast<TpsContainerArchiveFile*>(archiveFileType_)) {
        archiveFileType_ = nullptr;
    }
}

}  // namespace install
