/*
 * Writes a collection's HTML page in one of two ways. WritePage builds it from the kLayouts entry
 * selected by ListLayout and the tag strings of THTMLLayout. WriteTemplatePage reads a template
 * file and expands each line's placeholders; the one line holding __LINK__ becomes one line per
 * row through WriteLinkLines. Both paths collect text in a string, hand it to the file every
 * 262144 bytes, and write into URLFileName through ReplaceFileSafely. Failures are reported as
 * message boxes. When the template is missing, the user is asked what to do, and the answer may
 * switch ListLayout to 0 in the settings.
 */
#include "brantlow/core/page_writer.h"

#include <array>

#include "brantlow/core/messages.h"
#include "brantlow/core/text.h"
#include "common/text_lines.h"

namespace brantlow {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;

namespace {

constexpr const char* kCRLF = "\r\n";
constexpr const char* kFileNameAdvice =
    "The file name may be invalid. Please specify a different file name in the Options dialog box (press F5).";

struct Layout {
    const char* listStart;
    const char* listEnd;
    const char* itemStart;
    const char* itemEnd;
};

// The array is indexed by ListLayout 0 to 3. The null list start of the table entry means that
// THTMLLayout.TagTable is used instead.
constexpr std::array<Layout, 4> kLayouts = {{{"<OL>", "</OL>", "<LI> ", "</LI> "},
                                             {"<UL>", "</UL>", "<LI> ", "</LI> "},
                                             {"<P>", "</P>", "[&nbsp;", "&nbsp;] "},
                                             {nullptr, "</TABLE>", "<TR><TD>", "</TD></TR>"}}};

void AppendLine(std::string& out, std::string_view line) {
    out.append(line);
    out.append(kCRLF);
}

// Only these four characters are replaced; every other byte, including the apostrophe, is copied
// as it is. For example, a<b becomes a&lt;b.
void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&#34;"; break;
            default: out += c;
        }
    }
}

}  // namespace

std::string HTMLEscape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    AppendEscaped(escaped, text);
    return escaped;
}

PageWriter::PageWriter(Settings& settings, const BookmarkRows& rows, const DateTimeFormatter& clock, FileSystem& files,
                       common::MessageBoxHost& messages)
    : settings_(settings), rows_(rows), clock_(clock), files_(files), messages_(messages) {}

// The message parts are joined with carriage returns, which become line breaks.
void PageWriter::PageFileError(int code) {
    messages_.Inform("Error " + std::to_string(code) + " while saving data file:" + "\r" +
                         settings_.Options.URLFileName + "\r" + kFileNameAdvice,
                     std::string(kAppTitle), MessageIcon::Error);
}

void PageWriter::WritePage() {
    const TBrantlowURLOptions& options = settings_.Options;
    const common::ReplaceOutcome outcome =
        common::ReplaceFileSafely(files_, {options.URLFileName}, [&](OutputFile& file) { return WritePageTo(file); });
    if (!outcome.ok()) PageFileError(outcome.error.code);
}

bool PageWriter::WritePageTo(OutputFile& file) const {
    const TBrantlowURLOptions& options = settings_.Options;
    const THTMLLayout& html = settings_.HTMLLayout;
    // Values out of range fall back to the ordered list. ListLayout 4 (template) equals
    // kLayouts.size(), so it also gets <OL>.
    const Layout& layout = kLayouts[html.ListLayout < kLayouts.size() ? html.ListLayout : 0];
    const std::string listStart = layout.listStart ? layout.listStart : html.TagTable;

    std::string out;
    for (std::string_view line :
         {std::string_view("<HTML>"), std::string_view("<HEAD>"), std::string_view("<TITLE>"),
          std::string_view(options.HTMLTitle), std::string_view("</TITLE>"), std::string_view(html.TagHEAD),
          std::string_view("</HEAD>"), std::string_view(html.TagBODY), std::string_view(html.TagOther)})
        AppendLine(out, line);
    AppendLine(out, listStart);

    bool ok = true;
    const int rowCount = rows_.Count();
    // The loop stops after the first failed write, and the final write is then skipped too.
    for (int row = 0; row < rowCount && ok; ++row) {
        // Entry must return a valid entry for every row from 0 to Count()-1.
        const TURLInfo& entry = *rows_.Entry(row);
        out += layout.itemStart;
        out += html.TagURLOn;
        out += "<A HREF=\"";
        out += entry.URL;
        out += "\">";
        // With ShowURL set and a description present, the escaped URL is the link text and the
        // description follows in a second part. Otherwise only one text is written.
        if (html.ShowURL && !entry.Description.empty()) {
            AppendEscaped(out, entry.URL);
            out += "</A>";
            AppendLine(out, html.TagURLOff);
            // Layouts 2 and 3 separate the two parts with a cell break; the others use a <BR> and
            // an empty line.
            if (html.ListLayout == 2 || html.ListLayout == 3) {
                AppendLine(out, "</TD><TD>");
            } else {
                AppendLine(out, "<BR>");
                AppendLine(out, "");
            }
            AppendEscaped(out, entry.Description);
            AppendLine(out, layout.itemEnd);
        } else {
            // For example, an entry with an empty description shows its escaped URL as the link
            // text.
            AppendEscaped(out, entry.Description.empty() ? entry.URL : entry.Description);
            out += "</A>";
            out += html.TagURLOff;
            AppendLine(out, layout.itemEnd);
        }
        // Handing the text over in parts keeps a large list from holding the whole page in memory.
        if (out.size() >= (1u << 18)) {
            ok = file.Write(out.data(), out.size());
            out.clear();
        }
    }
    AppendLine(out, layout.listEnd);
    if (html.ShowInfo) {
        // Now is taken once, so the date and the time in the footer describe the same moment.
        const TDateTime now = clock_.Now();
        AppendLine(out, "<HR>");
        AppendLine(out, "Total bookmarks: <B>" + std::to_string(rowCount) + "</B><BR>");
        AppendLine(out,
                   "List created: <TT>" + clock_.ShortDate(now) + "</TT> at: <TT>" + clock_.LongTime(now) + "</TT>");
        AppendLine(out, "<HR>");
    }
    AppendLine(out, "</BODY>");
    AppendLine(out, "</HTML>");
    // This write carries whatever is left after the last part was handed over, including the
    // closing tags.
    return ok && file.Write(out.data(), out.size());
}

