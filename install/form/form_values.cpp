/*
 * Turns parsed form values into C++ values, checking that each value has the expected kind. Every
 * failure goes through FailFormValue, which raises EFormError at the value's line. The kind names
 * appear in messages such as "an integer expected, found a quoted text".
 */
#include "install/form/form_values.h"

#include "install/framework/strings.h"

namespace install {
namespace {

const char* KindName(FormValueKind kind) {
    switch (kind) {
        case FormValueKind::Integer: return "an integer";
        case FormValueKind::Float: return "a number with decimals";
        case FormValueKind::String: return "a quoted text";
        case FormValueKind::Identifier: return "a name";
        case FormValueKind::Set: return "a set";
        case FormValueKind::StringList: return "a string list";
        case FormValueKind::Binary: return "binary data";
    }
    return "a value";
}

// Raises unless the value has exactly this kind; callers that accept more than one kind test for
// the others first.
void Expect(const FormValue& value, FormValueKind kind) {
    if (value.kind != kind)
        FailFormValue(value, std::string(KindName(kind)) + " expected, found " + KindName(value.kind));
}

}  // namespace

void FailFormValue(const FormValue& value, const std::string& message) { throw EFormError(value.line, message); }

// Matching is case-insensitive, so "true" and "FALSE" are accepted; any other name or any other
// kind falls through to the failure.
bool ReadFormBool(const FormValue& value) {
    if (value.kind == FormValueKind::Identifier) {
        if (SameText(value.text, "True")) return true;
        if (SameText(value.text, "False")) return false;
    }
    FailFormValue(value, "True or False expected");
}

std::int64_t ReadFormInteger(const FormValue& value) {
    Expect(value, FormValueKind::Integer);
    return value.integer;
}

double ReadFormFloat(const FormValue& value) {
    // An integer is accepted where a float is wanted, so "Ratio = 2" reads as 2.0; a float is
    // never accepted where an integer is wanted.
    if (value.kind == FormValueKind::Integer) return static_cast<double>(value.integer);
    Expect(value, FormValueKind::Float);
    return value.real;
}

std::string ReadFormString(const FormValue& value) {
    Expect(value, FormValueKind::String);
    return value.text;
}

std::vector<std::string> ReadFormStrings(const FormValue& value) {
    Expect(value, FormValueKind::StringList);
    return value.items;
}

std::vector<unsigned char> ReadFormBinary(const FormValue& value) {
    Expect(value, FormValueKind::Binary);
    return value.bytes;
}

std::string ReadFormIdentifier(const FormValue& value) {
    Expect(value, FormValueKind::Identifier);
    return value.text;
}

std::vector<std::string> ReadFormSetNames(const FormValue& value) {
    Expect(value, FormValueKind::Set);
    return value.items;
}

// Returns the index of the first name matching without case. On a miss, the message lists every
// known name: with {itFull, itCustom}, "itX" gives "\"itX\" is not one of itFull, itCustom".
std::size_t FindFormEnumName(const FormValue& at, const std::vector<std::string>& names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (SameText(names[i], name)) return i;
    std::string known;
    for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
    FailFormValue(at, "\"" + std::string(name) + "\" is not one of " + known);
}

}  // namespace install
