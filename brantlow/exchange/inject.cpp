/*
 * Stamps a local page with the URL it came from. The page gets a comment header with the URL and
 * the access date and time, and the rest of it is passed through PageStamper. Everything is
 * written to a staged temporary file, which then replaces the source or, with AsTitle, becomes a
 * new file named after the page's title. Injector keeps the normalised path and extension that its
 * steps share, and WriteTemporary runs before MoveToTitleName or ReplaceSource. SuggestInjectFile
 * guesses an existing local file for a URL, and ReadHTMLTitle reads a file's title on its own.
 */
#include "brantlow/exchange/inject.h"

#include "brantlow/core/file_names.h"
#include "brantlow/core/messages.h"
#include "brantlow/core/text.h"
#include "brantlow/exchange/line_reader.h"
#include "brantlow/exchange/page_stamper.h"
#include "brantlow/exchange/safe_names.h"
#include "brantlow/exchange/text_search.h"

namespace brantlow {
namespace {

constexpr std::size_t kTitleNameLimit = 70;
// ReadHTMLTitle stops reading, and cuts the title, at 65536 characters.
constexpr std::size_t kReadTitleLimit = 1 << 16;
constexpr std::string_view kSuggestChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";

// An empty folder stays empty, so the bare name is looked for; "C:\pages" becomes "C:\pages\".
std::string WithSeparator(std::string folder) {
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder;
}

// The name of the page's file from its URL, or nothing.
std::string SuggestedName(std::string_view url) {
    if (const std::size_t scheme = url.find("://"); scheme != url.npos)
        url.remove_prefix(scheme + 3);
    else if (const std::size_t colon = url.find(':'); colon != url.npos)
        url.remove_prefix(colon + 1);
    const std::size_t slash = url.find('/');
    const std::string_view host = url.substr(0, slash);
    std::string_view path = slash == url.npos ? std::string_view() : url.substr(slash);
    // Cuts the fragment when there is one; only when there is none is a query cut.
    if (const std::size_t hash = path.find('#'); hash != path.npos)
        path = path.substr(0, hash);
    else if (const std::size_t query = path.find('?'); query != path.npos)
        path = path.substr(0, query);
    // "host/dir/page.html" gives fileName "page.html" and folders "/dir"; "host/dir/" gives an
    // empty fileName and folders "/dir".
    const std::size_t last = path.rfind('/');
    const std::string_view fileName = last == path.npos ? std::string_view() : path.substr(last + 1);
    const std::string_view folders = last == path.npos ? std::string_view() : path.substr(0, last);

    // The base name keeps only letters, digits, '-' and '_', and the extension is appended
    // unfiltered. A base with nothing left gives no name at all.
    if (!fileName.empty()) {
        const std::size_t dot = fileName.rfind('.');
        const std::string_view extension = dot == fileName.npos ? std::string_view() : fileName.substr(dot);
        const std::string base = FileNameFromText(fileName.substr(0, dot), std::string::npos, kSuggestChars);
        return base.empty() ? std::string() : base + std::string(extension);
    }
    // With no file name the last folder names the page ("dir" for "/dir"), and with no folders the
    // host, filtered the same way.
    const std::string_view folder = folders.empty() ? host : folders.substr(folders.rfind('/') + 1);
    return FileNameFromText(folder, std::string::npos, kSuggestChars);
}

class Injector {
public:
    // options_ refers to the live Inject settings, so the options stored just before a run are the
    // ones it uses.
    explicit Injector(const InjectServices& services) : s_(services), options_(services.settings.Inject) {}

