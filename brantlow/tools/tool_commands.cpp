/*
 * Parses btw-tool's command line and runs one command on a collection file. RunTool splits the
 * words into positional arguments and options, using a fixed table of which options take a value,
 * and then dispatches on the first positional word; every command except links needs the
 * collection file as the second word. Command holds the parsed arguments, the environment and the
 * output buffers. The collection commands load the file with LoadCollection and write it back with
 * SaveCollection only after their checks pass, so a refusal leaves the file as it was. Failures
 * append a message to err and return 1; usage errors also append the usage text and return 2.
 */
#include "brantlow/tools/tool_commands.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "brantlow/core/file_names.h"
#include "brantlow/core/settings.h"
#include "brantlow/core/text.h"
#include "brantlow/core/url_recognizer.h"
#include "brantlow/exchange/browser_links.h"
#include "brantlow/exchange/export.h"
#include "brantlow/exchange/import.h"
#include "brantlow/exchange/line_reader.h"
#include "brantlow/exchange/text_search.h"
#include "brantlow/exchange/url_parsing.h"
#include "brantlow/linkcheck/check_results.h"
#include "brantlow/linkcheck/link_check.h"
#include "brantlow/tools/bookmark_store.h"
#include "brantlow/tools/link_check_command.h"
#include "brantlow/tools/tool_text.h"

namespace brantlow::tool {
namespace {

// Exit codes: 0 for success, kFailed for an operation that was refused or failed, kBadUsage for a
// malformed command line.
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // flags map to ""
    [[nodiscard]] bool Has(const std::string& name) const { return options.count(name) != 0; }
    // Gives the fallback only when the option is absent; a flag that is present gives "".
    [[nodiscard]] std::string Text(const std::string& name, const std::string& fallback = {}) const {
        const auto found = options.find(name);
        return found == options.end() ? fallback : found->second;
    }
};

// Any other word starting with "--" is rejected as an unknown option. An option that takes a value
// consumes the next word even when that word starts with "--".
const std::map<std::string, bool> kOptionTakesValue = {
    {"--format", true},   {"--read-as-browser", false}, {"--append", false},       {"--timeout", true},
    {"--parallel", true}, {"--per-host", true},         {"--update-moved", false},
};

constexpr const char* kUsage =
    "usage:\n"
    "  btw-tool list FILE.btw [--format tsv|json]\n"
    "  btw-tool add FILE.btw URL [DESCRIPTION]\n"
    "  btw-tool remove FILE.btw INDEX...\n"
    "  btw-tool import FILE.btw PAGE... [--read-as-browser]\n"
    "  btw-tool links PAGE... [--read-as-browser]\n"
    "  btw-tool export FILE.btw --format text|delimited|netscape|url TARGET [--append]\n"
    "  btw-tool check FILE.btw [INDEX...] [--timeout SECONDS] [--parallel N] [--per-host N] [--update-moved]\n"
    "  btw-tool stats FILE.btw\n";

// Carriage returns in messages become line feeds, so each one prints as a line break instead of
// sending the cursor back to the start of the line.
std::string Printable(std::string text) {
    for (char& c : text)
        if (c == '\r') c = '\n';
    return text;
}

class Command {
public:
    Command(const Arguments& args, const ToolEnvironment& env, ToolOutput& output)
        : args_(args), env_(env), out_(output) {}

    // Fail prints only the message; Usage below also prints the usage text and returns the other
    // exit code.
    int Fail(const std::string& text) {
        out_.err += "btw-tool: " + Printable(text) + "\n";
        return kFailed;
    }
    int Usage(const std::string& text) {
        out_.err += "btw-tool: " + text + "\n" + kUsage;
        return kBadUsage;
    }

    // The positional arguments after the command and the collection file.
    [[nodiscard]] std::vector<std::string> Rest() const {
        // The min keeps the start inside the vector even when fewer than two positional words were
        // given.
        return {args_.positional.begin() + std::min<std::size_t>(2, args_.positional.size()), args_.positional.end()};
    }
    // at(1) would throw without a second word; RunTool checks that there are at least two before
    // calling any command that uses it.
    [[nodiscard]] const std::string& File() const { return args_.positional.at(1); }

