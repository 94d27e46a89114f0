#pragma once
// The wizard's dialog components: one per page or window, placed on the installation form.
// Each names the manager that shows it and its place among that manager's pages (Order);
// without a manager a page shows itself alone when its own broadcast arrives.
#include <functional>
#include <string>

#include "install/engine/install_object.h"
#include "install/framework/picture.h"
#include "install/translator/language_table.h"
#include "install/wizard/dialog_manager.h"
#include "install/wizard/drive_requirements.h"
#include "install/wizard/status_stack.h"

namespace install {

class FormRegistry;

using TDialogNotifyEvent = std::function<void(TCustomBaseInstallDlg& Sender)>;

class TCustomBaseInstallDlg : public TInstallObject {
public:
    ~TCustomBaseInstallDlg() override;
    [[nodiscard]] int RegisteredType() const override { return kDialogType; }

    bool AutoSetFont = true;
    bool AutoTranslate = true;
    bool OverrideMainTranslator = false;
    TAmblLanguage TranslateIntoLanguage = TAmblLanguage::alUser;
    // The page's picture; empty: the installation's theme picture.
    TPicture ThemeBitmap;
    TDialogNotifyEvent OnBeforeExecute, OnAfterExecute;

    // The page's place among its manager's pages. Kept apart from the processing order of the
    // install tree, which renumbers objects of one kind as they join.
    [[nodiscard]] int PageOrder() const { return pageOrder_; }
    void SetPageOrder(int order) { pageOrder_ = order; }

    [[nodiscard]] TDialogManager* DialogManager() const { return manager_; }
    // Leaves the old manager's list and joins the new one's.
    virtual void SetDialogManager(TDialogManager* manager);

    // The form class this component shows ("TWelcomeForm").
    [[nodiscard]] virtual std::string FormClass() const = 0;
    // The kind of manager it looks for when made.
    [[nodiscard]] virtual TManagerType ManagerKind() const = 0;
    // The broadcast that shows it alone when it has no manager; 0 for none.
    [[nodiscard]] virtual int TriggerCode() const { return 0; }
    // False keeps the page out of its wizard (and a run alone succeeds without showing it).
    [[nodiscard]] virtual bool ShouldShow() const { return true; }
    // True when the page is to be passed over right now (asked each time it would show).
    [[nodiscard]] virtual bool SkipPage() const { return false; }

    // Runs the form alone: OnBeforeExecute, the modal run, OnAfterExecute; true when it ended
    // with OK. A cancel raises EAIUserAbort; a silent abort inside gives false.
    bool ExecuteDialog();
    void HandleMessage(TInstallContainer* sender, int code, TObject* PO) override;

