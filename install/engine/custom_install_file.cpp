/*
 * Implements an installer file component that registers itself in the shared install context under
 * an allocated unique ID. It tracks where the file comes from (a folder plus a name) and where it
 * goes, and it derives help registration, ActiveX, file type, overwrite mode and destination
 * folder from those values. Outside of loading, each setter first validates through
 * CheckPlacement, then stores the value, then calls ApplyConsequences with a bit for what changed.
 * Assigning a State runs one operation: compressing the source into an archive entry keyed by the
 * unique ID, Process, or copying uncompressed to the installed path. ReadInfoFromArchive and
 * ReadSourceInfo fill in size, date and version from an archive header or from the source file.
 */
#include "install/engine/custom_install_file.h"

#include "common/little_endian.h"
#include "common/scope_guard.h"
#include "install/engine/file_container.h"
#include "install/framework/strings.h"
#include "install/paths/standard_specifiers.h"
#include "install/version/version_data.h"
#include "install/version/version_resource.h"

namespace install {

namespace {

// Compares the extension against each candidate with SameText, so case does not matter. For
// example, "setup.ocx" matches ".OCX".
bool HasExtension(const std::string& name, std::initializer_list<const char*> extensions) {
    const std::string ext = ExtractFileExt(name);
    for (const char* candidate : extensions)
        if (SameText(ext, candidate)) return true;
    return false;
}

}  // namespace

// Every constructor ends up here, so each instance holds a freshly allocated ID and is listed in
// Context().Files. The destructor undoes both.
TCustomInstallFile::TCustomInstallFile(TComponent* owner) : TFileRelated(owner) {
    SetNet(false);
    uniqueID_ = Context().UniqueIDs.Allocate();
    Context().Files.Add(this);
}

// Sets the folder before the name, so the source path is complete when SetFileName runs.
// SetFileName also copies the name into destName_ when not loading.
TCustomInstallFile::TCustomInstallFile(TComponent* owner, const std::string& sourcePath) : TCustomInstallFile(owner) {
    SetIncludeFromDir(ExtractFileDir(sourcePath));
    SetFileName(ExtractFileName(sourcePath));
}

// The container is assigned last, so the duplicate check in CheckPlacement compares the full
// folder-plus-name path.
TCustomInstallFile::TCustomInstallFile(TComponent* owner, const std::string& sourcePath, TFileContainer* container)
    : TCustomInstallFile(owner) {
    SetIncludeFromDir(ExtractFileDir(sourcePath));
    SetFileName(ExtractFileName(sourcePath));
    SetContainer(container);
}

TCustomInstallFile::~TCustomInstallFile() {
    TInstallContext& context = Context();
    context.Files.Remove(this);
    context.UniqueIDs.Free(uniqueID_);
    // The file is also removed from FailedRegistrations, so that list holds no pointer to a
    // destroyed file.
    std::erase(context.FailedRegistrations, this);
}

void TCustomInstallFile::Loaded() {
    TFileRelated::Loaded();
    // After streaming, the stored ID must not be held by any other loaded file, otherwise loading
    // fails.
    if (!Context().UniqueIDs.MarkLoaded(uniqueID_))
        throw IECustomInstallFile("The UniqueID %d of %s is already used by another file",
                                  {std::int64_t{uniqueID_}, Name()});
}

// For example, a full destination dir "C:\App" and destName_ "a.dll" give "C:\App\a.dll".
// TargetPath differs only when targetName_ is set.
std::string TCustomInstallFile::InstalledPath() const { return AddBackslash(GetFullDestDir()) + destName_; }

std::string TCustomInstallFile::SourcePath() const { return AddBackslash(includeFromDir_) + fileName_; }

std::string TCustomInstallFile::TargetPath() const {
    return AddBackslash(GetFullDestDir()) + (targetName_.empty() ? destName_ : targetName_);
}

// ---- the one check of a change ---------------------------------------------------------------

void TCustomInstallFile::CheckPlacement(TInstallContainer* container, const std::string& fileName,
                                        const std::string& folder, unsigned changes) const {
    // The container-type check runs for every change kind, even when the collision check below is
    // skipped.
    if (container && !container->IsFileContainer())
        throw IECustomInstallFile(
            "The following TInstallFile component %s requires the Container property to be a component descended "
            "from the TFileContainer component",
            {Name()});
    // Files without a source name yet (just placed) do not collide.
    if (!container || Trim(fileName).empty() || !(changes & (kContainer | kFileName | kIncludeFromDir))) return;
    const std::string source = AddBackslash(folder) + fileName;
    // Source paths are compared case-insensitively among the container's children. The file itself
    // is skipped, so re-assigning its current name does not throw.
    for (const TInstallContainer* child : container->Children()) {
        const auto* other = dynamic_cast<const TCustomInstallFile*>(child);
        if (other && other != this && SameText(other->SourcePath(), source))
            throw IEfcDuplicateFile("There is already a file with the name :%s", {source});
    }
}

// A name or folder change recomputes help registration and ActiveX; the ActiveX check opens the
// source file's version resource. A destination-type change on an executable picks the overwrite
// mode or file type. Every call ends by re-forcing the DLL destination, so on those file types a
// manual SetDestDir is replaced again.
void TCustomInstallFile::ApplyConsequences(unsigned changes) {
    if (changes & (kFileName | kIncludeFromDir)) {
        RegisterAsHelp = HasExtension(fileName_, {".HLP", ".CNT"});
        SetActiveX(HasExtension(fileName_, {".OCX"}) || IsSelfRegistering(SourcePath()));
    }
    if ((changes & kDestDirType) && HasExtension(fileName_, {".DLL", ".OCX", ".BLL", ".EXE"})) {
        TCustomPathSpecifier* specifier = DestDirType();
        if (dynamic_cast<TpsWindow*>(specifier) || dynamic_cast<TpsBDEDLL*>(specifier))
            OverwriteMode = TOverwriteType::owVersionDate;
        else if (dynamic_cast<TpsSystem*>(specifier))
            SetFileType(TInstallFileType::iftSystemWideDLL);
    }
    ApplyFileTypeDestination();
}

// Calls the base SetDestDir rather than this class's override, because the override would call
// ApplyConsequences and recurse back here.
void TCustomInstallFile::ApplyFileTypeDestination() {
    switch (fileType_) {
        case TInstallFileType::iftApplicationSpecificDLL:
            StoreDestDirType(&FindSpecifier<TpsMainInstall>(*this));
            TInstallContainer::SetDestDir("\\System");
            break;
        case TInstallFileType::iftVendorSharedDLL:
            StoreDestDirType(&FindSpecifier<TpsCommonFiles>(*this));
            TInstallContainer::SetDestDir("\\System");
            break;
        case TInstallFileType::iftSystemWideDLL:
            StoreDestDirType(&FindSpecifier<TpsSystem>(*this));
            TInstallContainer::SetDestDir("");
            break;
        default: break;
    }
}

void TCustomInstallFile::SetContainer(TInstallContainer* container) {
    // The placement check runs only when the container actually changes. Derived settings are
    // still reapplied either way.
    if (!Loading() && container != GetContainer()) CheckPlacement(container, fileName_, includeFromDir_, kContainer);
    TFileRelated::SetContainer(container);
    if (!Loading()) ApplyConsequences(kContainer);
}

void TCustomInstallFile::SetFileName(const std::string& fileName) {
    // Stored values are taken as they are while loading, with no duplicate check and no derived
    // settings.
    if (Loading()) {
        fileName_ = fileName;
        return;
    }
    CheckPlacement(GetContainer(), fileName, includeFromDir_, kFileName);
    fileName_ = fileName;
    // The destination name follows the source name, except that a blank name keeps the previous
    // destination name.
    if (!Trim(fileName).empty()) destName_ = fileName;
    ApplyConsequences(kFileName);
}

void TCustomInstallFile::SetIncludeFromDir(const std::string& folder) {
    if (Loading()) {
        includeFromDir_ = folder;
        return;
    }
    CheckPlacement(GetContainer(), fileName_, folder, kIncludeFromDir);
    includeFromDir_ = folder;
    ApplyConsequences(kIncludeFromDir);
}

void TCustomInstallFile::SetDestName(const std::string& destName) {
    destName_ = destName;
    if (!Loading()) ApplyConsequences(0);
}

void TCustomInstallFile::SetDestDir(const std::string& destDir) {
    TInstallContainer::SetDestDir(destDir);
    if (!Loading()) ApplyConsequences(0);
}

void TCustomInstallFile::SetDestDirType(TCustomPathSpecifier* specifier) {
    // The comparison is made before storing, so the kDestDirType bit is passed only for a real
    // change.
    const bool changed = specifier != DestDirType();
    TInstallContainer::SetDestDirType(specifier);
    if (!Loading()) ApplyConsequences(changed ? unsigned{kDestDirType} : 0u);
}

void TCustomInstallFile::SetFileType(TInstallFileType fileType) {
    const bool changed = fileType != fileType_;
    fileType_ = fileType;
    // An unchanged type returns early, so an overwrite mode the user set later is not forced back.
    // SetActiveX relies on this when it calls here.
    if (Loading() || !changed) return;
    if (fileType == TInstallFileType::iftJustADLL || fileType == TInstallFileType::iftApplicationSpecificDLL)
        OverwriteMode = TOverwriteType::owVersionDate;
    if (fileType == TInstallFileType::iftVendorSharedDLL || fileType == TInstallFileType::iftSystemWideDLL)
        UpdateDLLCounter = true;
    ApplyFileTypeDestination();
}

void TCustomInstallFile::SetActiveX(bool activeX) {
    // Only the off-to-on transition forces a system-wide DLL. Turning ActiveX off leaves the file
    // type as it was.
    const bool newlyOn = activeX && !activeX_;
    activeX_ = activeX;
    if (!Loading() && newlyOn) SetFileType(TInstallFileType::iftSystemWideDLL);
}

void TCustomInstallFile::SetState(TInstallFileState state) {
    // An operation is started by assigning it, never by loading a stored form.
    if (Loading()) state = TInstallFileState::ifsNone;
    switch (state) {
        case TInstallFileState::ifsCompress: CompressFile(); break;
        case TInstallFileState::ifsInstall: Process(); break;
        case TInstallFileState::ifsCopying: CopyUncompressed(); break;
        case TInstallFileState::ifsNone: break;
    }
    // The state is always reset to none, so State works as a one-shot command rather than a stored
    // value.
    state_ = TInstallFileState::ifsNone;
}

// Uses the first language/code-page pair of the translation table. For example, 0x0409 and 0x04B0
// give "\StringFileInfo\040904B0\OLESelfRegister", and the mere presence of that value counts as
// self-registering.
bool TCustomInstallFile::IsSelfRegistering(const std::string& path) const {
    try {
        const auto data = ReadVersionData(path);
        if (!data) return false;
        const auto translation = data->QueryValue("\\VarFileInfo\\Translation");
        if (!translation || translation->size() < 4) return false;
        const unsigned language = common::LittleEndian16(translation->data());
        const unsigned codePage = common::LittleEndian16(translation->data() + 2);
        char block[64];
        std::snprintf(block, sizeof block, "\\StringFileInfo\\%04X%04X\\OLESelfRegister", language, codePage);
        return data->QueryValue(block).has_value();
    } catch (...) {
        return false;  // any error counts as not self-registering
    }
}

// ---- what the archive and the source file say -------------------------------------------------

TDistributeType TCustomInstallFile::Distribution() const {
    // When no install is assigned, the distribution defaults to dtTraditionalNet.
    return Context().Install ? Context().Install->DistributeType() : TDistributeType::dtTraditionalNet;
}

std::string TCustomInstallFile::ContainerDownloadedArchive() const {
    const auto* container = dynamic_cast<const TFileContainer*>(GetContainer());
    return container ? container->DownloadedArchive() : std::string();
}

// The file uses its own net archive when it has a net location or is overwritten by version and/or
// date.
bool TCustomInstallFile::OwnNetArchive() const {
    return NetLocation() || OverwriteMode == TOverwriteType::owVersion || OverwriteMode == TOverwriteType::owDate ||
           OverwriteMode == TOverwriteType::owVersionDate;
}

TAmblCompress& TCustomInstallFile::ArchiveFor(const std::string& archivePath,
                                              std::unique_ptr<TAmblCompress>& fresh) const {
    TInstallContext& context = Context();
    // The root container's archive path maps to the shared archive. Any other path gets a new
    // archive owned by fresh, which must outlive the returned reference.
    if (context.Install && SameText(archivePath, context.Install->RootContainer().GetArchivePath()))
        return context.SharedArchive();
    fresh = context.NewArchive();
    return *fresh;
}

void TCustomInstallFile::ReadInfoFromArchive() {
    TInstallContext& context = Context();
    // While an install runs, information already read is not read again.
    if (context.Install && context.Install->Running() && InfoRead) return;
    TInstallContainer* container = GetContainer();
    if (!container || !container->IsFileContainer())
        throw IECustomInstallFile(
            "%s cannot perform ReadInfoFromArchive because either no container is assigned or the container is not "
            "TFileContainer",
            {Name()});
    std::string path;
    const TDistributeType distribution = Distribution();
    // Traditional builds, and non-net files in traditional-net builds, read the regular archive.
    // Other files read their own local archive if they have one, otherwise the container's
    // downloaded archive.
    if (distribution == TDistributeType::dtTraditional || (distribution == TDistributeType::dtTraditionalNet && !Net()))
        path = GetArchivePath();
    else if (OwnNetArchive() && HasLocalArchive())
        path = LocalArchive;
    else if (path = ContainerDownloadedArchive(); path.empty())
        return;  // the container's downloaded archive is not there: nothing to read
    if (Trim(path).empty())
        throw IECustomInstallFile(
            "Cannot either compress or decompress the following file because it's archive file property is blank. "
            "File is :%s",
            {Name()});
    std::unique_ptr<TAmblCompress> fresh;
    TAmblCompress& archive = ArchiveFor(path, fresh);
    // The archive file is reassigned only when it differs, so a shared archive that is already
    // open is not reset.
    if (!SameText(archive.CompressedFile(), path)) archive.SetCompressedFile(path);
    const int index = archive.IndexOfUniqueID(uniqueID_);
    // Both the index bounds and the header's own UniqueID are checked; either mismatch leaves the
    // fields and InfoRead untouched.
    if (index < 0 || index >= archive.Headers().Count()) return;
    const TFileHeaderRecord& entry = archive.Headers().GetFileHeaders(index).Header;
    if (entry.UniqueID != uniqueID_) return;  // no entry carries this number
    PackedSize = entry.CompressedSize;
    SourceDate = entry.FileDate;
    FileSize = entry.UncompressedSize;
    VersionText = entry.FileVersion.substr(0, kMaxVersionText);
    InfoRead = true;
}

void TCustomInstallFile::ReadSourceInfo() {
    const std::string path = SourcePath();
    const auto source = FileStream::OpenRead(path);
    if (!source)
        throw IECustomInstallFile(
            "Could not open or find the following file when trying to read the Size, Date, and Version :%s", {path});
    // Sizes above 2 GiB are clamped to INT32_MAX instead of wrapping to a negative value.
    FileSize = static_cast<std::int32_t>(std::min<std::int64_t>(source->Size(), INT32_MAX));
    // A date that cannot be read is stored as 0.0.
    SourceDate = FileDateOf(path).value_or(0.0);
    TVersionResource versions;
    versions.SetFileName(path);
    VersionText = versions.VersionInfo().FileVersion.substr(0, kMaxVersionText);
}

void TCustomInstallFile::CompressFile() {
    if (!Include()) return;
    // The file's state for the length of one step; back to none however the step ends.
    state_ = TInstallFileState::ifsCompress;
    // The ScopeExit resets the state even when compression or a handler throws.
    const common::ScopeExit step([this] { state_ = TInstallFileState::ifsNone; });
    if (OnBeforeCompress) OnBeforeCompress(*this);
    TellContainer(ic::BeforeCompress, this);
    const std::string path = GetArchivePath();
    if (Trim(path).empty())
        throw IECustomInstallFile(
            "Cannot either compress or decompress the following file because it's archive file property is blank. "
            "File is :%s",
            {Name()});
    std::unique_ptr<TAmblCompress> fresh;
    TAmblCompress& archive = ArchiveFor(path, fresh);
    archive.SetCompressedFile(path);
    archive.SetFilesToProcess({SourcePath()});
    archive.OnStatus = [this](TAmblCompress&, const TlzhFileStats& stats) { OnArchiveStatus(stats); };
    {
        // The status handler is detached after compressing, so a shared archive cannot call back
        // into this file later.
        const common::ScopeExit detach([&archive] { archive.OnStatus = nullptr; });
        // The first argument is true only for lzcOnlyAdd. The entry is stored under this file's
        // unique ID, which ReadInfoFromArchive later looks up.
        archive.Compress(AddToArchive == TlzhCommand::lzcOnlyAdd, uniqueID_);
    }
    ArchiveKind = 2;
    LastArchiveName = path;
    if (OnAfterCompress) OnAfterCompress(*this);
    TellContainer(ic::AfterCompress, this);
}

void TCustomInstallFile::CopyUncompressed() {
    if (!Include()) return;
    state_ = TInstallFileState::ifsCopying;
    const common::ScopeExit step([this] { state_ = TInstallFileState::ifsNone; });
    if (OnBeforeCopy) OnBeforeCopy(*this);
    TellContainer(ic::BeforeCopy, this);
    // The destination tree is created first. Failure, for example with a blank destination, aborts
    // the copy with an error.
    if (!Context().System().ForceDirectories(GetFullDestDir()))
        throw IECustomInstallFile(
            "Cannot compress,copy, or install the following file because it's destination directory is blank. File "
            "is :%s",
            {Name()});
    // Copying always uses a new archive object rather than the shared one, and it applies this
    // file's overwrite mode.
    const std::unique_ptr<TAmblCompress> archive = Context().NewArchive();
    archive->Overwrite = OverwriteMode;
    archive->OnStatus = [this](TAmblCompress&, const TlzhFileStats& stats) { OnArchiveStatus(stats); };
    archive->CopyFile(SourcePath(), InstalledPath());
    if (OnAfterCopy) OnAfterCopy(*this);
    TellContainer(ic::AfterCopy, this);
}

}  // namespace install
