#pragma once
// The new-student window: a student signs up with a name and a password.
#include "tecladix/app/tutor.h"
#include "ui/dialog.h"

namespace tecladix {

class NewStudentDialog final : public ui::Dialog {
public:
    explicit NewStudentDialog(Tutor& tutor);

private:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;

    void WarnAboutKnownName();
    void Save();
    // Focus changes asked for while another control is losing the focus come afterwards.
    void FocusItemLater(int id);

    Tutor& tutor_;
};

}  // namespace tecladix
