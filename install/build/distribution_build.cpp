/*
 * Builds a distribution folder. BuildDistribution first creates the setup files: with a loading
 * program, these are setup.1 and a copy of the loader as setup.exe; otherwise, the program is
 * copied under its own name. While the root container's archive is temporarily pointed at files.1,
 * every file is compressed, and non-traditional builds get a file list. A stand-alone build then
 * appends setup.1, files.1 and a trailer to setup.exe. ReadBuildFolder takes the build folder from
 * the first line of BUILD.INF.
 */
#include "install/build/distribution_build.h"

#include <vector>

#include "install/archive/archive_errors.h"
#include "install/archive/archive_messages.h"
#include "install/archive/sfx_trailer.h"
#include "install/build/container_compress.h"
#include "install/build/file_list.h"
#include "install/build/temporary_install_file.h"
#include "install/engine/custom_install_file.h"
#include "install/engine/distributed_install.h"
#include "install/engine/file_container.h"
#include "install/engine/framework_folder.h"
#include "install/framework/file_system.h"
#include "install/framework/strings.h"

namespace install {
namespace {

// Both copy helpers use 64 KiB blocks.
constexpr std::size_t kCopyBlock = 65536;

// Copies `from` over `to`; false when either cannot be opened or a block comes up short.
bool CopyWholeFile(const std::string& from, const std::string& to) {
    const auto source = FileStream::OpenRead(from);
    if (!source) return false;
    const auto target = FileStream::Create(to);
    if (!target) return false;
    std::vector<unsigned char> buffer(kCopyBlock);
    for (;;) {
        const std::size_t n = source->Read(buffer.data(), buffer.size());
        if (n == 0) break;
        if (target->Write(buffer.data(), n) != n) return false;
    }
    // Success depends on the final flush. The sizes of the two files are not compared.
    return target->Flush();
}

// Appends the whole of `path` to `out`; returns the number of bytes copied.
std::int64_t AppendWhole(Stream& out, const std::string& path) {
    const auto source = FileStream::OpenRead(path);
    // Both an open failure and a short copy are reported as -1. For example, a 70,000-byte file is
    // copied in two blocks, 65,536 and 4,464 bytes, and returns 70,000.
    if (!source) return -1;
    std::vector<unsigned char> buffer(kCopyBlock);
    std::int64_t copied = 0;
    for (;;) {
        const std::size_t n = source->Read(buffer.data(), buffer.size());
        if (n == 0) break;
        const std::size_t written = out.Write(buffer.data(), n);
        copied += static_cast<std::int64_t>(written);
        // A short write ends the loop. The size check below then returns -1.
        if (written != n) break;
    }
    return copied == source->Size() ? copied : -1;
}

void CompressIntoSetupArchive(TComponent& form, const std::string& source, const std::string& archive,
                              TlzhCommand command) {
    // Clearing the specifier before setting the path means the archive path is used exactly as
    // given.
    const TemporaryInstallFile file(form, source);
    (*file).AddToArchive = command;
    (*file).SetArchiveFileType(nullptr);
    (*file).SetArchiveFile(archive);
    (*file).CompressFile();
}

// Puts the TInstall's archive settings back however the compressing ends.
class RememberedArchive {
public:
    // Saves the root's archive path and specifier at construction. The destructor sets the
    // specifier back first, then the path.
    explicit RememberedArchive(TFileContainer& install)
        : install_(install), file_(install.ArchiveFile()), type_(install.ArchiveFileType()) {}
    RememberedArchive(const RememberedArchive&) = delete;
    RememberedArchive& operator=(const RememberedArchive&) = delete;
    ~RememberedArchive() {
        try {
            install_.SetArchiveFileType(type_);  // it held this one before: it passes its check
        } catch (...) {
        }
        install_.SetArchiveFile(file_);
    }

private:
    TFileContainer& install_;
    std::string file_;
    TCustomPathSpecifier* type_;
};

}  // namespace

std::string ReadBuildFolder(const std::string& programFolder) {
    const std::string path = AddBackslash(programFolder) + kBuildInfName;
    const auto file = FileStream::OpenRead(path);
    if (!file)
        throw IEInstall(
            "Need to have a BUILD.INF file in this directory with the first line specifying the build directory");
    // The size is clamped at 0 so that a negative size cannot become a huge buffer.
    std::string text(static_cast<std::size_t>(std::max<std::int64_t>(file->Size(), 0)), '\0');
    // Shrinks the text to the bytes actually read.
    text.resize(file->Read(text.data(), text.size()));
    // Only the first line, up to the first CR or LF, is used, with surrounding blanks trimmed. For
    // example, "  c:\out \r\nmore" gives "c:\out".
    const std::string first = Trim(text.substr(0, text.find_first_of("\r\n")));
    // A blank first line would build into the root of the current drive.
    if (first.empty()) throw IEInstall("Must be 1 line in BUILD.INF. This line should specify the build directory");
    return first;
}

void BuildDistribution(DistributedInstall& install, const std::string& program, const std::string& buildFolder,
                       bool standAlone) {
    // A stand-alone build appends to setup.exe, which exists only when the loader was copied
    // there.
    if (standAlone && !install.UseLoadingProgram())
        throw IEInstall(
            "Cannot build a stand alone executable if the UseLoadingProgram property of the TInstall is set to False");
    // Removing the trailing backslash ensures that "\\files.1" and "\\setup.exe" add exactly one
    // separator.
    const std::string folder = StripBackslash(buildFolder);
    MakeSetupFiles(install, folder, program);
    {
        TFileContainer& root = install.RootContainer();
        // The root's archive settings are restored when this block ends, before setup.exe is
        // extended.
        const RememberedArchive remembered(root);
        root.SetArchiveFileType(nullptr);
        root.SetArchiveFile(folder + "\\files.1");
        for (TCustomInstallFile* file : root.Context().Files.Items()) {
            // Clears every file's archive kind. CompressContainer then sets ArchiveKindNet again
            // only for net files.
            file->ArchiveKind = 0;
            file->ArchiveKindNet = false;
        }
        CompressContainer(root, CompressOptionsFor(install.DistributeType()));
        if (install.DistributeType() != TDistributeType::dtTraditional) WriteFileList(root);
    }
    // Must come after MakeSetupFiles, because it appends to the setup.exe copied there.
    if (standAlone) MakeSelfExtracting(folder + "\\setup.exe", folder + "\\setup.1", folder + "\\files.1");
}

void MakeSetupFiles(DistributedInstall& install, const std::string& buildFolder, const std::string& program) {
    InstallSystem& system = install.RootContainer().Context().System();
    if (install.UseLoadingProgram()) {
        try {
            MakeSetupArchive(install, buildFolder, program);
        } catch (const EacDiskFull&) {
            throw IEInstall(
                "The disk that you have specified has been determined to be either too full or is corrupt while trying "
                "to copy the SETUP.1 archive file. You should probably clear all files off of the drive. Minimally, "
                "you "
                "should leave enough space on the drive for the SETUP.1 archive file.");
        }
        const std::optional<std::string> framework = FindFrameworkFolder(system);
        if (!framework)
            throw IEInstall(
                "The HKEY_LOCAL_MACHINE | %s key in the registry is either missing or points to an invalid Ambrel "
                "directory",
                {std::string(kFrameworkKey)});
        const std::string loader = *framework + "\\" + kLoadingProgramName;
        if (!system.FileExists(loader)) throw IEInstall("The loader program %s was not found", {loader});
        const std::string setupExe = buildFolder + "\\setup.exe";
        // setup.exe starts as an exact copy of the loader. MakeSelfExtracting later appends to it.
        if (!CopyWholeFile(loader, setupExe))
            throw IEInstall("Cannot copy the loading program from %s to %s", {loader, setupExe});
    } else {
        const std::string target = buildFolder + "\\" + ExtractFileName(program);
        // The folder is created here, because this branch builds no setup archive.
        if (!system.ForceDirectories(buildFolder) || !CopyWholeFile(program, target))
            throw IEInstall("Cannot copy the installation application from %s to %s", {program, target});
    }
}

void MakeSetupArchive(DistributedInstall& install, const std::string& buildFolder, const std::string& program) {
    TFileContainer& root = install.RootContainer();
    if (Trim(program).empty()) throw IEInstall("Cannot create setup file. Executable is blank");
    if (!root.Context().System().FileExists(program))
        throw IEInstall("TInstall: Cannot find the executable file %s", {program});
    TInstallForm* form = InstallFormOf(&root);
    if (!form) throw IEInstall("The owner of the TInstall component must be a form");
    const std::string archive = buildFolder + "\\setup.1";
    // The program goes first, with lzcOverwrite, so setup.1 starts fresh. Each pre-setup file is
    // then added to it.
    CompressIntoSetupArchive(*form, program, archive, TlzhCommand::lzcOverwrite);
    for (const std::string& line : install.PresetupFiles())
        CompressIntoSetupArchive(*form, line, archive, TlzhCommand::lzcOnlyAdd);
}

void MakeSelfExtracting(const std::string& setupExe, const std::string& setupArchive, const std::string& filesArchive) {
    const auto out = FileStream::OpenReadWrite(setupExe);
    // Opens the existing setup.exe and seeks to its end, so the archives follow the loader.
    if (!out || !out->Seek(out->Size())) throw EAmblCompress(archive_messages::kCannotOpenFile, {setupExe});
    // Every offset of the trailer is a signed 32-bit number.
    auto offset = [&](std::int64_t value) {
        if (value < 0 || value > INT32_MAX) throw EAmblCompress(archive_messages::kSfxTooLarge, {setupExe});
        return static_cast<std::int32_t>(value);
    };
    TSelfExtractTrailer trailer;
    const std::int64_t setupStart = out->Position();
    const std::int64_t setupSize = AppendWhole(*out, setupArchive);
    if (setupSize < 0) throw EAmblCompress(archive_messages::kSfxAppendFailed, {setupArchive, setupExe});
    trailer.InfoStart = offset(setupStart);
    // The end offset is inclusive. For example, a 1,000-byte setup.exe followed by a 500-byte
    // setup.1 gives InfoStart 1000 and InfoEnd 1499.
    trailer.InfoEnd = offset(setupStart + setupSize - 1);
    // Without files.1, ArchiveStart and ArchiveEnd stay 0.
    if (FileExists(filesArchive)) {
        const std::int64_t filesStart = out->Position();
        const std::int64_t filesSize = AppendWhole(*out, filesArchive);
        if (filesSize < 0) throw EAmblCompress(archive_messages::kSfxAppendFailed, {filesArchive, setupExe});
        trailer.ArchiveStart = offset(filesStart);
        trailer.ArchiveEnd = offset(filesStart + filesSize - 1);
    }
    // The trailer goes last, so readers find it in the final 56 bytes.
    const auto bytes = EncodeTrailer(trailer);
    if (out->Write(bytes.data(), bytes.size()) != bytes.size() || !out->Flush())
        throw EAmblCompress(archive_messages::kSfxAppendFailed, {setupArchive, setupExe});
}

}  // namespace install
