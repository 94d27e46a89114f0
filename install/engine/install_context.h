#pragma once
// What one installation form shares among its install objects: the global lists, the
// shared archive component, the UniqueID table, the failed self-registrations, the install
// record key, the one TInstall, the form's translator and the system seam. The form
// (TInstallForm) owns it, so a second form loaded after the first starts clean.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "install/archive/ambl_compress.h"
#include "install/engine/global_lists.h"
#include "install/engine/unique_id_table.h"
#include "install/framework/component.h"
#include "install/framework/install_system.h"
#include "install/framework/picture.h"
#include "install/paths/path_specifier.h"
#include "install/translator/translator.h"

namespace install {

class TFileContainer;
class ShortcutLists;

enum class TDistributeType { dtTraditional, dtWeb, dtTraditionalNet };

// What the install objects ask of the one TInstall of their form.
// The wizard's own picture beside its pages.
inline TPicture DefaultThemePicture() { return TPicture::OfResource("INSTALLTHEME1"); }

class InstallRoot {
public:
    virtual ~InstallRoot() = default;
    [[nodiscard]] virtual TFileContainer& RootContainer() = 0;
    [[nodiscard]] virtual std::string ProductName() const = 0;  // Information.ProductName
    [[nodiscard]] virtual TDistributeType DistributeType() const = 0;
    [[nodiscard]] virtual bool Reboot() const = 0;
    virtual void SetReboot(bool reboot) = 0;
    [[nodiscard]] virtual bool Running() const = 0;
    // The program's handler of exceptions that escape a window's handler: during a run it
    // ends the run with the bad end; otherwise it hands the exception back (rethrows) to be
    // shown as usual.
    virtual void HandleException(std::exception_ptr error) { std::rethrow_exception(error); }
    // The picture beside the wizard's pages.
    [[nodiscard]] virtual TPicture ThemePicture() const { return DefaultThemePicture(); }
    // Asks whether the user really stops the installation: true when it stops.
    [[nodiscard]] virtual bool ConfirmUserAbort() { return true; }
};

class TInstallContext;

// A walk over install objects that survives what it calls: a handler may free any of them
// (a shortcut destroys itself when its object goes), and an entry freed while the walk runs
// is skipped, never touched.
class ContainerWalk {
public:
    ContainerWalk(TInstallContext& context, std::vector<TInstallContainer*> entries);
    ~ContainerWalk();
    ContainerWalk(const ContainerWalk&) = delete;
    ContainerWalk& operator=(const ContainerWalk&) = delete;

    // Calls `visit` with each entry still alive, in order.
    template <typename Visit>
    void ForEach(Visit&& visit) {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (TInstallContainer* entry = Live(i)) visit(entry);
    }

private:
    [[nodiscard]] TInstallContainer* Live(std::size_t index) const;

    TInstallContext& context_;
    std::vector<TInstallContainer*> entries_;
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
    // The shortcuts' lists and the Program Manager conversation, made by the first shortcut.
    std::shared_ptr<ShortcutLists> Shortcuts;

    // The text from English into the language the form is shown in; unchanged without a
    // translator.
    [[nodiscard]] std::string Translate(const std::string& text) const;

    // The one message pump of the installation: every long step (each archive and copy of
    // the run, the wizard's progress windows) calls it at every progress step, so the window
    // stays responsive and a progress window's Cancel is seen. It runs MessagePump, which the
    // program sets (the TInstall gives it its application's); without one it does nothing.
    void ProcessPendingMessages();
    std::function<void()> MessagePump;
    // An archive component for the run: its progress steps process pending messages.
    [[nodiscard]] std::unique_ptr<TAmblCompress> NewArchive();

    // An exception escaped a window's handler. The TInstall is the program's handler of
    // unhandled exceptions: during a run the exception is handed into the run at its next
    // message pump (or step), where it ends the run with the bad end as any failure of the
    // run does; outside a run, or without a TInstall, it is rethrown to be shown as usual.
    void HandleUnhandledException(std::exception_ptr error);
    // Raises, once, the exception a window handed to the run meanwhile.
    void RethrowPendingException();

    // An install object is going: every walk in progress forgets it.
    void ForgetInWalks(const TInstallContainer* gone);

private:
    friend class ContainerWalk;
    void AttachPump(TAmblCompress& archive);

    InstallSystem& system_;
    std::unique_ptr<TAmblCompress> sharedArchive_;
    std::vector<std::vector<TInstallContainer*>*> walks_;
    std::exception_ptr pending_;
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