int PageWriter::ExpandPagePlaceholders(std::string& line) const {
    const TDateTime now = clock_.Now();
    // Each find guard means the replacement text is built only when its placeholder is present.
    if (line.find("__URLCOUNT__") != std::string::npos)
        ReplaceFirst(line, "__URLCOUNT__", std::to_string(rows_.Count()));
    if (line.find("__GENDATE__") != std::string::npos) ReplaceFirst(line, "__GENDATE__", clock_.ShortDate(now));
    if (line.find("__GENTIME__") != std::string::npos) ReplaceFirst(line, "__GENTIME__", clock_.LongTime(now));
    ReplaceFirst(line, "__TITLE__", settings_.Options.HTMLTitle);
    const std::size_t link = line.find("__LINK__");
    // For example, in <LI> <B>__LINK__</B> the placeholder starts at index 8, so 9 is returned.
    // The 1-based value leaves 0 free to mean "none".
    return link == std::string::npos ? 0 : static_cast<int>(link) + 1;
}

void PageWriter::WriteLinkLines(std::string& out, const std::string& linkLine) const {
    // The template line is cut at its placeholders once; each row then only fills the gaps.
    struct Piece {
        std::string text;
        int field;  // -1 literal, 0 URL, 1 description or URL, 2 description, 3 date
    };
    // The line starts as a single literal piece. Each pass below searches only the literal pieces,
    // so text that is already a field is never searched again.
    std::vector<Piece> pieces{{linkLine, -1}};
    const std::array<std::string_view, 4> placeholders = {"__URLLINK__", "__URLDESC__", "__URLDESC!__", "__URLDATE__"};
    // For example, the default format is split into the pieces <A HREF=", URL, ">, description or
    // URL, and </A>, with an empty literal between the two fields.
    for (int field = 0; field < 4; ++field) {
        std::vector<Piece> split;
        for (Piece& piece : pieces) {
            if (piece.field >= 0) {
                split.push_back(std::move(piece));
                continue;
            }
            std::string_view text = piece.text;
            // Every occurrence is split out here, unlike ExpandPagePlaceholders, which replaces
            // only the first occurrence of each placeholder.
            for (std::size_t at; (at = text.find(placeholders[static_cast<std::size_t>(field)])) != text.npos;) {
                split.push_back({std::string(text.substr(0, at)), -1});
                split.push_back({"", field});
                text.remove_prefix(at + placeholders[static_cast<std::size_t>(field)].size());
            }
            split.push_back({std::string(text), -1});
        }
        pieces = std::move(split);
    }
    // Row values are inserted only after the splitting is done, so a URL or description that
    // contains placeholder text is written as it is. With zero rows, the link line produces no
    // output at all.
    for (int row = 0; row < rows_.Count(); ++row) {
        const TURLInfo& entry = *rows_.Entry(row);
        for (const Piece& piece : pieces) {
            switch (piece.field) {
                case -1: out += piece.text; break;
                case 0: out += entry.URL; break;
                case 1: out += entry.Description.empty() ? entry.URL : entry.Description; break;
                case 2: out += entry.Description; break;
                // Field 3 is the entry's DateAdded, formatted by the clock as a date and time.
                default: out += clock_.DateTime(entry.DateAdded());
            }
        }
        out += kCRLF;
    }
}

