#pragma once
// "Meu progresso": a student's attempts from Historico.txt as a chart of speed and accuracy,
// a table per exercise and the keys missed most. A student sees their own after signing in
// with their password; the administrator sees any student's by choosing the name, and can
// export everybody's.
#include <string>
#include <vector>

#include "tecladix/app/tutor.h"
#include "tecladix/core/history.h"
#include "ui/dialog.h"
#include "ui/list_view.h"

namespace tecladix {

class ProgressWindow final : public ui::Dialog {
public:
    ProgressWindow(Tutor& tutor, bool administrator);

    [[nodiscard]] const std::string& shownStudent() const { return student_; }

private:
    class Table final : public ui::RowSource {
    public:
        explicit Table(const std::vector<ExerciseSummary>& rows) : rows_(rows) {}
        std::string CellText(int row, int column) const override;

    private:
        const std::vector<ExerciseSummary>& rows_;
    };

    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    INT_PTR OnNotify(const NMHDR& header) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

    [[nodiscard]] std::string ChosenName() const;
    void SignIn();
    void Show(const std::string& student);
    void Export(bool everybody);

    Tutor& tutor_;
    bool administrator_;
    Roster roster_;
    Lines history_;
    std::string student_;
    std::vector<Attempt> attempts_;
    std::vector<ExerciseSummary> summaries_;
    Table source_{summaries_};
    ui::ListView table_;
};

}  // namespace tecladix
