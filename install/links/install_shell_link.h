#pragma once
// Shortcuts: a link to an install object (a file, a file group, a shortcut folder) or to a
// path or web address, written as a shell link file, an internet shortcut, or a Program
// Manager item. A shortcut goes when the object it points to or its container goes.
#include <cstdint>
#include <string>
#include <vector>

#include "install/engine/install_object.h"
#include "install/engine/install_types.h"

namespace install {

enum class TMethodType { mtAutoDetect, mtShellLinkInterface, mtProgramManager };

class TCustomInstallShellLink : public TInstallObject {
public:
    explicit TCustomInstallShellLink(TComponent* owner);
    ~TCustomInstallShellLink() override;
    [[nodiscard]] std::string ClassName() const override { return "TCustomInstallShellLink"; }

    // Settings.
    bool ComReady = false;
    TMethodType Method = TMethodType::mtAutoDetect;
    std::vector<std::string> ProgramManagerDetails;  // cleared before each Program Manager item
    std::uint16_t HotKey = 0;
    std::string Parameters;  // may hold meta variables

    [[nodiscard]] const std::string& LinkName() const { return linkName_; }
    virtual void SetLinkName(const std::string& name);
    [[nodiscard]] TInstallContainer* GetObjectLink() const { return objectLink_; }
    virtual void SetObjectLink(TInstallContainer* object);
    [[nodiscard]] const std::string& ObjectLocation() const { return objectLocation_; }
    virtual void SetObjectLocation(const std::string& location);
    [[nodiscard]] TCustomPathSpecifier* ObjectLocationType() const { return objectLocationType_; }
    virtual void SetObjectLocationType(TCustomPathSpecifier* specifier);

    // What the shortcut points to: the expanded specifier followed by ObjectLocation, or the
    // location alone without one trailing backslash.
    [[nodiscard]] virtual std::string GetObjectPath();
    // The full destination folder, a backslash and LinkName.
    [[nodiscard]] std::string LinkFilePath() const;

    [[nodiscard]] int RegisteredType() const override { return kShortcutType; }
    void DoInstall() override;
    void RecordUninstall(const std::string& uninstallKey) override;
    void ChildGone(TInstallContainer* child) override;

    virtual void CreateViaShellLink();
    virtual void CreateViaProgramManager();
    virtual void CreateInternetShortcut();

    // PathRequester.
    [[nodiscard]] bool IsShortcut() const override { return true; }
    [[nodiscard]] PathRequester* ObjectLink() const override { return objectLink_; }

protected:
    // Readies the system's shell-link object once (ComReady).
    virtual void PrepareCom();

private:
    std::string linkName_;
    TInstallContainer* objectLink_ = nullptr;
    std::string objectLocation_;
    TCustomPathSpecifier* objectLocationType_ = nullptr;
};

// A shortcut placed anywhere (the desktop, a folder of its own).
class TInstallShellLink : public TCustomInstallShellLink {
public:
    using TCustomInstallShellLink::TCustomInstallShellLink;
    [[nodiscard]] std::string ClassName() const override { return "TInstallShellLink"; }
};

// A shortcut in the installation's main folder: its container is always that folder and its
// folder always the container's.
class TInstallMainLink : public TCustomInstallShellLink {
public:
    explicit TInstallMainLink(TComponent* owner);
    ~TInstallMainLink() override;
    [[nodiscard]] std::string ClassName() const override { return "TInstallMainLink"; }
    // The main folder, whatever is assigned (none while the form has none).
    void SetContainer(TInstallContainer* container) override;
    // Always the container's folder, whatever is assigned.
    void SetDestDirType(TCustomPathSpecifier* specifier) override;
};

}  // namespace install