void PageWriter::WriteTemplatePage() {
    THTMLLayout& html = settings_.HTMLLayout;
    // The default link format is stored back into the settings, so it remains after this call.
    if (html.TPLLinkFormat.empty()) html.TPLLinkFormat = DefaultLinkFormat();
    std::string linkFormat;

    if (html.TPLFileName.empty() || !files_.Exists(html.TPLFileName)) {
        // With an empty name, the template is looked for as template.tpl in the program folder,
        // lower-cased, and that name is stored in the settings.
        if (html.TPLFileName.empty()) html.TPLFileName = LowerCase(settings_.ProgramFolder + "template.tpl");
        const MessageAnswer answer = messages_.Show(
            {"The template file you specified does not exist:\r" + html.TPLFileName + "\r" +
                 "Would you like to have a default template created now automatically?" + "\r\r" +
                 "If you click No, the program will revert to using a built-in HTML layout format (Ordered list). " +
                 "If you click Cancel, the file will not be saved at all.",
             std::string(kAppTitle), MessageButtons::YesNoCancel, MessageIcon::Warning, 1});
        // Yes creates the default template and then goes on to read it as if it had existed.
        if (answer == MessageAnswer::Yes) {
            if (!CreateDefaultTemplate(html.TPLFileName)) {
                messages_.Inform(
                    "There was an error creating template.\r\rThe program will now revert to using a "
                    "built-in HTML layout format (Ordered list)",
                    std::string(kAppTitle), MessageIcon::Error);
                // The switch to layout 0 is kept in the settings, so later saves also use the
                // ordered list.
                html.ListLayout = 0;
                WritePage();
                return;
            }
        } else {
            if (answer == MessageAnswer::No) {
                html.ListLayout = 0;
                WritePage();
            }
            // Cancel ends here and nothing is written. No has already written the built-in page
            // above.
            return;
        }
    }

    std::string templateText;
    FileError error;
    if (!ReadWholeFile(files_, html.TPLFileName, templateText, error)) {
        messages_.Inform("Error " + std::to_string(error.code) + " while reading template file:" + "\r" +
                             html.TPLFileName + "\r" + kFileNameAdvice,
                         std::string(kAppTitle), MessageIcon::Error);
        return;
    }
    const std::vector<std::string> lines = common::SplitLines(templateText);

    // A first line starting with <!-- followed by # opens a link format definition; 5 is the
    // length of that prefix.
    if (!lines.empty() && lines[0].starts_with("<!--#")) {
        linkFormat = lines[0].substr(5);
        std::size_t next = 1;
        while (linkFormat.find("#-->") == std::string::npos && next < lines.size()) linkFormat += kCRLF + lines[next++];
        if (const std::size_t end = linkFormat.find("#-->"); end != std::string::npos) {
            linkFormat.resize(end);
            // A format without __URLLINK__ is dropped, and TPLLinkFormat is used instead.
            if (linkFormat.find("__URLLINK__") == std::string::npos) linkFormat.clear();
        }
    }
    if (linkFormat.empty()) linkFormat = html.TPLLinkFormat;

    auto writeLines = [&](OutputFile& page) {
        std::string out;
        bool ok = true;
        // Each line is taken by value because ExpandPagePlaceholders edits it. The definition
        // lines are written to the page along with the rest.
        for (std::string line : lines) {
            const int link = ExpandPagePlaceholders(line);
            if (link == 0) {
                AppendLine(out, line);
            } else {
                // link - 1 is the 0-based start of __LINK__, and 8 is its length. The whole edited
                // line then serves as the pattern repeated for each row.
                line.replace(static_cast<std::size_t>(link - 1), 8, linkFormat);
                WriteLinkLines(out, line);
            }
            if (out.size() >= (1u << 18)) {
                // After one failed write, ok stays false and later writes are skipped, but the
                // loop still runs to the end.
                ok = ok && page.Write(out.data(), out.size());
                out.clear();
            }
        }
        return ok && page.Write(out.data(), out.size());
    };
    const common::ReplaceOutcome outcome =
        common::ReplaceFileSafely(files_, {settings_.Options.URLFileName}, writeLines);
    if (!outcome.ok()) PageFileError(outcome.error.code);
}

bool PageWriter::CreateDefaultTemplate(const std::string& name) {
    std::string out;
    // The first line defines the default link format in the form that WriteTemplatePage looks for.
    // The remaining lines carry only placeholders that the page writer expands.
    for (const std::string& line :
         {"<!--#" + DefaultLinkFormat() + "#-->",
          std::string("<HTML>"),
          std::string("<HEAD>"),
          std::string("<TITLE>"),
          std::string("__TITLE__"),
          std::string("</TITLE>"),
          std::string("<STYLE> body { margin-left: 2%; line-height: 130% } </STYLE>"),
          std::string("</HEAD>"),
          std::string("<BODY>"),
          std::string("<HR>"),
          std::string("<H3>") + "__TITLE__" + "</H3>",
          std::string("<HR>"),
          std::string("<OL>"),
          std::string("<LI> <B>") + "__LINK__" + "</B>",
          std::string("</OL>"),
          std::string("<HR>"),
          std::string("Total bookmarks: <B>") + "__URLCOUNT__" + "</B><BR>",
          std::string("List created: <B>") + "__GENDATE__" + "</B> at: <B>" + "__GENTIME__" + "</B>",
          std::string("<HR>"),
          std::string("</BODY>"),
          std::string("</HTML>")})
        AppendLine(out, line);
    return common::ReplaceFileSafely(files_, {name}, out).ok();
}

}  // namespace brantlow
