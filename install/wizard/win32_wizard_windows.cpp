/*
 * Shows the installer's dialogs as Win32 windows: the paged wizard, a single page run alone, the
 * copy-progress windows, the change-disk prompt and the status window. Each form is built by
 * CreatePageForm or made directly, then gets its component's font and translation settings before
 * it shows. Progress windows are kept per dialog manager and status windows per status component,
 * in two maps, until they are closed or this object is destroyed. The constructor registers this
 * object as the current wizard windows, and the destructor clears that registration only if it
 * still points here.
 */
#include "install/wizard/win32_wizard_windows.h"

#include "install/engine/notification_parameters.h"
#include "install/wizard/change_disk_form.h"
#include "install/wizard/dialog_manager.h"
#include "install/wizard/form_registry.h"
#include "install/wizard/install_dialogs.h"
#include "install/wizard/wizard_pages.h"
#include "install/wizard/wizard_window.h"
#include "ui/application.h"

namespace install {
namespace {

// Asks PlaceDialog for the top-left corner on the primary screen, then turns it into a rectangle
// of the given size; an origin of (100, 50) with 470 x 368 gives {100, 50, 570, 418}.
RECT Placed(TAmbrelDialogPosition position, int width, int height, int leftOffset, int topOffset) {
    const DialogOrigin origin = PlaceDialog(position, {.screenWidth = ::GetSystemMetrics(SM_CXSCREEN),
                                                       .screenHeight = ::GetSystemMetrics(SM_CYSCREEN),
                                                       .width = width,
                                                       .height = height,
                                                       .captionHeight = ::GetSystemMetrics(SM_CYCAPTION),
                                                       .leftOffset = leftOffset,
                                                       .topOffset = topOffset});
    return {origin.left, origin.top, origin.left + width, origin.top + height};
}

}  // namespace

void AssignDialogProperties(TCustomBaseInstallDlg& dialog, TBaseInstallForm* form) {
    // A null form throws before any field is touched, naming the component in the message.
    if (!form) throw IEDialogManager("Cannot AssignDialogProperties for %s because the Dialog is Nil", {dialog.Name()});
    form->AutoSetFont = dialog.AutoSetFont;
    form->AutoTranslate = dialog.AutoTranslate;
    form->OverrideMainTranslator = dialog.OverrideMainTranslator;
    form->OverrideLanguage = dialog.TranslateIntoLanguage;
    // Links the form back to its component, so the page can read the component's theme bitmap and
    // skip rule.
    form->DC = &dialog;
    // Runs last, so the font and language settings copied above take effect.
    form->Translate();
}

Win32WizardWindows::~Win32WizardWindows() {
    // Another instance may have registered itself since, so the registration is cleared only when
    // it still names this one.
    if (CurrentWizardWindows() == this) SetWizardWindows(nullptr);
}

void Win32WizardWindows::RunWizard(TDialogManager& manager) {
    CurrentManagerScope current(manager);
    TBaseFormContainer wizard(manager.Context(), false);
    const RECT place =
        Placed(manager.Position, manager.Width, manager.Height, manager.RelativeLeftOffset, manager.RelativeTopOffset);
    if (!wizard.Create(place.left, place.top, manager.Width, manager.Height, owner_))
        throw IEDialogManager(kUntranslated, "The wizard window could not be made");
    // A component whose form class CreatePageForm does not know, or whose page AddPage refuses, is
    // skipped and gets no properties.
    for (TCustomBaseInstallDlg* dialog : WizardPagesOfCurrentManager()) {
        std::unique_ptr<TBaseInstallForm> page = CreatePageForm(dialog->FormClass(), manager.Context());
        if (!page) continue;
        page->DM = &manager;
        page->Order = dialog->PageOrder();
        // The raw pointer is taken before the move, because `page` is empty once the wizard owns
        // the form.
        TBaseInstallForm* form = page.get();
        if (!wizard.AddPage(std::move(page))) continue;
        AssignDialogProperties(*dialog, form);
    }
    // With no page left, nothing shows and the call returns without throwing.
    if (wizard.Pages().empty()) return;
    wizard.SortPages();
    const INT_PTR result = wizard.ShowModal(owner_);
    // Only a cancelled wizard throws the user-abort exception; any other result returns normally.
    if (result == IDCANCEL) throw EAIUserAbort();
    if (owner_) ::UpdateWindow(owner_);
    // Repaints the owner and handles queued messages before the installation goes on.
    manager.Context().ProcessPendingMessages();
}

bool Win32WizardWindows::RunAlone(TCustomBaseInstallDlg& dialog) {
    std::unique_ptr<TBaseInstallForm> page = CreatePageForm(dialog.FormClass(), dialog.Context());
    if (!page) return true;  // nothing of this program to show
    TBaseFormContainer window(dialog.Context(), true);
    // The page size is the client area; the frame of the popup caption style is added to get the
    // outer size, which is then centred on the screen.
    RECT outer{0, 0, kPageWidth, kPageHeight};
    ::AdjustWindowRectEx(&outer, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    const RECT place = Placed(TAmbrelDialogPosition::adpCenter, width, height, 0, 0);
    if (!window.Create(place.left, place.top, width, height, owner_))
        throw IEDialogManager(kUntranslated, "The wizard window could not be made");
    TBaseInstallForm* form = page.get();
    // Unlike RunWizard, a refused page throws here, since there is no other page to show.
    if (!window.AddPage(std::move(page))) throw IEDialogManager(kUntranslated, "The wizard page could not be made");
    AssignDialogProperties(dialog, form);
    // True only when the window closed with IDOK.
    return window.ShowModal(owner_) == IDOK;
}

void Win32WizardWindows::UpdateProgress(TDialogManager& manager, TFileStatusParameter* file,
                                        TDownloadStatusParameter* download) {
    // The first call for a manager adds an empty list; windows are made only while it is empty, so
    // a manager with no matching copy component scans the registry again on each call.
    auto& open = progress_[&manager];
    if (open.empty()) {
        for (const FormRegistryEntry& entry : CopyFormRegistry().Entries()) {
            auto* dialog = dynamic_cast<TCopyFileDlg*>(entry.component);
            if (!dialog || dialog->DialogManager() != &manager) continue;
            auto form = std::make_unique<TCopyFileForm>(manager.Context());
            const RECT place = Placed(dialog->Position, dialog->Width, dialog->Height, dialog->RelativeLeftOffset,
                                      dialog->RelativeTopOffset);
            // A window that cannot be made is skipped; the others still show.
            if (!form->Create(place, owner_)) continue;
            form->AutoSetFont = dialog->AutoSetFont;
            form->AutoTranslate = dialog->AutoTranslate;
            form->OverrideMainTranslator = dialog->OverrideMainTranslator;
            form->OverrideLanguage = dialog->TranslateIntoLanguage;
            form->BeforeShow();
            form->Translate();
            ::ShowWindow(form->handle(), SW_SHOWNOACTIVATE);
            open.push_back(std::move(form));
        }
    }
    // Every open window of this manager gets the same file and download status.
    for (const auto& form : open) form->Update(file, download);
}

// Erasing the entry destroys the manager's progress windows; an unknown manager changes nothing.
void Win32WizardWindows::CloseProgress(TDialogManager& manager) { progress_.erase(&manager); }

const std::vector<std::unique_ptr<TCopyFileForm>>* Win32WizardWindows::ProgressWindows(TDialogManager& manager) const {
    const auto found = progress_.find(&manager);
    return found == progress_.end() ? nullptr : &found->second;
}

bool Win32WizardWindows::AskForDisk(TDialogManager& manager, TCustomInstallFile&, TDiskParameter& disk) {
    TChangeDiskForm prompt(manager.Context(), disk);
    // Only the first registered change-disk component supplies settings; with none, the prompt
    // keeps its own defaults.
    const auto* dialog = ChangeDiskRegistry().Count() ? ChangeDiskRegistry().Entries().front().component : nullptr;
    if (dialog) {
        prompt.AutoSetFont = dialog->AutoSetFont;
        prompt.AutoTranslate = dialog->AutoTranslate;
        prompt.OverrideMainTranslator = dialog->OverrideMainTranslator;
        prompt.OverrideLanguage = dialog->TranslateIntoLanguage;
    }
    // True only when the user confirms with IDOK.
    return prompt.ShowModal(owner_) == IDOK;
}

void Win32WizardWindows::ShowStatus(TInstallStatusDlg& dialog, const std::string& text) {
    // One status window per component, made on first use.
    std::unique_ptr<TInstallStatusForm>& form = status_[&dialog];
    if (!form) {
        form = std::make_unique<TInstallStatusForm>(dialog.Context());
        if (!form->Create(owner_)) {
            // After a failed Create the slot stays in the map but empty, so the next call tries
            // again.
            form.reset();
            return;
        }
        form->AutoSetFont = dialog.AutoSetFont;
        form->AutoTranslate = dialog.AutoTranslate;
    }
    form->ShowText(text);
}

void Win32WizardWindows::HideStatus(TInstallStatusDlg& dialog) {
    const auto found = status_.find(&dialog);
    // Only hides the window; it stays in the map and a later ShowStatus shows text in it again.
    if (found != status_.end() && found->second) ::ShowWindow(found->second->handle(), SW_HIDE);
}

TInstallStatusForm* Win32WizardWindows::StatusWindow(TInstallStatusDlg& dialog) const {
    const auto found = status_.find(&dialog);
    // Null both for an unknown component and for one whose window could not be made.
    return found == status_.end() ? nullptr : found->second.get();
}


}  // namespace install