    // The translator the pages are shown through; null when the form has none.
    [[nodiscard]] TTranslator* FormTranslator() const { return Context().Translator; }
    // The installation's root (the TInstall); null when the form has none.
    [[nodiscard]] InstallRoot* Root() const { return Context().Install; }

protected:
    TCustomBaseInstallDlg(TComponent* owner, int defaultOrder);
    // Joins the registry and finds a manager; called by each concrete constructor, when the
    // overrides above answer for the concrete class.
    void Register(FormRegistry* registry);

private:
    bool ModalRun();
    TDialogManager* manager_ = nullptr;
    FormRegistry* registry_ = nullptr;
    int pageOrder_;
};

// The dialogs whose published properties are the whole common set.
class TBaseInstallDlg : public TCustomBaseInstallDlg {
protected:
    using TCustomBaseInstallDlg::TCustomBaseInstallDlg;
};

class TSelectLanguageDlg final : public TBaseInstallDlg {
public:
    explicit TSelectLanguageDlg(TComponent* owner);
    [[nodiscard]] std::string ClassName() const override { return "TSelectLanguageDlg"; }
    [[nodiscard]] std::string FormClass() const override { return "TSelectLanguageForm"; }
    [[nodiscard]] TManagerType ManagerKind() const override { return TManagerType::dmBeforeInstall; }
    [[nodiscard]] int TriggerCode() const override { return -976; }
    // Nothing to choose without a translator.
    [[nodiscard]] bool SkipPage() const override { return FormTranslator() == nullptr; }
};

class TWelcomeDlg final : public TBaseInstallDlg {
public:
    explicit TWelcomeDlg(TComponent* owner);
    [[nodiscard]] std::string ClassName() const override { return "TWelcomeDlg"; }
    [[nodiscard]] std::string FormClass() const override { return "TWelcomeForm"; }
    [[nodiscard]] TManagerType ManagerKind() const override { return TManagerType::dmBeforeInstall; }
    [[nodiscard]] int TriggerCode() const override { return -982; }
};

class TInstallFileGroupsDlg final : public TBaseInstallDlg {
public:
    explicit TInstallFileGroupsDlg(TComponent* owner);
    [[nodiscard]] std::string ClassName() const override { return "TInstallFileGroupsDlg"; }
    [[nodiscard]] std::string FormClass() const override { return "TFileGroupSelectForm"; }
    [[nodiscard]] TManagerType ManagerKind() const override { return TManagerType::dmBeforeInstall; }
    [[nodiscard]] int TriggerCode() const override { return -992; }
    // Only the custom install types let the user choose.
    [[nodiscard]] bool SkipPage() const override;
    // The container whose groups the page shows; raises when it is missing or holds no files.
    [[nodiscard]] class TFileContainer& GroupsRoot() const;
    void HandleMessage(TInstallContainer* sender, int code, TObject* PO) override;
};

class TGoodInstallationDlg final : public TBaseInstallDlg {
public:
    explicit TGoodInstallationDlg(TComponent* owner);
    [[nodiscard]] std::string ClassName() const override { return "TGoodInstallationDlg"; }
    [[nodiscard]] std::string FormClass() const override { return "TGoodInstallForm"; }
    [[nodiscard]] TManagerType ManagerKind() const override { return TManagerType::dmAfterGoodInstall; }
    [[nodiscard]] int TriggerCode() const override { return -995; }
};

class TBadInstallationDlg final : public TBaseInstallDlg {
public:
    explicit TBadInstallationDlg(TComponent* owner);
    [[nodiscard]] std::string ClassName() const override { return "TBadInstallationDlg"; }
    [[nodiscard]] std::string FormClass() const override { return "TBadInstallForm"; }
    [[nodiscard]] TManagerType ManagerKind() const override { return TManagerType::dmAfterBadInstall; }
    [[nodiscard]] int TriggerCode() const override { return -994; }
};

class TRebootDlg final : public TBaseInstallDlg {
public:
    explicit TRebootDlg(TComponent* owner);
    [[nodiscard]] std::string ClassName() const override { return "TRebootDlg"; }
    [[nodiscard]] std::string FormClass() const override { return "TRebootForm"; }
    [[nodiscard]] TManagerType ManagerKind() const override { return TManagerType::dmReboot; }
    [[nodiscard]] int TriggerCode() const override { return -987; }
};

// A progress window during copying, placed on the screen by its own settings.
class TCopyFileDlg final : public TCustomBaseInstallDlg {
public:
    explicit TCopyFileDlg(TComponent* owner);
    [[nodiscard]] std::string ClassName() const override { return "TCopyFileDlg"; }
    [[nodiscard]] std::string FormClass() const override { return "TCopyFileForm"; }
    [[nodiscard]] TManagerType ManagerKind() const override { return TManagerType::dmDuringCopyFiles; }

    TAmbrelDialogPosition Position = TAmbrelDialogPosition::adpBottomCenter;
    int RelativeLeftOffset = 0;
    int RelativeTopOffset = 30;
    int Width = 474;
    int Height = 146;
};

class TChangeDiskDlg final : public TCustomBaseInstallDlg {
public:
    explicit TChangeDiskDlg(TComponent* owner);
    [[nodiscard]] std::string ClassName() const override { return "TChangeDiskDlg"; }
    [[nodiscard]] std::string FormClass() const override { return "TChangeDiskForm"; }
    [[nodiscard]] TManagerType ManagerKind() const override { return TManagerType::dmChangeDisk; }
};

// The small window that tells what the run is busy with: a stack of texts, the newest shown.
class TInstallStatusDlg final : public TCustomBaseInstallDlg {
public:
    explicit TInstallStatusDlg(TComponent* owner);
    [[nodiscard]] std::string ClassName() const override { return "TInstallStatusDlg"; }
    [[nodiscard]] std::string FormClass() const override { return "TInstallStatusForm"; }
    // It belongs to no manager: it answers the status broadcasts itself.
    [[nodiscard]] TManagerType ManagerKind() const override { return TManagerType::dmBeforeInstall; }
    void HandleMessage(TInstallContainer* sender, int code, TObject* PO) override;
    [[nodiscard]] const StatusTextStack& Texts() const { return texts_; }

private:
    StatusTextStack texts_;
};

// The bytes the groups chosen under `root` need on each drive.
[[nodiscard]] std::vector<DriveNeed> DriveRequirementsOf(const TFileContainer& root);

}  // namespace install
