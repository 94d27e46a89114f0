#pragma once
// An edit field.
#include <cstddef>

#include "ui/control.h"

namespace ui {

class Edit : public Control {
public:
    using Control::Control;

    // The most characters the user can type in (not a limit on SetText).
    void LimitText(std::size_t characters) const;
    void SetReadOnly(bool readOnly) const;
    void SelectAll() const { Select(0, -1); }
    // Selects from `start` to before `end`; -1 as `end` runs to the end of the text.
    void Select(int start, int end) const;
};

}  // namespace ui