    // tsv prints one line per bookmark: the index from 1, then URL, description and added date,
    // each field passed through TabSeparatedField.
    int List() {
        std::string error;
        const auto collection = LoadCollection(env_.files, File(), false, error);
        if (!collection) return Fail(error);
        const std::string format = args_.Text("--format", "tsv");
        if (format == "tsv") {
            int index = 0;
            for (const StoredBookmark& b : collection->Bookmarks)
                out_.out += std::to_string(++index) + "\t" + TabSeparatedField(b.URL) + "\t" + TabSeparatedField(b.Description) + "\t" +
                            FormatDate(DateOf(b)) + "\n";
            return 0;
        }
        // The format is checked only after the load, so a missing file is reported before an
        // unknown format.
        if (format != "json") return Usage("unknown list format: " + format);
        out_.out += "[";
        int index = 0;
        for (const StoredBookmark& b : collection->Bookmarks) {
            // The first element opens with a newline and later ones with ",\n"; an empty
            // collection prints "[]".
            out_.out += index == 0 ? "\n" : ",\n";
            out_.out += "  {\"index\": " + std::to_string(++index) + ", \"url\": " + JSONString(b.URL) +
                        ", \"description\": " + JSONString(b.Description) +
                        ", \"added\": " + JSONString(FormatDate(DateOf(b))) + "}";
        }
        out_.out += index == 0 ? "]\n" : "\n]\n";
        return 0;
    }

    int Add() {
        const auto rest = Rest();
        // Takes exactly one or two words after the file: the URL and, optionally, its description.
        if (rest.empty() || rest.size() > 2) return Usage("add takes a URL and an optional description");
        std::string error;
        // A missing file counts as an empty collection, so the first add creates it.
        auto collection = LoadCollection(env_.files, File(), true, error);
        if (!collection) return Fail(error);
        const std::string& url = rest[0];
        if (IsBlank(url)) return Fail("The URL is empty.");
        // Duplicates are exact string matches, so addresses that differ only in letter case are
        // both kept.
        for (const StoredBookmark& b : collection->Bookmarks)
            if (b.URL == url) return Fail("Duplicate URL ignored.");
        collection->Bookmarks.push_back({url, rest.size() > 1 ? rest[1] : std::string(), MakeState(env_.now())});
        if (!SaveCollection(env_.files, File(), *collection, error)) return Fail(error);
        out_.out += "Added: " + url + "\n";
        return 0;
    }

    int Remove() {
        const auto rest = Rest();
        if (rest.empty()) return Usage("remove takes one or more indexes");
        std::string error;
        auto collection = LoadCollection(env_.files, File(), false, error);
        if (!collection) return Fail(error);
        // Indexes prints its own error, so only the code is returned. Repeated indexes collapse in
        // the set: "remove 1 1" removes one bookmark and reports 1.
        const auto doomed = Indexes(rest, collection->Bookmarks.size());
        if (!doomed) return kFailed;
        std::vector<StoredBookmark> kept;
        for (std::size_t i = 0; i < collection->Bookmarks.size(); ++i)
            if (!doomed->count(i)) kept.push_back(std::move(collection->Bookmarks[i]));
        collection->Bookmarks = std::move(kept);
        if (!SaveCollection(env_.files, File(), *collection, error)) return Fail(error);
        out_.out += "Removed " + std::to_string(doomed->size()) + " bookmarks\n";
        return 0;
    }

    int Import() {
        const auto pages = Rest();
        if (pages.empty()) return Usage("import takes one or more files");
        std::string error;
        auto collection = LoadCollection(env_.files, File(), true, error);
        if (!collection) return Fail(error);
        // The import uses only the default schemes and import settings. Schemes and extensions are
        // lowercased for the rules, and the extensions are split at ';'.
        Settings settings;
        DefaultSchemes(settings);
        ImportRules rules;
        for (const std::string& scheme : settings.Schemes) rules.Schemes.push_back(LowerCase(scheme));
        rules.Extensions = SplitList(LowerCase(settings.Import.Extensions), ';');
        rules.AllFiles = settings.Import.AllFiles;
        rules.Domains = settings.Import.Domains;
        // known holds both the existing URLs and those imported so far, so a link found twice, on
        // one page or across pages, is added once.
        std::set<std::string> known;
        for (const StoredBookmark& b : collection->Bookmarks) known.insert(b.URL);
        const TDateTime now = env_.now();
        int added = 0;
        for (const std::string& page : pages) {
            const bool ok = ReadLinks(page, settings, [&](const std::string& url, const std::string& text) {
                if (!AcceptedByRules(url, rules) || !known.insert(url).second) return;
                collection->Bookmarks.push_back({url, text, MakeState(now)});
                ++added;
            });
            // A read failure on any page returns before the save, so links taken from earlier
            // pages are not written either.
            if (!ok) return kFailed;  // nothing written
        }
        // When nothing new was found the file is not written and the command still succeeds.
        if (added == 0) {
            out_.out += "Did not find any URLs in the selected files.\n";
            return 0;
        }
        if (!SaveCollection(env_.files, File(), *collection, error)) return Fail(error);
        out_.out += "Number of URLs added: " + std::to_string(added) + "\n";
        return 0;
    }

