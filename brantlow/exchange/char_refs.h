#pragma once
// Character references (&amp; &#233; &#x2F;) decoded as a browser decodes them, into the
// program's 8-bit text. A link keeps characters above 127 as percent-encoded UTF-8, as a
// browser sends them; text shown to the user takes the Windows-1252 character, or '?'.
#include <string>
#include <string_view>

namespace brantlow {

enum class RefTarget {
    Text,       // the text of an element
    Attribute,  // an attribute's value: "&copy=" and "&copyx" stay as written
};
enum class RefOutput {
    Ansi,        // Windows-1252, '?' for what it cannot hold
    URLEncoded,  // ASCII as is, anything above as percent-encoded UTF-8
};

// Appends `raw` to `out` with every character reference decoded.
void AppendDecoded(std::string_view raw, RefTarget target, RefOutput output, std::string& out);

}  // namespace brantlow
