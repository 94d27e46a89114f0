/*
 * Turns the raw command line first into parameters and then into switch flags and values.
 * SplitParameters breaks the text at blanks that are outside double quotes. ParseCommandLine maps
 * each parameter's second character to a TCommandLine slot by its position in kSwitchLetters and
 * keeps the rest as the value. Callers drop the program's name before parsing, and
 * CheckDebugSwitch then checks one combination of switches.
 */
#include "install/run/command_line.h"

#include "install/framework/exceptions.h"
#include "install/framework/strings.h"

namespace install {
namespace {

// A letter's position is its TCommandSwitch index: 'D' at 2 is csDebug and 'C' at 6 is csCopy, so
// the two orders must stay in step.
constexpr std::string_view kSwitchLetters = "BFDERSC";  // in the order of TCommandSwitch

// Space and every control character count as blank; because of the unsigned cast, bytes above 127
// do not.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::vector<std::string> SplitParameters(std::string_view commandLine) {
    std::vector<std::string> parameters;
    std::size_t at = 0;
    while (true) {
        while (at < commandLine.size() && IsBlank(commandLine[at])) ++at;
        if (at >= commandLine.size()) break;
        std::string parameter;
        bool quoted = false;
        // A quote toggles grouping even mid-word: -d "-sC:\My Build" gives "-d" and "-sC:\My
        // Build", a"b c"d gives "ab cd", an unclosed quote runs to the end, and "" alone gives an
        // empty parameter.
        for (; at < commandLine.size() && (quoted || !IsBlank(commandLine[at])); ++at) {
            if (commandLine[at] == '"')
                quoted = !quoted;
            else
                parameter += commandLine[at];
        }
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}

TCommandLine ParseCommandLine(const std::vector<std::string>& parameters) {
    TCommandLine result;
    for (const std::string& parameter : parameters) {
        // A lone "-" or text without a leading dash is invalid; "-sC:\X" selects 'S' at index 5
        // with the value "C:\X".
        const std::size_t letter = parameter.size() >= 2 && parameter[0] == '-'
                                       ? kSwitchLetters.find(ToUpperAnsi(parameter[1]))
                                       : std::string_view::npos;
        if (letter == std::string_view::npos)
            throw IException(
                "Invalid parameter <%s>. Valid command line parameters are: -b (Build), -d (Debug), "
                "-f (Transfer to floppies), -e (Called by self-extractor), -r (After reboot)",
                {parameter});
        // A repeated switch keeps its last value.
        result.given[letter] = true;
        result.values[letter] = parameter.substr(2);
    }
    return result;
}

void CheckDebugSwitch(const TCommandLine& commandLine) {
    if (commandLine.Has(TCommandSwitch::csDebug) && Trim(commandLine.Value(TCommandSwitch::csSource)).empty())
        throw IEInstall(
            "You forgot to pass in the build directory. In Run | Parameters, follow this format: "
            "-d \"-sC:\\My Build\"");
}

}  // namespace install
