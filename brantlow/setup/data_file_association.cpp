#include "brantlow/setup/data_file_association.h"

namespace brantlow {

std::string OpenCommandKey() { return std::string(kDataFileClassKey) + "\\shell\\open\\command"; }

std::string DefaultIconKey() { return std::string(kDataFileClassKey) + "\\DefaultIcon"; }

DataFileAssociation AssociationOf(std::string_view programPath) {
    const std::string program(programPath);
    // A path with a blank is quoted, or the system would start the first word of it
    // ("C:\Program.exe"); the icon's place is read up to its comma and stays as it is.
    const std::string command = program.find(' ') == std::string::npos ? program : "\"" + program + "\"";
    return {command + " \"%1\"", program + ",0"};
}

}  // namespace brantlow
