/*
 * Turns the export dialog's state into files. ApplyFormat and ExportEnabled decide how the dialog
 * shows each format, and RowsToExport copies the list rows that an Exporter then writes. RunExport
 * checks the file or folder name, builds the quote pair and passes control to the writer for the
 * chosen format. That writer asks about an existing file, builds the whole output in memory, and
 * writes it through WriteExportFile or as one shortcut file per row. Errors appear in message
 * boxes, and a writer that returns zero leaves the dialog open with the focus it set in the
 * result.
 */
#include "brantlow/exchange/export.h"

#include <array>

#include "brantlow/core/file_names.h"
#include "brantlow/core/messages.h"
#include "brantlow/core/text.h"
#include "brantlow/exchange/safe_names.h"
#include "brantlow/exchange/text_search.h"

namespace brantlow {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;

namespace {

// Every exported line ends in CR LF, including summary and shortcut lines, and the LineBreak
// delimiter uses the same pair.
constexpr const char* kCRLF = "\r\n";

// Which dialog controls a file format enables, and the extension its file name is given.
struct FormatTraits {
    const char* extension;
    bool delimiter, quote, summary;
};
// Indexed by the ExportFormat value, so the order must stay Text, Delimited, Netscape. Favorites
// has no entry, and ApplyFormat returns before any lookup for it.
constexpr std::array<FormatTraits, 3> kFileFormats = {
    {{".txt", false, true, true}, {".csv", true, true, false}, {".htm", false, false, false}}};

void AppendLine(std::string& out, std::string_view line) {
    out += line;
    out += kCRLF;
}

}  // namespace

bool ExportEnabled(ExportFormat format, const std::string& fileName, const std::string& folder) {
    // Favorites needs only a folder and every other format only a file name. The other box is
    // ignored, so a folder typed while Text is chosen does not enable export.
    return format == ExportFormat::Favorites ? !folder.empty() : !fileName.empty();
}

FormatView ApplyFormat(ExportFormat format, const std::string& fileName, const std::string& folder,
                       std::string_view programFolder) {
    FormatView view;
    view.ExportEnabled = ExportEnabled(format, fileName, folder);
    if (format == ExportFormat::Favorites) {
        view.FileNameShown = false;
        view.Label = "&Folder:";
        view.LabelTarget = ExportControl::Folder;
        // Favorites writes into a folder, so no file filter applies and the typed file name is
        // passed back unchanged.
        view.FilterIndex = 0;
        view.FileName = fileName;
        return view;
    }
    const FormatTraits& traits = kFileFormats[static_cast<std::size_t>(format)];
    view.Label = "&File name:";
    view.DelimiterEnabled = traits.delimiter;
    view.QuoteEnabled = traits.quote;
    view.SummaryEnabled = traits.summary;
    // Filter entries count from 1 in format order: Text (0) gives 1 (*.txt), Delimited (1) gives 2
    // (*.csv), and Netscape (2) gives 3 (HTML files).
    view.FilterIndex = static_cast<int>(format) + 1;
    // An empty name stays empty, so export stays disabled. Any other name is normalised against
    // the program folder and takes the format's extension, so a name ending in .txt ends in .csv
    // once Delimited is picked.
    view.FileName =
        fileName.empty() ? fileName : ChangeFileExt(NormalizePath(fileName, programFolder), traits.extension);
    return view;
}

std::vector<ExportRow> RowsToExport(const BookmarkRows& rows) {
    std::vector<ExportRow> exported;
    exported.reserve(static_cast<std::size_t>(rows.Count()));
    for (int row = 0; row < rows.Count(); ++row) {
        // Each row's entry is dereferenced without a check, so the view must return an entry for
        // every index below Count().
        const TURLInfo& entry = *rows.Entry(row);
        exported.push_back({entry.URL, entry.Description});
    }
    return exported;
}

std::string QuotePair::Around(std::string_view text) const {
    // An empty pair, as MakeQuotePair gives when quoting is off, returns the text unchanged.
    std::string quoted = Open;
    quoted += text;
    quoted += Close;
    return quoted;
}

QuotePair MakeQuotePair(bool quote, std::string_view chars) {
    if (!quote || chars.empty()) return {};
    // The default two double quotes put a double quote on each side. "[]" puts [ before and ]
    // after, a single ' serves both sides, and characters past the second are ignored.
    return {std::string(1, chars[0]), std::string(1, chars.size() > 1 ? chars[1] : chars[0])};
}

Exporter::Exporter(const ExportServices& services, std::vector<ExportRow> rows)
    : s_(services), rows_(std::move(rows)) {}

void Exporter::Error(const std::string& text) { s_.messages.Inform(text, std::string(kAppTitle), MessageIcon::Error); }

void Exporter::IOError(const std::string& path, const FileError& error) { Error(IOErrorText(path, error)); }

ExportResult Exporter::RunExport(const ExportChoices& choices) {
    ExportResult result;
    std::string target;
    if (choices.Format == ExportFormat::Favorites) {
        // The folder name is lowercased but neither trimmed nor normalised. ExportFavorites checks
        // that lowered name, and the success message shows it.
        target = LowerCase(choices.Folder);
        if (target.empty()) {
            Error("Please specify the name of the folder to export bookmarks to.");
            result.Focus = ExportControl::Folder;
            return result;
        }
    } else {
        // Only the emptiness test uses the trimmed name: a name of spaces is refused, while any
        // other name is normalised as typed.
        target =
            Trim(choices.FileName).empty() ? std::string() : NormalizePath(choices.FileName, s_.settings.ProgramFolder);
        if (target.empty()) {
            Error("Please specify the name of the file to export bookmarks to.");
            result.Focus = ExportControl::FileName;
            return result;
        }
    }
    const QuotePair quotes = MakeQuotePair(choices.Quote, choices.QuoteChars);
    switch (choices.Format) {
        case ExportFormat::Text: result.Written = ExportText(target, quotes, choices.Summary, result); break;
        case ExportFormat::Delimited: result.Written = ExportDelimited(target, choices, quotes, result); break;
        case ExportFormat::Netscape: result.Written = ExportNetscape(target, result); break;
        case ExportFormat::Favorites: result.Written = ExportFavorites(target, result); break;
    }
    // A cancelled or failed writer has already shown its own box and set its focus, so zero adds
    // no message. A text or delimited export of an empty list writes its file but also reports
    // nothing.
    if (result.Written > 0) {
        s_.messages.Inform("Exported " + std::to_string(result.Written) + " bookmarks to:" + "\r" + target,
                           std::string(kAppTitle));
        result.Focus = ExportControl::Close;
    }
    return result;
}

Exporter::ExistingFile Exporter::AskExistingFile(const std::string& file) {
    // A missing file needs no question and is simply created.
    if (!s_.files.Exists(file)) return ExistingFile::Overwrite;
    const MessageAnswer answer = s_.messages.Show(
        {"The file already exists:\r" + file + "\r\r" +
             "Click YES to append bookmarks to existing file; Click NO to overwrite existing file; Click CANCEL to "
             "return to dialog box.",
         std::string(kAppTitle), MessageButtons::YesNoCancel, MessageIcon::Question, 1});
    // Cancel, or any answer other than Yes or No, leaves the file untouched and returns to the
    // dialog.
    if (answer == MessageAnswer::Yes) return ExistingFile::Append;
    if (answer == MessageAnswer::No) return ExistingFile::Overwrite;
    return ExistingFile::Cancel;
}

bool Exporter::WriteExportFile(const std::string& file, bool append, const std::string& lines) {
    // The new file, with the old lines first when appending, takes the file's place only
    // once it is complete: a failure leaves the existing file as it was.
    std::string existing;
    FileError error;
    // The whole old file is read into memory first, so if it cannot be read, nothing is replaced.
    if (append && !ReadWholeFile(s_.files, file, existing, error)) {
        IOError(file, error);
        return false;
    }
    common::Replacement replacement{file};
    replacement.temporaryExtension = ".$$$";
    const common::ReplaceOutcome outcome = common::ReplaceFileSafely(s_.files, replacement, [&](OutputFile& output) {
        return output.Write(existing.data(), existing.size()) && output.Write(lines.data(), lines.size());
    });
    // The message names the export file when the final swap failed, and otherwise the path the
    // outcome reports for the failing step.
    if (!outcome.ok()) IOError(outcome.failed == common::ReplaceStep::Replace ? file : outcome.path, outcome.error);
    return outcome.ok();
}

int Exporter::ExportText(const std::string& file, const QuotePair& quotes, bool summary, ExportResult& result) {
    // The question comes before any text is built, and Cancel sends the focus back to the name
    // box.
    const ExistingFile existing = AskExistingFile(file);
    if (existing == ExistingFile::Cancel) {
        result.Focus = ExportControl::FileName;
        return 0;
    }
    std::string out;
    if (summary) {
        // One clock reading feeds both the date line and the time line, so they describe the same
        // instant.
        const TDateTime now = s_.clock.Now();
        AppendLine(out, "URLs exported by BrantlowURL");
        AppendLine(out, "Original filename: " + s_.settings.Options.URLFileName);
        AppendLine(out, "Count : " + std::to_string(rows_.size()));
        AppendLine(out, "Date  : " + s_.clock.ShortDate(now));
        AppendLine(out, "Time  : " + s_.clock.LongTime(now));
        AppendLine(out, "");
    }
    for (const ExportRow& row : rows_) {
        AppendLine(out, "URL=" + quotes.Around(row.URL));
        AppendLine(out, "DESC=" + quotes.Around(row.Description));
        AppendLine(out, "");
    }
    // On a write failure the error box has already been shown, and zero keeps RunExport from
    // reporting a count.
    if (!WriteExportFile(file, existing == ExistingFile::Append, out)) return 0;
    return static_cast<int>(rows_.size());
}

int Exporter::ExportDelimited(const std::string& file, const ExportChoices& choices, const QuotePair& quotes,
                              ExportResult& result) {
    std::string delimiter;
    switch (choices.Delimiter) {
        case DelimiterKind::Comma: delimiter = ","; break;
        case DelimiterKind::Tab: delimiter = "\t"; break;
        case DelimiterKind::LineBreak: delimiter = kCRLF; break;
        case DelimiterKind::Other: delimiter = choices.OtherDelimiter; break;
    }
    // Only the Other kind can give an empty delimiter. The check runs before the existing-file
    // question, so the user is sent straight to that box with it selected.
    if (delimiter.empty()) {
        Error("You chose to export URLs to a delimited file, but you did not specify the delimiter!");
        result.SelectOtherDelimiter = true;
        result.Focus = ExportControl::OtherDelimiter;
        return 0;
    }
    const ExistingFile existing = AskExistingFile(file);
    if (existing == ExistingFile::Cancel) {
        result.Focus = ExportControl::FileName;
        return 0;
    }
    std::string out;
    for (const ExportRow& row : rows_) {
        const std::string& description = row.Description.empty() ? row.URL : row.Description;
        AppendLine(out, quotes.Around(row.URL) + delimiter + quotes.Around(description));
    }
    if (!WriteExportFile(file, existing == ExistingFile::Append, out)) return 0;
    return static_cast<int>(rows_.size());
}

int Exporter::ExportFavorites(std::string folder, ExportResult& result) {
    if (!s_.files.Exists(folder)) {
        Error("Specified folder does not exist: \r" + folder + "\r" + "Please specify name of an existing folder.");
        result.Focus = ExportControl::Folder;
        return 0;
    }
    // RunExport refuses an empty folder, so back() has a character to read. A separator is added
    // so that file names can be appended directly.
    if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
    int written = 0;
    for (const ExportRow& row : rows_) {
        std::string_view description = row.Description.empty() ? row.URL : row.Description;
        if (const std::size_t scheme = description.find("://"); scheme != description.npos)
            description.remove_prefix(scheme + 3);
        const std::string name = FileNameFromText(description, std::string::npos, s_.settings.Options.FileNameChars);
        const std::string path = folder + SafeFileName(name, ".url", folder.size()) + ".url";
        std::string contents;
        AppendLine(contents, "[InternetShortcut]");
        AppendLine(contents, "URL=" + row.URL);
        // A shortcut of the same name is replaced only by a complete one.
        const common::ReplaceOutcome outcome = common::ReplaceFileSafely(s_.files, {path}, contents);
        // The first failed shortcut ends the export with zero, so no count is shown, but the
        // shortcuts written before it stay in the folder.
        if (!outcome.ok()) {
            IOError(outcome.failed == common::ReplaceStep::Replace ? path : outcome.path, outcome.error);
            return 0;
        }
        ++written;
    }
    return written;
}

}  // namespace brantlow
