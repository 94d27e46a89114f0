#pragma once
// Text split into lines. A final line without a line end counts; a text that ends with a
// line end has no empty line after it.
#include <string>
#include <string_view>
#include <vector>

namespace common {

// A line ends at CR LF, a lone CR or a lone LF (files written by any editor).
[[nodiscard]] std::vector<std::string> SplitLines(std::string_view text);

// Only CR LF ends a line (the text of a multi-line edit control); a lone CR or LF stays in it.
[[nodiscard]] std::vector<std::string> SplitCrLfLines(std::string_view text);

}  // namespace common
