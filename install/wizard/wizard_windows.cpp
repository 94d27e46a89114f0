/*
 * Keeps one process-wide WizardWindows pointer, not owned, which each SetWizardWindows call
 * replaces.
 */
#include "install/wizard/wizard_windows.h"

namespace install {
namespace {
WizardWindows* gWindows = nullptr;
}

WizardWindows* CurrentWizardWindows() { return gWindows; }
void SetWizardWindows(WizardWindows* windows) { gWindows = windows; }

}  // namespace install
