#include "tecladix/app/options_pages.h"

#include "tecladix/app/resource.h"
#include "tecladix/core/administration.h"
#include "tecladix/core/limits.h"
#include "tecladix/core/students.h"
#include "tecladix/core/texts.h"
#include "ui/window.h"

namespace tecladix {
namespace {

// The limit fields show these when Tempo.txt was short or unreadable.
constexpr const char* kDesignLimits[kLimitLines] = {"15", "15", "5", "5", "10", "10"};
// The red guide above each editor, in pixels: module 1 phrases are a little longer.
constexpr int kModule1GuideWidth = 256;
constexpr int kFragmentGuideWidth = 249;

// An editor shows the lines one under the other, without a break after the last.
std::string EditorText(const Lines& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += "\r\n";
        text += lines[i];
    }
    return text;
}

// The list's own search ignores letter case; names are compared exactly ("Ana" is not "ANA").
int FindExactListItem(const ui::ListBox& list, const std::string& text) {
    const int count = list.Count();
    for (int index = 0; index < count; ++index)
        if (list.ItemText(index) == text) return index;
    return -1;
}

}  // namespace

// The limits.

LimitsPage::LimitsPage(Tutor& tutor) : OptionsPage(IDD_PAGE_LIMITS), tutor_(tutor) {}

bool LimitsPage::OnInitDialog() {
    for (int field = 0; field < static_cast<int>(kLimitLines); ++field) {
        const auto combo = ItemAs<ui::ComboBox>(IDC_LIMIT_FIRST + field);
        for (const char* value : field % 2 == 0 ? kOfferedMinutes : kOfferedErrors) combo.AddString(value);
        combo.SetText(LimitOr(tutor_.limits, field, kDesignLimits[field]));
    }
    return false;
}

void LimitsPage::Save() {
    if (!tutor_.boxes.Confirm(texts::kSaveQuestion, texts::kSaveCaption)) return;
    std::array<std::string, kLimitLines> fields;
    for (std::size_t field = 0; field < kLimitLines; ++field)
        fields[field] = ItemText(IDC_LIMIT_FIRST + static_cast<int>(field));
    if (tutor_.Check(SaveLimits(tutor_.data, fields, tutor_.limits))) EnableItem(IDC_SAVE_LIMITS, false);
}

bool LimitsPage::OnPageCommand(int id, int code, HWND) {
    if (id >= IDC_LIMIT_FIRST && id <= IDC_LIMIT_LAST && (code == CBN_EDITCHANGE || code == CBN_SELCHANGE))
        EnableItem(IDC_SAVE_LIMITS, true);
    else if (id == IDC_SAVE_LIMITS && code == BN_CLICKED)
        Save();
    return true;
}

// Deleting students.

DeletePage::DeletePage(Tutor& tutor, Lines names)
    : OptionsPage(IDD_PAGE_DELETE), tutor_(tutor), names_(std::move(names)) {}

bool DeletePage::OnInitDialog() {
    list_ = ItemAs<ui::ListBox>(IDC_DELETE_LIST);
    for (const auto& name : names_) list_.AddString(name);
    grey_.reset(::CreateSolidBrush(RGB(128, 128, 128)));
    LOGFONTA font{};
    ::GetObjectA(ui::Control(handle()).Font(), sizeof font, &font);
    font.lfWeight = FW_BOLD;
    boldFont_.reset(::CreateFontIndirectA(&font));
    ItemAs<ui::Control>(IDC_DELETE_NAME).SetFont(boldFont_.get());
    return false;
}

void DeletePage::ChooseStudent() {
    const int index = list_.SelectedIndex();
    if (index < 0) return;
    SetItemText(IDC_DELETE_NAME, list_.ItemText(index));
    EnableItem(IDC_DELETE, true);
}

void DeletePage::DeleteChosenStudent() {
    const std::string name = ItemText(IDC_DELETE_NAME);
    if (name.empty() || !tutor_.boxes.Confirm(texts::kDeleteQuestion, texts::kDeleteCaption)) return;
    // The line comes from the student files as they are now, not as the page read them.
    if (RemoveStudent(tutor_.data, name).status != RemoveStatus::Removed) {
        tutor_.boxes.Inform(texts::kDeleteError, texts::kDeleteErrorCaption, common::MessageIcon::Warning);
        return;
    }
    EnableItem(IDC_DELETE, false);
    const int index = FindExactListItem(list_, name);
    if (index >= 0) list_.DeleteString(index);
    SetItemText(IDC_DELETE_NAME, "");
    tutor_.Say(texts::kDeletedPrefix + name + texts::kDeletedSuffix);
}

bool DeletePage::OnPageCommand(int id, int code, HWND) {
    if (id == IDC_DELETE_LIST && code == LBN_SELCHANGE) ChooseStudent();
    if (id == IDC_DELETE && code == BN_CLICKED) DeleteChosenStudent();
    return true;
}

bool DeletePage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    // The chosen name: white bold on grey.
    if (message != WM_CTLCOLORSTATIC || reinterpret_cast<HWND>(lParam) != Item(IDC_DELETE_NAME)) return false;
    ::SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
    ::SetBkColor(reinterpret_cast<HDC>(wParam), RGB(128, 128, 128));
    result = reinterpret_cast<INT_PTR>(grey_.get());
    return true;
}

// The exercise editors.

ExerciseEditorPage::ExerciseEditorPage(Tutor& tutor, int module, Lines text, bool read)
    : OptionsPage(module == 1 ? IDD_PAGE_EDIT1 : IDD_PAGE_EDIT2),
      tutor_(tutor),
      module_(module),
      text_(std::move(text)),
      read_(read) {}

