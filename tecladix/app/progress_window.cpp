/*
 * Shows the progress of one student, as recorded in the history lines, in a dialog: a summary
 * line, a most-missed list, a table per exercise and two owner-drawn controls. Show is the one
 * path that changes what is displayed. It refills attempts_ and summaries_, resizes the table,
 * rewrites the texts and repaints the drawn controls, and WM_DRAWITEM later reads the same
 * attempts_. The Table reads summaries_ through a reference, so summaries_ must be replaced before
 * SetRowCount. A student reaches Show only through SignIn's password check, while an administrator
 * reaches it on every name change.
 */
#include "tecladix/app/progress_window.h"

#include "tecladix/app/progress_pictures.h"
#include "tecladix/app/resource.h"
#include "tecladix/core/labels.h"
#include "tecladix/core/sign_in.h"
#include "tecladix/core/texts.h"
#include "ui/list_controls.h"

namespace tecladix {
namespace {

constexpr AnsiText kStudentCaption = CAPTION_PROGRESS;
constexpr AnsiText kAdministratorCaption = CAPTION_ALL_PROGRESS;
// How many entries the most-missed text lists.
constexpr std::size_t kMissedListed = 6;

// An absent value becomes "-", otherwise the number with the suffix: 95 with "%" gives "95%".
std::string Figure(const std::optional<int>& value, const std::string& suffix = {}) {
    return value ? std::to_string(*value) + suffix : std::string("-");
}

// A student's name as part of a file name: the characters Windows refuses become "_".
std::string FileNamePart(std::string name) {
    // Control characters below 32 are replaced too. For example, "Ana/B" becomes "Ana_B".
    for (char& c : name)
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 32)
            c = '_';
    return name;
}

// A space would be invisible in the list, so it is named by the space-key text.
std::string CharacterName(unsigned char c) { return c == ' ' ? texts::kSpaceKey.str() : std::string(1, char(c)); }

}  // namespace

// The column numbers match the order of the SetColumns list in OnInitDialog. The row comes from
// the list view and is only valid for the count last given to SetRowCount.
std::string ProgressWindow::Table::CellText(int row, int column) const {
    // rows_ is the window's summaries_, so the cells always reflect the latest Show.
    const ExerciseSummary& s = rows_[static_cast<std::size_t>(row)];
    switch (column) {
        case 0: return std::to_string(s.module);
        case 1: return std::to_string(s.exercise);
        case 2: return std::to_string(s.attempts);
        case 3: return std::to_string(s.approved);
        // Columns 4 and 5 describe the best attempt and 6 and 7 the latest one, each as a speed
        // and an accuracy.
        case 4: return Figure(KeystrokesPerMinute(s.best));
        case 5: return Figure(AccuracyPercent(s.best), "%");
        case 6: return Figure(KeystrokesPerMinute(s.latest));
        case 7: return Figure(AccuracyPercent(s.latest), "%");
        default: return {};
    }
}

ProgressWindow::ProgressWindow(Tutor& tutor, bool administrator)
    : Dialog(IDD_PROGRESS), tutor_(tutor), administrator_(administrator) {}

bool ProgressWindow::OnInitDialog() {
    ::SetWindowTextA(handle(), administrator_ ? kAdministratorCaption.c_str() : kStudentCaption.c_str());
    (void)tutor_.Check(LoadRoster(tutor_.data, 1, roster_));
    (void)tutor_.Check(LoadHistory(tutor_.data, history_));
    auto names = ItemAs<ui::ComboBox>(IDC_PROGRESS_NAMES);
    for (const auto& name : roster_.names) names.AddString(name);

    // A student needs the password controls, which the administrator does not use. Only the
    // administrator gets the export of everybody.
    for (const int id : {IDC_PROGRESS_PASSWORD_LABEL, IDC_PROGRESS_PASSWORD, IDC_PROGRESS_SHOW})
        ::ShowWindow(Item(id), administrator_ ? SW_HIDE : SW_SHOW);
    ::ShowWindow(Item(IDC_EXPORT_ALL), administrator_ ? SW_SHOW : SW_HIDE);
    EnableItem(IDC_EXPORT_STUDENT, false);

    table_.Attach(Item(IDC_PROGRESS_TABLE), source_);
    table_.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    table_.SetColumns({{texts::kColumnModule, 48},
                       {texts::kColumnExercise, 58},
                       {texts::kColumnAttempts, 62},
                       {texts::kColumnApproved, 62},
                       {texts::kColumnBestSpeed, 102},
                       {texts::kColumnBestAccuracy, 74},
                       {texts::kColumnLatestSpeed, 102},
                       {texts::kColumnLatestAccuracy, 74}});
    // Starts with no student shown: empty table and texts, and the student export disabled.
    Show({});
    FocusItem(IDC_PROGRESS_NAMES);
    // Returning false keeps the focus that FocusItem just set, following the dialog convention for
    // focus set during initialization.
    return false;
}

std::string ProgressWindow::ChosenName() const {
    const auto names = ItemAs<ui::ComboBox>(IDC_PROGRESS_NAMES);
    return names.ItemText(names.SelectedIndex());
}

void ProgressWindow::SignIn() {
    const std::string name = ChosenName();
    const auto line = FindStudent(roster_.names, name);
    // A name not found, or one without a password line, is checked against an empty stored
    // password.
    const std::string stored = line && *line < roster_.passwords.size() ? roster_.passwords[*line] : std::string();
    if (const auto problem = StudentSignInProblem(ItemText(IDC_PROGRESS_PASSWORD), stored)) {
        tutor_.Say(*problem);
        FocusItem(IDC_PROGRESS_PASSWORD);
        return;
    }
    // The typed password is cleared once accepted, so it does not stay in the field for the next
    // name.
    SetItemText(IDC_PROGRESS_PASSWORD, "");
    Show(name);
}

