#pragma once
// What one installation form shares among its install objects: the global lists, the
// shared archive component, the UniqueID table, the failed self-registrations, the install
// record key, the one TInstall, the form's translator and the system seam. The form
// (TInstallForm) owns it, so a second form loaded after the first starts clean.
#include <memory>
#include <string>
#include <vector>

#include "install/archive/ambl_compress.h"
#include "install/engine/global_lists.h"
#include "install/engine/unique_id_table.h"
#include "install/framework/component.h"
#include "install/framework/install_system.h"
#include "install/paths/path_specifier.h"
#include "install/translator/translator.h"

namespace install {

class TFileContainer;

enum class TDistributeType { dtTraditional, dtWeb, dtTraditionalNet };

// What the install objects ask of the one TInstall of their form.
class InstallRoot {
public:
    virtual ~InstallRoot() = default;
    [[nodiscard]] virtual TFileContainer& RootContainer() = 0;
    [[nodiscard]] virtual std::string ProductName() const = 0;  // Information.ProductName
    [[nodiscard]] virtual TDistributeType DistributeType() const = 0;
    [[nodiscard]] virtual bool Reboot() const = 0;
    virtual void SetReboot(bool reboot) = 0;
    [[nodiscard]] virtual bool Running() const = 0;
};

class TInstallContext {
public:
    explicit TInstallContext(InstallSystem& system) : system_(system) {}

    [[nodiscard]] InstallSystem& System() const { return system_; }
    TAmblCompress& SharedArchive();  // made on first use, one for the whole form

    TInstallContainerList Containers;
    TCustomInstallFileList Files;
    std::vector<TCustomInstallFile*> FailedRegistrations;
    UniqueIDTable UniqueIDs;
    std::string InstallRecordKey;       // empty until the run finds its record
    int UnfinishedCount = 0;            // unfinished-business entries written in this run
    bool SelfRegistrationFatal = true;  // until a run starts
    PathContext Paths;
    InstallRoot* Install = nullptr;     // the one TInstall, while it exists
    TTranslator* Translator = nullptr;  // the form's translator, while it exists

    // The text from English into the language the form is shown in; unchanged without a
    // translator.
    [[nodiscard]] std::string Translate(const std::string& text) const;

private:
    InstallSystem& system_;
    std::unique_ptr<TAmblCompress> sharedArchive_;
};

// The base of an installation's main form: it owns the form's install context.
class TInstallForm : public TComponent, public PathContextOwner, public TranslatorHost {
public:
    explicit TInstallForm(InstallSystem& system, TComponent* owner = nullptr) : TComponent(owner), context_(system) {}
    ~TInstallForm() override;
    [[nodiscard]] std::string ClassName() const override { return "TInstallForm"; }
    [[nodiscard]] TInstallContext& Context() { return context_; }
    [[nodiscard]] PathContext& Paths() override { return context_.Paths; }
    [[nodiscard]] TTranslator* FormTranslator() const override { return context_.Translator; }
    void SetFormTranslator(TTranslator* translator) override { context_.Translator = translator; }

private:
    TInstallContext context_;
};

// The context of the form that owns the component (directly or through its owners); raises
// IEInstallContainer naming the component when it is not on an installation form.
TInstallContext& InstallContextOf(const TComponent& component);
[[nodiscard]] TInstallForm* InstallFormOf(const TComponent* component);

}  // namespace install
