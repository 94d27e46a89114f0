/*
 * Adds the URLs found in a list of files to the bookmark list. ImportFromFiles puts the dialog's
 * schemes and clipping options into the settings for the run, builds the acceptance rules and
 * feeds each file to one FileImporter. FileImporter picks a reader per file: the browser reading
 * for HTML when asked, the anchor reader for other HTML, and the URL scanner line by line for
 * anything else. Every found URL goes through Offer, which applies the rules and the duplicate set
 * before adding it. The first file that fails ends the run, and settings and window state are
 * restored before the result is reported.
 */
#include "brantlow/exchange/import.h"

#include <optional>
#include <utility>

#include "brantlow/core/file_names.h"
#include "brantlow/core/messages.h"
#include "brantlow/core/text.h"
#include "brantlow/core/url_info.h"
#include "brantlow/core/url_recognizer.h"
#include "brantlow/exchange/browser_links.h"
#include "brantlow/exchange/line_reader.h"
#include "brantlow/exchange/text_search.h"
#include "brantlow/exchange/url_parsing.h"
#include "brantlow/exchange/url_set.h"
#include "common/scope_guard.h"

namespace brantlow {
namespace {

// Any anchor start opens an anchor that is matched with its end, quoted or not; the quoted form
// then decides whether that anchor is read.
constexpr std::string_view kAnchorStart = "<a href=";
constexpr std::string_view kQuotedAnchorStart = "<a href=\"";
constexpr std::string_view kAnchorEnd = "</a>";
// Matched case-insensitively. Its inner space lets a tag that was split across two lines match
// once they are joined with a space.
constexpr std::string_view kBaseStart = "<base href=\"";
// An anchor that has not closed after this much text is dropped; the scan goes on after
// its start.
constexpr std::size_t kAnchorLimit = 1 << 16;
// The browser reading takes a page in pieces of this size.
constexpr std::size_t kBrowserPiece = 1 << 16;

// The name of a shortcut file in its own letter case, without ".url".
std::string ShortcutDescription(const std::string& path) {
    // For example, C:\Links\News.URL gives "News". The last ".url" is found in the lowercased name
    // and cut from the name in its own case.
    std::string name = ExtractFileName(path);
    const std::string lower = LowerCase(name);
    if (const std::size_t at = lower.rfind(".url"); at != std::string::npos) name.erase(at, 4);
    return name;
}

class FileImporter {
public:
    FileImporter(const ImportChoices& choices, const ImportServices& services, const ImportRules& rules,
                 const RecognizerSettings& recognizer)
        : choices_(choices), s_(services), rules_(rules), recognizer_(recognizer) {}

    // False with `error` set when the file cannot be opened or read.
    [[nodiscard]] bool Import(const std::string& path, FileError& error) {
        const std::string lowerName = LowerCase(path);
        s_.panel.Show("Reading: " + lowerName);
        // A file counts as HTML when its extension contains "htm", as .htm, .html and .shtml do.
        // The ".url" test matches anywhere in the name and matters only for files that are not
        // HTML.
        const bool html = ExtractFileExt(lowerName).find("htm") != std::string::npos;
        const bool shortcut = ExtractFileName(lowerName).find(".url") != std::string::npos;
        auto file = s_.files.Open(path, false, error);
        if (!file) return false;
        // One time stamp per file: every bookmark added from it gets the same date.
        now_ = s_.clock.Now();
        if (html && choices_.ReadAsBrowser) return ImportAsBrowser(*file, error);
        LineReader reader(*file, LineEnds::Any, kScannedLineLimit);
        std::string line;
        if (html) {
            HTMLAnchorReader anchors(choices_.Options.BaseHREF,
                                     [this](const std::string& url, const std::string& text) { Offer(url, text); });
            while (reader.Next(line)) anchors.Line(line);
        } else {
            const std::string description = shortcut ? ShortcutDescription(path) : std::string();
            while (reader.Next(line)) {
                URLScanner scanner(line, recognizer_);
                for (RecognizedURL found; (found = scanner.Next(choices_.Options.Fuzzy, choices_.Options.Desc)).Found;)
                    Offer(found.URL, shortcut ? description : found.Description);
            }
        }
        // A read failure is noticed only after the loop, so URLs already offered from this file
        // stay added.
        if (reader.Failed()) {
            error = ReadFailure();
            return false;
        }
        return true;
    }

    [[nodiscard]] int Added() const { return added_; }

private:
    bool ImportAsBrowser(InputFile& file, FileError& error) {
        BrowserLinkReader links(choices_.Options.BaseHREF,
                                [this](const std::string& url, const std::string& text) { Offer(url, text); });
        // A piece shorter than the buffer marks the end of the file, and a read of zero also ends
        // the loop.
        std::string piece(kBrowserPiece, '\0');
        std::uint64_t total = 0;
        while (const std::size_t got = file.Read(piece.data(), piece.size())) {
            total += got;
            links.Feed(std::string_view(piece.data(), got));
            if (got < piece.size()) break;
        }
        // Fewer bytes than the file's size means reading stopped early. Finish is then skipped, so
        // links the reader still holds are not offered.
        if (total < file.Size()) {
            error = ReadFailure();
            return false;
        }
        links.Finish();
        return true;
    }

