#pragma once
// Combo boxes and list boxes. Indexes are zero-based; -1 means "none" wherever an index is
// returned or a selection is set.
#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {

class ComboBox : public Control {
public:
    using Control::Control;

    // The index the item was given (a sorted combo box sorts it in), or -1.
    int AddString(const std::string& text) const;
    // At `index`, or at the end with -1.
    int InsertString(int index, const std::string& text) const;
    void DeleteString(int index) const;
    void Clear() const;
    [[nodiscard]] int Count() const;
    // Empty for an index that is out of range.
    [[nodiscard]] std::string ItemText(int index) const;
    [[nodiscard]] LPARAM ItemData(int index) const;
    void SetItemData(int index, LPARAM data) const;
    [[nodiscard]] int SelectedIndex() const;
    // -1 clears the selection and the edit field of a drop-down.
    void SetSelectedIndex(int index) const;
};

class ListBox : public Control {
public:
    using Control::Control;

    int AddString(const std::string& text) const;
    int InsertString(int index, const std::string& text) const;
    void DeleteString(int index) const;
    void Clear() const;
    [[nodiscard]] int Count() const;
    [[nodiscard]] std::string ItemText(int index) const;
    [[nodiscard]] LPARAM ItemData(int index) const;
    void SetItemData(int index, LPARAM data) const;
    // The index of the item whose whole text is `text`, letter case ignored, or -1.
    [[nodiscard]] int FindString(const std::string& text) const;
    // Single selection.
    [[nodiscard]] int SelectedIndex() const;
    void SetSelectedIndex(int index) const;
    // Multiple selection (LBS_EXTENDEDSEL or LBS_MULTIPLESEL).
    [[nodiscard]] bool IsSelected(int index) const;
    void SetSelected(int index, bool selected) const;
    [[nodiscard]] int SelectedCount() const;
    [[nodiscard]] std::vector<int> SelectedIndices() const;  // ascending
};

}  // namespace ui
