/*
 * Registers the shortcut folder and shortcut classes with the form registry under their stored
 * names, each with its base class. Stored shortcut properties go through the same setters code
 * uses, so SetLinkName, SetObjectLink, SetObjectLocation and SetObjectLocationType apply their
 * loading-time rules while a form is read.
 */
#include "install/links/link_registration.h"

#include "install/links/install_shell_link.h"
#include "install/links/shell_link_group.h"

namespace install {

namespace {

// Names spelled exactly as the enumerators; the enum reader maps each stored name to its value.
const FormEnumNames<TMethodType> kMethods = {{"mtAutoDetect", TMethodType::mtAutoDetect},
                                             {"mtShellLinkInterface", TMethodType::mtShellLinkInterface},
                                             {"mtProgramManager", TMethodType::mtProgramManager}};

}  // namespace

void RegisterLinkClasses(FormClassRegistry& classes) {
    classes.Class<TCustomShellLinkGroup, TInstallObject>("TCustomShellLinkGroup");
    classes.Class<TMainLinkGroup, TCustomShellLinkGroup>("TMainLinkGroup");
    classes.Class<TCustomInstallShellLink, TInstallObject>("TCustomInstallShellLink")
        .Property<int>("HotKey", [](TCustomInstallShellLink& l, int v) { l.HotKey = static_cast<std::uint16_t>(v); })
        .Property<std::string>("LinkName", [](TCustomInstallShellLink& l, std::string v) { l.SetLinkName(v); })
        .Property<TMethodType>("Method", FormEnumReader(kMethods),
                               [](TCustomInstallShellLink& l, TMethodType v) { l.Method = v; })
        .Reference<TInstallContainer>("ObjectLink",
                                      [](TCustomInstallShellLink& l, TInstallContainer* o) { l.SetObjectLink(o); })
        .Property<std::string>("ObjectLocation",
                               [](TCustomInstallShellLink& l, std::string v) { l.SetObjectLocation(v); })
        .Reference<TCustomPathSpecifier>(
            "ObjectLocationType",
            [](TCustomInstallShellLink& l, TCustomPathSpecifier* s) { l.SetObjectLocationType(s); })
        .Property<std::string>("Parameters", [](TCustomInstallShellLink& l, std::string v) { l.Parameters = v; });
    // These two add no properties of their own.
    classes.Class<TInstallShellLink, TCustomInstallShellLink>("TInstallShellLink");
    classes.Class<TInstallMainLink, TCustomInstallShellLink>("TInstallMainLink");
}

}  // namespace install
