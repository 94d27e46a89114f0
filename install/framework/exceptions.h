#pragma once
// The installer's exception classes. Every failure of the framework is an EAmbrelAbnormal;
// the IException family translates its message (or its format, before the arguments are
// put in) into the language the installation is shown in.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "install/framework/text_format.h"

namespace install {

class EAmbrelAbnormal : public std::runtime_error {
public:
    explicit EAmbrelAbnormal(const std::string& message) : std::runtime_error(message) {}
};

// The platform's silent abort: stops the current object without a message.
class EAbort : public EAmbrelAbnormal {
public:
    EAbort() : EAmbrelAbnormal("Operation aborted") {}
};

// Marks a message that is raised as it is, without translation (a text that is already in
// the user's language, or one that names things no table translates).
struct UntranslatedMessage {
    explicit UntranslatedMessage() = default;
};
inline constexpr UntranslatedMessage kUntranslated{};

// How raised messages reach the user's language. The translator installs its own when it is
// made; until then (and in code that has none) messages are raised as written.
using MessageTranslation = std::string (*)(const std::string& text);
void SetMessageTranslation(MessageTranslation translate);

class IException : public EAmbrelAbnormal {
public:
    // The message is translated before the arguments are formatted into it.
    explicit IException(const std::string& format, std::initializer_list<FormatArg> args = {});
    // The format is used as given.
    IException(UntranslatedMessage, const std::string& format, std::initializer_list<FormatArg> args = {});
};

#define INSTALL_DECLARE_EXCEPTION(Name, Base) \
    class Name : public Base {                \
    public:                                   \
        using Base::Base;                     \
    };

INSTALL_DECLARE_EXCEPTION(IEInstall, IException)
INSTALL_DECLARE_EXCEPTION(IEPathSpecifier, IException)
INSTALL_DECLARE_EXCEPTION(IEPathSpecifierList, IException)
INSTALL_DECLARE_EXCEPTION(EAPIRoutines, IException)
INSTALL_DECLARE_EXCEPTION(EAICannotExpandContainerDirMV, IException)
INSTALL_DECLARE_EXCEPTION(EAICannotExpandInstallDirMV, IException)
INSTALL_DECLARE_EXCEPTION(ETranslator, IException)
INSTALL_DECLARE_EXCEPTION(EIRCannotWriteValue, IException)

// The install object tree and its global lists.
INSTALL_DECLARE_EXCEPTION(IEInstallContainer, IException)
INSTALL_DECLARE_EXCEPTION(IEContainerList, IException)
INSTALL_DECLARE_EXCEPTION(IEFileContainer, IEInstallContainer)
INSTALL_DECLARE_EXCEPTION(IEFileRel_NoNetLocation, IEInstallContainer)
INSTALL_DECLARE_EXCEPTION(IEInstallNetLocNil, IEInstall)
// Install files.
INSTALL_DECLARE_EXCEPTION(IECustomInstallFile, IEInstallContainer)
INSTALL_DECLARE_EXCEPTION(IEfcDuplicateFile, IECustomInstallFile)
INSTALL_DECLARE_EXCEPTION(IECustomInstallFileList, IException)
INSTALL_DECLARE_EXCEPTION(IEUninstallEXE, IECustomInstallFile)
// Shortcuts, shortcut groups and the Program Manager conversation.
INSTALL_DECLARE_EXCEPTION(IEInstallShellLink, IEInstallContainer)
INSTALL_DECLARE_EXCEPTION(IEInstallShellLinkList, IException)
INSTALL_DECLARE_EXCEPTION(IEShellLinkGroup, IEInstallContainer)
INSTALL_DECLARE_EXCEPTION(EAIPMError, IException)
INSTALL_DECLARE_EXCEPTION(EAIPMCannotOpen, EAIPMError)
INSTALL_DECLARE_EXCEPTION(EAIPMCannotReplaceItem, EAIPMError)
INSTALL_DECLARE_EXCEPTION(EAIPMCannotAddItem, EAIPMError)
// The net install location's list.
INSTALL_DECLARE_EXCEPTION(IENetList, IException)

#undef INSTALL_DECLARE_EXCEPTION

// Program Manager failures that carry the name of the group they concern.
class EAIPMGroupError : public EAIPMError {
public:
    EAIPMGroupError(std::string groupName, const std::string& format, std::initializer_list<FormatArg> args = {})
        : EAIPMError(format, args), groupName_(std::move(groupName)) {}
    [[nodiscard]] const std::string& GroupName() const { return groupName_; }

private:
    std::string groupName_;
};
class EAIPMCannotCreateGroup : public EAIPMGroupError {
public:
    using EAIPMGroupError::EAIPMGroupError;
};
class EAIPMCannotOpenGroup : public EAIPMGroupError {
public:
    using EAIPMGroupError::EAIPMGroupError;
};

// Raised by every confirmed Cancel: ends the installation run.
class EAIUserAbort : public IException {
public:
    EAIUserAbort() : IException("Installation cancelled by the user") {}
};

}  // namespace install
