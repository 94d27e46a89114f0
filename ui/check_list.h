#pragma once
// A one-column list view of texts, each with a check box (LVS_REPORT with no header).
#include <string>

#include "ui/control.h"

namespace ui {

class CheckList : public Control {
public:
    using Control::Control;

    // Turns on the check boxes and makes the one column as wide as the list; call once.
    void Prepare() const;
    // Returns the row the item went to (a sorted list sorts it in), or -1.
    int Add(const std::string& text, bool checked) const;
    void Clear() const;
    [[nodiscard]] int Count() const;
    [[nodiscard]] std::string ItemText(int row) const;
    [[nodiscard]] bool Checked(int row) const;
    void SetChecked(int row, bool checked) const;
};

}  // namespace ui
