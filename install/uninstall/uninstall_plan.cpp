#include "install/uninstall/uninstall_plan.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "install/framework/file_stamp.h"
#include "install/framework/strings.h"

namespace install {

namespace {

// "C:\..." or "\\server\share\...".
bool IsFullPath(const std::string& path) {
    if (path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && path[2] == '\\')
        return true;
    return path.rfind("\\\\", 0) == 0 && path.size() > 2;
}

// The folder holding a path, without trailing backslash; empty at a drive's or share's top.
std::string ParentFolder(const std::string& path) {
    const std::string parent = StripBackslash(ExtractFileDir(StripBackslash(path)));
    if (parent.size() <= 2 || parent.find('\\') == std::string::npos) return {};
    if (parent.rfind("\\\\", 0) == 0 && std::count(parent.begin(), parent.end(), '\\') < 4) return {};
    return parent;
}

bool IsFilesKeyName(const std::string& name) {
    if (name.size() < 5 || !SameText(name.substr(0, 5), "Files")) return false;
    return std::all_of(name.begin() + 5, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads the numbered entries of one key; false (with the problem) when it is damaged.
bool ReadEntries(InstallRegistry& registry, const std::string& key, bool servers, std::vector<RecordEntry>& entries,
                 std::string& problem) {
    const std::string shown = key.substr(key.rfind('\\') + 1);
    int count = 0;
    // A key the installer could not write to may be there without a count.
    const std::string text = registry.ReadString(kHKeyLocalMachine, key, "Entries", "0");
    if (!TryParseInt(text, count) || count < 0) {
        problem = "a contagem de " + shown + " não é um número";
        return false;
    }
    for (int n = 1; n <= count; ++n) {
        const auto value = registry.TryReadString(kHKeyLocalMachine, key, "File" + std::to_string(n));
        if (!value) {
            problem = "falta o item " + std::to_string(n) + " de " + shown;
            return false;
        }
        if (value->empty()) continue;  // removed by a former try
        RecordEntry entry;
        entry.key = key;
        entry.number = n;
        entry.path = *value;
        entry.server = servers;
        if (servers) {
            const std::size_t semicolon = value->rfind(';');
            const std::string kind = semicolon == std::string::npos ? std::string() : value->substr(semicolon + 1);
            if (kind != "0" && kind != "1") {
                problem = "o item " + std::to_string(n) + " de " + shown + " não diz se é programa ou biblioteca";
                return false;
            }
            entry.path = value->substr(0, semicolon);
            entry.program = kind == "1";
        }
        if (!IsFullPath(entry.path)) {
            problem = "o item " + std::to_string(n) + " de " + shown + " não é um caminho completo";
            return false;
        }
        entry.stamp = registry.TryReadString(kHKeyLocalMachine, key, "Stamp" + std::to_string(n));
        entries.push_back(std::move(entry));
    }
    return true;
}

class Removal {
public:
    Removal(UninstallSystem& system, const UninstallRecord& record, std::string selfPath)
        : system_(system), registry_(system.Registry()), record_(record), self_(std::move(selfPath)) {}

    UninstallOutcome Run() {
        // A product installed again lists a file once more: its last stamp is the one it has.
        for (const std::vector<RecordEntry>* list : {&record_.servers, &record_.files})
            for (const RecordEntry& entry : *list) latestStamps_[UpperCaseAnsi(entry.path)] = entry.stamp;
        bool selfRecorded = false;
        for (const std::vector<RecordEntry>* list : {&record_.servers, &record_.files}) {
            for (const RecordEntry& entry : *list) {
                if (IsSelf(entry.path)) {
                    selfRecorded = true;
                    continue;
                }
                Undo(entry);
            }
        }
        RemoveEmptiedFolders();
        if (outcome_.remaining.empty())
            outcome_.recordRemoved = registry_.DeleteKeyTree(kHKeyLocalMachine, record_.key);
        if (selfRecorded && outcome_.recordRemoved) {
            outcome_.removeSelf = true;
            for (std::string folder = ParentFolder(self_); !folder.empty() && !system_.IsProtectedFolder(folder);
                 folder = ParentFolder(folder))
                outcome_.selfFolders.push_back(folder);
        }
        // Otherwise the program stays with its entry, so that the removal can be tried again.
        return outcome_;
    }

private:
    // The running program, however either path is written (it may have been started by its
    // short name).
    bool IsSelf(const std::string& path) {
        return SameText(path, self_) || SameText(system_.ShortPathName(path), system_.ShortPathName(self_));
    }

    struct SharedCount {
        std::string name;  // the value that holds it
        std::int32_t count = 0;
    };

    // The library's count among the shared ones, by its short name first as the installer
    // counts it.
    std::optional<SharedCount> SharedCountOf(const std::string& path) {
        for (const std::string& name : {system_.ShortPathName(path), path})
            if (const auto count = registry_.TryReadInteger(kHKeyLocalMachine, kSharedDllsKey, name))
                return SharedCount{name, *count};
        return std::nullopt;
    }

    // Crosses the entry out of the record, its path first so that a stamp is never lost while
    // its path stays. The path is emptied rather than deleted: a missing one is a damaged
    // record, never an entry done.
    bool Forget(const RecordEntry& entry) {
        const std::string number = std::to_string(entry.number);
        if (!registry_.TryWriteString(kHKeyLocalMachine, entry.key, "File" + number, "")) return false;
        (void)registry_.DeleteValue(kHKeyLocalMachine, entry.key, "Stamp" + number);
        return true;
    }

    void Undo(const RecordEntry& entry) {
        const std::optional<SharedCount> shared = SharedCountOf(entry.path);
        if (shared && shared->count > 1) {
            // Other products still count on the library: it stays, one count lower. The
            // entry goes first: a count left too high keeps a library, one lowered twice
            // would remove it from under another product.
            if (!Forget(entry)) return Remains(entry);
            (void)registry_.TryWriteInteger(kHKeyLocalMachine, kSharedDllsKey, shared->name, shared->count - 1);
            return;
        }
        if (system_.FileExists(entry.path)) {
            const std::optional<std::string>& stamp = latestStamps_[UpperCaseAnsi(entry.path)];
            if (stamp && system_.FileStamp(entry.path) != stamp) {
                if (!Forget(entry)) return Remains(entry);
                if (shared) (void)registry_.DeleteValue(kHKeyLocalMachine, kSharedDllsKey, shared->name);
                // A file the product found in place and never wrote (a newer system library) is
                // not one the user changed: it stays without a word.
                const bool written = *stamp != kNotWrittenStamp;
                if (written && std::find(outcome_.kept.begin(), outcome_.kept.end(), entry.path) == outcome_.kept.end())
                    outcome_.kept.push_back(entry.path);
                return;
            }
            if (entry.server && !system_.UnregisterServer(entry.path, entry.program)) return Remains(entry);
            if (!system_.RemoveFile(entry.path)) return Remains(entry);
        }
        // Gone from the disk before it goes from the record: a try that stops here finds the
        // entry again and finishes it.
        if (!Forget(entry)) return Remains(entry);
        if (shared) (void)registry_.DeleteValue(kHKeyLocalMachine, kSharedDllsKey, shared->name);
        const std::string folder = ParentFolder(entry.path);
        if (!folder.empty()) emptied_.push_back(folder);
    }

    void Remains(const RecordEntry& entry) { outcome_.remaining.push_back(entry.path); }

    // Each folder a removed entry was in, and the folders above it, while they hold nothing.
    void RemoveEmptiedFolders() {
        // Deeper folders first, so that a parent is tried once its children are gone.
        std::stable_sort(emptied_.begin(), emptied_.end(), [](const std::string& a, const std::string& b) {
            return std::count(a.begin(), a.end(), '\\') > std::count(b.begin(), b.end(), '\\');
        });
        for (const std::string& start : emptied_)
            for (std::string folder = start; !folder.empty() && !system_.IsProtectedFolder(folder);
                 folder = ParentFolder(folder))
                if (!system_.RemoveEmptyFolder(folder)) break;
    }

    UninstallSystem& system_;
    InstallRegistry& registry_;
    const UninstallRecord& record_;
    std::string self_;
    std::vector<std::string> emptied_;
    std::map<std::string, std::optional<std::string>> latestStamps_;  // by upper-case path
    UninstallOutcome outcome_;
};

std::string Lines(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += "\n" + item;
    return text;
}

}  // namespace

RecordReading ReadUninstallRecord(InstallRegistry& registry, const std::string& productName) {
    RecordReading reading;
    // A name with a backslash would reach into another key.
    if (Trim(productName).empty() || productName.find('\\') != std::string::npos) return reading;
    // The key the installer writes (UninstallKeyOf).
    const std::string key = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + productName;
    if (!registry.KeyExists(kHKeyLocalMachine, key)) return reading;
    reading.record.key = key;
    std::vector<std::string> filesKeys;
    bool hasServers = false;
    for (const std::string& name : registry.SubkeyNames(kHKeyLocalMachine, key)) {
        if (IsFilesKeyName(name)) filesKeys.push_back(name);
        hasServers |= SameText(name, "ActiveX");
    }
    // "Files", "Files1", "Files2", ... in the order the installer fills them.
    std::sort(filesKeys.begin(), filesKeys.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : UpperCaseAnsi(a) < UpperCaseAnsi(b);
    });
    reading.state = RecordReading::State::Damaged;
    if (hasServers && !ReadEntries(registry, key + "\\ActiveX", true, reading.record.servers, reading.problem))
        return reading;
    // Every installation lists at least the uninstaller itself.
    if (filesKeys.empty() && !hasServers) {
        reading.problem = "não há lista de arquivos";
        return reading;
    }
    for (const std::string& name : filesKeys)
        if (!ReadEntries(registry, key + "\\" + name, false, reading.record.files, reading.problem)) return reading;
    reading.state = RecordReading::State::Read;
    return reading;
}

UninstallOutcome CarryOutUninstall(UninstallSystem& system, const UninstallRecord& record,
                                   const std::string& selfPath) {
    return Removal(system, record, selfPath).Run();
}

std::string ConfirmationText(const std::string& productName) {
    return "Deseja remover \"" + productName + "\" e todos os seus componentes deste computador?";
}

std::string ClosingText(const std::string& productName, const UninstallOutcome& outcome) {
    std::string text;
    if (outcome.recordRemoved)
        text = "\"" + productName + "\" foi removido deste computador.";
    else if (outcome.remaining.empty())
        text = "Os arquivos de \"" + productName +
               "\" foram removidos, mas o registro da instalação não pôde ser apagado. Execute a desinstalação "
               "outra vez para terminar.";
    else
        text = "A remoção de \"" + productName +
               "\" não terminou. Estes itens continuam no computador:" + Lines(outcome.remaining) +
               "\n\nFeche os programas que possam estar usando esses arquivos e execute a desinstalação outra vez "
               "para terminar.";
    if (!outcome.kept.empty())
        text += "\n\nEstes arquivos foram alterados depois da instalação e foram mantidos:" + Lines(outcome.kept);
    return text;
}

std::string RecordProblemText(const std::string& productName, const RecordReading& reading) {
    if (reading.state == RecordReading::State::Damaged)
        return "O registro da instalação de \"" + productName + "\" está danificado (" + reading.problem +
               "). Nada foi removido.";
    return "Não há registro da instalação de \"" + productName + "\" neste computador. Nada foi removido.";
}

UninstallArguments ParseUninstallCommandLine(const std::string& commandLine, const std::string& programPath) {
    std::string_view rest = commandLine;
    const auto skipBlanks = [&rest] {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    };
    skipBlanks();
    // The program's own name: quoted, the whole path unquoted (it may hold blanks), or a word.
    if (!rest.empty() && rest.front() == '"') {
        const std::size_t end = rest.find('"', 1);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    } else if (!programPath.empty() && rest.size() >= programPath.size() &&
               SameText(rest.substr(0, programPath.size()), programPath) &&
               (rest.size() == programPath.size() || rest[programPath.size()] == ' ')) {
        rest.remove_prefix(programPath.size());
    } else {
        const std::size_t end = rest.find_first_of(" \t");
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    }
    UninstallArguments arguments;
    skipBlanks();
    if (rest.size() >= 2 && rest[0] == '/' && (rest[1] == 's' || rest[1] == 'S') &&
        (rest.size() == 2 || rest[2] == ' ')) {
        arguments.silent = true;
        rest.remove_prefix(2);
    }
    std::string name = Trim(rest);
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    arguments.productName = name;
    return arguments;
}

std::string UninstallUsageText() {
    return "Uso: uninstall.exe [/s] <nome do produto>\n\n"
           "Remove o produto instalado com esse nome.\n"
           "/s  remove sem perguntar e sem mensagens (para testes automáticos).";
}

std::string SelfRemovalBatch(const std::string& programPath, const std::vector<std::string>& folders,
                             const std::string& batchPath) {
    // A path in quotes, its percent signs doubled so that the command processor does not take
    // them for variables.
    const auto quoted = [](const std::string& path) {
        std::string text = "\"";
        for (const char c : path) text += c == '%' ? std::string("%%") : std::string(1, c);
        return text + "\"";
    };
    const std::string program = quoted(programPath);
    // The program may still be ending: its erasure is tried again a second or so later (the
    // pause of an answered ping), for two minutes at most. The counter is a growing text, as
    // the command processor of the Windows 95 family has no arithmetic.
    std::string batch =
        "@ECHO OFF\r\nSET UNINSTWAIT=\r\n:WAIT\r\nERASE " + program + "\r\nIF NOT EXIST " + program +
        " GOTO GONE\r\nIF \"%UNINSTWAIT%\"==\"" + std::string(120, 'x') +
        "\" GOTO GONE\r\nSET UNINSTWAIT=%UNINSTWAIT%x\r\nPING -n 2 127.0.0.1 >NUL\r\nGOTO WAIT\r\n:GONE\r\n";
    // RMDIR without /S leaves a folder that holds anything.
    for (const std::string& folder : folders) batch += "RMDIR " + quoted(folder) + "\r\n";
    return batch + "SET UNINSTWAIT=\r\nERASE " + quoted(batchPath) + "\r\n";
}

}  // namespace install
