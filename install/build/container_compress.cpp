/*
 * Compresses a container's files, and those of its sub-containers, into the archives of a build.
 * CompressOptionsFor picks the option bits for a distribution type. CompressContainer walks the
 * children, sets each file's archive path and add mode according to whether it is a net file and
 * which specifier it uses, then recurses into sub-containers or compresses single files. Each
 * child's archive settings are saved by ArchiveSettings before they change and restored when its
 * loop iteration ends. The container is marked as compressing for the whole walk and set back to
 * idle before the final broadcast.
 */
#include "install/build/container_compress.h"

#include <optional>

#include "common/scope_guard.h"
#include "install/build/net_folder.h"
#include "install/engine/custom_install_file.h"
#include "install/engine/file_container.h"
#include "install/framework/strings.h"
#include "install/paths/standard_specifiers.h"

namespace install {
namespace {

// A file's archive settings as they were before the build changed them for one file.
class ArchiveSettings {
public:
    // The settings are captured at construction, so the object must be created before any of them
    // is changed.
    explicit ArchiveSettings(TFileRelated& object)
        : object_(object),
          addToArchive_(object.AddToArchive),
          archiveFile_(object.ArchiveFile()),
          archiveFileType_(object.ArchiveFileType()),
          include_(object.Include()) {}
    // Copying is disabled, because a copy would restore the settings a second time.
    ArchiveSettings(const ArchiveSettings&) = delete;
    ArchiveSettings& operator=(const ArchiveSettings&) = delete;
    ~ArchiveSettings() {
        // The path is set last, so the saved path is the final value written even if setting the
        // specifier affects it.
        object_.AddToArchive = addToArchive_;
        object_.SetInclude(include_);
        try {
            object_.SetArchiveFileType(archiveFileType_);  // the object held it already: it passes its check
        } catch (...) {
        }
        object_.SetArchiveFile(archiveFile_);
    }

private:
    TFileRelated& object_;
    TlzhCommand addToArchive_;
    std::string archiveFile_;
    TCustomPathSpecifier* archiveFileType_;
    bool include_;
};

// Points the object at an archive of its own path, without a specifier.
void UseArchive(TFileRelated& object, const std::string& path, TlzhCommand command) {
    // Clearing the specifier first means the path is used exactly as given.
    object.SetArchiveFileType(nullptr);
    object.SetArchiveFile(path);
    object.AddToArchive = command;
}

bool IsNetFile(const TInstallContainer& child, std::uint8_t options) {
    const auto* file = dynamic_cast<const TCustomInstallFile*>(&child);
    // coForceNetFilesLocal overrides everything else. Without it, a TCustomInstallFile is a net
    // file if Net() is true or coForceFilesNet is set. Any other kind of child is never a net
    // file.
    return file && (options & co::coForceNetFilesLocal) == 0 && (file->Net() || (options & co::coForceFilesNet) != 0);
}

// The archive of a net object: below the folder A, in its net folder, named after it.
std::string NetArchive(const std::string& folder, const TFileRelated& object) {
    // For example, folder "c:\build", net folder "N" and name "File1" give "c:\build\N\File1.1".
    return folder + "\\" + NetFolder(object) + "\\" + object.Name() + ".1";
}

bool HasOwnNetArchive(const TCustomInstallFile& file) {
    // The file gets its own net archive when it has its own net location, or when its overwrite
    // mode compares version, date or both.
    return file.NetLocation() || file.OverwriteMode == TOverwriteType::owVersion ||
           file.OverwriteMode == TOverwriteType::owDate || file.OverwriteMode == TOverwriteType::owVersionDate;
}

void DeleteArchive(const TFileContainer& container, const std::string& path) {
    InstallSystem& system = container.Context().System();
    // A missing archive is not an error. Only a failed removal of an existing archive throws.
    if (system.FileExists(path) && !system.RemoveFile(path))
        throw IEFileContainer("%s cannot delete the archive file %s", {container.Name(), path});
}

// The text after the drive's ":" ("c:\files\a.1" gives "\files\a.1").
std::string WithoutDrive(const std::string& path) {
    const std::size_t colon = path.find(':');
    // A path without a colon is returned unchanged.
    return colon == std::string::npos ? path : path.substr(colon + 1);
}

std::string Joined(const std::string& folder, const std::string& name) {
    // Prevents a doubled backslash. For example, "c:\build\" and "\a.1" give "c:\build\a.1", while
    // "c:\build" and "a.1" give "c:\build\a.1".
    if (!name.empty() && name.front() == '\\') return StripBackslash(folder) + name;
    return AddBackslash(folder) + name;
}

}  // namespace

std::uint8_t CompressOptionsFor(TDistributeType type) {
    // Every distribution type gets coUseContainerFolder, coAlways and coIncludeAll. Web
    // distributions make every file a net file, traditional net distributions leave the choice to
    // each file, and traditional distributions make every file local.
    switch (type) {
        case TDistributeType::dtWeb:
            return co::coUseContainerFolder | co::coAlways | co::coForceFilesNet | co::coIncludeAll;
        case TDistributeType::dtTraditionalNet: return co::coUseContainerFolder | co::coAlways | co::coIncludeAll;
        case TDistributeType::dtTraditional: break;
    }
    return co::coUseContainerFolder | co::coAlways | co::coForceNetFilesLocal | co::coIncludeAll;
}

void CompressContainer(TFileContainer& container, std::uint8_t options) {
    // The two forcing bits contradict each other.
    if ((options & co::coForceNetFilesLocal) && (options & co::coForceFilesNet))
        throw IEFileContainer("Cannot pass both coForceNetFilesLocal and coForceFilesNet to Compress");
    const bool includeAll = (options & co::coIncludeAll) != 0;
    {
        container.SetOperation(TContainerOperation::compressing);
        // The guard resets the operation to idle even if compressing throws. The broadcast below
        // still runs only on normal completion.
        const common::ScopeExit idle([&container] { container.SetOperation(TContainerOperation::idle); });
        if (container.OnBeforeProcess) container.OnBeforeProcess(container);
        // An excluded container compresses nothing but still reaches the broadcast after the
        // block.
        if (container.Include()) {
            container.TellContainer(ic::ContainerStarts, nullptr);
            container.ReadSourceInfo();
            // TotalSize and DoneSize give the total and the starting point for measuring progress.
            container.TotalSize = container.GetSize(includeAll, true);
            container.DoneSize = 0;

            const std::string archivePath = container.GetArchivePath();
            // Net archives and archives under the container's folder are placed below this
            // directory.
            const std::string folder = StripBackslash(ExtractFileDir(archivePath));
            std::optional<std::string> containerNetArchive;
            try {
                containerNetArchive = NetArchive(folder, container);
            } catch (const IEFileRel_NoNetLocation&) {
                // Not having a net archive is allowed only when coForceNetFilesLocal is set. In
                // that case IsNetFile returns false for every child, so the value_or below never
                // produces an empty path.
                if ((options & co::coForceNetFilesLocal) == 0) throw;
            }

            const std::vector<TInstallContainer*> children = container.Children();
            // Overwrite mode empties the container's archive, and its net archive if any child is
            // a net file. This ensures that children added later with lzcOnlyAdd start from an
            // empty archive.
            if (container.AddToArchive == TlzhCommand::lzcOverwrite) {
                DeleteArchive(container, ChangeFileExt(archivePath, ".1"));
                bool holdsNetFile = false;
                for (const TInstallContainer* child : children) holdsNetFile |= IsNetFile(*child, options);
                if (holdsNetFile && containerNetArchive) DeleteArchive(container, *containerNetArchive);
            }

            InstallRoot* install = container.Context().Install;
            for (TInstallContainer* child : children) {
                auto* object = dynamic_cast<TFileRelated*>(child);
                if (!object) continue;
                auto* file = dynamic_cast<TCustomInstallFile*>(object);
                const bool net = IsNetFile(*child, options);
                // Restored when this iteration ends, including when compressing the child throws.
                const ArchiveSettings remembered(*object);
                if (includeAll) object->SetInclude(true);
                // Read before UseArchive clears it, so the branches below see the child's own
                // specifier.
                TCustomPathSpecifier* specifier = object->ArchiveFileType();

                if (net && object->NetLocation()) {
                    UseArchive(*object, NetArchive(folder, *object), TlzhCommand::lzcOverwrite);
                } else if (net) {
                    // A file with an archive of its own gets it anew at every build; the others
                    // join the container's net archive, which was emptied above.
                    if (file && HasOwnNetArchive(*file))
                        UseArchive(*object, NetArchive(folder, *object), TlzhCommand::lzcOverwrite);
                    else
                        UseArchive(*object, containerNetArchive.value_or(std::string()), TlzhCommand::lzcOnlyAdd);
                } else if (dynamic_cast<TpsContainerArchiveFile*>(specifier)) {
                    // The path is kept, and the file is appended to the container's archive.
                    object->AddToArchive = TlzhCommand::lzcOnlyAdd;
                } else if (dynamic_cast<TpsInstallSource*>(specifier)) {
                    // Resolves the path relative to the folder of the root container's archive, or
                    // of this container's archive when no install root is set.
                    const std::string root =
                        install ? install->RootContainer().GetArchivePath() : container.GetArchivePath();
                    UseArchive(*object, Joined(ExtractFileDir(root), object->ArchiveFile()), TlzhCommand::lzcOverwrite);
                } else if (options & co::coUseContainerFolder) {
                    // For example, folder "d:\build" and archive path "c:\files\a.1" give
                    // "d:\build\files\a.1".
                    UseArchive(*object, folder + WithoutDrive(object->GetArchivePath()), TlzhCommand::lzcOverwrite);
                }
                // ArchiveKindNet is not one of the saved settings, so it stays set after the
                // iteration.
                if (net && file) file->ArchiveKindNet = true;

                // Sub-containers recurse with the same options and handle their own overwrite
                // deletion.
                if (auto* group = dynamic_cast<TFileContainer*>(object))
                    CompressContainer(*group, options);
                else if (file)
                    file->CompressFile();
            }
            if (container.OnAfterProcess) container.OnAfterProcess(container);
            container.TellContainer(ic::ContainerEnds, nullptr);
        }
    }
    // Runs after the guard has set the operation back to idle.
    container.BroadcastToRun(bc::OperationEnds, nullptr);
}

}  // namespace install
