/*
 * Runs the sign-up dialog. Enter moves from the name field to the password field, and from the
 * password field it saves. Leaving the name field warns when that name is already in the students
 * file. Save checks both fields, then passes them to AddStudent through the tutor's Check. Focus
 * moves asked for inside these handlers go through FocusItemLater, so they happen after the focus
 * change in progress.
 */
#include "tecladix/app/new_student_dialog.h"

#include "tecladix/app/resource.h"
#include "tecladix/core/texts.h"
#include "ui/edit_control.h"

namespace tecladix {
NewStudentDialog::NewStudentDialog(Tutor& tutor) : Dialog(IDD_NEW_STUDENT), tutor_(tutor) {}

bool NewStudentDialog::OnInitDialog() {
    // Passwords are held to ten characters.
    ItemAs<ui::Edit>(IDC_NEW_PASSWORD).LimitText(10);
    SetItemText(IDC_NEW_NAME, "");
    SetItemText(IDC_NEW_PASSWORD, "");
    ::SetFocus(Item(IDC_NEW_NAME));
    return false;
}

void NewStudentDialog::FocusItemLater(int id) {
    PostLater([this, id] { ::SetFocus(Item(id)); });
}

void NewStudentDialog::WarnAboutKnownName() {
    const std::string name = ItemText(IDC_NEW_NAME);
    Lines names;
    // An empty name, or a students file that cannot be read, ends the check without a message.
    if (name.empty() || !LoadLines(tutor_.data.Path(files::kStudents), names).ok()) return;
    if (!FindStudent(names, name)) return;
    tutor_.Say(texts::kStudentExists);
    FocusItemLater(IDC_NEW_NAME);
}

void NewStudentDialog::Save() {
    // The password is checked before the name, so with both fields empty the student is sent to
    // the password field.
    if (ItemText(IDC_NEW_PASSWORD).empty()) {
        tutor_.Say(texts::kStudentNeedsPassword);
        FocusItemLater(IDC_NEW_PASSWORD);
        return;
    }
    if (ItemText(IDC_NEW_NAME).empty()) {
        tutor_.Say(texts::kStudentNeedsName);
        FocusItemLater(IDC_NEW_NAME);
        return;
    }
    // A failure is shown however the save was asked for: a student who is told nothing
    // would go on as if signed up.
    if (!tutor_.Check(AddStudent(tutor_.data, ItemText(IDC_NEW_NAME), ItemText(IDC_NEW_PASSWORD)))) return;
    // After a save the button stays disabled until a non-empty password is typed again (the
    // EN_CHANGE case below).
    EnableItem(IDC_SAVE_STUDENT, false);
    SetItemText(IDC_NEW_NAME, "");
    SetItemText(IDC_NEW_PASSWORD, "");
    FocusItemLater(IDC_NEW_NAME);
}

bool NewStudentDialog::OnCommand(int id, int code, HWND) {
    switch (id) {
        case IDOK: {  // Enter: name to password, password saves
            const HWND focus = ::GetFocus();
            if (focus == Item(IDC_NEW_NAME))
                ::SetFocus(Item(IDC_NEW_PASSWORD));
            else if (focus == Item(IDC_NEW_PASSWORD))
                Save();
            return true;
        }
        case IDC_NEW_NAME:
            if (code == EN_KILLFOCUS) WarnAboutKnownName();
            // Reports the notice as handled only when it is the one acted on.
            return code == EN_KILLFOCUS;
        case IDC_NEW_PASSWORD:
            if (code == EN_CHANGE && !ItemText(IDC_NEW_PASSWORD).empty()) EnableItem(IDC_SAVE_STUDENT, true);
            return code == EN_CHANGE;
        case IDC_SAVE_STUDENT:
            if (code == BN_CLICKED) Save();
            return true;
        default: return false;
    }
}

}  // namespace tecladix
