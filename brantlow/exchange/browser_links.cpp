#include "brantlow/exchange/browser_links.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "brantlow/exchange/char_refs.h"
#include "brantlow/exchange/link_resolution.h"

namespace brantlow {
namespace {

// A tag still unfinished after this many bytes is taken as text from its "<" on.
constexpr std::size_t kMarkupLimit = 1 << 20;
// A link's text is cut here.
constexpr std::size_t kTextLimit = 1024;
// Enough of a page's end to hold the start of a character reference or of an end tag.
constexpr std::size_t kTailKept = 40;

// Elements whose content is text, not markup, up to their end tag.
constexpr std::string_view kRawTextElements[] = {"script", "style",  "textarea", "title",
                                                 "xmp",    "iframe", "noembed",  "noframes"};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

bool HexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Where a numeric character reference starts that runs to the end of `data` ("&#x0000041"),
// looking back no further than `from` and the limit of an unfinished tag; npos when the data
// does not end in one. Its digits go on for as long as the page has them, so a reference
// longer than the usual kept tail is kept whole until the next piece says where it ends.
std::size_t TrailingNumericReference(std::string_view data, std::size_t from) {
    const std::size_t floor = data.size() - std::min(data.size() - from, kMarkupLimit);
    std::size_t i = data.size();
    while (i > floor && HexDigit(data[i - 1])) --i;
    if (i > floor && (data[i - 1] == 'x' || data[i - 1] == 'X')) --i;
    if (i >= floor + 2 && data[i - 1] == '#' && data[i - 2] == '&') return i - 2;
    return std::string_view::npos;
}

bool EqualsNoCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (Lower(text[i]) != lower[i]) return false;
    return true;
}

std::size_t Find(std::string_view data, char c, std::size_t from) {
    if (from >= data.size()) return std::string_view::npos;
    const void* found = std::memchr(data.data() + from, c, data.size() - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - data.data()) : std::string_view::npos;
}

}  // namespace

// The parts of a start tag the reader uses.
struct StartTagParts {
    enum class Name { Other, A, Area, Base, RawText, PlainText };
    Name Kind = Name::Other;
    std::string_view RawTextName;
    bool HasHref = false;
    std::string_view Href;
    std::string_view Alt;
    std::string_view Title;
};

