/*
 * Loads a file's version resource into TVersionInfo's strings and decides whether a file on disk
 * is replaced. Load asks ReadVersionData for the file, turns the fixed info into dotted versions
 * and texts, then queries each string under the StringFileInfo table named by the language and
 * character set. Every setter reloads, so an instance reflects its current settings. The replace
 * decisions compare version texts part by part, or file dates, and read each version through the
 * shared instance, whose file name every such read changes.
 */
#include "install/version/version_resource.h"

#include <cstdio>
#include <stdexcept>

#include "install/framework/file_system.h"
#include "install/framework/running_program.h"
#include "install/framework/strings.h"
#include "install/version/version_data.h"

namespace install {

namespace cmp_TVersion {

// Accepts the range 0x401 to 0x421 plus the listed identifiers; any other value cast into the enum
// is refused.
bool IsValidLanguage(TLanguage language) {
    const auto id = static_cast<std::uint16_t>(language);
    if (id >= 0x401 && id <= 0x421) return true;
    switch (language) {
        case TLanguage::lnSimplifiedChinese:
        case TLanguage::lnSwissGerman:
        case TLanguage::lnUKEnglish:
        case TLanguage::lnMexicanSpanish:
        case TLanguage::lnBelgianFrench:
        case TLanguage::lnSwissItalian:
        case TLanguage::lnBelgianDutch:
        case TLanguage::lnNorwegianNynorsk:
        case TLanguage::lnPortuguese:
        case TLanguage::lnSerboCroatian:
        case TLanguage::lnCanadianFrench:
        case TLanguage::lnSwissFrench: return true;
        default: return false;
    }
}

// Every named enumerator is accepted; a value cast from any other number falls out of the switch
// to false.
bool IsValidCharacterSet(TCharacterSet characterSet) {
    switch (characterSet) {
        case TCharacterSet::csASCII:
        case TCharacterSet::csJapan:
        case TCharacterSet::csKorea:
        case TCharacterSet::csTaiwan:
        case TCharacterSet::csUnicode:
        case TCharacterSet::csLatin2:
        case TCharacterSet::csCyrillic:
        case TCharacterSet::csMultilingual:
        case TCharacterSet::csGreek:
        case TCharacterSet::csTurkish:
        case TCharacterSet::csHebrew:
        case TCharacterSet::csArabic: return true;
    }
    return false;
}

}  // namespace cmp_TVersion

namespace {

std::string JoinVersion(std::uint32_t ms, std::uint32_t ls) {
    return std::to_string(ms >> 16) + "." + std::to_string(ms & 0xFFFF) + "." + std::to_string(ls >> 16) + "." +
           std::to_string(ls & 0xFFFF);
}

// Exact values only; any other combination reads as "Unknown".
std::string FileOSText(std::uint32_t os) {
    switch (os) {
        case 1: return "Windows 3.0 or later";
        case 2: return "16 bit OS/2 Presentation Manager";
        case 3: return "32 bit OS/2 Presentation Manager";
        case 4: return "32 bit Windows";
        case 0x10000: return "MS-Dos";
        case 0x10001: return "Windows 3.0 or later with MS-Dos";
        case 0x10004: return "32 bit Windows with MS-Dos";
        case 0x20000: return "16 bit OS/2";
        case 0x20002: return "16 bit OS/2 with Presentation Manager";
        case 0x30000: return "32 bit OS/2";
        case 0x30003: return "32 bit OS/2 with Presentation Manager";
        case 0x40000: return "Windows NT";
        case 0x40004: return "Windows NT with 32 bit Windows";
        default: return "Unknown";
    }
}

std::string FileTypeText(std::uint32_t type) {
    switch (type) {
        case 1: return "Application";
        case 2: return "Dynamic-Link Library";
        case 3: return "Device Driver";
        case 4: return "Font";
        case 5: return "Virtual Device Driver";
        case 7: return "Static-Link Library";
        default: return "Unknown";
    }
}

// Only drivers (type 3) and fonts (type 4) have subtypes, and subtype n picks entry n - 1: driver
// subtype 7 gives "System". Other types give an empty text.
std::string FileSubTypeText(std::uint32_t type, std::uint32_t subtype) {
    static const char* const kDrivers[] = {"Printer", "Keyboard", "Language",    "Display", "Mouse",
                                           "Network", "System",   "Installable", "Sound",   "Communications"};
    static const char* const kFonts[] = {"Raster", "Vector", "TrueType"};
    if (type == 3) return subtype >= 1 && subtype <= 10 ? kDrivers[subtype - 1] : "Unknown";
    if (type == 4) return subtype >= 1 && subtype <= 3 ? kFonts[subtype - 1] : "Unknown";
    return {};
}

// Part i (from 1) of a dotted version text; empty when the text has fewer parts.
std::string VersionPart(const std::string& text, int i) {
    // An empty text has no parts at all.
    if (text.empty()) return {};
    return NthField(text, i, '.');
}

}  // namespace

// Starts on the running program's own path, so a default-built instance, Shared included, first
// loads that program's resource.
TVersionResource::TVersionResource(TComponent* owner) : TComponent(owner), fileName_(RunningProgramPath()) { Load(); }

void TVersionResource::SetFileName(const std::string& fileName) {
    fileName_ = fileName;
    Load();
}

void TVersionResource::SetLanguage(cmp_TVersion::TLanguage language) {
    // Checked before storing, so a refused identifier leaves the previous language and the loaded
    // info unchanged.
    if (!cmp_TVersion::IsValidLanguage(language)) throw std::runtime_error("Invalid language identifier");
    language_ = language;
    Load();
}

void TVersionResource::SetCharacterSet(cmp_TVersion::TCharacterSet characterSet) {
    if (!cmp_TVersion::IsValidCharacterSet(characterSet)) throw std::runtime_error("Invalid character set");
    characterSet_ = characterSet;
    Load();
}

void TVersionResource::Load() {
    // Cleared first, so a file without version data, or without a given string, leaves those
    // fields empty rather than stale.
    info_ = {};
    const auto data = ReadVersionData(fileName_);
    if (!data) return;
    if (const auto fixed = data->Fixed()) {
        info_.FileVersion = JoinVersion(fixed->fileVersionMS, fixed->fileVersionLS);
        info_.ProductVersion = JoinVersion(fixed->productVersionMS, fixed->productVersionLS);
        info_.FileOS = FileOSText(fixed->fileOS);
        info_.FileType = FileTypeText(fixed->fileType);
        info_.FileSubType = FileSubTypeText(fixed->fileType, fixed->fileSubtype);
    }
    char key[32];
    // lnUSEnglish (0x409) with csMultilingual (1252, 0x4E4) gives "\StringFileInfo\040904E4\", 25
    // characters, which fits the 32-byte buffer.
    std::snprintf(key, sizeof key, "\\StringFileInfo\\%04X%04X\\", static_cast<unsigned>(language_),
                  static_cast<unsigned>(characterSet_));
    const std::string prefix = key;
    // Pairs each key with the member it fills through a pointer to member. FileVersion always
    // comes from the fixed info, while a ProductVersion string replaces the dotted one.
    const struct {
        const char* name;
        std::string TVersionInfo::*field;
    } keys[] = {
        {"Comment", &TVersionInfo::Comment},
        {"CompanyName", &TVersionInfo::CompanyName},
        {"FileDescription", &TVersionInfo::FileDescription},
        {"InternalName", &TVersionInfo::InternalName},
        {"LegalCopyright", &TVersionInfo::LegalCopyright},
        {"LegalTradeMarks", &TVersionInfo::LegalTradeMarks},
        {"OriginalFileName", &TVersionInfo::OriginalFileName},
        {"PrivateBuild", &TVersionInfo::PrivateBuild},
        {"ProductName", &TVersionInfo::ProductName},
        {"ProductVersion", &TVersionInfo::ProductVersion},
        {"SpecialBuild", &TVersionInfo::SpecialBuild},
    };
    for (const auto& k : keys)
        if (auto value = data->QueryString(prefix + k.name)) info_.*k.field = std::move(*value);
}

// Walks parts 1, 2 and so on in step, and when one text runs out first the other is newer. Parts
// that both parse as integers compare as numbers; others compare as unsigned bytes. Examples:
// "1.10" against "1.9" gives 1, and "1.2" against "1.2.0" gives 2.
int TVersionResource::CompareVersions(const std::string& a, const std::string& b) {
    for (int i = 1;; ++i) {
        const std::string partA = VersionPart(a, i), partB = VersionPart(b, i);
        if (partA.empty() || partB.empty()) {
            if (partA.empty() && partB.empty()) return 0;
            return partB.empty() ? 1 : 2;
        }
        int numberA = 0, numberB = 0;
        if (TryParseInt(partA, numberA) && TryParseInt(partB, numberB)) {
            if (numberA != numberB) return numberB > numberA ? 2 : 1;
        } else if (partA != partB) {
            // By character code, as unsigned bytes.
            const auto ua = reinterpret_cast<const unsigned char*>(partA.c_str());
            const auto ub = reinterpret_cast<const unsigned char*>(partB.c_str());
            const std::basic_string_view<unsigned char> va(ua, partA.size()), vb(ub, partB.size());
            return vb > va ? 2 : 1;
        }
    }
}

namespace {

// 0 (equal) gives rdSame, 1 (source newer) rdReplace, and 2 rdKeep.
TReplaceDecision ByVersionOrder(int comparison) {
    switch (comparison) {
        case 0: return TReplaceDecision::rdSame;
        case 1: return TReplaceDecision::rdReplace;
        default: return TReplaceDecision::rdKeep;
    }
}

// The date decision: both times are day counts of the files' timestamps.
TReplaceDecision ByDate(std::optional<double> sourceTime, const std::string& dest) {
    // Fails when the source time is missing or the destination cannot be opened or dated.
    // Otherwise the later day count wins, and equal counts give rdSame.
    if (!sourceTime || !FileStream::OpenRead(dest)) return TReplaceDecision::rdFailed;
    const auto destTime = FileDateOf(dest);
    if (!destTime) return TReplaceDecision::rdFailed;
    if (*sourceTime > *destTime) return TReplaceDecision::rdReplace;
    if (*sourceTime == *destTime) return TReplaceDecision::rdSame;
    return TReplaceDecision::rdKeep;
}

// Reloads Shared for this path, replacing its previous file name and info.
std::string FileVersionOf(const std::string& path) {
    TVersionResource& shared = TVersionResource::Shared();
    shared.SetFileName(path);
    return shared.VersionInfo().FileVersion;
}

// The version and time are callables, so each mode reads only what it needs, and owDate never
// loads a version resource.
template <typename SourceVersion, typename SourceTime>
TReplaceDecision Decide(const std::string& dest, TOverwriteType mode, SourceVersion version, SourceTime time) {
    switch (mode) {
        case TOverwriteType::owAlways: return TReplaceDecision::rdReplace;
        case TOverwriteType::owNever:
            // Only an existing destination with a non-blank name is kept; otherwise it is
            // replaced.
            return !Trim(dest).empty() && FileExists(dest) ? TReplaceDecision::rdKeep : TReplaceDecision::rdReplace;
        case TOverwriteType::owVersion:
            // A destination without version data gives an empty text, which CompareVersions ranks
            // below any non-empty source version, so the source replaces it.
            return ByVersionOrder(TVersionResource::CompareVersions(version(), FileVersionOf(dest)));
        case TOverwriteType::owDate: return ByDate(time(), dest);
        case TOverwriteType::owVersionDate: {
            const auto byVersion = ByVersionOrder(TVersionResource::CompareVersions(version(), FileVersionOf(dest)));
            // Dates decide only when the two version texts compare equal, two empty texts
            // included.
            return byVersion == TReplaceDecision::rdSame ? ByDate(time(), dest) : byVersion;
        }
    }
    // Reached only for a mode value outside the enumerators.
    return TReplaceDecision::rdFailed;
}

}  // namespace

// The source's version and date come from the file itself. Its date is nothing when it cannot be
// opened, which ByDate turns into rdFailed.
TReplaceDecision TVersionResource::IsFileNewerByName(const std::string& source, const std::string& dest,
                                                     TOverwriteType mode) {
    return Decide(
        dest, mode, [&] { return FileVersionOf(source); },
        [&]() -> std::optional<double> {
            if (!FileStream::OpenRead(source)) return std::nullopt;
            return FileDateOf(source);
        });
}

// The caller supplies the source's version text and day count, so only Dest is read from disk.
TReplaceDecision TVersionResource::IsFileNewerByInfo(const std::string& version, const std::string& dest,
                                                     TOverwriteType mode, double time) {
    return Decide(
        dest, mode, [&] { return version; }, [&]() -> std::optional<double> { return time; });
}

// A function-local static, built on first use with the running program's path and shared by every
// later caller.
TVersionResource& TVersionResource::Shared() {
    static TVersionResource shared;
    return shared;
}

}  // namespace install
