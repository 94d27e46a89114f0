#pragma once
// The pages of the installation's wizard, made by the name of their form class.
#include <memory>
#include <string>

#include "install/wizard/wizard_form.h"

namespace install {

// The page of that form class; null for a class that is not a page of this program.
[[nodiscard]] std::unique_ptr<TBaseInstallForm> CreatePageForm(const std::string& formClass, TInstallContext& context);

}  // namespace install
