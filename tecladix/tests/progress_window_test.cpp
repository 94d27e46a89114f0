// The progress window as a student and as the administrator use it: signing in, the table
// and pictures of one student, switching students, exporting, and a failing export.
#include <windows.h>
#include <commctrl.h>

#include "tecladix/app/admin_password_window.h"
#include "tecladix/app/options_window.h"
#include "tecladix/app/resource.h"
#include "tecladix/core/labels.h"
#include "tecladix/core/texts.h"
#include "tutor_fixture.h"
#include "ui/testing/screenshot_path.h"
#include "ui/testing/window_driver.h"

namespace tecladix {
namespace {

using ui::testing::WhenWindowAppears;
using ui::testing::WindowDriver;

// Each caption macro becomes an AnsiText whose str() gives the exact title that WhenWindowAppears
// waits for.
constexpr AnsiText kProgressTitle = CAPTION_PROGRESS;
constexpr AnsiText kAllProgressTitle = CAPTION_ALL_PROGRESS;

// Every test gets a folder with two students and one shared history, so one window's answers can
// be checked against the other's data.
class ProgressWindowTest : public testing::TutorWindows {
protected:
    void SetUp() override {
        TutorWindows::SetUp();
        Write("Usuarios.txt", "Ana\r\nBeto\r\n");
        Write("Senhas.txt", "a\r\nb\r\n");
        for (const char* positions : {"Posicao.txt", "Posicao2.txt", "Posicao3.txt"}) Write(positions, "1\r\n1\r\n");
        // The second line is malformed and must be skipped: the tests expect three attempts and
        // four export rows, not five.
        Write("Historico.txt",
              "2026-12-01\t10:00:00\t1\t1\t60\t150\t140\t12\tR\t61:7 e7:3 20:2\tAna\r\n"
              "not a line of the history\r\n"
              "2026-12-02\t10:00:00\t1\t1\t40\t150\t140\t2\tA\t61:1 e7:1\tAna\r\n"
              "2026-12-03\t10:00:00\t2\t3\t90\t260\t250\t5\tA\t\tAna\r\n"
              "2026-12-03\t11:00:00\t3\t1\t75\t120\t100\t0\tA\t\tBeto\r\n");
    }