namespace {

using Tag = StartTagParts;

// Reads the attributes from `at` to the tag's ">", keeping the first href, alt and title
// for the tags that have a use for them. Returns the position after ">", npos when the data
// ends first.
std::size_t ReadAttributes(std::string_view data, std::size_t at, Tag* tag) {
    const std::size_t n = data.size();
    while (true) {
        while (at < n && IsSpace(data[at])) ++at;
        if (at >= n) return std::string_view::npos;
        if (data[at] == '>') return at + 1;
        if (data[at] == '/') {
            ++at;
            continue;
        }
        const std::size_t nameStart = at++;
        while (at < n && !IsSpace(data[at]) && data[at] != '/' && data[at] != '>' && data[at] != '=') ++at;
        if (at >= n) return std::string_view::npos;
        const std::string_view name = data.substr(nameStart, at - nameStart);
        while (at < n && IsSpace(data[at])) ++at;
        if (at >= n) return std::string_view::npos;
        std::string_view value;
        if (data[at] == '=') {
            ++at;
            while (at < n && IsSpace(data[at])) ++at;
            if (at >= n) return std::string_view::npos;
            const char quote = data[at];
            if (quote == '"' || quote == '\'') {
                const std::size_t close = Find(data, quote, at + 1);
                if (close == std::string_view::npos) return std::string_view::npos;
                value = data.substr(at + 1, close - at - 1);
                at = close + 1;
            } else {
                const std::size_t valueStart = at;
                while (at < n && !IsSpace(data[at]) && data[at] != '>') ++at;
                if (at >= n) return std::string_view::npos;
                value = data.substr(valueStart, at - valueStart);
            }
        }
        if (!tag || name.size() > 5) continue;
        if (EqualsNoCase(name, "href")) {
            if (!tag->HasHref) {
                tag->HasHref = true;
                tag->Href = value;
            }
        } else if (EqualsNoCase(name, "alt")) {
            if (tag->Alt.data() == nullptr) tag->Alt = value;
        } else if (EqualsNoCase(name, "title")) {
            if (tag->Title.data() == nullptr) tag->Title = value;
        }
    }
}

Tag::Name KindOf(std::string_view name, std::string_view& rawTextName) {
    if (name.size() > 9) return Tag::Name::Other;
    char lower[9];
    for (std::size_t i = 0; i < name.size(); ++i) lower[i] = Lower(name[i]);
    const std::string_view key(lower, name.size());
    if (key == "a") return Tag::Name::A;
    if (key == "area") return Tag::Name::Area;
    if (key == "base") return Tag::Name::Base;
    if (key == "plaintext") return Tag::Name::PlainText;
    for (const std::string_view raw : kRawTextElements) {
        if (key == raw) {
            rawTextName = raw;
            return Tag::Name::RawText;
        }
    }
    return Tag::Name::Other;
}

void FoldBlanks(std::string_view text, std::string& out) {
    for (const char c : text) {
        if (out.size() >= kTextLimit) return;
        if (IsSpace(c)) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
}

std::string Trimmed(std::string text) {
    if (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

BrowserLinkReader::BrowserLinkReader(bool applyBase, Found found) : applyBase_(applyBase), found_(std::move(found)) {}

void BrowserLinkReader::Feed(std::string_view piece) {
    if (buffer_.empty()) {
        const std::size_t used = Scan(piece, false);
        buffer_.assign(piece.substr(used));
        return;
    }
    buffer_.append(piece);
    if (buffer_.size() < waitFor_) return;
    const std::size_t used = Scan(buffer_, false);
    buffer_.erase(0, used);
}

void BrowserLinkReader::Finish() {
    (void)Scan(buffer_, true);
    buffer_.clear();
    waitFor_ = 0;
    CloseAnchor();
    mode_ = Mode::Data;
}

std::size_t BrowserLinkReader::Scan(std::string_view data, bool atEnd) {
    waitFor_ = 0;
    std::size_t at = 0;
    while (at < data.size()) {
        switch (mode_) {
            case Mode::Data: {
                const std::size_t next = ScanData(data, at, atEnd);
                if (next == std::string_view::npos) return data.size();
                if (next == at) return at;  // an unfinished tag waits for more
                at = next;
                break;
            }
            case Mode::Comment: {
                // Ends at "-->" or "--!>".
                std::size_t dash = data.find("--", at);
                while (dash != std::string_view::npos) {
                    if (dash + 2 < data.size() && data[dash + 2] == '>') break;
                    if (dash + 3 < data.size() && data[dash + 2] == '!' && data[dash + 3] == '>') break;
                    if (dash + 3 >= data.size()) {
                        dash = std::string_view::npos;
                        break;
                    }
                    dash = data.find("--", dash + 1);
                }
                if (dash == std::string_view::npos) {
                    if (atEnd) return data.size();
                    return std::max(at, data.size() - std::min<std::size_t>(data.size(), 3));
                }
                at = dash + (data[dash + 2] == '>' ? 3 : 4);
                mode_ = Mode::Data;
                break;
            }
            case Mode::BogusComment: {
                const std::size_t gt = Find(data, '>', at);
                if (gt == std::string_view::npos) return data.size();
                at = gt + 1;
                mode_ = Mode::Data;
                break;
            }
            case Mode::RawText: {
                std::size_t lt = Find(data, '<', at);
                while (lt != std::string_view::npos) {
                    const std::size_t after = lt + rawTextEnd_.size();
                    if (after >= data.size()) break;  // too close to the end to tell
                    if (EqualsNoCase(data.substr(lt, rawTextEnd_.size()), rawTextEnd_) &&
                        (IsSpace(data[after]) || data[after] == '/' || data[after] == '>'))
                        break;
                    lt = Find(data, '<', lt + 1);
                }
                if (lt == std::string_view::npos || lt + rawTextEnd_.size() >= data.size()) {
                    if (atEnd) return data.size();
                    return std::max(at, lt == std::string_view::npos
                                            ? data.size() - std::min(data.size(), rawTextEnd_.size())
                                            : lt);
                }
                at = lt;  // the end tag is read as markup
                mode_ = Mode::Data;
                break;
            }
            case Mode::PlainText: return data.size();
        }
    }
    return at;
}

// Text and markup from `at`: the position reached, `at` itself when an unfinished tag waits
// for more data, npos when the data ended in text (all of it used).
std::size_t BrowserLinkReader::ScanData(std::string_view data, std::size_t at, bool atEnd) {
    while (true) {
        const std::size_t lt = Find(data, '<', at);
        if (lt == std::string_view::npos) {
            std::size_t end = data.size();
            if (anchorOpen_ && !atEnd) {
                // Keep a character reference that may go on in the next piece.
                const std::size_t tailStart = data.size() - std::min(data.size() - at, kTailKept);
                const std::size_t amp = data.substr(tailStart).rfind('&');
                if (amp != std::string_view::npos) end = tailStart + amp;
                if (const std::size_t numeric = TrailingNumericReference(data, at); numeric < end) end = numeric;
            }
            if (anchorOpen_) AddText(data.substr(at, end - at));
            if (end != data.size()) return end == at ? at : end;
            return std::string_view::npos;
        }
        if (anchorOpen_ && lt > at) AddText(data.substr(at, lt - at));
        const std::size_t next = Markup(data, lt, atEnd);
        if (next == std::string_view::npos) {
            // Unfinished: read again once the buffer has doubled, or as text past the limit.
            if (data.size() - lt <= kMarkupLimit) {
                waitFor_ = 2 * (data.size() - lt) + 1;
                return lt;
            }
            if (anchorOpen_) AddText("<");
            at = lt + 1;
            continue;
        }
        at = next;
        if (mode_ != Mode::Data) return at;
    }
}

std::size_t BrowserLinkReader::Markup(std::string_view data, std::size_t lt, bool atEnd) {
    const std::size_t n = data.size();
    // Not enough data to tell what follows "<": at the end it is text.
    const auto unfinished = [&] { return atEnd ? n : std::string_view::npos; };
    if (lt + 1 >= n) {
        if (atEnd && anchorOpen_) AddText("<");
        return unfinished();
    }
    const char c = data[lt + 1];
    if (c == '!') {
        if (lt + 4 > n) return atEnd ? n : std::string_view::npos;
        if (data.substr(lt + 2, 2) == "--") {
            if (lt + 6 > n && !atEnd) return std::string_view::npos;  // "<!-->" may follow
            // "<!-->" and "<!--->" are whole comments.
            if (lt + 4 < n && data[lt + 4] == '>') return lt + 5;
            if (lt + 5 < n && data[lt + 4] == '-' && data[lt + 5] == '>') return lt + 6;
            mode_ = Mode::Comment;
            return lt + 4;
        }
        mode_ = Mode::BogusComment;
        return lt + 2;
    }
    if (c == '?') {
        mode_ = Mode::BogusComment;
        return lt + 1;
    }
    if (c == '/') {
        if (lt + 2 >= n) return unfinished();
        const char first = data[lt + 2];
        if (first == '>') return lt + 3;
        if (!IsAlpha(first)) {
            mode_ = Mode::BogusComment;
            return lt + 2;
        }
        std::size_t at = lt + 2;
        while (at < n && !IsSpace(data[at]) && data[at] != '/' && data[at] != '>') ++at;
        const std::string_view name = data.substr(lt + 2, at - lt - 2);
        const std::size_t end = ReadAttributes(data, at, nullptr);
        if (end == std::string_view::npos) return unfinished();
        if (name.size() == 1 && Lower(name[0]) == 'a') CloseAnchor();
        return end;
    }
    if (!IsAlpha(c)) {
        if (anchorOpen_) AddText("<");
        return lt + 1;
    }
    std::size_t at = lt + 1;
    while (at < n && !IsSpace(data[at]) && data[at] != '/' && data[at] != '>') ++at;
    Tag tag;
    tag.Kind = KindOf(data.substr(lt + 1, at - lt - 1), tag.RawTextName);
    const bool wanted = tag.Kind == Tag::Name::A || tag.Kind == Tag::Name::Area || tag.Kind == Tag::Name::Base;
    const std::size_t end = ReadAttributes(data, at, wanted ? &tag : nullptr);
    if (end == std::string_view::npos) return atEnd ? n : std::string_view::npos;
    StartTag(tag);
    return end;
}

void BrowserLinkReader::StartTag(const StartTagParts& tag) {
    switch (tag.Kind) {
        case Tag::Name::A:
            // A new anchor ends the one that is open.
            CloseAnchor();
            if (tag.HasHref) OpenAnchor(LinkOf(tag.Href), std::string(tag.Title));
            break;
        case Tag::Name::Area:
            if (!tag.HasHref) break;
            decoded_.clear();
            AppendDecoded(tag.Alt, RefTarget::Attribute, RefOutput::Ansi, decoded_);
            {
                std::string text;
                FoldBlanks(decoded_, text);
                // Inside an open anchor it waits, so that links come out in page order.
                if (anchorOpen_)
                    pending_.push_back({LinkOf(tag.Href), Trimmed(std::move(text))});
                else
                    found_(LinkOf(tag.Href), Trimmed(std::move(text)));
            }
            break;
        case Tag::Name::Base:
            // The first base element with an address counts.
            if (baseSeen_ || !tag.HasHref) break;
            baseSeen_ = true;
            if (applyBase_) {
                decoded_.clear();
                AppendDecoded(tag.Href, RefTarget::Attribute, RefOutput::URLEncoded, decoded_);
                const std::string base = CleanHref(decoded_);
                if (HasScheme(base)) base_ = base;
            }
            break;
        case Tag::Name::RawText:
            mode_ = Mode::RawText;
            rawTextEnd_ = "</";
            rawTextEnd_ += tag.RawTextName;
            break;
        case Tag::Name::PlainText: mode_ = Mode::PlainText; break;
        case Tag::Name::Other: break;
    }
}

std::string BrowserLinkReader::LinkOf(std::string_view rawHref) const {
    std::string decoded;
    AppendDecoded(rawHref, RefTarget::Attribute, RefOutput::URLEncoded, decoded);
    std::string href = CleanHref(decoded);
    return base_.empty() ? href : ResolveLink(base_, href);
}

void BrowserLinkReader::AddText(std::string_view raw) {
    Link& anchor = pending_.front();
    if (anchor.Text.size() >= kTextLimit) return;
    decoded_.clear();
    AppendDecoded(raw.substr(0, kTextLimit * 4), RefTarget::Text, RefOutput::Ansi, decoded_);
    FoldBlanks(decoded_, anchor.Text);
}

void BrowserLinkReader::OpenAnchor(std::string href, std::string title) {
    anchorOpen_ = true;
    anchorTitle_ = std::move(title);
    pending_.push_back({std::move(href), {}});
}

void BrowserLinkReader::CloseAnchor() {
    if (!anchorOpen_) return;
    anchorOpen_ = false;
    Link& anchor = pending_.front();
    if (anchor.Text.empty()) {
        decoded_.clear();
        AppendDecoded(anchorTitle_, RefTarget::Attribute, RefOutput::Ansi, decoded_);
        FoldBlanks(decoded_, anchor.Text);
    }
    for (Link& link : pending_) found_(link.Href, Trimmed(std::move(link.Text)));
    pending_.clear();
}

}  // namespace brantlow
