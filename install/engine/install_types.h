#pragma once
// The small types of the install object tree: install types, the class numbers that order
// processing, the notification codes of both paths, and the event shapes.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

namespace install {

class TInstallContainer;
class TFileRelated;
class TCustomInstallFile;

enum class TInstallType { itFull, itDefault, itCompact, itAlways, itCustom };

// A set of install types.
class TInstallTypes {
public:
    TInstallTypes() = default;
    TInstallTypes(std::initializer_list<TInstallType> types) {
        for (TInstallType t : types) Include(t);
    }
    [[nodiscard]] bool Contains(TInstallType t) const { return (bits_ & Bit(t)) != 0; }
    void Include(TInstallType t) { bits_ |= Bit(t); }
    void Exclude(TInstallType t) { bits_ &= static_cast<std::uint8_t>(~Bit(t)); }
    [[nodiscard]] bool Empty() const { return bits_ == 0; }
    bool operator==(const TInstallTypes&) const = default;

private:
    static std::uint8_t Bit(TInstallType t) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(t)); }
    std::uint8_t bits_ = 0;
};

// Class numbers (RegisteredType): processing goes in this order.
inline constexpr int kContainerType = 1000;
inline constexpr int kFileType = 2000;
inline constexpr int kShortcutGroupType = 7000;
inline constexpr int kShortcutType = 8000;
inline constexpr int kDialogType = 9000;

// Broadcast codes, sent down to the wizard's dialogs.
namespace bc {
inline constexpr int ProcessStart = -990;            // before an object is processed
inline constexpr int ProcessIncluded = -999;         // the object is included
inline constexpr int ProcessEnd = -989;              // after it was processed
inline constexpr int ShortcutFolderInstalls = -991;  // a shortcut folder is about to be made
inline constexpr int ContainerInstalls = -992;       // a file container installs its children
inline constexpr int OperationEnds = -996;           // an operation of a container or file ended
inline constexpr int FileReplacing = -997;           // PO = the file
inline constexpr int Progress = -998;                // PO = TFileStatusParameter
inline constexpr int NextDisk = -993;                // PO = list (file, TDiskParameter)
inline constexpr int DownloadProgress = -988;        // PO = TDownloadStatusParameter
inline constexpr int ShowStatusText = -974;          // PO = TMessageParameter
inline constexpr int HideStatusText = -973;
}  // namespace bc

// Broadcast codes of the run, answered by the wizard's managers and pages.
namespace bc {
inline constexpr int LanguageManager = -986;  // nobody in this program listens
inline constexpr int LanguagePage = -976;     // a language page without manager
inline constexpr int AfterLanguage = -975;    // nobody listens
inline constexpr int WelcomePage = -982;      // a welcome page without manager
inline constexpr int AfterWelcome = -981;     // nobody listens
inline constexpr int BeforeWizard = -977;     // nobody listens
inline constexpr int BeforeInstall = -980;    // the dmBeforeInstall manager runs its wizard
inline constexpr int BeforeReadArchiveInfo = -984;
inline constexpr int AfterReadArchiveInfo = -983;
inline constexpr int RebootQuestion = -987;  // the dmReboot manager or a restart page
inline constexpr int GoodInstallPage = -995;
inline constexpr int AfterGoodInstall = -979;  // the dmAfterGoodInstall manager
inline constexpr int BadInstallPage = -994;
inline constexpr int AfterBadInstall = -978;  // the dmAfterBadInstall manager
}  // namespace bc

// Information codes, passed up from a child to its containers.
namespace ic {
inline constexpr int FileDone = 1001;
inline constexpr int FileStarting = 1002;
inline constexpr int FileReplacing = 1003;
inline constexpr int BeforeCompress = 1004;
inline constexpr int AfterCompress = 1005;
inline constexpr int BeforeCopy = 1006;
inline constexpr int AfterCopy = 1007;
inline constexpr int InstallProgress = 1008;
inline constexpr int CompressProgress = 1009;
inline constexpr int CopyProgress = 1010;
inline constexpr int NextDisk = 1011;
inline constexpr int ContainerStarts = 1012;
inline constexpr int ContainerEnds = 1013;
inline constexpr int DownloadProgress = 1014;
inline constexpr int FileSkipped = 1015;
inline constexpr int FileKept = 1016;
}  // namespace ic

// The operation a file container is running.
enum class TContainerOperation { idle = 0, compressing = 1, installing = 2, copying = 3 };

using TInstallContainerNotifyEvent = std::function<void(TInstallContainer& Container)>;
using TAfterInstallObjectsEvent = std::function<void(TInstallContainer& Container, bool WasAborted)>;
using TInstallFileNotifyEvent = std::function<void(TCustomInstallFile& InstallFile)>;
using TInstallFileStatusEvent =
    std::function<void(TCustomInstallFile& InstallFile, int FilePercentDone, int TotalPercentDone)>;
using TInstallFileNewDiskEvent = std::function<void(TCustomInstallFile& InstallFile, int NewDisk, std::string& Path)>;
using TDataReceivedEvent = std::function<void(TFileRelated& Sender, const std::string& FileName, std::int32_t Bytes,
                                              std::int32_t TotalBytes, std::int32_t FileSize, const void* Buffer)>;

}  // namespace install
