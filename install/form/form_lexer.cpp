/*
 * Splits stored-form text into tokens: names with dotted parts joined, decimal and hex integers,
 * floats, quoted strings with '#' character codes, hex binary data in braces, and single-character
 * symbols. Callers pull tokens with Next, which skips blanks and '//' comments and counts lines,
 * so every EFormError names its line. The limits cap the lengths of names, numbers, text and
 * binary data.
 */
#include "install/form/form_lexer.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace install {
namespace {

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNamePart(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Printable ASCII is shown in quotes; any other byte is shown as '#' with its code, so a tab shows
// as #9.
std::string Describe(char c) {
    if (c >= 0x21 && c <= 0x7E) return std::string("'") + c + "'";
    char code[16];
    std::snprintf(code, sizeof code, "#%d", static_cast<unsigned char>(c));
    return code;
}

}  // namespace

// what() carries the line prefix, while detail_ keeps the bare message so it can be prefixed again
// without doubling the line.
EFormError::EFormError(int line, const std::string& message)
    : std::runtime_error("Stored form, line " + std::to_string(line) + ": " + message), line_(line), detail_(message) {}

void FormLexer::Fail(const std::string& message) const { throw EFormError(line_, message); }

void FormLexer::SkipBlanksAndComments() {
    while (!AtEnd()) {
        const char c = Peek();
        // Only '\n' counts a line; in "\r\n" the '\r' is skipped as a blank, so the pair counts
        // once.
        if (c == '\n') {
            ++line_;
            ++pos_;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++pos_;
        } else if (c == '/' && Peek(1) == '/') {
            while (!AtEnd() && Peek() != '\n') ++pos_;
        } else {
            return;
        }
    }
}

FormToken FormLexer::Next() {
    SkipBlanksAndComments();
    if (AtEnd()) return Make(FormTokenKind::End);
    const char c = Peek();
    if (IsNameStart(c)) return ReadName();
    if (IsDigit(c)) return ReadNumber();
    if (c == '$') return ReadHexNumber();
    if (c == '\'' || c == '#') return ReadString();
    if (c == '{') return ReadBinary();
    switch (c) {
        case '=':
        case ':':
        case '[':
        case ']':
        case '(':
        case ')':
        case ',':
        case '+':
        case '-': {
            ++pos_;
            FormToken token = Make(FormTokenKind::Symbol);
            token.symbol = c;
            return token;
        }
        // Fail throws, so no token is returned on this path.
        default: Fail("unexpected character " + Describe(c));
    }
}

FormToken FormLexer::ReadName() {
    FormToken token = Make(FormTokenKind::Name);
    const std::size_t start = pos_;
    for (;;) {
        while (IsNamePart(Peek())) ++pos_;
        // A dot joins two parts of one name ("Information.ProductName").
        if (Peek() == '.' && IsNameStart(Peek(1))) {
            ++pos_;
            continue;
        }
        break;
    }
    // A dotted name is checked against the limit as a whole.
    if (pos_ - start > limits_.maxNameLength)
        Fail("name longer than " + std::to_string(limits_.maxNameLength) + " characters");
    token.text.assign(text_.substr(start, pos_ - start));
    return token;
}

FormToken FormLexer::ReadNumber() {
    const std::size_t start = pos_;
    bool isFloat = false;
    while (IsDigit(Peek())) ++pos_;
    // "12.5" is a float. In "12." the dot is left for the next token, where Next rejects it.
    if (Peek() == '.' && IsDigit(Peek(1))) {
        isFloat = true;
        ++pos_;
        while (IsDigit(Peek())) ++pos_;
    }
    // "1e5" and "2E-3" are floats. In "3e" the exponent is not taken, and the 'e' then fails as a
    // name starting with a digit.
    if (Peek() == 'e' || Peek() == 'E') {
        std::size_t exponent = 1;
        if (Peek(1) == '+' || Peek(1) == '-') exponent = 2;
        if (IsDigit(Peek(exponent))) {
            isFloat = true;
            pos_ += exponent;
            while (IsDigit(Peek())) ++pos_;
        }
    }
    if (IsNameStart(Peek())) Fail("a name cannot start with a digit");
    // The digits count against the name-length limit.
    if (pos_ - start > limits_.maxNameLength) Fail("number too long");
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    FormToken token = Make(isFloat ? FormTokenKind::Float : FormTokenKind::Integer);
    if (isFloat) {
        const auto result = std::from_chars(first, last, token.real);
        // from_chars must use up exactly the scanned text, and a value too large for its type
        // reports an error, so both cases fail.
        if (result.ec != std::errc() || result.ptr != last) Fail("number out of range");
    } else {
        const auto result = std::from_chars(first, last, token.integer);
        if (result.ec != std::errc() || result.ptr != last) Fail("integer out of range");
    }
    return token;
}

FormToken FormLexer::ReadHexNumber() {
    ++pos_;  // the "$"
    FormToken token = Make(FormTokenKind::Integer);
    std::uint64_t value = 0;
    int digits = 0;
    for (int digit; (digit = HexValue(Peek())) >= 0; ++pos_, ++digits) {
        // A 17th digit would push bits out of 64, so it fails before shifting.
        if (digits == 16) Fail("integer out of range");
        value = value << 4 | static_cast<unsigned>(digit);
    }
    if (digits == 0) Fail("hex digits expected after '$'");
    // For example, "$1FG" fails here rather than splitting into a number and a name.
    if (IsNamePart(Peek())) Fail("unexpected character " + Describe(Peek()) + " in a hex number");
    // Up to 16 digits, read as the 64-bit two's complement pattern they spell.
    token.integer = static_cast<std::int64_t>(value);
    return token;
}

FormToken FormLexer::ReadString() {
    FormToken token = Make(FormTokenKind::String);
    auto append = [&](char c) {
        if (token.text.size() >= limits_.maxValueBytes)
            Fail("text longer than " + std::to_string(limits_.maxValueBytes) + " bytes");
        token.text.push_back(c);
    };
    for (;;) {
        // A doubled quote inside quotes stands for one quote: 'It''s' reads It's.
        if (Peek() == '\'') {
            ++pos_;
            for (;;) {
                if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail("unterminated string");
                const char c = text_[pos_++];
                if (c == '\'') {
                    if (Peek() != '\'') break;
                    ++pos_;
                }
                append(c);
            }
        } else if (Peek() == '#') {
            ++pos_;
            long code = 0;
            int digits = 0;
            if (Peek() == '$') {
                ++pos_;
                // The loop stops once the code passes 255, so a long run of digits cannot overflow
                // before the range check.
                for (int digit; (digit = HexValue(Peek())) >= 0 && code <= 0xFF; ++pos_, ++digits)
                    code = code * 16 + digit;
            } else {
                for (; IsDigit(Peek()) && code <= 0xFF; ++pos_, ++digits) code = code * 10 + (Peek() - '0');
            }
            if (digits == 0) Fail("character code expected after '#'");
            // Text is 8-bit: a code beyond one byte cannot be kept.
            if (code > 0xFF || IsDigit(Peek())) Fail("character code out of range (0 to 255)");
            append(static_cast<char>(code));
        } else {
            // Anything else ends the token, so adjacent quoted and coded parts form one string.
            return token;
        }
    }
}

FormToken FormLexer::ReadBinary() {
    FormToken token = Make(FormTokenKind::Binary);
    ++pos_;  // the "{"
    // high holds the first digit of a pair until its partner arrives; -1 means no digit is
    // waiting.
    int high = -1;
    for (;;) {
        // Blanks, line breaks and comments may sit anywhere inside the braces, even between the
        // two digits of one byte.
        SkipBlanksAndComments();
        if (AtEnd()) Fail("binary data not closed by '}'");
        const char c = Peek();
        if (c == '}') {
            ++pos_;
            break;
        }
        const int digit = HexValue(c);
        if (digit < 0) Fail("unexpected character " + Describe(c) + " in binary data");
        ++pos_;
        if (high < 0) {
            high = digit;
            continue;
        }
        if (token.bytes.size() >= limits_.maxValueBytes)
            Fail("binary data longer than " + std::to_string(limits_.maxValueBytes) + " bytes");
        // Example: {4A 0f} gives the bytes 0x4A and 0x0F.
        token.bytes.push_back(static_cast<unsigned char>(high << 4 | digit));
        high = -1;
    }
    if (high >= 0) Fail("binary data has an odd number of hex digits");
    return token;
}

}  // namespace install
