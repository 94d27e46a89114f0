/*
 * Rewrites an HTML page line by line for the inject command. Once per page it can put a BASE line
 * after the head tag, collect the lower-cased title, and keep or replace the body tag while adding
 * a link line right after it. Each Line call works on what the earlier steps left of the line, in
 * the order base, title, body, and text before a found head or body tag goes out as a line of its
 * own. The flags and buffers kept between calls let a title or body tag run across lines and
 * pieces. Finish must follow the last line so that a body tag still being gathered is written.
 */
#include "brantlow/exchange/page_stamper.h"

#include "brantlow/core/text.h"
#include "brantlow/exchange/text_search.h"

namespace brantlow {
namespace {

constexpr const char* kCRLF = "\r\n";
constexpr std::string_view kHead = "<head>";
constexpr std::string_view kTitleStart = "<title>";
constexpr std::string_view kTitleEnd = "</title>";
constexpr std::string_view kBodyStart = "<body";
// A title that never ends is not kept beyond this; a file name takes 70 characters of it.
constexpr std::size_t kTitleLimit = 1 << 16;
// A body tag that has not closed after this much text is not a tag: it is written out
// as it was read and the link is not inserted.
constexpr std::size_t kBodyTagLimit = 1 << 16;

void PutLine(std::string& out, std::string_view line) {
    out += line;
    out += kCRLF;
}

}  // namespace

// The BASE line needs both Html and BaseHREF, while the link needs only Html.
PageStamper::PageStamper(StampOptions options)
    : options_(std::move(options)),
      basePending_(options_.Html && options_.BaseHREF),
      cleanPending_(options_.CleanBody),
      titlePending_(options_.FindTitle) {
    linkPending_ = options_.Html;
}

void PageStamper::CollectTitle(std::string_view text) {
    const std::string lower = LowerCase(text);
    const std::string joined = titleTail_ + lower;
    const std::size_t end = joined.find(kTitleEnd);
    if (end != std::string::npos) {
        // keep is how much of this text comes before the end tag: with titleTail_ "xyz</ti" and
        // text "tle>rest", end is 3 and keep is 0, and below the four characters "</ti", already
        // added to title_ by the previous call, are removed again.
        const std::size_t keep = end >= titleTail_.size() ? end - titleTail_.size() : 0;
        if (title_.size() < kTitleLimit) title_.append(lower, 0, std::min(keep, kTitleLimit - title_.size()));
        // An end tag that began in the previous line leaves its start in the title.
        if (end < titleTail_.size()) title_.resize(title_.size() - std::min(title_.size(), titleTail_.size() - end));
        titlePending_ = false;
        titleFound_ = true;
        return;
    }
    if (title_.size() < kTitleLimit) title_.append(lower, 0, std::min(lower.size(), kTitleLimit - title_.size()));
    // Only the last few characters read are kept, enough for the start of a "</title>" that the
    // next line finishes.
    titleTail_ = joined.substr(joined.size() > kTitleEnd.size() ? joined.size() - (kTitleEnd.size() - 1) : 0);
}

void PageStamper::Line(std::string_view line, std::string& out, bool ends) {
    const bool joined = continued_;
    continued_ = !ends;
    auto put = [&](std::string_view text) {
        if (ends)
            PutLine(out, text);
        else
            out += text;
    };
    // A clean body alone keeps nothing pending, because it only acts on the body tag that the link
    // step finds; with nothing pending the line is copied as it is.
    if (!options_.Html || !Pending()) {
        put(line);
        return;
    }
    std::string_view rest = line;
    if (basePending_) {
        if (const std::size_t head = FindNoCase(rest, kHead); head != std::string_view::npos) {
            PutLine(out, rest.substr(0, head + kHead.size()));
            PutLine(out, "<BASE HREF=\"" + options_.URL + "\">");
            basePending_ = false;
            rest.remove_prefix(head + kHead.size());
        }
    }
    if (titlePending_) {
        if (titleStarted_) {
            CollectTitle(rest);
        } else if (const std::size_t start = FindNoCase(rest, kTitleStart); start != std::string_view::npos) {
            titleStarted_ = true;
            CollectTitle(rest.substr(start + kTitleStart.size()));
        }
    }
    if (linkPending_ && !inBodyTag_) {
        if (const std::size_t body = FindNoCase(rest, kBodyStart); body != std::string_view::npos) {
            if (body > 0) PutLine(out, rest.substr(0, body));
            rest.remove_prefix(body);
            inBodyTag_ = true;
        }
    }
    if (inBodyTag_) {
        const std::size_t close = rest.find('>');
        if (close == std::string_view::npos) {
            // A line break inside the tag becomes one blank, but a piece that goes on from the
            // same line is joined without one.
            if (!bodyTag_.empty() && !joined) bodyTag_ += ' ';
            if (bodyTag_.size() + rest.size() > kBodyTagLimit) {
                bodyTag_ += rest;
                put(bodyTag_);
                bodyTag_.clear();
                inBodyTag_ = false;
                linkPending_ = false;
                return;
            }
            bodyTag_ += rest;
            return;
        }
        // With CleanBody the whole gathered tag, attributes and all, is replaced by a bare
        // "<BODY>".
        if (cleanPending_) {
            PutLine(out, "<BODY>");
            cleanPending_ = false;
        } else {
            PutLine(out, bodyTag_ + " " + std::string(rest.substr(0, close + 1)));
        }
        PutLine(out, options_.TagOn + "<A HREF=\"" + options_.URL + "\">" + options_.URL + "</A>" + options_.TagOff);
        linkPending_ = false;
        inBodyTag_ = false;
        bodyTag_.clear();
        rest.remove_prefix(close + 1);
    }
    put(rest);
}

void PageStamper::Finish(std::string& out) {
    // A body tag that never closed is written as it was read, not dropped.
    if (inBodyTag_) PutLine(out, bodyTag_);
    inBodyTag_ = false;
    bodyTag_.clear();
}

}  // namespace brantlow
