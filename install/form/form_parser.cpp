// The stored form's grammar:
//   form     = object END
//   object   = "object" NAME ":" NAME { property | object } "end"
//   property = NAME "=" value
//   value    = ["-" | "+"] (INTEGER | FLOAT) | text | NAME | BINARY
//            | "[" [NAME {"," NAME}] "]" | "(" {text} ")"
//   text     = STRING {"+" STRING}
#include <deque>

#include "install/form/form_lexer.h"
#include "install/framework/strings.h"

namespace install {
namespace {

// Recursive-descent parser over the tokens of one FormLexer, with a lookahead buffer of lexed
// tokens; the object and property counters run across the whole form, so the limits bound the
// total and not each block.
class FormParser {
public:
    FormParser(std::string_view text, const FormLimits& limits) : lexer_(text, limits), limits_(limits) {}

    // ParseObject consumes its first token without looking at it, so the word "object" is checked
    // here for the root; after the root block, only End may follow, so "end end" or a second root
    // object fails.
    FormObject ParseRoot() {
        const FormToken& first = Peek();
        if (!IsWord(first, "object")) Fail(first, "the form must start with \"object\"");
        FormObject root = ParseObject(1);
        const FormToken& rest = Peek();
        if (rest.kind != FormTokenKind::End) Fail(rest, "text after the end of the form");
        return root;
    }

private:
    // Lexes lazily until the buffer holds index `ahead`, so Peek(1) after Peek() lexes exactly one
    // more token. A returned reference survives later Peek calls, because deque::push_back keeps
    // references to existing elements, but it dies when Take removes that token.
    const FormToken& Peek(std::size_t ahead = 0) {
        while (buffer_.size() <= ahead) buffer_.push_back(lexer_.Next());
        return buffer_[ahead];
    }
    // Peek first so the buffer is never empty when the front is moved out and popped.
    FormToken Take() {
        Peek();
        FormToken token = std::move(buffer_.front());
        buffer_.pop_front();
        return token;
    }
    [[noreturn]] static void Fail(const FormToken& at, const std::string& message) {
        throw EFormError(at.line, message);
    }
    static bool IsWord(const FormToken& token, std::string_view word) {
        return token.kind == FormTokenKind::Name && SameText(token.text, word);
    }
    static bool IsSymbol(const FormToken& token, char symbol) {
        return token.kind == FormTokenKind::Symbol && token.symbol == symbol;
    }
    static std::string Describe(const FormToken& token) {
        switch (token.kind) {
            case FormTokenKind::End: return "the end of the text";
            case FormTokenKind::Name: return "\"" + token.text + "\"";
            case FormTokenKind::Integer:
            case FormTokenKind::Float: return "a number";
            case FormTokenKind::String: return "a string";
            case FormTokenKind::Binary: return "binary data";
            case FormTokenKind::Symbol: return std::string("'") + token.symbol + "'";
        }
        return "a token";
    }
    void Expect(char symbol, const char* what) {
        const FormToken token = Take();
        if (!IsSymbol(token, symbol)) Fail(token, std::string(what) + " expected, found " + Describe(token));
    }
    // Component and class names must be single Name tokens; the lexer keeps dots inside names, so
    // a dotted name such as "a.b" is rejected here rather than split.
    std::string SimpleName(const char* what) {
        const FormToken token = Take();
        if (token.kind != FormTokenKind::Name) Fail(token, std::string(what) + " expected, found " + Describe(token));
        if (token.text.find('.') != std::string::npos) Fail(token, std::string(what) + " cannot contain a dot");
        return token.text;
    }

    // The root is parsed at depth 1, so with maxDepth 32 the root and 31 nested levels are
    // accepted and a 33rd level fails. The root counts toward maxObjects too. The caller must have
    // checked that the next token is the word "object".
    FormObject ParseObject(int depth) {
        if (depth > limits_.maxDepth) Fail(Peek(), "objects nested deeper than " + std::to_string(limits_.maxDepth));
        if (++objects_ > limits_.maxObjects)
            Fail(Peek(), "more than " + std::to_string(limits_.maxObjects) + " objects");
        FormObject object;
        object.line = Take().line;  // "object"
        object.name = SimpleName("a component name");
        Expect(':', "':' after the component name");
        object.className = SimpleName("a class name");
        for (;;) {
            const FormToken& token = Peek();
            // Reaching End means the text stopped inside this block; the message names the
            // unclosed object.
            if (token.kind == FormTokenKind::End) Fail(token, "\"end\" missing for object " + object.name);
            if (token.kind != FormTokenKind::Name) Fail(token, "property name expected, found " + Describe(token));
            // "object" and "end" are words of the grammar unless "=" follows (a property of that name).
            const bool property = IsSymbol(Peek(1), '=');
            if (!property && IsWord(token, "end")) {
                Take();
                return object;
            }
            if (!property && IsWord(token, "object")) {
                object.children.push_back(ParseObject(depth + 1));
                continue;
            }
            // Anything else is a Name that starts a property, including "end = 1" and "object =
            // x".
            object.properties.push_back(ParseProperty());
        }
    }

