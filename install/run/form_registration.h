#pragma once
// The classes of the installer that a stored form may name, each with its table of
// properties: the install object tree, the TInstall, install files, the path specifiers
// (named, never created: the form has them already) and the translator.
#include "install/form/form_classes.h"

namespace install {

// Adds them, with the form itself ("TInstallForm"), to a registry that may hold more.
void RegisterInstallClasses(FormClassRegistry& classes);
// A registry of exactly those, built once; the tables never change afterwards.
const FormClassRegistry& InstallFormClasses();

}  // namespace install
