#pragma once
// The pages of the advanced options window. Each is a child dialog shown inside the tab
// control and handles its own controls; Enter and Esc go to the window around it.
#include <string>

#include "platform/gdi_objects.h"
#include "platform/handles.h"
#include "tecladix/app/tutor.h"
#include "ui/list_controls.h"
#include "ui/page_host.h"

namespace tecladix {

using OptionsPage = ui::DialogPage;

// The six limits of Tempo.txt.
class LimitsPage final : public OptionsPage {
public:
    explicit LimitsPage(Tutor& tutor);

private:
    bool OnInitDialog() override;
    bool OnPageCommand(int id, int code, HWND control) override;
    void Save();

    Tutor& tutor_;
};

// Deleting a student from the five student files.
class DeletePage final : public OptionsPage {
public:
    DeletePage(Tutor& tutor, Lines names);

private:
    bool OnInitDialog() override;
    bool OnPageCommand(int id, int code, HWND control) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void ChooseStudent();
    void DeleteChosenStudent();

    Tutor& tutor_;
    ui::ListBox list_;
    Lines names_;
    platform::BrushHandle grey_;
    platform::FontHandle boldFont_;
};

// The exercise texts of one module, under the red guide of a line's length.
class ExerciseEditorPage final : public OptionsPage {
public:
    // `read`: `text` is the file's; false when the file could not be read as the window opened.
    ExerciseEditorPage(Tutor& tutor, int module, Lines text, bool read);

    // Module 2 and 3: true when the focus is in the exercise chooser.
    [[nodiscard]] bool ChooserHasFocus() const;
    // Opens the exercise whose number the chooser shows.
    void ChooseTypedExercise();

private:
    bool OnInitDialog() override;
    bool OnPageCommand(int id, int code, HWND control) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void Show(const Lines& lines);
    void ChooseExercise(const std::string& typed);
    // Modules 2 and 3: true when the chooser shows another number than the current file's.
    [[nodiscard]] bool ChooserDiffers() const;
    void ShowCurrentInChooser();
    void Save();

    Tutor& tutor_;
    int module_;
    ui::ComboBox chooser_;  // modules 2 and 3
    int current_ = 1;       // the exercise file of modules 2 and 3
    Lines text_;            // what the editor shows when the page opens
    bool read_;             // the editor holds the current file's text
    platform::BrushHandle red_;
};

// The access log, read-only.
class AccessLogPage final : public OptionsPage {
public:
    explicit AccessLogPage(Lines log);
    void Show(const Lines& log);

private:
    bool OnInitDialog() override;

    Lines log_;  // as read when the window opened
};

}  // namespace tecladix
