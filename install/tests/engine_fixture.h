#pragma once
// What the engine's tests share: an installation form over the recording system, a stand-in
// for the TInstall, a dialog that records the broadcasts it hears, and the loading state.
#include <string>
#include <vector>

#include "install/engine/custom_install_file.h"
#include "install/engine/file_container.h"
#include "install/engine/install_file_group.h"
#include "install/framework/recording_install_system.h"
#include "test_files.h"

namespace install::testing {

class TestInstall : public TFileContainer, public InstallRoot, public InstallRun {
public:
    explicit TestInstall(TComponent* owner) : TFileContainer(owner) {
        Context().Install = this;
        Context().Paths.install = this;
        SetAllowChoiceDefault();
    }
    ~TestInstall() override {
        if (Context().Install == this) Context().Install = nullptr;
        if (Context().Paths.install == this) Context().Paths.install = nullptr;
    }
    [[nodiscard]] const PathRequester& InstallObject() const override { return *this; }
    [[nodiscard]] std::string FullDestDir() const override { return GetFullDestDir(); }
    [[nodiscard]] std::string SourceFolder() const override { return sourceFolder; }
    [[nodiscard]] std::optional<std::string> SelfExtractorName() const override { return std::nullopt; }
    std::string sourceFolder = "C:\\SETUP";
    TFileContainer& RootContainer() override { return *this; }
    [[nodiscard]] std::string ProductName() const override { return product; }
    [[nodiscard]] TDistributeType DistributeType() const override { return distribution; }
    [[nodiscard]] bool Reboot() const override { return reboot; }
    void SetReboot(bool value) override { reboot = value; }
    [[nodiscard]] bool Running() const override { return running; }

    std::string product = "Tecladix 2.0";
    TDistributeType distribution = TDistributeType::dtTraditional;
    bool reboot = false;
    bool running = false;

private:
    void SetAllowChoiceDefault() { AllowChoice = false; }
};

// A wizard dialog (class number 9000) that notes every broadcast it hears.
class RecordingDialog : public TInstallObject {
public:
    explicit RecordingDialog(TComponent* owner) : TInstallObject(owner) {}
    [[nodiscard]] int RegisteredType() const override { return kDialogType; }
    void HandleMessage(TInstallContainer* sender, int code, TObject* PO) override {
        codes.push_back(code);
        senders.push_back(sender ? sender->Name() : std::string());
        if (onMessage) onMessage(code, PO);
    }
    std::vector<int> codes;
    std::vector<std::string> senders;
    std::function<void(int, TObject*)> onMessage;
};

// Applies Loaded() to every component of the form, then to the form: the end of loading.
inline void FinishLoading(TComponent& form) {
    std::vector<TComponent*> all;
    for (const auto& component : form.Components()) all.push_back(component.get());
    for (TComponent* component : all) component->Loaded();
    form.Loaded();
}

}  // namespace install::testing