    int Links() {
        // Every positional word after the command is a page; links has no collection file.
        const std::vector<std::string> pages(args_.positional.begin() + 1, args_.positional.end());
        if (pages.empty()) return Usage("links takes one or more pages");
        Settings settings;
        DefaultSchemes(settings);
        for (const std::string& page : pages) {
            const bool ok = ReadLinks(page, settings, [&](const std::string& url, const std::string& text) {
                out_.out += TabSeparatedField(url) + "\t" + TabSeparatedField(text) + "\n";
            });
            if (!ok) return kFailed;
        }
        return 0;
    }

    int Export() {
        const auto rest = Rest();
        if (rest.size() != 1) return Usage("export takes one target file or folder");
        // "url" selects the Favorites export, which takes a folder as its target rather than a
        // file.
        static const std::map<std::string, ExportFormat> kFormats = {{"text", ExportFormat::Text},
                                                                     {"delimited", ExportFormat::Delimited},
                                                                     {"netscape", ExportFormat::Netscape},
                                                                     {"url", ExportFormat::Favorites}};
        const auto format = kFormats.find(args_.Text("--format"));
        if (format == kFormats.end()) return Usage("export needs --format text, delimited, netscape or url");
        std::string error;
        const auto collection = LoadCollection(env_.files, File(), false, error);
        if (!collection) return Fail(error);
        std::vector<ExportRow> rows;
        for (const StoredBookmark& b : collection->Bookmarks) rows.push_back({b.URL, b.Description});

        // Answers the exporter's message boxes. A Yes/No/Cancel question follows --append: Yes
        // appends and No replaces. An error message marks the export as failed and goes to err,
        // and any other message goes to out.
        class Messages final : public common::MessageBoxHost {
        public:
            Messages(Command& command, bool append) : command_(command), append_(append) {}
            common::MessageAnswer Show(const common::MessageBoxRequest& request) override {
                if (request.buttons == common::MessageButtons::YesNoCancel)  // the file exists: append or replace
                    return append_ ? common::MessageAnswer::Yes : common::MessageAnswer::No;
                if (request.icon == common::MessageIcon::Error) {
                    failed = true;
                    command_.Fail(request.text);
                } else {
                    command_.out_.out += Printable(request.text) + "\n";
                }
                return common::MessageAnswer::Ok;
            }
            bool failed = false;

        private:
            Command& command_;
            bool append_;
        } messages(*this, args_.Has("--append"));

        Settings settings;
        settings.Options.URLFileName = File();
        // Pins Now to the environment's time. ShortDate takes the first 10 characters of
        // FormatDate and LongTime everything from character 11, so a 16-character value splits
        // into a 10-character date and the 5 characters after the blank at position 10.
        class Clock final : public DateTimeFormatter {
        public:
            explicit Clock(TDateTime now) : now_(now) {}
            TDateTime Now() const override { return now_; }
            std::string ShortDate(TDateTime when) const override { return FormatDate(when).substr(0, 10); }
            std::string LongTime(TDateTime when) const override { return FormatDate(when).substr(11); }

        private:
            TDateTime now_;
        } clock(env_.now());
        ExportChoices choices;
        choices.Format = format->second;
        // The target is made absolute before the exporter receives it.
        const std::string target = std::filesystem::absolute(std::filesystem::path(rest[0])).string();
        (choices.Format == ExportFormat::Favorites ? choices.Folder : choices.FileName) = target;
        choices.Delimiter = DelimiterKind::Tab;
        Exporter exporter({settings, messages, env_.files, clock}, std::move(rows));
        const ExportResult result = exporter.RunExport(choices);
        // Failure is judged only by the error messages the exporter showed; Written is used only
        // for the zero-count notice.
        if (messages.failed) return kFailed;
        if (result.Written == 0) out_.out += "Exported 0 bookmarks\n";
        return 0;
    }

