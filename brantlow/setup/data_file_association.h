#pragma once
// The association of the data files with the program: the data files' extension key under
// the classes root carries the command that opens a collection in the program and the icon
// its files show. The first run writes it, so does the install dialog, and uninstalling
// removes the key.
#include <string>
#include <string_view>

#include "brantlow/core/file_names.h"

namespace brantlow {

// The key under the classes root.
inline constexpr std::string_view kDataFileClassKey = kDataFileExtension;
// Its keys whose default values are the open command and the icon.
[[nodiscard]] std::string OpenCommandKey();
[[nodiscard]] std::string DefaultIconKey();

struct DataFileAssociation {
    std::string openCommand;  // the program, then the file in double quotes
    std::string icon;         // the program's first icon
};

// The association for the program at `programPath`, named as the registry should show it.
[[nodiscard]] DataFileAssociation AssociationOf(std::string_view programPath);

}  // namespace brantlow
