#pragma once
// The engine's side of the work left for the restart: "Unfinished" entries under the install
// record, and RunOnce commands.
#include <string>

#include "install/engine/install_context.h"

namespace install {

inline constexpr const char* kRunOnceKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

enum class TUnfinishedKind { FinishAfterReboot = 0, DeleteFile = 1 };

// Writes one entry (subject = kind) under "<record>\Unfinished" and counts it. Raises
// IEInstall without a record key, EIRCannotWriteValue when the write fails.
void AddUnfinished(TInstallContext& context, const std::string& subject, TUnfinishedKind kind);

// Writes the command under the first free name among base, base1, base2 ...; false on any
// failure.
[[nodiscard]] bool AddRunOnce(InstallRegistry& registry, const std::string& baseName, const std::string& command);

// OsKind 1: the Windows 95 family, which renames through WININIT.INI.
[[nodiscard]] bool IsWindows95Family(InstallSystem& system);

// A path in double quotes, as a batch file's command needs it when it may hold spaces.
[[nodiscard]] inline std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace install
