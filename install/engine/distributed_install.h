#pragma once
// What building a distribution and moving it onto floppy disks ask of the TInstall: the
// container of the form's files and the settings of its distribution. The TInstall runs the
// build, so the build knows it only through this.
#include <optional>
#include <string>
#include <vector>

#include "install/engine/install_context.h"

namespace install {

class TFileContainer;

class DistributedInstall {
public:
    virtual ~DistributedInstall() = default;
    [[nodiscard]] virtual TFileContainer& RootContainer() = 0;
    [[nodiscard]] virtual TDistributeType DistributeType() const = 0;
    [[nodiscard]] virtual bool UseLoadingProgram() const = 0;
    [[nodiscard]] virtual const std::vector<std::string>& PresetupFiles() const = 0;
    // The self-extracting file that started the program, when one did.
    [[nodiscard]] virtual std::optional<std::string> SelfExtractorName() const = 0;
};

}  // namespace install