void ProgressWindow::Show(const std::string& student) {
    student_ = student;
    // An empty name shows nobody. It is not passed to ReadAttempts.
    attempts_ = student.empty() ? std::vector<Attempt>{} : ReadAttempts(history_, &student);
    summaries_ = SummarizeByExercise(attempts_);
    table_.SetRowCount(static_cast<int>(summaries_.size()));

    std::string summary;
    // A chosen student without attempts gets the no-progress text. With no student the summary
    // stays empty.
    if (!student.empty() && attempts_.empty()) summary = texts::kProgressNone;
    if (!attempts_.empty()) {
        int approved = 0;
        for (const Attempt& a : attempts_) approved += a.approved ? 1 : 0;
        // The latest figures come from attempts_.back(), the last attempt read.
        summary = texts::kProgressAttempts + std::to_string(attempts_.size()) + texts::kProgressApproved +
                  std::to_string(approved) + texts::kProgressLatest + Figure(KeystrokesPerMinute(attempts_.back())) +
                  texts::kPerMinute + ", " + Figure(AccuracyPercent(attempts_.back())) + texts::kAccuracySuffix.str();
    }
    SetItemText(IDC_PROGRESS_SUMMARY, summary);

    std::string missed;
    // The first entry carries the prefix and the rest are joined by ", ", giving the prefix, then
    // "a (3), b (2)".
    for (const auto& [character, times] : MostMissed(attempts_, kMissedListed))
        missed += (missed.empty() ? texts::kMissedPrefix.str() : ", ") + CharacterName(character) + " (" +
                  std::to_string(times) + ")";
    // The none text appears only when a student is shown. With no student the line is blank.
    SetItemText(IDC_PROGRESS_MISSED, missed.empty() && !student.empty() ? texts::kMissedNone.str() : missed);

    // The drawn controls are invalidated so that WM_DRAWITEM paints them again from the new
    // attempts_.
    EnableItem(IDC_EXPORT_STUDENT, !student.empty());
    ::InvalidateRect(Item(IDC_PROGRESS_CHART), nullptr, FALSE);
    ::InvalidateRect(Item(IDC_PROGRESS_KEYBOARD), nullptr, FALSE);
}

void ProgressWindow::Export(bool everybody) {
    // A student export needs someone shown, because it writes the attempts already on screen.
    if (!everybody && student_.empty()) return;
    ui::FileDialogOptions options;
    options.title = texts::kExportTitle;
    options.filter = texts::kExportFilter;
    options.defaultExtension = "csv";
    // A student's file is named after the cleaned name, so that characters invalid in file names
    // cannot break the save.
    options.fileName = everybody ? texts::kExportAllName.str() : "Historico " + FileNamePart(student_) + ".csv";
    const auto path = tutor_.chooseSaveFile(handle(), options);
    // No path means the user cancelled the save dialog.
    if (!path) return;
    // Everybody's export reads every attempt from the history again, with no name filter.
    const Lines lines = ExportLines(everybody ? ReadAttempts(history_) : attempts_);
    if (tutor_.Check(SaveLines(*path, lines))) tutor_.Say(texts::kExportDone + *path);
}

bool ProgressWindow::OnCommand(int id, int code, HWND) {
    switch (id) {
        case IDC_PROGRESS_NAMES:
            // Only a selection change counts. Other combo notifications are still marked as
            // handled.
            if (code != CBN_SELCHANGE) return true;
            // The administrator sees whoever is chosen; a student signs in again for another name.
            Show(administrator_ ? ChosenName() : std::string());
            if (!administrator_) FocusItem(IDC_PROGRESS_PASSWORD);
            return true;
        // Enter outside the password field or the show button only moves the focus to the
        // password. In either of those two, it signs in.
        case IDOK:  // Enter: name to password, password shows
        case IDC_PROGRESS_SHOW:
            if (administrator_) return true;
            if (id == IDOK && ::GetFocus() != Item(IDC_PROGRESS_PASSWORD) && ::GetFocus() != Item(IDC_PROGRESS_SHOW)) {
                FocusItem(IDC_PROGRESS_PASSWORD);
                return true;
            }
            SignIn();
            return true;
        case IDC_EXPORT_STUDENT: Export(false); return true;
        case IDC_EXPORT_ALL:
            // Also checked here, not only by hiding the button.
            if (administrator_) Export(true);
            return true;
        default: return false;
    }
}

// Every notification goes to the table, and the dialog always answers 0.
INT_PTR ProgressWindow::OnNotify(const NMHDR& header) {
    (void)table_.HandleNotify(header);
    return 0;
}

bool ProgressWindow::OnMessage(UINT message, WPARAM, LPARAM lParam, INT_PTR& result) {
    if (message != WM_DRAWITEM) return false;
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (item.CtlID == IDC_PROGRESS_CHART)
        DrawProgressChart(item.hDC, item.rcItem, attempts_);
    else if (item.CtlID == IDC_PROGRESS_KEYBOARD)
        DrawMissedKeys(item.hDC, item.rcItem, MostMissed(attempts_, 256));
    else
        return false;
    // TRUE tells the dialog the item was drawn. Other controls fall through as unhandled.
    result = TRUE;
    return true;
}

}  // namespace tecladix
