/*
 * Finds the setup archive, unpacks it and builds the unpacked setup program's command line.
 * LocateSetupArchive looks for the self-extracting trailer in the program's own tail and otherwise
 * points at setup.1 beside it; UnpackSetupArchive reads every stored name from that location, then
 * extracts the entries one at a time into the given folder. The first path it returns is the
 * program SetupCommandLine starts, with the flag AsksForDisks finds.
 */
#include "install/loader/loader_plan.h"

#include <array>
#include <cstring>

#include "install/archive/ambl_compress.h"
#include "install/archive/archive_errors.h"
#include "install/archive/sfx_trailer.h"
#include "install/framework/file_system.h"
#include "install/framework/strings.h"

namespace install {
namespace {

constexpr char kSignature[] = "\x0eSELFEXTRACTING";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

TSetupArchiveLocation LocateSetupArchive(const std::string& self) {
    if (const auto file = FileStream::OpenRead(self)) {
        const std::int64_t size = file->Size();
        std::array<unsigned char, kSelfExtractTrailerSize> bytes{};
        // A file shorter than the trailer, a failed seek, a short read or a signature mismatch all
        // fall through to setup.1 beside the program.
        if (size >= static_cast<std::int64_t>(bytes.size()) &&
            file->Seek(size - static_cast<std::int64_t>(bytes.size())) &&
            file->Read(bytes.data(), bytes.size()) == bytes.size() &&
            std::memcmp(bytes.data(), kSignature, sizeof kSignature - 1) == 0) {
            const TSelfExtractTrailer trailer = DecodeTrailer(bytes);
            // A trailer whose InfoStart lies outside the file is ignored as well.
            if (trailer.InfoStart >= 0 && trailer.InfoStart < size) return {self, trailer.InfoStart, true};
        }
    }
    return {AddBackslash(ExtractFileDir(self)) + "setup.1", 0, false};
}

std::vector<std::string> UnpackSetupArchive(const TSetupArchiveLocation& location, const std::string& folder) {
    TAmblCompress archive;
    archive.SetCompressedFile(location.Path);
    archive.Offset = location.Offset;
    archive.ExtractDirectory = folder;
    std::vector<std::string> names;
    const int count = archive.FileCount();
    for (int i = 0; i < count; ++i) names.push_back(archive.Headers().GetFileHeaders(i).Header.StoredName);
    if (names.empty()) throw EAmblCompress("The setup archive %s holds no setup program", {location.Path});
    std::vector<std::string> unpacked;
    for (const std::string& name : names) {
        archive.SetFilesToProcess({name});
        if (!archive.Extract()) throw EacAborted();
        unpacked.push_back(AddBackslash(folder) + ExtractFileName(name));
    }
    return unpacked;
}

std::string SetupCommandLine(const std::string& setupProgram, const std::string& self, bool selfExtracting,
                             bool toDisk) {
    // From "A:\setup.exe" the folder "A:\" loses its backslash, giving "-sA:"; the quotes keep a
    // folder with spaces in one argument.
    std::string line = Quoted(setupProgram) + " " + Quoted("-s" + StripBackslash(ExtractFileDir(self)));
    if (selfExtracting) line += " " + Quoted("-e" + ExtractFileName(self));
    line += " -c";
    if (toDisk) line += " -f";
    return line;
}

bool AsksForDisks(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments)
        if (SameText(argument, "*TODISK")) return true;
    return false;
}

}  // namespace install
