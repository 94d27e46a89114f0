#include "brantlow/setup/data_file_association.h"

namespace brantlow {

std::string OpenCommandKey() { return std::string(kDataFileClassKey) + "\\shell\\open\\command"; }

std::string DefaultIconKey() { return std::string(kDataFileClassKey) + "\\DefaultIcon"; }

DataFileAssociation AssociationOf(std::string_view programPath) {
    const std::string program(programPath);
    return {program + " \"%1\"", program + ",0"};
}

}  // namespace brantlow