bool ExerciseEditorPage::OnInitDialog() {
    red_.reset(::CreateSolidBrush(RGB(255, 0, 0)));
    ::SetWindowPos(Item(IDC_LIMIT_BAR), nullptr, 0, 0, module_ == 1 ? kModule1GuideWidth : kFragmentGuideWidth, 4,
                   SWP_NOMOVE | SWP_NOZORDER);
    if (module_ != 1) {
        chooser_ = ItemAs<ui::ComboBox>(IDC_EXERCISE_CHOOSER);
        for (int number = 1; number <= ExerciseCount(module_); ++number) chooser_.AddString(std::to_string(number));
        chooser_.SetSelectedIndex(0);
    }
    Show(text_);
    return false;
}

void ExerciseEditorPage::Show(const Lines& lines) {
    SetItemText(IDC_EDITOR, EditorText(lines));
    // The editor now holds what the file holds: nothing to save yet.
    EnableItem(IDC_SAVE_TEXT, false);
}

bool ExerciseEditorPage::ChooserHasFocus() const { return chooser_.HasFocus(); }

void ExerciseEditorPage::ChooseTypedExercise() { ChooseExercise(chooser_.Text()); }

void ExerciseEditorPage::ChooseExercise(const std::string& typed) {
    const auto chosen = tecladix::ChooseExercise(module_, typed, current_);
    Lines lines;
    const FileResult read =
        chosen ? LoadLines(tutor_.data.Path(ExerciseTextFile(module_, *chosen)), lines) : FileResult::Success();
    // Unsaved changes are dropped: the editor always shows the current file. A file that
    // cannot be read does not become the current one, so the editor's text never goes to
    // another exercise than the one it was read from.
    if (chosen && read.ok()) {
        current_ = *chosen;
        read_ = true;
        Show(lines);
    }
    // The chooser names the exercise that the editor and its save work on; it does so
    // before a message box takes the focus from it (leaving it chooses again).
    ShowCurrentInChooser();
    if (!chosen)
        tutor_.Error("'" + typed + "'" + texts::kNotANumber);
    else
        (void)tutor_.Check(read);
}

bool ExerciseEditorPage::ChooserDiffers() const { return module_ != 1 && chooser_.Text() != std::to_string(current_); }

void ExerciseEditorPage::ShowCurrentInChooser() { chooser_.SetSelectedIndex(current_ - 1); }

void ExerciseEditorPage::Save() {
    // A number typed into the chooser is taken before anything is saved: the text goes to
    // the exercise the chooser shows or nowhere.
    if (ChooserDiffers()) {
        ChooseTypedExercise();
        return;
    }
    // An editor left empty by a failed read is not the file's text.
    if (!read_) {
        (void)tutor_.Check({FileStatus::CannotOpen, tutor_.data.Path(ExerciseTextFile(module_, current_))});
        return;
    }
    const std::string typed = ItemText(IDC_EDITOR);
    const std::string withoutEmptyLines = EditorText(NonEmptyLines(typed));
    if (withoutEmptyLines != typed) SetItemText(IDC_EDITOR, withoutEmptyLines);
    const auto lines = ExerciseTextToSave(module_, typed);
    if (!lines) {
        tutor_.boxes.Inform(texts::kTooManyLines, texts::kTooManyLinesCaption);
        return;
    }
    if (!tutor_.boxes.Confirm(texts::kSaveQuestion, texts::kSaveCaption)) return;
    if (!tutor_.Check(SaveLines(tutor_.data.Path(ExerciseTextFile(module_, current_)), *lines))) return;
    // Module 1's button stays enabled after a save, the fragments' buttons do not.
    if (module_ != 1) EnableItem(IDC_SAVE_TEXT, false);
}

bool ExerciseEditorPage::OnPageCommand(int id, int code, HWND) {
    if (id == IDC_EDITOR && code == EN_CHANGE) EnableItem(IDC_SAVE_TEXT, true);
    if (id == IDC_SAVE_TEXT && code == BN_CLICKED) Save();
    if (id == IDC_EXERCISE_CHOOSER && code == CBN_SELCHANGE) {
        const int index = chooser_.SelectedIndex();
        if (index >= 0) ChooseExercise(std::to_string(index + 1));
    }
    // A number typed without Enter is taken when the chooser is left, so the editor never
    // shows one exercise while the chooser names another. Not while the focus moves: the
    // choice may show a message box.
    if (id == IDC_EXERCISE_CHOOSER && code == CBN_KILLFOCUS)
        PostLater([this] {
            // The combo box also reports passing the focus between itself and its edit field.
            if (!ChooserHasFocus() && ChooserDiffers()) ChooseTypedExercise();
        });
    return true;
}

bool ExerciseEditorPage::OnMessage(UINT message, WPARAM, LPARAM lParam, INT_PTR& result) {
    if (message != WM_CTLCOLORSTATIC || reinterpret_cast<HWND>(lParam) != Item(IDC_LIMIT_BAR)) return false;
    result = reinterpret_cast<INT_PTR>(red_.get());
    return true;
}

// The access log.

AccessLogPage::AccessLogPage(Lines log) : OptionsPage(IDD_PAGE_LOG), log_(std::move(log)) {}

bool AccessLogPage::OnInitDialog() {
    Show(log_);
    return false;
}

void AccessLogPage::Show(const Lines& log) { SetItemText(IDC_LOG, EditorText(log)); }

}  // namespace tecladix
