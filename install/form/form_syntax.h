#pragma once
// The stored form as a plain syntax tree: what the text says, before any component exists.
//
//   object InstallForm: TInstallForm
//     Caption = 'Setup of ' + 'the tutor'
//     Information.ProductName = 'Tecladix'
//     InstallTypes = [itFull, itCustom]
//     object Files: TInstallFileGroup
//       Order = 1
//     end
//   end
//
// Values: integers (optional sign, or "$" and hex digits), floats, quoted strings ('' is a
// quote, #nnn a character code, pieces joined directly or with "+" across lines),
// identifiers (possibly dotted: enum values, True/False, names of components), sets of
// identifiers in [ ], string lists in ( ) and binary data as hex digits in { }.
// "//" starts a comment that runs to the end of the line.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace install {

// A fault in the stored form (its syntax, or what the binder makes of it): always names the
// line it was found on.
class EFormError : public std::runtime_error {
public:
    EFormError(int line, const std::string& message);
    [[nodiscard]] int Line() const { return line_; }
    // The message without its "Stored form, line N: " prefix.
    [[nodiscard]] const std::string& Detail() const { return detail_; }

private:
    int line_;
    std::string detail_;
};

enum class FormValueKind { Integer, Float, String, Identifier, Set, StringList, Binary };

struct FormValue {
    FormValueKind kind = FormValueKind::Integer;
    int line = 0;
    std::int64_t integer = 0;          // Integer
    double real = 0;                   // Float
    std::string text;                  // String; Identifier (dotted names keep their dots)
    std::vector<std::string> items;    // Set members; StringList entries
    std::vector<unsigned char> bytes;  // Binary
};

struct FormProperty {
    std::vector<std::string> path;  // "Information.ProductName" is {"Information", "ProductName"}
    FormValue value;
    int line = 0;
};

struct FormObject {
    std::string name;
    std::string className;
    int line = 0;
    std::vector<FormProperty> properties;  // in stored order
    std::vector<FormObject> children;      // nested blocks, in stored order
};

// Bounds on what a stored form may hold, so that a damaged or hostile text costs bounded
// time and memory.
struct FormLimits {
    std::size_t maxInputBytes = 16u << 20;
    int maxDepth = 32;  // nested object blocks
    std::size_t maxObjects = 10000;
    std::size_t maxProperties = 100000;    // in the whole form
    std::size_t maxValueBytes = 4u << 20;  // one string or binary value
    std::size_t maxNameLength = 255;       // identifiers, dotted names included
    std::size_t maxItems = 10000;          // members of one set or string list
};

// Parses one root object block. Raises EFormError naming the line of the first fault.
FormObject ParseForm(std::string_view text, const FormLimits& limits = {});

}  // namespace install
