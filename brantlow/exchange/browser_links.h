#pragma once
// Reads the links of an HTML page as a browser does: the href of every "a" and "area"
// element in any attribute order, in double, single or no quotes, names in any letter case,
// character references decoded, the first "base" element's address applied, and nothing
// taken from comments or from the text of script, style and the other elements whose
// content is not markup. The page arrives in pieces of any size; the reader keeps at most
// one unfinished tag (up to a limit) between pieces, so memory stays bounded and time is
// linear in the page.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brantlow {

struct StartTagParts;

class BrowserLinkReader {
public:
    // The link as the page gives it (resolved against the base when there is one) and its
    // text with blanks folded; an area's text is its "alt".
    using Found = std::function<void(const std::string& href, const std::string& text)>;
    BrowserLinkReader(bool applyBase, Found found);

    void Feed(std::string_view piece);
    // The end of the page: an open link is reported, an unfinished tag is dropped.
    void Finish();
    // The bytes kept between pieces.
    [[nodiscard]] std::size_t Held() const { return buffer_.size(); }

private:
    enum class Mode { Data, Comment, BogusComment, RawText, PlainText };
    struct Link {
        std::string Href;
        std::string Text;
    };

    std::size_t Scan(std::string_view data, bool atEnd);
    std::size_t ScanData(std::string_view data, std::size_t at, bool atEnd);
    // The markup at data[lt] == '<': the position after it, or npos while it is unfinished.
    std::size_t Markup(std::string_view data, std::size_t lt, bool atEnd);
    void StartTag(const StartTagParts& tag);
    void AddText(std::string_view raw);
    void OpenAnchor(std::string href, std::string title);
    void CloseAnchor();
    std::string LinkOf(std::string_view rawHref) const;

    bool applyBase_;
    Found found_;
    Mode mode_ = Mode::Data;
    std::string rawTextEnd_;  // "</script" for the element whose text is being skipped
    std::string buffer_;
    std::size_t waitFor_ = 0;  // the size the buffer must reach before an unfinished tag is read again
    bool baseSeen_ = false;
    std::string base_;
    bool anchorOpen_ = false;
    std::string anchorTitle_;
    std::vector<Link> pending_;  // the open anchor first, then the areas inside it
    std::string decoded_;
};

}  // namespace brantlow