    int Stats() {
        std::string error;
        const auto collection = LoadCollection(env_.files, File(), false, error);
        if (!collection) return Fail(error);
        std::map<std::string, int> schemes;
        std::set<std::string> hosts;
        std::set<std::string> urls;
        int duplicates = 0;
        int described = 0;
        TDateTime first = 0, last = 0;
        for (const StoredBookmark& b : collection->Bookmarks) {
            const std::size_t colon = b.URL.find(':');
            ++schemes[colon == std::string::npos ? std::string("(none)") : LowerCase(b.URL.substr(0, colon + 1))];
            // Only URLs that yield a non-empty web host count toward the host total.
            if (const std::string host = WebHostOf(b.URL); !host.empty()) hosts.insert(host);
            if (!urls.insert(b.URL).second) ++duplicates;
            if (!IsBlank(b.Description)) ++described;
            const TDateTime date = DateOf(b);
            if (urls.size() == 1 || date < first) first = date;
            if (urls.size() == 1 || date > last) last = date;
        }
        const std::size_t count = collection->Bookmarks.size();
        out_.out += "bookmarks\t" + std::to_string(count) + "\n";
        out_.out += "duplicates\t" + std::to_string(duplicates) + "\n";
        out_.out += "with description\t" + std::to_string(described) + "\n";
        out_.out += "web hosts\t" + std::to_string(hosts.size()) + "\n";
        for (const auto& [scheme, n] : schemes) out_.out += "scheme " + scheme + "\t" + std::to_string(n) + "\n";
        // The added dates are printed only for a non-empty collection.
        if (count > 0) {
            out_.out += "first added\t" + FormatDate(first) + "\n";
            out_.out += "last added\t" + FormatDate(last) + "\n";
        }
        if (collection->OldFormat) out_.out += "format\told\n";
        AppendCheckStats(env_.files, File(), out_.out);
        return 0;
    }

    int Check() {
        std::string error;
        auto collection = LoadCollection(env_.files, File(), false, error);
        if (!collection) return Fail(error);
        std::optional<std::set<std::size_t>> chosen;
        // Without indexes every bookmark is checked. A bad index has already been reported by
        // Indexes.
        if (!Rest().empty()) {
            chosen = Indexes(Rest(), collection->Bookmarks.size());
            if (!chosen) return kFailed;
        }
        CheckCommandOptions options;
        // Allowed ranges are 1 to 600 seconds for the timeout, 1 to 64 for parallel and 1 to 16
        // per host; absent options keep the defaults in CheckCommandOptions.
        if (!ReadNumber("--timeout", 1, 600, options.TimeoutSeconds) ||
            !ReadNumber("--parallel", 1, 64, options.Parallel) || !ReadNumber("--per-host", 1, 16, options.PerHost))
            return kBadUsage;
        options.UpdateMoved = args_.Has("--update-moved");
        // The fetcher is tested only after the options, so a bad option still gives code 2 even in
        // a build without network access.
        if (!env_.fetcher) return Fail("This build of btw-tool cannot reach the network.");
        return RunCheckCommand(File(), *collection, chosen, options, env_, out_) ? 0 : kFailed;
    }

private:
    // The added date is recovered from the stored state through TURLInfo.
    static TDateTime DateOf(const StoredBookmark& b) { return TURLInfo(b.URL, b.Description, b.State).DateAdded(); }

    bool ReadNumber(const std::string& name, int lowest, int highest, int& value) {
        if (!args_.Has(name)) return true;
        const std::string text = args_.Text(name);
        int number = 0;
        // from_chars accepts no leading blank or '+', and the whole text must be used, so "5s" is
        // rejected. "0" parses but falls below the lowest value, so "--timeout 0" is a usage
        // error.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc() || end != text.data() + text.size() || number < lowest || number > highest) {
            Usage(name + " takes a number from " + std::to_string(lowest) + " to " + std::to_string(highest));
            return false;
        }
        value = number;
        return true;
    }

