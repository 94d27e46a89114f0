// TForm_Main: the inject command (URL "&Inject URL...", F4, toolbar "Inject URL").
#include "brantlow/app/active_window_message_box.h"
#include "brantlow/app/inject_dialog/inject_dialog.h"
#include "brantlow/app/main_window/main_window.h"

namespace brantlow {

// The dialog edits request in place. Its URL starts from the first selected row, and only in that
// case does the RemoveURL option apply, so with nothing selected or an empty list removeAfterwards
// stays false. Tray commands stay disabled until the end on both the accepted and the cancelled
// path.
void TForm_Main::InjectUrl() {
    bool removeAfterwards = false;
    EnableTrayCommands(false);
    const TInsertOptions& options = settings_.Inject;
    InjectRequest request;
    request.BaseHREF = options.BaseHREF;
    request.CleanBody = options.CleanBody;
    request.AsTitle = options.AsTitle;
    request.Backup = options.Backup;
    if (const std::vector<int> selected = list_.View().SelectedRows();
        manager_->URLList().Count() > 0 && !selected.empty()) {
        request.URL = list_.Entry(selected.front())->URL;
        removeAfterwards = options.RemoveURL;
    }
    bool accepted = false;
    {
        // The capture disarming and the message-box helper last only while the dialog is open, and
        // both end before the command runs.
        DisarmedCapture dialogOpen(capture_);
        ActiveWindowMessageBox dialogBoxes(handle());
        TForm_InjectUrl dialog(
            request, removeAfterwards,
            InjectDialogServices{settings_, files_, dialogBoxes, [this] { return clipboard_.ReadText(); },
                                 [this] { return AskBrowserForPage(); }},
            DialogFont());
        accepted = dialog.ShowModal(handle()) == IDOK;
    }
    if (accepted) {
        (void)RunInjectCommand(request, removeAfterwards, settings_,
                               InjectServices{settings_, messages_, files_, clock_}, *manager_);
        UpdateDescPanel();
    }
    EnableTrayCommands(true);
}

}  // namespace brantlow
