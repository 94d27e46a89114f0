#pragma once
// What the five pages of the options dialog share: each takes the dialog's font before it
// fills its controls from the settings, keeps its edits in its controls until the dialog's
// "OK" commits them, and names the tooltips of its own controls.
#include <windows.h>

#include <initializer_list>
#include <string>

#include "ui/dialog_hints.h"
#include "ui/page_host.h"

namespace brantlow {

// A check box that stores straight into a boolean of a settings record.
template <typename Record>
struct CheckBinding {
    int id;
    bool Record::*field;
};

class OptionsPage : public ui::DialogPage {
public:
    // `font`: the dialog's font, or null for the template's.
    OptionsPage(int templateId, HFONT font) : DialogPage(templateId), font_(font) {}

    // Gives the page's controls their tooltips.
    virtual void AddHints(const ui::DialogHints& /*hints*/) const {}

protected:
    // Fills the controls from the settings.
    virtual void Load() = 0;

    // The options dialog around the page: the owner of the file, font and colour dialogs.
    [[nodiscard]] HWND Frame() const { return ::GetParent(handle()); }

    // A drop-down list of `entries` with `selected` chosen (the first when out of range).
    void FillCombo(int id, std::initializer_list<const char*> entries, int selected) const;
    [[nodiscard]] int Selection(int id) const;
    // A number field with its spin buttons, held between `low` and `high`.
    void SetNumber(int id, int spinId, int value, int low, int high) const;
    [[nodiscard]] int Number(int id, int low, int high, int fallback) const;

    template <typename Record, std::size_t N>
    void LoadChecks(const CheckBinding<Record> (&checks)[N], const Record& record) const {
        for (const auto& check : checks) SetChecked(check.id, record.*check.field);
    }
    template <typename Record, std::size_t N>
    void StoreChecks(const CheckBinding<Record> (&checks)[N], Record& record) const {
        for (const auto& check : checks) record.*check.field = IsChecked(check.id);
    }

private:
    bool OnInitDialog() final;

    HFONT font_;
};

}  // namespace brantlow
