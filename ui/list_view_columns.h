#pragma once
// The column headings of a list view in report view, whoever made the view: how many there
// are and their captions.
#include <string>

#include "ui/control.h"

namespace ui {

class ListViewColumns : public Control {
public:
    using Control::Control;

    [[nodiscard]] int Count() const;
    // Empty for a column that is not there; captions longer than 255 characters are cut.
    [[nodiscard]] std::string Caption(int column) const;
    void SetCaption(int column, const std::string& caption) const;
};

}  // namespace ui
