#include "tecladix/app/options_window.h"

#include "tecladix/app/progress_window.h"
#include "tecladix/app/resource.h"
#include "tecladix/core/administration.h"
#include "tecladix/core/texts.h"

namespace tecladix {

OptionsWindow::OptionsWindow(Tutor& tutor, std::string administrator, AdminPasswordWindow& passwordWindow)
    : ButtonClosedDialog(IDD_OPTIONS),
      tutor_(tutor),
      administrator_(std::move(administrator)),
      passwordWindow_(passwordWindow) {}

HWND OptionsWindow::page(Page which) const { return pages_[which] ? pages_[which]->handle() : nullptr; }

bool OptionsWindow::OnInitDialog() {
    ::SetWindowTextA(handle(), (texts::kOptionsCaption + administrator_).c_str());
    CreatePages();

    // The access log is read again as the line is added: a log the pages could not read
    // is never written back shorter.
    Lines log;
    if (tutor_.Check(AppendAccessLog(tutor_.data, administrator_, CurrentLocalDateTime(), log))) logPage_->Show(log);
    ShowPage(kLimitsPage);
    return true;
}

void OptionsWindow::CreatePages() {
    // The data files are read under one guard: the first that cannot be read leaves the
    // pages after it empty, without a message.
    OptionsFiles read;
    (void)LoadOptionsFiles(tutor_.data, read);
    auto logPage = std::make_unique<AccessLogPage>(read.log);
    logPage_ = logPage.get();
    pages_ = {std::make_unique<LimitsPage>(tutor_),
              std::make_unique<DeletePage>(tutor_, read.students),
              std::make_unique<ExerciseEditorPage>(tutor_, 1, read.module1, read.module1Read),
              std::make_unique<ExerciseEditorPage>(tutor_, 2, read.module2, read.module2Read),
              std::make_unique<ExerciseEditorPage>(tutor_, 3, read.module3, read.module3Read),
              std::move(logPage)};
    fragmentEditors_ = {static_cast<ExerciseEditorPage*>(pages_[kModule2Page].get()),
                        static_cast<ExerciseEditorPage*>(pages_[kModule3Page].get())};

    const std::string titles[kPageCount] = {texts::kPageLimits,  texts::kPageDelete,  texts::kPageModule1,
                                            texts::kPageModule2, texts::kPageModule3, texts::kPageLog};
    host_.AttachTabs(handle(), ItemAs<ui::TabControl>(IDC_TABS));
    for (int i = 0; i < kPageCount; ++i) host_.AddPage(*pages_[static_cast<std::size_t>(i)], titles[i]);
}

void OptionsWindow::ShowPage(Page which) { host_.ShowPage(which); }

bool OptionsWindow::OnCommand(int id, int, HWND) {
    if (HandleClosingCommand(id)) return true;
    switch (id) {
        case IDOK:  // Enter in an exercise chooser opens the exercise typed there, elsewhere nothing
            for (auto* editor : fragmentEditors_)
                if (editor->ChooserHasFocus()) editor->ChooseTypedExercise();
            return true;
        case IDC_CHANGE_ADMIN: passwordWindow_.ShowModal(handle()); return true;
        case IDC_PROGRESS_ALL: ProgressWindow(tutor_, true).ShowModal(handle()); return true;
        default: return false;
    }
}

INT_PTR OptionsWindow::OnNotify(const NMHDR& header) {
    host_.OnNotify(header);
    return 0;
}

}  // namespace tecladix
