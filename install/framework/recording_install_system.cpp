/*
 * Stands in for the installer's system calls in tests. File queries and file writes act on the
 * host's real files, while the other calls append a line to journal and return whatever the public
 * answer fields hold. Sets keyed by upper-case path make lookups ignore case, so tests must fill
 * filesInUse, readOnlyFiles, shortNames and registrations with upper-case paths. DDE conversations
 * handed out by ConnectDde write into the same journal and read the same answer fields.
 */
#include "install/framework/recording_install_system.h"

#include "install/framework/file_system.h"
#include "install/framework/strings.h"

namespace install {

bool RecordingInstallSystem::FileExists(const std::string& path) { return install::FileExists(path); }

bool RecordingInstallSystem::DirectoryExists(const std::string& path) { return install::DirectoryExists(path); }

bool RecordingInstallSystem::ForceDirectories(const std::string& path) { return install::ForceDirectories(path); }

bool RecordingInstallSystem::RemoveFile(const std::string& path) {
    // A file in use fails before anything is journaled or touched. Otherwise the result comes from
    // whether the host file is gone afterwards, not from the delete call.
    if (filesInUse.count(UpperCaseAnsi(path))) return false;
    journal.push_back("delete " + path);
    DeleteFileAt(path);
    return !install::FileExists(path);
}

bool RecordingInstallSystem::FileInUse(const std::string& path) { return filesInUse.count(UpperCaseAnsi(path)) != 0; }

bool RecordingInstallSystem::MakeWritable(const std::string& path) {
    // A file not marked read-only succeeds without a journal line. Clearing the mark only edits
    // readOnlyFiles.
    if (!readOnlyFiles.count(UpperCaseAnsi(path))) return true;
    if (readOnlyStays) return false;
    journal.push_back("writable " + path);
    readOnlyFiles.erase(UpperCaseAnsi(path));
    return true;
}

std::optional<std::int64_t> RecordingInstallSystem::FileSize(const std::string& path) { return FileSizeOf(path); }

std::optional<double> RecordingInstallSystem::FileDate(const std::string& path) { return FileDateOf(path); }

bool RecordingInstallSystem::WriteTextFile(const std::string& path, const std::string& text) {
    // The write is journaled before the attempt, so a failed write still appears. Success needs
    // every byte written and a successful flush.
    journal.push_back("write " + path);
    auto file = FileStream::Create(path);
    return file && file->Write(text.data(), text.size()) == text.size() && file->Flush();
}

std::string RecordingInstallSystem::ShortPathName(const std::string& path) {
    const auto found = shortNames.find(UpperCaseAnsi(path));
    // Paths without a chosen short name come back unchanged.
    return found == shortNames.end() ? path : found->second;
}

std::string RecordingInstallSystem::NewTemporaryFileName(const std::string& extension) {
    // The counter grows before use and never resets, so the first name ends in AMB1 plus the
    // extension and later calls never repeat it. No file is created.
    return AddBackslash(temporaryFolder) + "AMB" + std::to_string(++temporaryCount_) + extension;
}

bool RecordingInstallSystem::ChangeCurrentDirectory(const std::string& path) {
    // Only the recorded currentDirectory changes; the host's working directory stays where it was.
    journal.push_back("cd " + path);
    currentDirectory = path;
    return true;
}

std::optional<std::int64_t> RecordingInstallSystem::FreeSpace(const std::string& /*drive*/) { return freeSpace; }

bool RecordingInstallSystem::MoveFileAtRestart(const std::string& from, const std::string& to) {
    journal.push_back("move at restart " + from + " -> " + to);
    return delayedMovesWork;
}

bool RecordingInstallSystem::WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                                            const std::string& value) {
    journal.push_back("ini " + file + " [" + section + "] " + key + "=" + value);
    return iniWritesWork;
}

std::uint32_t RecordingInstallSystem::RunProgram(const std::string& commandLine, bool hidden,
                                                 const std::string& directory) {
    journal.push_back(std::string("run ") + (hidden ? "hidden " : "") + commandLine + " in " + directory);
    return runResult;
}

bool RecordingInstallSystem::OpenFile(const std::string& path) {
    journal.push_back("open " + path);
    // Success follows the run code: values of 32 and up count as opened, so the default 33
    // succeeds.
    return runResult >= 32;
}

SelfRegistration RecordingInstallSystem::RegisterLibrary(const std::string& path) {
    journal.push_back("register " + path);
    const auto found = registrations.find(UpperCaseAnsi(path));
    // Unlisted paths get a default-built SelfRegistration.
    return found == registrations.end() ? SelfRegistration{} : found->second;
}

bool RecordingInstallSystem::EnableShutdownPrivilege() {
    journal.push_back("privilege");
    return privilegeWorks;
}

bool RecordingInstallSystem::RestartWindows() {
    journal.push_back("restart");
    return restartWorks;
}

void RecordingInstallSystem::SetBusyCursor(bool busy) { journal.push_back(busy ? "busy on" : "busy off"); }

std::int32_t RecordingInstallSystem::PrepareShellLinks() {
    journal.push_back("com");
    return prepareResult;
}

std::int32_t RecordingInstallSystem::CreateShellLink(const ShellLinkSettings& settings, const std::string& linkFile) {
    journal.push_back("link " + linkFile + " -> " + settings.target + " (" + settings.arguments + ") in " +
                      settings.workingFolder + " key " + std::to_string(settings.hotKey));
    // Only a zero result records the link. A test that sets shellLinkResult sees the call
    // journaled but no entry in shellLinks.
    if (shellLinkResult == 0) shellLinks[UpperCaseAnsi(linkFile)] = settings;
    return shellLinkResult;
}

namespace {

class RecordingConversation final : public DdeConversation {
public:
    // The conversation holds a reference to the system, so it must not outlive the
    // RecordingInstallSystem that made it.
    explicit RecordingConversation(RecordingInstallSystem& system) : system_(system) {}
    bool Execute(const std::string& command) override {
        system_.journal.push_back("dde execute " + command);
        // A command fails when it starts with any refused prefix, and it is journaled either way.
        for (const std::string& refused : system_.ddeRefused)
            if (command.rfind(refused, 0) == 0) return false;
        return true;
    }
    std::optional<std::string> Request(const std::string& item) override {
        system_.journal.push_back("dde request " + item);
        const auto found = system_.ddeData.find(item);
        if (found == system_.ddeData.end()) return std::nullopt;
        return found->second;
    }

private:
    RecordingInstallSystem& system_;
};

}  // namespace

std::unique_ptr<DdeConversation> RecordingInstallSystem::ConnectDde(const std::string& service,
                                                                    const std::string& topic) {
    journal.push_back("dde connect " + service + "|" + topic);
    // The connect attempt is journaled even when ddeServer is false and no conversation is
    // returned.
    if (!ddeServer) return nullptr;
    return std::make_unique<RecordingConversation>(*this);
}

}  // namespace install
