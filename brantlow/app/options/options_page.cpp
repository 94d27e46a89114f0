/*
 * Implements the helpers shared by all five options pages. Page setup applies the dialog font and
 * then calls the page's Load, and the combo and number-field accessors let each page fill its
 * controls and read them back when the dialog commits.
 */
#include "brantlow/app/options/options_page.h"

#include "brantlow/app/dialog_fonts.h"
#include "brantlow/options/option_rules.h"
#include "ui/list_controls.h"
#include "ui/up_down.h"

namespace brantlow {

bool OptionsPage::OnInitDialog() {
    // First the font: the font sample sets its own font as it is filled.
    ApplyDialogFont(handle(), font_);
    Load();
    return false;
}

// An out-of-range index falls back to the first entry. With three entries, a stored 5 or -1 both
// select index 0.
void OptionsPage::FillCombo(int id, std::initializer_list<const char*> entries, int selected) const {
    const auto combo = ItemAs<ui::ComboBox>(id);
    for (const char* entry : entries) combo.AddString(entry);
    const int count = static_cast<int>(entries.size());
    combo.SetSelectedIndex(selected >= 0 && selected < count ? selected : 0);
}

int OptionsPage::Selection(int id) const { return ItemAs<ui::ComboBox>(id).SelectedIndex(); }

// The spin range is set before the text, and the stored value goes through NumberInRange with
// `low` as its fallback.
void OptionsPage::SetNumber(int id, int spinId, int value, int low, int high) const {
    ItemAs<ui::UpDown>(spinId).SetRange(low, high);
    SetItemText(id, std::to_string(NumberInRange(std::to_string(value), low, high, low)));
}

// `fallback` is passed to NumberInRange along with the field's text; pages pass the value already
// held in the settings.
int OptionsPage::Number(int id, int low, int high, int fallback) const {
    return NumberInRange(ItemText(id), low, high, fallback);
}

}  // namespace brantlow
