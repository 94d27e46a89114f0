// The framework's message formatting, numbers with thousands separators above all.
#include <gtest/gtest.h>

#include "install/framework/text_format.h"

namespace install {
namespace {

// Grouping puts a separator every three digits from the right; the INT64_MIN case needs all digits
// although its magnitude does not fit in an int64, and a missing or text argument or a malformed
// field is left as literal text.
TEST(TextFormat, FormatsTextsNumbersAndGroupedNumbers) {
    // Each case pairs a format and its arguments with the exact text expected.
    const struct {
        std::string format;
        std::initializer_list<FormatArg> args;
        std::string expected;
    } cases[] = {
        {"%s of %d", {std::string("one"), std::int64_t{2}}, "one of 2"},
        {"100%%", {}, "100%"},
        {"%0.0n Bytes", {std::int64_t{0}}, "0 Bytes"},
        {"%0.0n Bytes", {std::int64_t{999}}, "999 Bytes"},
        {"%0.0n Bytes", {std::int64_t{1000}}, "1,000 Bytes"},
        {"%0.0n %s", {std::int64_t{1234567}, std::string("Bytes")}, "1,234,567 Bytes"},
        {"%0.0n", {std::int64_t{-1234567}}, "-1,234,567"},
        {"%0.0n", {INT64_MIN}, "-9,223,372,036,854,775,808"},
        {"%n|%.2n", {std::int64_t{12345}, std::int64_t{7}}, "12,345|7.00"},
        {"[%8.0n]", {std::int64_t{12345}}, "[  12,345]"},
        // Kept as written: no argument, a text argument, a malformed or absurd field.
        {"%0.0n", {}, "%0.0n"},
        {"%0.0n", {std::string("x")}, "%0.0n"},
        {"%0.0x", {std::int64_t{1}}, "%0.0x"},
        {"%99999999999n", {std::int64_t{1}}, "%99999999999n"},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE adds the format to any failure message, so the failing case is named.
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatText(c.format, c.args), c.expected);
    }
    // Here '.' is used as the grouping separator, as the expected "1.234.567" shows.
    EXPECT_EQ(FormatText("%0.0n", {std::int64_t{1234567}}, NumberSeparators{'.', ','}), "1.234.567");
}

}  // namespace
}  // namespace install
