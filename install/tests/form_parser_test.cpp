// The stored form's parser: the tree it makes of a form, every kind of value, and the
// faults it names by line, limits included.
#include <gtest/gtest.h>

#include "install/form/form_syntax.h"

namespace install {
namespace {

TEST(FormParser, ReadsObjectsPropertiesAndNestedBlocksInStoredOrder) {
    const FormObject form = ParseForm(
        "// the main form\r\n"
        "object MainForm: TMainForm\r\n"
        "  Caption = 'Setup'\r\n"
        "  Information.ProductName = 'Tutor'\r\n"
        "  object Files: TInstallFileGroup\r\n"
        "    Order = 1\r\n"
        "    OBJECT Readme: TInstallFile End\r\n"
        "  end\r\n"
        "  object Links: TShortcutGroup\r\n"
        "  end\r\n"
        "  Object = 3 // a property named like a keyword\r\n"
        "  end = 4\r\n"
        "end\r\n");
    EXPECT_EQ(form.name, "MainForm");
    EXPECT_EQ(form.className, "TMainForm");
    EXPECT_EQ(form.line, 2);
    // Caption, Information.ProductName, Object and end, in stored order. The nested blocks between
    // them are held apart, in children.
    ASSERT_EQ(form.properties.size(), 4u);
    EXPECT_EQ(form.properties[0].path, std::vector<std::string>{"Caption"});
    EXPECT_EQ(form.properties[1].path, (std::vector<std::string>{"Information", "ProductName"}));
    // A property's line is the line of its name.
    EXPECT_EQ(form.properties[1].line, 4);
    EXPECT_EQ(form.properties[2].path, std::vector<std::string>{"Object"});
    EXPECT_EQ(form.properties[3].path, std::vector<std::string>{"end"});
    EXPECT_EQ(form.properties[3].value.integer, 4);
    ASSERT_EQ(form.children.size(), 2u);
    EXPECT_EQ(form.children[0].name, "Files");
    EXPECT_EQ(form.children[0].line, 5);
    ASSERT_EQ(form.children[0].children.size(), 1u);
    EXPECT_EQ(form.children[0].children[0].className, "TInstallFile");
    EXPECT_EQ(form.children[1].name, "Links");
}

FormValue ValueOf(const std::string& text) {
    const FormObject form = ParseForm("object F: TF\n  P = " + text + "\nend");
    EXPECT_EQ(form.properties.size(), 1u);
    return form.properties.empty() ? FormValue{} : form.properties[0].value;
}

// "- 17" shows that whitespace may separate the sign from the digits. INT64_MAX is the largest
// accepted integer. $ opens a hex integer. True and dotted names come back as plain identifiers,
// which leaves meaning to the binder.
TEST(FormParser, ReadsNumbersAndNames) {
    const struct {
        std::string text;
        FormValueKind kind;
        std::int64_t integer;
        double real;
        std::string name;
    } cases[] = {
        {"0", FormValueKind::Integer, 0, 0, ""},
        {"-17", FormValueKind::Integer, -17, 0, ""},
        {"+17", FormValueKind::Integer, 17, 0, ""},
        {"- 17", FormValueKind::Integer, -17, 0, ""},
        {"9223372036854775807", FormValueKind::Integer, INT64_MAX, 0, ""},
        {"$FF", FormValueKind::Integer, 255, 0, ""},
        {"$00FF0000", FormValueKind::Integer, 0xFF0000, 0, ""},
        {"1.5", FormValueKind::Float, 0, 1.5, ""},
        {"-2.5e3", FormValueKind::Float, 0, -2500, ""},
        {"1E-2", FormValueKind::Float, 0, 0.01, ""},
        {"itFull", FormValueKind::Identifier, 0, 0, "itFull"},
        {"True", FormValueKind::Identifier, 0, 0, "True"},
        {"MainForm.Files", FormValueKind::Identifier, 0, 0, "MainForm.Files"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const FormValue value = ValueOf(c.text);
        EXPECT_EQ(value.kind, c.kind);
        EXPECT_EQ(value.integer, c.integer);
        EXPECT_DOUBLE_EQ(value.real, c.real);
        EXPECT_EQ(value.text, c.name);
        EXPECT_EQ(value.line, 2);
    }
}

// A doubled quote stands for one quote. #n and #$n add the character with that code. '+' joins
// pieces, even across a line break. #0 and byte values above 127 pass through as raw bytes, and
// "//" inside quotes is text.
TEST(FormParser, ReadsTextsWithQuotesCodesAndContinuations) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"''", ""},
        {"'It''s'", "It's"},
        {"'a'#13#10'b'", "a\r\nb"},
        {"#65#$42", "AB"},
        {"#0", std::string(1, '\0')},
        {"#255", "\xFF"},
        {"'S\xE3o Paulo'", "S\xE3o Paulo"},
        {"'first ' +\n    'second' + #33", "first second!"},
        {"'// not a comment'", "// not a comment"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const FormValue value = ValueOf(c.text);
        EXPECT_EQ(value.kind, FormValueKind::String);
        EXPECT_EQ(value.text, c.expected);
    }
}

TEST(FormParser, ReadsSetsStringListsAndBinaryData) {
    // Set members keep their stored order; "[]" gives an empty set.
    FormValue set = ValueOf("[itFull, itCustom]");
    EXPECT_EQ(set.kind, FormValueKind::Set);
    EXPECT_EQ(set.items, (std::vector<std::string>{"itFull", "itCustom"}));
    EXPECT_TRUE(ValueOf("[]").items.empty());

    // Pieces joined by '+' form one item ("two halves"), and an empty string is kept as its own
    // item, giving three items.
    const FormValue list = ValueOf("(\n  'one'\n  'two' + ' halves'\n  ''\n)");
    EXPECT_EQ(list.kind, FormValueKind::StringList);
    EXPECT_EQ(list.items, (std::vector<std::string>{"one", "two halves", ""}));
    EXPECT_TRUE(ValueOf("()").items.empty());

    // Hex digits of either case are paired into bytes; spaces and line breaks between the pairs
    // are skipped, giving four bytes.
    const FormValue binary = ValueOf("{\n  0A0b FF\n  00 }");
    EXPECT_EQ(binary.kind, FormValueKind::Binary);
    EXPECT_EQ(binary.bytes, (std::vector<unsigned char>{0x0A, 0x0B, 0xFF, 0x00}));
    EXPECT_TRUE(ValueOf("{}").bytes.empty());
}

TEST(FormParser, NamesTheLineOfEveryFault) {
    const struct {
        std::string text;
        int line;
        std::string message;
    } cases[] = {
        {"", 1, "must start with \"object\""},
        {"Caption = 1", 1, "must start with \"object\""},
        {"object F: TF\n  P = 1\n", 3, "\"end\" missing for object F"},
        {"object F TF\nend", 1, "':' after the component name expected"},
        {"object F.G: TF\nend", 1, "component name cannot contain a dot"},
        {"object F: TF\n  P 1\nend", 2, "'=' after the property name expected"},
        {"object F: TF\n  P =\n ]\nend", 3, "a value expected, found ']'"},
        {"object F: TF\n  P =\nend", 3, "\"end\" missing for object F"},
        {"object F: TF\n  P = 'open\n  Q = 1\nend", 2, "unterminated string"},
        {"object F: TF\n  P = 'a' +\n  3\nend", 3, "a string expected after '+'"},
        {"object F: TF\n  P = #256\nend", 2, "character code out of range"},
        {"object F: TF\n  P = #\nend", 2, "character code expected"},
        {"object F: TF\n  P = [a, 'b']\nend", 2, "a set member expected"},
        {"object F: TF\n  P = [a b]\nend", 2, "',' or ']' expected"},
        {"object F: TF\n  P = ('a' b)\nend", 2, "a string or ')' expected"},
        {"object F: TF\n  P = {\n 0A 0\n}\nend", 4, "odd number of hex digits"},
        {"object F: TF\n  P = { 0G }\nend", 2, "in binary data"},
        {"object F: TF\n  P = { 00\n", 3, "binary data not closed"},
        {"object F: TF\n  P = 9223372036854775808\nend", 2, "integer out of range"},
        {"object F: TF\n  P = -$8000000000000000\nend", 2, "integer out of range"},
        {"object F: TF\n  P = $10000000000000000\nend", 2, "integer out of range"},
        {"object F: TF\n  P = 1e999\nend", 2, "number out of range"},
        {"object F: TF\n  P = 12ab\nend", 2, "cannot start with a digit"},
        {"object F: TF\n  P = - x\nend", 2, "a number expected after the sign"},
        {"object F: TF\n  P = 1 ; \nend", 2, "unexpected character ';'"},
        {"object F: TF\n\n  P = \x01\nend", 3, "unexpected character #1"},
        {"object F: TF\nend\nobject G: TG\nend", 3, "text after the end of the form"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseForm(c.text);
            ADD_FAILURE() << "no error";
        } catch (const EFormError& e) {
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // rfind at position 0 checks that the message begins with the "Stored form, line N: "
            // prefix for the same line.
            EXPECT_EQ(std::string(e.what()).rfind("Stored form, line " + std::to_string(c.line) + ": ", 0), 0u)
                << e.what();
        }
    }
}

// Small limits, so that each case crosses exactly one of them by one step.
TEST(FormParser, RefusesFormsBeyondItsLimits) {
    FormLimits limits;
    limits.maxInputBytes = 200;
    limits.maxDepth = 3;
    limits.maxObjects = 4;
    limits.maxProperties = 3;
    limits.maxValueBytes = 8;
    limits.maxNameLength = 10;
    limits.maxItems = 2;
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"object F: TF\n" + std::string(200, ' ') + "end", "larger than 200 bytes"},
        {"object A: T object B: T object C: T object D: T end end end end", "nested deeper than 3"},
        {"object A: T object B: T end object C: T end object D: T end object E: T end end", "more than 4 objects"},
        {"object F: TF\n P = 1 P = 2 P = 3 P = 4\nend", "more than 3 properties"},
        {"object F: TF\n P = '123456789'\nend", "text longer than 8 bytes"},
        {"object F: TF\n P = '12345' + '6789'\nend", "text longer than 8 bytes"},
        {"object F: TF\n P = { 00 01 02 03 04 05 06 07 08 }\nend", "binary data longer than 8 bytes"},
        {"object F: TF\n Abcdef.Ghijk = 1\nend", "name longer than 10 characters"},
        {"object F: TF\n P = [a, b, c]\nend", "more than 2 items"},
        {"object F: TF\n P = ('a' 'b' 'c')\nend", "more than 2 items"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseForm(c.text, limits);
            ADD_FAILURE() << "no error";
        } catch (const EFormError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Just inside every limit.
    const FormObject form = ParseForm(
        "object A: T object B: T object C: T\n P = '12345678' Q = [a, b] R = {0001020304050607}\n end end end", limits);
    // Three nested blocks, three properties, an 8-byte text, a 2-item set and 8 bytes of binary
    // written without spaces all stand exactly at their limits and are accepted.
    EXPECT_EQ(form.children[0].children[0].properties[0].value.text, "12345678");
}

}  // namespace
}  // namespace install
