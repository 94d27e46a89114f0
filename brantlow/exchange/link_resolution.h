#pragma once
// A link made absolute against its page's address as a browser does it (scheme-relative
// "//host/x", "/x" from the host, "?q", "#f", "." and ".." segments), and the clean-up a
// browser makes of an href first (surrounding blanks and controls go, tabs and line breaks
// inside are dropped).
#include <string>
#include <string_view>

namespace brantlow {

[[nodiscard]] std::string CleanHref(std::string_view href);
// `base` absolute ("scheme:..."): `href` resolved against it. Otherwise `href` as it is.
[[nodiscard]] std::string ResolveLink(std::string_view base, std::string_view href);
// Whether `url` starts with a scheme ("http:", "mailto:").
[[nodiscard]] bool HasScheme(std::string_view url);

}  // namespace brantlow