    // properties_ counts properties of every object in the form. The loop splits the name at each
    // dot: "Information.ProductName" gives "Information" (dot at 11), then, from 12, find returns
    // npos and substr takes the rest, "ProductName". Two dots in a row give an empty piece.
    FormProperty ParseProperty() {
        if (++properties_ > limits_.maxProperties)
            Fail(Peek(), "more than " + std::to_string(limits_.maxProperties) + " properties");
        FormProperty property;
        const FormToken name = Take();
        property.line = name.line;
        std::size_t start = 0;
        for (;;) {
            const std::size_t dot = name.text.find('.', start);
            property.path.push_back(name.text.substr(start, dot - start));
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        Expect('=', "'=' after the property name");
        property.value = ParseValue();
        return property;
    }

    // A leading sign applies only to numbers, so "-'a'" or "-[x]" fails. The value takes the line
    // of its first token, which is the sign's line when there is one.
    FormValue ParseValue() {
        FormToken token = Take();
        FormValue value;
        value.line = token.line;
        if (IsSymbol(token, '-') || IsSymbol(token, '+')) {
            const bool negative = token.symbol == '-';
            token = Take();
            if (token.kind != FormTokenKind::Integer && token.kind != FormTokenKind::Float)
                Fail(token, "a number expected after the sign");
            if (negative) {
                // Every magnitude but the smallest negative integer fits before negation.
                if (token.kind == FormTokenKind::Integer && token.integer < 0) Fail(token, "integer out of range");
                // Both fields are negated because the token's kind is known but only one of them
                // is read by the switch below.
                token.integer = -token.integer;
                token.real = -token.real;
            }
        }
        // Maps each token kind to a value kind. A String gathers any "+" pieces that follow, and a
        // Name (dotted or not) becomes an Identifier. Among symbols, only "[" and "(" start a
        // value.
        switch (token.kind) {
            case FormTokenKind::Integer:
                value.kind = FormValueKind::Integer;
                value.integer = token.integer;
                return value;
            case FormTokenKind::Float:
                value.kind = FormValueKind::Float;
                value.real = token.real;
                return value;
            case FormTokenKind::String:
                value.kind = FormValueKind::String;
                value.text = ContinueText(std::move(token.text));
                return value;
            case FormTokenKind::Name:
                value.kind = FormValueKind::Identifier;
                value.text = std::move(token.text);
                return value;
            case FormTokenKind::Binary:
                value.kind = FormValueKind::Binary;
                value.bytes = std::move(token.bytes);
                return value;
            case FormTokenKind::Symbol:
                if (token.symbol == '[') {
                    value.kind = FormValueKind::Set;
                    ParseSet(value);
                    return value;
                }
                if (token.symbol == '(') {
                    value.kind = FormValueKind::StringList;
                    ParseStringList(value);
                    return value;
                }
                break;
            case FormTokenKind::End: break;
        }
        // Fail never returns, so no return is needed after the switch.
        Fail(token, "a value expected, found " + Describe(token));
    }

    // The pieces after the first one of a text joined by "+".
    std::string ContinueText(std::string text) {
        // Each "+" must be followed by a String. The combined length is checked before appending,
        // so the text never grows past maxValueBytes; with 4 MiB = 4194304, a text of 4194300
        // bytes plus a piece of 10 fails.
        while (IsSymbol(Peek(), '+')) {
            Take();
            const FormToken piece = Take();
            if (piece.kind != FormTokenKind::String) Fail(piece, "a string expected after '+'");
            if (text.size() + piece.text.size() > limits_.maxValueBytes)
                Fail(piece, "text longer than " + std::to_string(limits_.maxValueBytes) + " bytes");
            text += piece.text;
        }
        return text;
    }

    // Checked before the push, so a value holds at most maxItems items; the error names the line
    // of the item that overflows.
    void AddItem(FormValue& value, const FormToken& at, std::string item) {
        if (value.items.size() >= limits_.maxItems)
            Fail(at, "more than " + std::to_string(limits_.maxItems) + " items in one value");
        value.items.push_back(std::move(item));
    }

    // "[]" is an empty set. Otherwise each member must be an undotted Name followed by "," or "]".
    // "[a,]" fails because a comma always needs another member, and "[a b]" fails at "b".
    void ParseSet(FormValue& value) {
        if (IsSymbol(Peek(), ']')) {
            Take();
            return;
        }
        for (;;) {
            FormToken member = Take();
            if (member.kind != FormTokenKind::Name || member.text.find('.') != std::string::npos)
                Fail(member, "a set member expected, found " + Describe(member));
            AddItem(value, member, std::move(member.text));
            const FormToken next = Take();
            if (IsSymbol(next, ']')) return;
            if (!IsSymbol(next, ',')) Fail(next, "',' or ']' expected in a set, found " + Describe(next));
        }
    }

    // "()" is an empty list. Entries are separate unless joined: ('a' 'b') gives two items, ('a' +
    // 'b') gives one item "ab". End inside the list fails the String check.
    void ParseStringList(FormValue& value) {
        for (;;) {
            FormToken item = Take();
            if (IsSymbol(item, ')')) return;
            if (item.kind != FormTokenKind::String)
                Fail(item, "a string or ')' expected in a string list, found " + Describe(item));
            AddItem(value, item, ContinueText(std::move(item.text)));
        }
    }

    FormLexer lexer_;
    // A reference to the caller's limits, which must outlive the parser.
    const FormLimits& limits_;
    std::deque<FormToken> buffer_;
    std::size_t objects_ = 0;
    std::size_t properties_ = 0;
};

}  // namespace

FormObject ParseForm(std::string_view text, const FormLimits& limits) {
    if (text.size() > limits.maxInputBytes)
        throw EFormError(1, "the form is larger than " + std::to_string(limits.maxInputBytes) + " bytes");
    return FormParser(text, limits).ParseRoot();
}

}  // namespace install
