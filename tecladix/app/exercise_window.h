#pragma once
// The exercise window of each module: the model lines, the typing lines, the stopwatch and
// the limits. The engine decides; this window shows it and passes the student's input on.
#include <deque>
#include <memory>
#include <string>

#include "platform/gdi_objects.h"
#include "platform/handles.h"
#include "tecladix/app/button_closed_dialog.h"
#include "tecladix/app/tutor.h"
#include "tecladix/core/exercise_engine.h"
#include "ui/subclass.h"
#include "ui/timer.h"

namespace tecladix {

class ExerciseWindow final : public ButtonClosedDialog {
public:
    // `start`: module 1 the exercise index + 1, modules 2 and 3 the exercise counter.
    ExerciseWindow(Tutor& tutor, int module, std::string studentName, int start, std::string caption);

    [[nodiscard]] const ExerciseEngine& engine() const { return engine_; }

private:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

    // The typing lines' messages, before the edits' own handling.
    LRESULT TypingLineMessage(int line, const ui::ControlMessage& seen);
    bool OnTypingKey(int line, WPARAM character);
    void OnTypingFocus(int line);
    [[nodiscard]] int FirstTypingId() const;
    [[nodiscard]] HWND TypingLine(int line) const;
    [[nodiscard]] std::string TypingText(int line) const;
    void FollowLine(int line, LineOutcome outcome);
    void Evaluate();
    void Advance();
    void ShowModels();
    void ClearTypingLines();
    void ShowStopwatch(bool reset);
    void SyncStopwatchTimer();
    void ShowSaveMenu(POINT where);
    void SaveToDisk();
    void SaveToFloppy();
    void SetCaption(const std::string& suffix);

    Tutor& tutor_;
    FileResult exercisesRead_;  // Exercicios1.txt, read as the window is made
    ExerciseEngine engine_;
    std::string name_;
    int start_;
    std::string caption_;
    bool updating_ = false;  // text set by the window itself, not typed
    ui::Timer stopwatch_;
    ui::Timer limitsTimer_;
    platform::FontHandle modelFont_, typingFont_, clockFont_;
    platform::BrushHandle white_, silver_;
    std::deque<ui::Subclass> typingLineSubclasses_;
};

}  // namespace tecladix
