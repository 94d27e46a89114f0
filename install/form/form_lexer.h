#pragma once
// Splits a stored form's text into tokens, each with its line. Strings arrive with their
// quoted pieces and character codes already joined; binary data as its bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "install/form/form_syntax.h"

namespace install {

enum class FormTokenKind { End, Name, Integer, Float, String, Binary, Symbol };

struct FormToken {
    FormTokenKind kind = FormTokenKind::End;
    int line = 1;
    std::string text;  // Name (with its dots), String
    std::int64_t integer = 0;
    double real = 0;
    std::vector<unsigned char> bytes;
    char symbol = 0;  // one of = : [ ] ( ) , + -
};

class FormLexer {
public:
    FormLexer(std::string_view text, const FormLimits& limits) : text_(text), limits_(limits) {}

    FormToken Next();

private:
    [[nodiscard]] bool AtEnd() const { return pos_ >= text_.size(); }
    [[nodiscard]] char Peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }
    [[nodiscard]] FormToken Make(FormTokenKind kind) const {
        FormToken token;
        token.kind = kind;
        token.line = line_;
        return token;
    }
    void SkipBlanksAndComments();
    FormToken ReadName();
    FormToken ReadNumber();
    FormToken ReadHexNumber();
    FormToken ReadString();
    FormToken ReadBinary();
    [[noreturn]] void Fail(const std::string& message) const;

    std::string_view text_;
    const FormLimits& limits_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace install