    bool Run(const std::string& file, const std::string& url, const std::string& title) {
        // A blank name, or one that does not resolve to an existing file, ends the run without a
        // message.
        if (Trim(file).empty()) return false;
        path_ = NormalizePath(file, s_.settings.ProgramFolder);
        if (path_.empty() || !s_.files.Exists(path_)) return false;
        extension_ = ExtractFileExt(path_);
        // The new page is written beside the source under a fresh name (never the source's
        // own, even for a page named "*.$$$"), and takes the source's place in one step.
        common::Replacement replacement{path_};
        // With Backup on, the replaced source is kept under the same name with ".bak".
        if (options_.Backup) replacement.backup = ChangeFileExt(path_, ".bak");
        replacement.temporaryExtension = ".$$$";
        // When the swap fails, the new content is kept and its path comes back in kept for
        // SayNotMoved. A failed backup only sets backupFailed and does not stop the replacement.
        replacement.keepNewOnFailedReplace = true;
        replacement.continueWithoutBackup = true;
        common::StagedFile staged(s_.files, replacement);
        std::string foundTitle;
        // The page is searched for its title only when the caller gave none.
        if (!WriteTemporary(staged, url, title.empty(), foundTitle)) return false;
        const std::string& pageTitle = title.empty() ? foundTitle : title;
        // With AsTitle the stamped page moves to a file named after its lower-cased title instead
        // of replacing the source.
        if (options_.AsTitle && !pageTitle.empty()) {
            const std::string name =
                LowerCase(FileNameFromText(pageTitle, kTitleNameLimit, s_.settings.Options.FileNameChars));
            // A title without a single usable character names nothing; the file keeps its name.
            if (!name.empty()) return MoveToTitleName(staged, name);
        }
        return ReplaceSource(staged);
    }

private:
    void Say(const std::string& text) { s_.messages.Inform(text, std::string(kAppTitle)); }

    [[nodiscard]] bool WriteTemporary(common::StagedFile& staged, const std::string& url, bool findTitle,
                                      std::string& foundTitle) {
        FileError error;
        auto input = s_.files.Open(path_, false, error);
        if (!input) {
            Say("Could not open file:\r" + path_);
            return false;
        }
        StampOptions stamp;
        stamp.URL = url;
        stamp.TagOn = options_.TagOn;
        stamp.TagOff = options_.TagOff;
        // Any extension starting with ".htm" counts as HTML once lower-cased, so ".html" and
        // ".HTM" do too.
        stamp.Html = LowerCase(extension_).starts_with(".htm");
        stamp.BaseHREF = options_.BaseHREF;
        stamp.CleanBody = options_.CleanBody;
        stamp.FindTitle = options_.AsTitle && findTitle;
        PageStamper stamper(stamp);
        bool readFailed = false;
        // A false return from the lambda makes the outcome fail, so Run returns before the
        // temporary can replace anything.
        const common::ReplaceOutcome written = staged.Write([&](OutputFile& output) {
            const TDateTime now = s_.clock.Now();
            std::string out = "<!-- Inserted by BrantlowURL\r\nX-URL: " + url +
                              "\r\nX-Access-Date: " + s_.clock.ShortDate(now) +
                              "\r\nX-Access-Time: " + s_.clock.LongTime(now) + "\r\n-->\r\n";
            bool ok = true;
            LineReader lines(*input, LineEnds::LineFeeds, kScannedLineLimit);
            for (std::string line; ok && lines.Next(line);) {
                // The third argument tells the stamper whether this piece ends a real line or was
                // cut at kScannedLineLimit.
                stamper.Line(line, out, !lines.Continues());
                // Output goes out in blocks of 256 KiB, so a large page is never held whole; after
                // a failed write the loop stops reading.
                if (out.size() >= (1u << 18)) {
                    ok = output.Write(out.data(), out.size());
                    out.clear();
                }
            }
            stamper.Finish(out);
            ok = ok && output.Write(out.data(), out.size());
            // A read error counts only when every write succeeded, so the message then names the
            // source and a read failure instead of the temporary file.
            readFailed = ok && lines.Failed();
            return ok && !readFailed;
        });
        // Failing to create the temporary has its own message; every other failure is reported as
        // an I/O error below.
        if (written.failed == common::ReplaceStep::CreateTemporary) {
            Say("Could not create temp file:\r" + written.path);
            return false;
        }
        if (!written.ok()) {
            // A short copy must not replace the page: the source stays as it was.
            s_.messages.Inform(
                IOErrorText(readFailed ? path_ : written.path, readFailed ? ReadFailure() : written.error),
                std::string(kAppTitle), common::MessageIcon::Error);
            return false;
        }
        // foundTitle is set only after a complete write, and Run uses it only when no title was
        // given.
        if (stamper.TitleFound()) foundTitle = stamper.Title();
        return true;
    }

