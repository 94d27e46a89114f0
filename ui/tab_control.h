#pragma once
// A tab control: one tab per caption, one of them selected.
#include <string>

#include "ui/control.h"

namespace ui {

class TabControl : public Control {
public:
    using Control::Control;

    // Adds a tab after the last; returns its index, or -1.
    int AddTab(const std::string& caption) const;
    [[nodiscard]] int Count() const;
    [[nodiscard]] int SelectedIndex() const;
    // Selecting by hand sends no TCN_SELCHANGE.
    void SetSelectedIndex(int index) const;
    // The area under the tabs where a page goes, in the parent's client coordinates.
    [[nodiscard]] RECT DisplayArea() const;
};

}  // namespace ui