    // Positions (from 0) of the indexes (from 1) given; nothing, after saying so, when one is not a bookmark's.
    std::optional<std::set<std::size_t>> Indexes(const std::vector<std::string>& words, std::size_t count) {
        std::set<std::size_t> positions;
        for (const std::string& word : words) {
            std::size_t index = 0;
            const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), index);
            // Indexes count from 1. With 2 bookmarks, "0", "3" and "x" are all refused, and so are
            // "-1" and "+1", which from_chars does not read as unsigned numbers.
            if (error != std::errc() || end != word.data() + word.size() || index == 0 || index > count) {
                Fail("No bookmark has the index " + word + " (the collection holds " + std::to_string(count) + ")");
                return std::nullopt;
            }
            positions.insert(index - 1);
        }
        return positions;
    }

    // Feeds `found` the links of a page (or the URLs of another file) as the import reads them.
    bool ReadLinks(const std::string& path, const Settings& settings,
                   const std::function<void(const std::string&, const std::string&)>& found) {
        FileError error;
        auto file = env_.files.Open(path, false, error);
        // Fail always returns 1, so comparing with 0 reports the error and returns false in one
        // step.
        if (!file) return Fail(IOErrorText(path, error)) == 0;
        const std::string lowerName = LowerCase(path);
        // A file counts as HTML when its lowercased extension contains "htm", which covers .htm
        // and .html.
        const bool html = ExtractFileExt(lowerName).find("htm") != std::string::npos;
        std::uint64_t total = 0;
        // The browser reading applies only to HTML pages; other files are always scanned line by
        // line.
        if (html && args_.Has("--read-as-browser")) {
            BrowserLinkReader reader(settings.Import.BaseHREF, found);
            // The file is read in 64 KiB pieces until a short read. If fewer bytes than the file's
            // size arrived, that is treated as a read failure before the reader is finished.
            std::string piece(1 << 16, '\0');
            while (const std::size_t got = file->Read(piece.data(), piece.size())) {
                total += got;
                reader.Feed(std::string_view(piece.data(), got));
                if (got < piece.size()) break;
            }
            if (total < file->Size()) return Fail(IOErrorText(path, ReadFailure())) == 0;
            reader.Finish();
            return true;
        }
        LineReader lines(*file, LineEnds::Any, kScannedLineLimit);
        std::string line;
        if (html) {
            HTMLAnchorReader reader(settings.Import.BaseHREF, found);
            while (lines.Next(line)) reader.Line(line);
        } else {
            const RecognizerSettings recognizer = RecognizerSettings::From(settings);
            while (lines.Next(line)) {
                // Each line is scanned separately, so a URL cannot span a line break.
                URLScanner scanner(line, recognizer);
                for (RecognizedURL url; (url = scanner.Next(settings.Import.Fuzzy, settings.Import.Desc)).Found;)
                    found(url.URL, url.Description);
            }
        }
        // Links found before a failing read have already been passed to found; the command still
        // returns without saving.
        if (lines.Failed()) return Fail(IOErrorText(path, ReadFailure())) == 0;
        return true;
    }

    const Arguments& args_;
    const ToolEnvironment& env_;
    ToolOutput& out_;
};

}  // namespace

int RunTool(const std::vector<std::string>& words, const ToolEnvironment& environment, ToolOutput& output) {
    Arguments args;
    // Options may appear anywhere, even before the command. When an option is repeated, the last
    // value given wins.
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto option = kOptionTakesValue.find(words[i]);
        if (option == kOptionTakesValue.end()) {
            if (words[i].starts_with("--")) {
                output.err += "btw-tool: unknown option " + words[i] + "\n" + kUsage;
                return kBadUsage;
            }
            args.positional.push_back(words[i]);
            continue;
        }
        if (option->second) {
            // An option that takes a value cannot be the last word.
            if (i + 1 == words.size()) {
                output.err += "btw-tool: " + words[i] + " needs a value\n" + kUsage;
                return kBadUsage;
            }
            args.options[words[i]] = words[i + 1];
            ++i;
        } else {
            args.options[words[i]] = "";
        }
    }
    Command command(args, environment, output);
    if (args.positional.empty()) return command.Usage("no command");
    const std::string& name = args.positional[0];
    // links is dispatched before the check for a collection file because it takes only pages.
    if (name == "links") return command.Links();
    if (args.positional.size() < 2) return command.Usage(name + " needs a collection file");
    if (name == "list") return command.List();
    if (name == "add") return command.Add();
    if (name == "remove") return command.Remove();
    if (name == "import") return command.Import();
    if (name == "export") return command.Export();
    if (name == "stats") return command.Stats();
    if (name == "check") return command.Check();
    return command.Usage("unknown command " + name);
}

}  // namespace brantlow::tool
