#pragma once
// Message formatting for the installer's texts: "%s" takes a text, "%d" a number, "%%" is a
// percent sign, and "%[width][.decimals]n" a number with thousands separators ("%0.0n"
// gives "1,234,567"). The format may come from a translation table, so it is never handed
// to printf; a placeholder without a matching argument is kept as written.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>

namespace install {

using FormatArg = std::variant<std::string, std::int64_t>;

// The separators "%n" writes; the system's own are the caller's to pass.
struct NumberSeparators {
    char thousands = ',';
    char decimal = '.';
};

std::string FormatText(const std::string& format, std::initializer_list<FormatArg> args,
                       const NumberSeparators& separators = {});

}  // namespace install
