/*
 * Resolves a link against a page's base address. An absolute link, or a base without a scheme,
 * comes back unchanged. Other links are joined to the base's origin and path, with "." and ".."
 * segments removed, including percent-encoded ones. CleanHref first trims the href and strips its
 * tabs and line breaks.
 */
#include "brantlow/exchange/link_resolution.h"

#include <algorithm>

namespace brantlow {
namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The length of "scheme:" at the start of `url`, 0 when there is none.
std::size_t SchemeLength(std::string_view url) {
    // A scheme starts with a letter and holds letters, digits, '+', '-' or '.' up to its colon:
    // "http:" gives 5, while "1a:" or text with no colon gives 0.
    if (url.empty() || !IsAlpha(url[0])) return 0;
    for (std::size_t i = 1; i < url.size(); ++i) {
        const char c = url[i];
        if (c == ':') return i + 1;
        if (!(IsAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) return 0;
    }
    return 0;
}

// "scheme://authority" of an absolute URL, or just "scheme:" when it has no authority.
std::size_t AuthorityEnd(std::string_view url, std::size_t schemeLength) {
    if (url.substr(schemeLength, 2) != "//") return schemeLength;
    const std::size_t end = url.find_first_of("/?#", schemeLength + 2);
    return end == std::string_view::npos ? url.size() : end;
}

// The path with its "." and ".." segments taken away.
std::string RemoveDotSegments(std::string_view path) {
    std::string out;
    std::size_t at = 0;
    while (at < path.size()) {
        // Segments run from one '/' to the next: "/a/./b/../c" goes as "/a", "/.", "/b", "/..",
        // "/c" and gives "/a/c".
        std::size_t end = path.find('/', at + 1);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view segment = path.substr(at, end - at);  // "/name" or "name"
        const std::string_view name = segment.starts_with('/') ? segment.substr(1) : segment;
        const bool last = end == path.size();
        if (name == "." || name == "%2e" || name == "%2E") {
            // A final "." or ".." leaves the path ending in '/', so "/a/b/.." gives "/a/".
            if (last) out += '/';
        } else if (name == ".." || name == ".%2e" || name == "%2e." || name == "%2e%2e" || name == ".%2E" ||
                   name == "%2E." || name == "%2E%2E") {
            const std::size_t slash = out.rfind('/');
            out.erase(slash == std::string::npos ? 0 : slash);
            if (last) out += '/';
        } else {
            out += segment;
        }
        at = end;
    }
    return out;
}

}  // namespace

std::string CleanHref(std::string_view href) {
    while (!href.empty() && static_cast<unsigned char>(href.front()) <= ' ') href.remove_prefix(1);
    while (!href.empty() && static_cast<unsigned char>(href.back()) <= ' ') href.remove_suffix(1);
    std::string clean;
    clean.reserve(href.size());
    // Control characters and spaces at the ends go, and a tab, CR or LF inside is dropped: " a\tb
    // " gives "ab".
    for (const char c : href)
        if (c != '\t' && c != '\n' && c != '\r') clean += c;
    return clean;
}

bool HasScheme(std::string_view url) { return SchemeLength(url) != 0; }

std::string ResolveLink(std::string_view base, std::string_view href) {
    const std::size_t baseScheme = SchemeLength(base);
    if (baseScheme == 0 || HasScheme(href)) return std::string(href);
    // The base without its fragment; a query stays only for a link that is a fragment.
    std::string_view page = base.substr(0, base.find('#'));
    if (href.empty()) return std::string(page);
    if (href.starts_with('#')) return std::string(page) + std::string(href);
    const std::size_t authorityEnd = AuthorityEnd(page, baseScheme);
    // A base without "//" ("mailto:x", "data:...") cannot carry relative links.
    if (authorityEnd == baseScheme && page.substr(baseScheme, 1) != "/") return std::string(href);
    // A network-path link such as "//host/x" takes only the base's scheme.
    if (href.starts_with("//")) return std::string(page.substr(0, baseScheme)) + std::string(href);
    const std::string_view origin = page.substr(0, authorityEnd);
    std::string_view basePath = page.substr(authorityEnd);
    const std::size_t query = basePath.find('?');
    // A link that is only a query keeps the base path and replaces the base's query.
    if (href.starts_with('?')) return std::string(origin) + std::string(basePath.substr(0, query)) + std::string(href);
    basePath = basePath.substr(0, query);

    // Split the link into its path and what follows the path.
    const std::size_t pathEnd = std::min(href.find_first_of("?#"), href.size());
    const std::string_view hrefPath = href.substr(0, pathEnd);
    std::string merged;
    if (hrefPath.starts_with('/')) {
        merged = hrefPath;
    } else {
        const std::size_t slash = basePath.rfind('/');
        merged = slash == std::string_view::npos ? std::string("/") : std::string(basePath.substr(0, slash + 1));
        merged += hrefPath;
    }
    std::string resolved(origin);
    resolved += RemoveDotSegments(merged);
    // The link's query and fragment follow the cleaned path unchanged.
    resolved += href.substr(pathEnd);
    return resolved;
}

}  // namespace brantlow