    // The new content stays in its temporary file when it cannot take its place: say where.
    void SayNotMoved(const std::string& target, const common::ReplaceOutcome& outcome) {
        std::string text = "Could not rename new file to\r" + target;
        if (!outcome.kept.empty()) text += "\rThe new file was left as:\r" + outcome.kept;
        Say(text);
    }

    [[nodiscard]] bool MoveToTitleName(common::StagedFile& staged, const std::string& name) {
        const std::string folder = ExtractFilePath(path_);
        const std::string safe = SafeFileName(name, "_000" + extension_, folder.size());
        std::string target = folder + safe + extension_;
        // A taken "news.html" becomes "news_1.html", then "news_2.html", and so on until a free
        // name turns up.
        for (int suffix = 1; s_.files.Exists(target); ++suffix)
            target = folder + safe + "_" + std::to_string(suffix) + extension_;
        const common::ReplaceOutcome moved = staged.CommitAsNew(target);
        if (!moved.ok()) {
            SayNotMoved(target, moved);
            return false;
        }
        // The source goes only now that the new file exists; with Backup on it stays.
        if (!options_.Backup) (void)s_.files.Remove(path_);
        return true;
    }

    [[nodiscard]] bool ReplaceSource(common::StagedFile& staged) {
        const common::ReplaceOutcome replaced = staged.Commit();
        // The failed backup is reported, yet the replacement still goes ahead because
        // continueWithoutBackup is set.
        if (replaced.backupFailed) Say("Could not back up original file to\r" + ChangeFileExt(path_, ".bak"));
        if (!replaced.ok()) {
            SayNotMoved(path_, replaced);
            return false;
        }
        return true;
    }

    const InjectServices& s_;
    const TInsertOptions& options_;
    std::string path_;
    std::string extension_;
};

}  // namespace

std::optional<std::string> SuggestInjectFile(std::string_view url, const Settings& settings, FileSystem& files) {
    // Nothing is suggested when the option is off, for an empty URL, or when no file by the
    // derived name exists.
    if (!settings.Inject.SuggestFileName || url.empty()) return std::nullopt;
    std::string name = SuggestedName(url);
    if (name.empty()) return std::nullopt;
    if (ExtractFileExt(name).empty()) name += ".html";
    const std::string folder = WithSeparator(settings.Inject.Path);
    if (files.Exists(folder + name)) return folder + name;
    // When "name.html" is missing, "name.htm" is tried; other extensions get a single try.
    if (name.ends_with(".html")) {
        name.pop_back();
        if (files.Exists(folder + name)) return folder + name;
    }
    return std::nullopt;
}

std::string ReadHTMLTitle(FileSystem& files, const std::string& path) {
    FileError error;
    auto input = files.Open(path, false, error);
    if (!input) return {};
    // LineEnds::Any, plus the space put between lines, lets a title broken over several lines read
    // as one.
    LineReader lines(*input, LineEnds::Any, kScannedLineLimit);
    std::string title;
    bool started = false;
    for (std::string line; lines.Next(line);) {
        // Searching from the length before this line's text keeps each search near the new text,
        // so a long title is not rescanned on every line.
        std::size_t searchFrom = title.size();
        if (!started) {
            const std::size_t start = FindNoCase(line, "<title>");
            if (start == std::string::npos) continue;
            started = true;
            // The 7 skips "<title>" itself, and the first line's remainder is searched from its
            // start.
            title = line.substr(start + 7);
            searchFrom = 0;
        } else {
            title += ' ';
            title += line;
        }
        if (const std::size_t end = FindNoCase(title, "</title>", searchFrom > 7 ? searchFrom - 7 : 0);
            end != std::string::npos) {
            title.resize(end);
            break;
        }
        if (title.size() > kReadTitleLimit) break;  // a title that never ends
    }
    // The title is cut to the limit, then trimmed.
    if (title.size() > kReadTitleLimit) title.resize(kReadTitleLimit);
    return Trim(title);
}

bool InjectURL(const std::string& file, const std::string& url, const std::string& title,
               const InjectServices& services) {
    return Injector(services).Run(file, url, title);
}

}  // namespace brantlow
