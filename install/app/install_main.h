#pragma once
// The body of install.exe: makes the main form, loads the stored form (the resource
// "INSTALLFORM") with the given classes and runs the message loop. A stored form that cannot
// be loaded (an invalid command line among other things) shows its message and ends.
#include <windows.h>

#include "install/form/form_classes.h"

namespace install::app {

int RunInstallProgram(HINSTANCE instance, const FormClassRegistry& classes);

}  // namespace install::app
