/*
 * Shows one module's exercise and passes the student's input to the ExerciseEngine, which decides
 * what each line means. Typed characters and text changes go to the engine, whose LineOutcome
 * FollowLine turns into a focus move or a posted Evaluate. Evaluate judges against the limits,
 * records the attempt and shows the result, then Advance either loads the next exercise or ends
 * the module. The stopwatch timer follows engine_.running(), and a second timer polls whether the
 * limits may be edited. updating_ is raised whenever the window sets texts itself, so OnCommand
 * ignores the EN_CHANGE this causes.
 */
#include "tecladix/app/exercise_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include "tecladix/app/resource.h"
#include "tecladix/app/result_windows.h"
#include "tecladix/core/floppy.h"
#include "tecladix/core/history.h"
#include "tecladix/core/limits.h"
#include "tecladix/core/texts.h"
#include "ui/application.h"
#include "ui/font.h"
#include "ui/list_controls.h"

namespace tecladix {
namespace {

// Both timers arrive as WM_TIMER and OnMessage tells them apart by these ids.
constexpr UINT_PTR kStopwatchTimer = 1;  // MarcadorTempo
constexpr UINT_PTR kLimitsTimer = 2;

// Modules 2 and 3 get a per-module ExerciseFiles source; any other module number loads the module
// 1 phrase list at once, and only that path writes `read`.
std::unique_ptr<ExerciseSource> SourceOf(const Tutor& tutor, int module, FileResult& read) {
    if (module == 2) return std::make_unique<ExerciseFiles>(tutor.data, 2, kModule2Exercises);
    if (module == 3) return std::make_unique<ExerciseFiles>(tutor.data, 3, kModule3Exercises);
    Lines phrases;
    read = LoadLines(tutor.data.Path(files::kModule1Exercises), phrases);
    return std::make_unique<PhraseList>(std::move(phrases));
}

}  // namespace

// The dialog resource is chosen by module: module 3 uses IDD_EXERCISE1 + 2. The engine_
// initializer writes into exercisesRead_, which works because exercisesRead_ is declared before
// engine_ and so is already constructed.
ExerciseWindow::ExerciseWindow(Tutor& tutor, int module, std::string studentName, int start, std::string caption)
    : ButtonClosedDialog(IDD_EXERCISE1 + module - 1),
      tutor_(tutor),
      engine_(RulesOf(module), SourceOf(tutor, module, exercisesRead_)),
      name_(std::move(studentName)),
      start_(start),
      caption_(std::move(caption)) {}

// In modules 2 and 3 the ids IDC_UM to IDC_UM + 4 are the five model lines, so typing starts five
// ids later; in every module the typing lines run up to IDC_DEZ.
int ExerciseWindow::FirstTypingId() const { return engine_.rules().module == 1 ? IDC_UM : IDC_UM + 5; }
HWND ExerciseWindow::TypingLine(int line) const { return Item(FirstTypingId() + line); }
std::string ExerciseWindow::TypingText(int line) const { return ItemText(FirstTypingId() + line); }

bool ExerciseWindow::OnInitDialog() {
    const ModuleRules rules = engine_.rules();
    (void)tutor_.Check(exercisesRead_);

    // The limits file holds the minutes on line rules.limitsLine and the errors on the next one;
    // when it could not be read the module's defaults are shown.
    Lines limits;
    const bool limitsRead = tutor_.Check(LoadLines(tutor_.data.Path(files::kLimits), limits));
    for (const char* value : kOfferedMinutes) ItemAs<ui::ComboBox>(IDC_TIME_LIMIT).AddString(value);
    for (const char* value : kOfferedErrors) ItemAs<ui::ComboBox>(IDC_ERROR_LIMIT).AddString(value);
    const std::string fallback = std::to_string(rules.defaultMinutes);
    SetItemText(IDC_TIME_LIMIT, limitsRead ? LimitOr(limits, rules.limitsLine, fallback) : fallback);
    SetItemText(IDC_ERROR_LIMIT, limitsRead ? LimitOr(limits, rules.limitsLine + 1, std::to_string(rules.defaultErrors))
                                            : std::to_string(rules.defaultErrors));

    // Module 3 shows five form lines, so its model and typing fonts are smaller than the other
    // modules'.
    const bool form = rules.module == 3;
    modelFont_ = ui::CreatePointFont({"Times New Roman", form ? 21 : 24});
    typingFont_ = ui::CreatePointFont({"Times New Roman", form ? 19 : 24});
    clockFont_ = ui::CreatePointFont({"Arial", 28, true});
    white_.reset(::CreateSolidBrush(RGB(255, 255, 255)));
    silver_.reset(::CreateSolidBrush(RGB(192, 192, 192)));
    if (rules.module == 1)
        ui::SetControlFont(Item(IDC_MODEL), modelFont_);
    else
        for (int i = 0; i < 5; ++i) ui::SetControlFont(Item(IDC_UM + i), modelFont_);
    ui::SetControlFont(Item(IDC_MINUTES), clockFont_);
    ui::SetControlFont(Item(IDC_SECONDS), clockFont_);
    // One subclass per typing line; a deque keeps earlier elements in place as new ones are
    // appended, so each installed Subclass keeps its address.
    typingLineSubclasses_.clear();
    for (int line = 0; line < rules.typingLines; ++line) {
        ui::SetControlFont(TypingLine(line), typingFont_);
        // The captured index tells TypingLineMessage which line sent the message.
        typingLineSubclasses_.emplace_back().Install(
            TypingLine(line), [this, line](const ui::ControlMessage& seen) { return TypingLineMessage(line, seen); });
    }

    // First showing: counters and stopwatch at zero, then the opener's exercise.
    ::SetWindowTextA(handle(), std::string(caption_).c_str());
    (void)tutor_.Check(engine_.Begin(start_));
    // After Begin, the lines are emptied with updating_ raised, so no EN_CHANGE reaches the
    // engine.
    ClearTypingLines();
    ShowStopwatch(true);
    ShowModels();
    limitsTimer_.Start(handle(), kLimitsTimer, 500);
    ::SetFocus(TypingLine(0));
    // False keeps the dialog manager from moving the focus off the first typing line set just
    // above.
    return false;
}

void ExerciseWindow::ShowModels() {
    // Setting these texts can raise EN_CHANGE; updating_ makes OnCommand ignore it.
    updating_ = true;
    if (engine_.rules().module == 1) {
        SetItemText(IDC_MODEL, engine_.ModelFor(0));
    } else {
        for (int i = 0; i < 5; ++i) SetItemText(IDC_UM + i, engine_.ModelFor(i));
    }
    updating_ = false;
}

void ExerciseWindow::ClearTypingLines() {
    updating_ = true;
    for (int line = 0; line < engine_.rules().typingLines; ++line) SetItemText(FirstTypingId() + line, "");
    updating_ = false;
}

// With `reset`, kStopwatchReset is shown instead of the engine's minutes and seconds.
void ExerciseWindow::ShowStopwatch(bool reset) {
    SetItemText(IDC_MINUTES, reset ? kStopwatchReset : StopwatchField(engine_.minutes()));
    SetItemText(IDC_SECONDS, reset ? kStopwatchReset : StopwatchField(engine_.seconds()));
}

// A timer already running is left alone rather than restarted; any state in which the engine is
// not running stops it. Called after every engine call that may start or stop the clock.
void ExerciseWindow::SyncStopwatchTimer() {
    if (engine_.running() && !stopwatch_.running()) stopwatch_.Start(handle(), kStopwatchTimer, 1000);
    if (!engine_.running()) stopwatch_.Stop();
}

void ExerciseWindow::SetCaption(const std::string& suffix) {
    ::SetWindowTextA(handle(), (texts::kCaptionStudent + name_ + suffix).c_str());
}

// Each typing line reports its characters, Enter included, and the focus it receives.
LRESULT ExerciseWindow::TypingLineMessage(int line, const ui::ControlMessage& seen) {
    switch (seen.message) {
        case WM_GETDLGCODE:
            // Asking for all keys on Enter keeps the dialog manager from turning it into IDOK, so
            // the edit receives the WM_CHAR that OnTypingKey handles.
            if (seen.lParam && reinterpret_cast<const MSG*>(seen.lParam)->wParam == VK_RETURN)
                return seen.Default() | DLGC_WANTALLKEYS;
            break;
        case WM_CHAR:
            // Returning 0 keeps Enter from the edit's default handling.
            if (OnTypingKey(line, seen.wParam)) return 0;
            break;
        case WM_SETFOCUS: OnTypingFocus(line); break;
        default: break;
    }
    return seen.Default();
}

bool ExerciseWindow::OnTypingKey(int line, WPARAM character) {
    // Every character is counted, Enter included, before Enter is told apart.
    engine_.CountKeystroke();
    if (character != VK_RETURN) return false;
    FollowLine(line, engine_.EnterPressed(line, TypingText(line)));
    return true;  // a single-line edit would only beep
}

void ExerciseWindow::OnTypingFocus(int line) {
    // The refocus is posted, not done while this line is still handling WM_SETFOCUS.
    if (engine_.MustReturnToFirstLine(line, TypingText(0).empty())) PostLater([this] { ::SetFocus(TypingLine(0)); });
}

void ExerciseWindow::FollowLine(int line, LineOutcome outcome) {
    // The engine call just made may have started or stopped its clock.
    SyncStopwatchTimer();
    if (outcome == LineOutcome::NextLine) ::SetFocus(TypingLine(line + 1));
    // The evaluation opens windows: it runs once the keystroke has been handled.
    if (outcome == LineOutcome::Evaluate) PostLater([this] { Evaluate(); });
}

void ExerciseWindow::Evaluate() {
    // The final time is shown first, because the result built below reads it back from IDC_MINUTES
    // and IDC_SECONDS.
    ShowStopwatch(false);
    tutor_.Say(texts::kResultsReady);
    const std::string minutesLimit = ItemText(IDC_TIME_LIMIT);
    const std::string errorsLimit = ItemText(IDC_ERROR_LIMIT);
    const Verdict verdict = engine_.Judge(minutesLimit, errorsLimit);
    // A limit that is not a number ends the evaluation: no attempt is recorded and no result
    // window opens.
    if (verdict == Verdict::TimeLimitNotANumber || verdict == Verdict::ErrorLimitNotANumber) {
        const std::string& bad = verdict == Verdict::TimeLimitNotANumber ? minutesLimit : errorsLimit;
        tutor_.Error("'" + bad + "'" + texts::kNotANumber);
        return;
    }
    // Every judged attempt goes into the student's history; a failure to write it is shown
    // and the exercise goes on.
    (void)tutor_.Check(
        AppendAttempt(tutor_.data, AttemptOf(engine_, name_, CurrentLocalDateTime(), verdict == Verdict::Approved)));
    const ExerciseResult result{ItemText(IDC_MINUTES), ItemText(IDC_SECONDS), engine_.errors(), engine_.keystrokes()};
    ResultWindow(verdict == Verdict::Approved, result).ShowModal(handle());
    // Only an approved attempt offers the next exercise; otherwise the same exercise stays on
    // screen.
    if (verdict != Verdict::Approved) return;
    if (tutor_.boxes.Confirm(texts::kNextExerciseQuestion, texts::kNextExerciseCaption))
        Advance();
    else
        engine_.Decline();
}

// Whatever the outcome, the stopwatch timer, typing lines and stopwatch are reset before the new
// exercise or the module's end is shown.
void ExerciseWindow::Advance() {
    FileResult loaded;
    const AdvanceOutcome outcome = engine_.Advance(loaded);
    SyncStopwatchTimer();
    ClearTypingLines();
    ShowStopwatch(true);
    if (outcome == AdvanceOutcome::NextExercise) {
        // An exercise that cannot be read leaves the one on screen, and its caption, current.
        if (tutor_.Check(loaded)) {
            ShowModels();
            SetCaption(texts::kCaptionExercise + std::to_string(engine_.number()));
        }
        ::SetFocus(TypingLine(0));
        return;
    }
    if (engine_.rules().module == 3) tutor_.Say(texts::kLastModuleThreeExercise);
    EndWindow(name_).ShowModal(handle());
    ShowModels();
    SetCaption(texts::kCaptionModuleDone);
    // Disabled edits send WM_CTLCOLORSTATIC, which OnMessage answers so these lines stay white.
    for (int line = 0; line < engine_.rules().typingLines; ++line) ::EnableWindow(TypingLine(line), FALSE);
    EnableItem(IDC_SAVE, false);
    EnableItem(IDC_REDO, false);
    FocusItem(IDC_CLOSE);  // "&Sair", the one button left to press
}

void ExerciseWindow::ShowSaveMenu(POINT where) {
    // The menu's commands, IDM_SAVE_DISK and IDM_SAVE_FLOPPY, come back to this window as
    // WM_COMMAND.
    const platform::Menu menu(::LoadMenuA(ui::Application::Instance(), MAKEINTRESOURCEA(IDR_SAVE_MENU)));
    if (!menu) return;
    ::TrackPopupMenu(::GetSubMenu(menu.get(), 0), TPM_LEFTALIGN | TPM_TOPALIGN, where.x, where.y, 0, handle(), nullptr);
}

void ExerciseWindow::SaveToDisk() {
    (void)tutor_.Check(StorePosition(tutor_.data, engine_.rules().module, name_, engine_.SavedPosition()));
}

void ExerciseWindow::SaveToFloppy() {
    Lines names;
    // Saving to the floppy needs the student in the students file; an unreadable file or an
    // unknown name saves nothing.
    if (!tutor_.Check(LoadLines(tutor_.data.Path(files::kStudents), names)) || !FindStudent(names, name_)) return;
    const int module = engine_.rules().module;
    if (!WriteFloppyProgress(tutor_.FloppyPath(module), {engine_.SavedPosition(), name_}))
        tutor_.boxes.Inform(texts::kFloppyWriteFailed, texts::kFloppyWriteCaption);
}

bool ExerciseWindow::OnCommand(int id, int code, HWND) {
    if (HandleClosingCommand(id)) return true;
    const int firstTyping = FirstTypingId();
    // Every notification from a typing line is consumed here; only a typed EN_CHANGE is passed to
    // the engine.
    if (id >= firstTyping && id <= IDC_DEZ) {
        if (code != EN_CHANGE || updating_) return true;
        const int line = id - firstTyping;
        FollowLine(line, engine_.TextChanged(line, TypingText(line)));
        return true;
    }
    switch (id) {
        case IDC_SAVE: {
            // GetWindowRect gives screen coordinates, which TrackPopupMenu expects; the menu opens
            // below the button's left edge.
            RECT button{};
            ::GetWindowRect(Item(IDC_SAVE), &button);
            ShowSaveMenu({button.left, button.bottom});
            return true;
        }
        case IDM_SAVE_DISK: SaveToDisk(); return true;
        case IDM_SAVE_FLOPPY: SaveToFloppy(); return true;
        // The same exercise starts again with the counters, the lines and the stopwatch reset.
        case IDC_REDO:
            engine_.Redo();
            SyncStopwatchTimer();
            ClearTypingLines();
            ShowStopwatch(true);
            ::SetFocus(TypingLine(0));
            return true;
        case IDOK: return true;  // Enter outside the typing lines does nothing
        default: return false;
    }
}

bool ExerciseWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    if (HandleClosingMessage(message, result)) return true;
    switch (message) {
        case WM_TIMER:
            if (wParam == kStopwatchTimer) {
                engine_.Tick();
                ShowStopwatch(false);
            } else if (wParam == kLimitsTimer) {
                // The engine decides when the limits may change, so the window polls it every 500
                // ms.
                EnableItem(IDC_TIME_LIMIT, engine_.LimitsEditable());
                EnableItem(IDC_ERROR_LIMIT, engine_.LimitsEditable());
            }
            return true;
        case WM_CONTEXTMENU:
            // Only the save button gets the menu, and not in module 3; other context menus get
            // default handling.
            if (reinterpret_cast<HWND>(wParam) != Item(IDC_SAVE) || engine_.rules().module == 3) return false;
            ShowSaveMenu({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return true;
        // The brush belongs to white_ and lives as long as the window.
        case WM_CTLCOLOREDIT: result = reinterpret_cast<INT_PTR>(white_.get()); return true;
        case WM_CTLCOLORSTATIC: {
            auto dc = reinterpret_cast<HDC>(wParam);
            const auto control = reinterpret_cast<HWND>(lParam);
            const int id = ::GetDlgCtrlID(control);
            if (id == IDC_MINUTES || id == IDC_SECONDS) {
                ::SetTextColor(dc, RGB(0, 0, 255));
                ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
                result = reinterpret_cast<INT_PTR>(::GetSysColorBrush(COLOR_BTNFACE));
                return true;
            }
            // Module 3's five model lines are red on silver, with silver_ as the matching
            // background brush.
            if (engine_.rules().module == 3 && id >= IDC_UM && id < IDC_UM + 5) {
                ::SetTextColor(dc, RGB(255, 0, 0));
                ::SetBkColor(dc, RGB(192, 192, 192));
                result = reinterpret_cast<INT_PTR>(silver_.get());
                return true;
            }
            // Disabled typing lines stay white.
            if (id >= FirstTypingId() && id <= IDC_DEZ) {
                ::SetBkColor(dc, RGB(255, 255, 255));
                result = reinterpret_cast<INT_PTR>(white_.get());
                return true;
            }
            return false;
        }
        default: return false;
    }
}

}  // namespace tecladix
