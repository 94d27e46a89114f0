#pragma once
// Check boxes and radio buttons.
#include "ui/control.h"

namespace ui {

class CheckBox : public Control {
public:
    using Control::Control;

    [[nodiscard]] bool Checked() const { return Send(BM_GETCHECK) == BST_CHECKED; }
    void SetChecked(bool checked) const { Send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED); }
};

// Checking one by hand leaves the others of its group as they are, as BM_SETCHECK does.
class RadioButton : public CheckBox {
public:
    using CheckBox::CheckBox;
};

}  // namespace ui
