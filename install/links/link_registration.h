#pragma once
// The shortcut classes as the stored form names them.
#include "install/form/form_classes.h"

namespace install {

void RegisterLinkClasses(FormClassRegistry& classes);

}  // namespace install