    // CB_SETCURSEL alone sends no notification, so the CBN_SELCHANGE that the window reacts to is
    // sent by hand. A name missing from the list gives CB_ERR as the index, and no entry stays
    // selected.
    static void Choose(const WindowDriver& window, const std::string& name) {
        const HWND names = window.Control(IDC_PROGRESS_NAMES);
        const auto index =
            ::SendMessageA(names, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
        ::SendMessageA(names, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessageA(window.window(), WM_COMMAND, MAKEWPARAM(IDC_PROGRESS_NAMES, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(names));
    }
    static int Rows(const WindowDriver& window) {
        return static_cast<int>(::SendMessageA(window.Control(IDC_PROGRESS_TABLE), LVM_GETITEMCOUNT, 0, 0));
    }
    // The buffer is zeroed, so a cell that cannot be read comes back as an empty string; longer
    // text is cut to 63 characters.
    static std::string Cell(const WindowDriver& window, int row, int column) {
        char text[64] = {};
        LVITEMA item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ::SendMessageA(window.Control(IDC_PROGRESS_TABLE), LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                       reinterpret_cast<LPARAM>(&item));
        return text;
    }
};

// The handler runs while RunCommand shows the window, so it only records values, and the checks
// come after RunCommand returns.
TEST_F(ProgressWindowTest, AStudentSeesTheirOwnExercisesAfterTheirPassword) {
    MainWindow main(tutor_, false);
    ASSERT_TRUE(main.Create(nullptr));
    ::ShowWindow(main.handle(), SW_SHOWNORMAL);
    int rowsBefore = -1, rows = -1, rowsAfterSwitch = -1;
    std::string summary, missed, best, latest;
    bool exportAllShown = true, closedByEscape = false;
    WhenWindowAppears(kProgressTitle.str(), [&](HWND handle) {
        WindowDriver window(handle);
        exportAllShown = ::IsWindowVisible(window.Control(IDC_EXPORT_ALL)) != FALSE;
        Choose(window, "Ana");
        window.Type(IDC_PROGRESS_PASSWORD, "b");  // Beto's password
        window.PressKey(IDC_PROGRESS_PASSWORD, VK_RETURN);
        // Beto's password against Ana's name shows the mismatch box and leaves the table empty.
        rowsBefore = Rows(window);
        ::SetWindowTextA(window.Control(IDC_PROGRESS_PASSWORD), "");
        window.Type(IDC_PROGRESS_PASSWORD, "A");  // the field turns it into lower case
        window.PressKey(IDC_PROGRESS_PASSWORD, 'M', {VK_MENU});  // "&Mostrar"
        rows = Rows(window);
        summary = window.Text(IDC_PROGRESS_SUMMARY);
        missed = window.Text(IDC_PROGRESS_MISSED);
        best = Cell(window, 0, 4) + " " + Cell(window, 0, 5);
        latest = Cell(window, 0, 6) + " " + Cell(window, 0, 7);
        (void)window.SaveScreenshot(ui::testing::ScreenshotPath("tecladix_progress.png"));
        Choose(window, "Beto");  // another name needs its own password
        rowsAfterSwitch = Rows(window);
        window.PressKey(IDC_PROGRESS_NAMES, VK_ESCAPE);
        // Records whether Esc on the name list hides the window within PumpUntil's wait.
        closedByEscape = ui::testing::PumpUntil([&] { return !::IsWindowVisible(handle); });
    });
    main.RunCommand(IDM_PROGRESS);
    EXPECT_FALSE(exportAllShown);
    ASSERT_EQ(1u, boxes_.shown.size());
    EXPECT_EQ(texts::kPasswordMismatch.str(), boxes_.shown[0].text);
    EXPECT_EQ(0, rowsBefore);
    // The rows are grouped by module and exercise, so Ana's two attempts at module 1 exercise 1
    // make one row.
    EXPECT_EQ(2, rows);  // module 1 exercise 1 twice, module 2 exercise 3 once
    // The latest attempt is 260 keys in 90 seconds: 260 * 60 / 90 = 173.3, shown as 173.
    EXPECT_EQ("Tentativas: 3 - Aprovadas: 2 - \xdaltima: 173 toques por minuto, 98% de acerto", summary);
    // Counts of the same key add up over the student's attempts: 7 and 1 give 8, 3 and 1 give 4.
    EXPECT_EQ("Mais erradas: a (8), \xe7 (4), espa\xe7o (2)", missed);
    // 150 keys in 40 seconds is 225 per minute, against 150 per minute for the 60-second attempt.
    EXPECT_EQ("225 98%", best);  // the faster of the two attempts
    EXPECT_EQ("225 98%", latest);
    EXPECT_EQ(0, rowsAfterSwitch);
    EXPECT_TRUE(closedByEscape);
}

TEST_F(ProgressWindowTest, TheAdministratorSwitchesStudentsAndExports) {
    MainWindow main(tutor_, false);
    ASSERT_TRUE(main.Create(nullptr));
    AdminPasswordWindow password(tutor_);
    const std::string everybody = (folder_ / "todos.csv").string();
    const std::string nowhere = (folder_ / "no-such-folder" / "ana.csv").string();
    std::vector<std::string> proposed;
    std::string answer = everybody;
    // Stands in for the save dialog: it records each proposed file name and answers with whatever
    // `answer` holds at that moment.
    tutor_.chooseSaveFile = [&](HWND, const ui::FileDialogOptions& options) -> std::optional<std::string> {
        proposed.push_back(options.fileName);
        return answer;
    };
    int betoRows = -1, anaRows = -1;
    bool passwordHidden = false;
    // The handlers nest: clicking inside the options window opens the all-students window, whose
    // handler must already be registered.
    WhenWindowAppears(texts::kOptionsCaption + "ADMIN", [&](HWND options) {
        WhenWindowAppears(kAllProgressTitle.str(), [&](HWND handle) {
            WindowDriver window(handle);
            passwordHidden = !::IsWindowVisible(window.Control(IDC_PROGRESS_PASSWORD));
            Choose(window, "Beto");
            betoRows = Rows(window);
            Choose(window, "Ana");
            anaRows = Rows(window);
            window.Click(IDC_EXPORT_ALL);
            answer = nowhere;  // a folder that does not exist: the error box, nothing else
            window.Click(IDC_EXPORT_STUDENT);
            ::PostMessageA(handle, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
        });
        WindowDriver(options).Click(IDC_PROGRESS_ALL);
        WindowDriver(options).Click(IDC_CLOSE);
    });
    (void)OptionsWindow(tutor_, "ADMIN", password).ShowModal(main.handle());
    EXPECT_TRUE(passwordHidden);
    // Beto has one history line and Ana has three, which group into two rows.
    EXPECT_EQ(1, betoRows);
    EXPECT_EQ(2, anaRows);
    // Exporting everyone proposes the plain name; exporting one student adds the selected name.
    EXPECT_EQ((std::vector<std::string>{"Historico.csv", "Historico Ana.csv"}), proposed);
    EXPECT_EQ(
        "Usu\xe1rio;Data;Hora;M\xf3"
        "dulo;Exerc\xed"
        "cio;Tempo;Toques;Erros;Toques por minuto;Acerto (%);Resultado\r\n"
        "Ana;01/12/2026;10:00:00;1;1;1:00;150;12;150;91;Reprovado\r\n"
        "Ana;02/12/2026;10:00:00;1;1;0:40;150;2;225;98;Aprovado\r\n"
        "Ana;03/12/2026;10:00:00;2;3;1:30;260;5;173;98;Aprovado\r\n"
        "Beto;03/12/2026;11:00:00;3;1;1:15;120;0;96;100;Aprovado\r\n",
        Read("todos.csv"));
    // One box reports the finished export with its path; the other quotes the path that could not
    // be created.
    ASSERT_EQ(2u, boxes_.shown.size());
    EXPECT_EQ(texts::kExportDone + everybody, boxes_.shown[0].text);
    EXPECT_EQ(texts::kCannotCreateFile + "\"" + nowhere + "\"", boxes_.shown[1].text);
}

}  // namespace
}  // namespace tecladix
