// Text split into lines under the two line-end rules.
#include <gtest/gtest.h>

#include "common/text_lines.h"

namespace common {
namespace {

using Lines = std::vector<std::string>;

// Each row holds one text and its lines under both rules. For "a\r\r\n", the lone CR ends "a" and
// the CR LF ends an empty line. When only CR LF ends a line, the CR stays in "a\r".
TEST(TextLines, AnyLineEndOrOnlyCrLf) {
    const struct {
        const char* text;
        Lines anyEnd;
        Lines crLfOnly;
    } cases[] = {
        {"", {}, {}},
        {"a\r\nb\r\n", {"a", "b"}, {"a", "b"}},
        {"a\r\nb", {"a", "b"}, {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}, {"a\nb\rc"}},
        {"a\n\rb", {"a", "", "b"}, {"a\n\rb"}},
        {"\r\n\r\nx", {"", "", "x"}, {"", "", "x"}},
        {"a\r\r\n", {"a", ""}, {"a\r"}},
    };
    for (const auto& c : cases) {
        // The streamed text names the failing case in the test output.
        EXPECT_EQ(c.anyEnd, SplitLines(c.text)) << c.text;
        EXPECT_EQ(c.crLfOnly, SplitCrLfLines(c.text)) << c.text;
    }
}

}  // namespace
}  // namespace common