    // The duplicate rule of AcceptImportedURL, over a set of the listed URLs: a large
    // import must not compare every new URL with the whole list.
    void Offer(const std::string& url, const std::string& description) {
        if (!AcceptedByRules(url, rules_)) return;
        const bool noDuplicates = s_.settings.Options.NoDuplicates;
        // The set is built only when the first URL that passes the rules needs the check; with
        // NoDuplicates off it is never built.
        if (noDuplicates && KnownURLs().Contains(url)) return;
        const TURLInfo* added = s_.manager.AddBookmark(url, description, now_);
        // The URL as the manager stored it goes into the set, so a later copy within the same
        // import is refused.
        if (noDuplicates) known_->Insert(added->URL);
        ++added_;
    }

    URLSet& KnownURLs() {
        if (!known_) {
            known_.emplace();
            const TURLInfoList& list = s_.manager.URLList();
            known_->Reserve(static_cast<std::size_t>(list.Count()));
            for (int i = 0; i < list.Count(); ++i) known_->Insert(list.Items(i)->URL);
        }
        return *known_;
    }

    // These are references to ImportFromFiles' argument and locals, so the importer must not
    // outlive that call.
    const ImportChoices& choices_;
    const ImportServices& s_;
    const ImportRules& rules_;
    const RecognizerSettings& recognizer_;
    TDateTime now_ = 0;
    int added_ = 0;
    // Stays empty until KnownURLs first runs; from then on it gains every URL this importer adds.
    std::optional<URLSet> known_;
};

}  // namespace

bool AcceptedByRules(std::string_view url, const ImportRules& rules) {
    bool knownScheme = false;
    // Schemes are compared case-insensitively against the URL's start, and the rules hold them
    // lowercased. An empty scheme list accepts nothing.
    for (const std::string& scheme : rules.Schemes)
        if (FindNoCase(url.substr(0, scheme.size()), scheme) == 0) knownScheme = true;
    if (!knownScheme) return false;
    const TURLRec parts = ParseURL(url);
    bool accepted;
    if (!parts.FileName.empty()) {
        accepted = rules.AllFiles;
        if (!accepted) {
            const std::size_t dot = parts.FileName.rfind('.');
            const std::string extension =
                dot == std::string::npos ? std::string() : LowerCase(parts.FileName.substr(dot));
            for (const std::string& item : rules.Extensions) accepted = accepted || item == extension;
        }
    } else {
        // Without a file name, scheme indexes 1 to 5 follow the Domains choice, and every other
        // scheme is accepted.
        accepted = parts.SchemeIndex >= 1 && parts.SchemeIndex <= 5 ? rules.Domains : true;
    }
    return accepted;
}

bool AcceptImportedURL(std::string_view url, const ImportRules& rules, const BookmarkManager& manager) {
    // Adds the manager's duplicate check; FileImporter uses its own URL set instead.
    return AcceptedByRules(url, rules) && !manager.IsSkippedDuplicate(std::string(url));
}

HTMLAnchorReader::HTMLAnchorReader(bool resolveBase, Found found)
    : baseSearch_(resolveBase), resolve_(resolveBase), found_(std::move(found)) {}

void HTMLAnchorReader::FindBase(std::string& line, std::size_t searchFrom) {
    const std::size_t start = FindNoCase(line, kBaseStart, searchFrom);
    if (start == std::string::npos) return;
    // The search stops at the first base tag, whether or not it is complete.
    baseSearch_ = false;
    // The text before the tag goes with it, so an anchor earlier on the same line is not read.
    line.erase(0, start + kBaseStart.size());
    const std::size_t end = line.find("\">");
    if (end == std::string::npos) {
        resolve_ = false;  // an unterminated base tag: links of this file stay as written
        return;
    }
    base_ = line.substr(0, end);
    line.erase(0, end + 2);
}

void HTMLAnchorReader::Line(std::string_view input) {
    std::string line;
    // The carried text was searched before: only its end and what follows may still hold
    // the start of a base tag or the end of the anchor.
    std::size_t baseFrom = 0;
    std::size_t endFrom = 0;
    if (!carried_.empty()) {
        line = std::move(carried_);
        carried_.clear();
        // The search starts at the latest place in the carried text where the 12-character base
        // start could still run into the new line, which is 11 characters before its end.
        baseFrom = line.size() >= kBaseStart.size() ? line.size() - (kBaseStart.size() - 1) : 0;
        endFrom = carriedSearched_;
        // The space stands for the line break between the carried text and the new line.
        line += ' ';
    }
    line += input;
    if (baseSearch_) {
        const std::size_t before = line.size();
        FindBase(line, baseFrom);
        // FindBase erased the start of the line, so the saved end offset no longer fits and the
        // end is searched from the anchor again.
        if (line.size() != before) endFrom = 0;
    }
    std::size_t at = 0;
    while ((at = FindNoCase(line, kAnchorStart, at)) != std::string::npos) {
        // Only the carried anchor may skip text already searched; every later anchor searches from
        // its own start.
        const std::size_t end = FindNoCase(line, kAnchorEnd, std::max(at, endFrom));
        endFrom = 0;
        if (end == std::string::npos) {
            // No anchor after this one closes on this line either: carry the first one that
            // starts within the limit from the end of the line, if any.
            if (line.size() - at > kAnchorLimit) {
                // An anchor that starts more than kAnchorLimit characters from the end is dropped,
                // and the scan resumes over the last kAnchorLimit characters. If no anchor starts
                // there, nothing is carried.
                at = FindNoCase(line, kAnchorStart, line.size() - kAnchorLimit);
                if (at == std::string::npos) return;
            }
            carried_ = at == 0 ? std::move(line) : line.substr(at);
            // The carried text up to its last 3 characters was searched and held no "</a>", so the
            // next line need not search it again.
            carriedSearched_ = carried_.size() >= kAnchorEnd.size() ? carried_.size() - (kAnchorEnd.size() - 1) : 0;
            return;
        }
        const std::string_view anchorText = std::string_view(line).substr(at, end + kAnchorEnd.size() - at);
        at = end + kAnchorEnd.size();
        // An href without its double quotes is not read; resolving its empty text would
        // otherwise name the base page itself.
        if (FindNoCase(anchorText, kQuotedAnchorStart) != 0) continue;
        const TAnchorRec anchor = ParseAnchor(anchorText);
        // Every reported href is resolved against base_ while resolve_ holds. resolve_ turns false
        // only when a base tag lacks its closing quote and bracket.
        found_(resolve_ ? ResolveURL(base_, anchor.Href) : anchor.Href, anchor.Text);
    }
}

int ImportFromFiles(const ImportChoices& choices, const ImportServices& s) {
    Settings& settings = s.settings;
    // The user's scheme list is moved out and both clip options saved. The guard puts them back
    // when the block is left, by any path.
    std::vector<std::string> schemes = std::move(settings.Schemes);
    const bool clipHash = settings.Options.ClipHash;
    const bool clipCGI = settings.Options.ClipCGI;
    int added = 0;
    bool failed = false;
    std::string failedFile;
    FileError failure;
    {
        common::ScopeExit restoreSettings([&] {
            settings.Schemes = std::move(schemes);
            settings.Options.ClipHash = clipHash;
            settings.Options.ClipCGI = clipCGI;
        });
        // The schemes stay empty for the run unless files were chosen, in which case they become
        // the choice's schemes.
        settings.Schemes.clear();
        settings.Options.ClipHash = choices.Options.ClipHash;
        settings.Options.ClipCGI = choices.Options.ClipCGI;
        if (!choices.Files.empty()) {
            const std::string panelText = s.panel.Text();
            s.window.SetBusyCursor(true);
            settings.Schemes = choices.Schemes;
            ImportRules rules;
            for (const std::string& scheme : settings.Schemes) rules.Schemes.push_back(LowerCase(scheme));
            rules.Extensions = SplitList(LowerCase(choices.Options.Extensions), ';');
            rules.AllFiles = choices.Options.AllFiles;
            rules.Domains = choices.Options.Domains;
            // Built only after the settings hold the chosen schemes and clip options.
            const RecognizerSettings recognizer = RecognizerSettings::From(settings);
            s.rows.BeginUpdate();
            // Declared after BeginUpdate, so EndUpdate, the saved panel text and the normal cursor
            // come back on every exit, before any result box appears.
            common::ScopeExit restoreWindow([&] {
                s.panel.Show(panelText);
                s.rows.EndUpdate();
                s.window.SetBusyCursor(false);
            });
            FileImporter importer(choices, s, rules, recognizer);
            for (const std::string& file : choices.Files) {
                if (!importer.Import(file, failure)) {
                    failed = true;
                    failedFile = file;
                    // The first file that cannot be opened or read ends the run, and later files
                    // are not tried.
                    break;
                }
            }
            added = importer.Added();
        }
    }
    // A failure is reported instead of the count, even when URLs were added.
    if (failed)
        s.messages.Inform(IOErrorText(failedFile, failure), std::string(kAppTitle), common::MessageIcon::Error);
    else if (added > 0)
        s.messages.Inform("Number of URLs added: " + std::to_string(added), std::string(kAppTitle));
    else
        s.messages.Inform("Did not find any URLs in the selected files.", std::string(kAppTitle));
    // What was added before a failure stays and must be saved like any other change.
    s.manager.BatchEpilogue(added);
    return added;
}

}  // namespace brantlow
