// The administrator's windows under the harness display: signing in (and the access log it
// leaves), deleting students, the exercise editors, the limits and new credentials.
#include <windows.h>

#include <filesystem>
#include <vector>

#include "tecladix/app/options_window.h"
#include "tecladix/app/resource.h"
#include "tecladix/core/labels.h"
#include "tecladix/core/portuguese_date.h"
#include "tecladix/core/texts.h"
#include "tutor_fixture.h"
#include "ui/testing/screenshot_path.h"
#include "ui/testing/window_driver.h"
#include "ui/window.h"

namespace tecladix {
namespace {

using common::MessageAnswer;
using ui::testing::WhenWindowAppears;
using ui::testing::WindowDriver;

// WhenWindowAppears finds windows by these captions, so a change to a caption resource silently
// breaks the waits that use it.
constexpr AnsiText kAccessTitle = CAPTION_ACCESS;
constexpr AnsiText kPasswordTitle = CAPTION_ADMIN_PASSWORD;
constexpr AnsiText kStartTitle = CAPTION_START;
constexpr AnsiText kNewStudentTitle = CAPTION_NEW_STUDENT;

// Each test gets a new main window built over the fixture's tutor and data folder. The assertion
// stops the test if that window cannot be created.
class Administration : public testing::TutorWindows {
protected:
    void SetUp() override {
        TutorWindows::SetUp();
        main_ = std::make_unique<MainWindow>(tutor_, false);
        ASSERT_TRUE(main_->Create(nullptr));
    }
    void TearDown() override {
        // The main window is released before the base TearDown runs, so it goes before the fixture
        // state it was built on.
        main_.reset();
        TutorWindows::TearDown();
    }

    // Signs in as the shipped administrator and runs `script` in the options window.
    void InOptionsWindow(const std::function<void(OptionsWindow&)>& script) {
        boxes_.Answer(MessageAnswer::Yes);  // the restricted-access question
        // Each handler is registered before the action that opens its window, so it is ready when
        // the window appears. The options handler is nested inside the access handler because the
        // options window only opens after OK is clicked.
        WhenWindowAppears(kAccessTitle.str(), [&](HWND access) {
            WindowDriver dialog(access);
            // Lower-case input is enough because the fields turn it into upper case. That is why
            // the options caption ends in "ADMIN".
            dialog.Type(IDC_ADMIN_NAME, "admin");
            dialog.Type(IDC_ADMIN_PASSWORD, "tecladix");
            WhenWindowAppears(texts::kOptionsCaption + "ADMIN", [&](HWND options) {
                // The options window keeps a pointer to its object in DWLP_USER, and the script
                // gets that object back from there.
                script(*reinterpret_cast<OptionsWindow*>(::GetWindowLongPtrA(options, DWLP_USER)));
                // Closing the options window lets the sign-in and then RunCommand return.
                WindowDriver(options).Click(IDC_CLOSE);
            });
            dialog.Click(IDOK);
        });
        // Everything registered above runs inside this call, which opens the access dialog.
        main_->RunCommand(IDM_ADVANCED);
    }

    // LB_SETCURSEL does not notify the parent, so LBN_SELCHANGE is sent by hand to make the page
    // react as it would to a click. If the text is missing, the index is LB_ERR and the selection
    // is cleared.
    static void SelectListItem(HWND page, int id, const std::string& text) {
        const HWND list = ::GetDlgItem(page, id);
        const auto index =
            ::SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
        ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    }

    // Replaces an editor's text by typing, as the administrator would.
    static void Retype(const WindowDriver& page, int id, const std::string& text) {
        ::SendMessageA(page.Control(id), EM_SETSEL, 0, -1);
        // The whole text is selected first, so typing replaces it instead of adding to it.
        page.Type(id, text);
    }

    std::unique_ptr<MainWindow> main_;
};

TEST_F(Administration, SignInChecksPasswordThenNameAndEveryOpeningIsLogged) {
    bool enterMovedOn = false;
    int refusals = 0;
    std::string logShown;
    // Two answers are queued. "No" answers the first restricted-access question, so the first
    // correct sign-in is turned back and the dialog stays open. "Yes" answers the second.
    boxes_.Answer(MessageAnswer::No).Answer(MessageAnswer::Yes);
    WhenWindowAppears(kAccessTitle.str(), [&](HWND access) {
        WindowDriver dialog(access);
        dialog.Type(IDC_ADMIN_NAME, "fulano");
        // Enter in the name field only moves the focus to the password field. It does not submit
        // the form.
        dialog.PressKey(IDC_ADMIN_NAME, VK_RETURN);
        enterMovedOn = ::GetFocus() == dialog.Control(IDC_ADMIN_PASSWORD);
        dialog.Click(IDOK);  // no password
        dialog.Type(IDC_ADMIN_PASSWORD, "errada");
        dialog.Click(IDOK);  // wrong password and wrong name
        ::SetWindowTextA(dialog.Control(IDC_ADMIN_PASSWORD), "");
        dialog.Type(IDC_ADMIN_PASSWORD, "tecladix");  // the field makes it upper case
        dialog.Click(IDOK);                           // right password, wrong name
        ::SetWindowTextA(dialog.Control(IDC_ADMIN_NAME), "");
        dialog.Type(IDC_ADMIN_NAME, "admin");
        dialog.Click(IDOK);  // "No": the dialog stays
        // The dialog is still visible after the "No" answer, which counts as the one refusal.
        refusals = ::IsWindowVisible(access) ? 1 : 0;
        WhenWindowAppears(texts::kOptionsCaption + "ADMIN", [&](HWND options) {
            auto& window = *reinterpret_cast<OptionsWindow*>(::GetWindowLongPtrA(options, DWLP_USER));
            // The log page already shows the line that this opening wrote.
            logShown = ui::WindowText(::GetDlgItem(window.page(OptionsWindow::kLogPage), IDC_LOG));
            WindowDriver(options).Click(IDC_CLOSE);
        });
        dialog.PressKey(IDC_ADMIN_PASSWORD, VK_RETURN);  // Enter in the password signs in
    });
    main_->RunCommand(IDM_ADVANCED);

    EXPECT_TRUE(enterMovedOn);
    EXPECT_EQ(1, refusals);
    // The five boxes are: the missing password, the mismatch, the wrong name, and the question
    // asked twice. Both queued answers must be used.
    ASSERT_EQ(5u, boxes_.shown.size());
    EXPECT_EQ(texts::kAdminTypePassword.str(), boxes_.shown[0].text);
    EXPECT_EQ(texts::kPasswordMismatch.str(), boxes_.shown[1].text);
    EXPECT_EQ(texts::kAdminNameMismatch.str(), boxes_.shown[2].text);
    EXPECT_EQ(texts::kRestrictedCaption.str(), boxes_.shown[3].caption);
    EXPECT_EQ(texts::kRestrictedQuestion.str(), boxes_.shown[3].text);
    EXPECT_EQ(0u, boxes_.PendingAnswers());

    // Only the prefix is compared exactly, because the seconds move on during the test. The time
    // is checked by length: 8 characters for hh:mm:ss.
    const std::string expectedStart = "ADMIN - " + FormatLongDate(CurrentLocalDateTime()) + " - ";
    const Lines once = SplitLines(Read("Alteracoes.txt"));
    ASSERT_EQ(1u, once.size());
    EXPECT_EQ(expectedStart, once[0].substr(0, expectedStart.size()));
    EXPECT_EQ(expectedStart.size() + 8, once[0].size());  // hh:mm:ss
    EXPECT_EQ(once[0], logShown);

    // Every opening adds a line, whether anything changed or not; a data file that cannot
    // be read empties the pages after it but never costs the log its old lines.
    InOptionsWindow([](OptionsWindow&) {});
    ::DeleteFileA((folder_ / "Exercicios1.txt").string().c_str());
    // Two more openings follow the first, so the file ends with three lines. Even after the failed
    // read of Exercicios1.txt, the log page still shows all three lines.
    std::string logAfterFailedRead;
    InOptionsWindow([&](OptionsWindow& options) {
        logAfterFailedRead = ui::WindowText(::GetDlgItem(options.page(OptionsWindow::kLogPage), IDC_LOG));
    });
    EXPECT_EQ(3u, SplitLines(Read("Alteracoes.txt")).size());
    EXPECT_EQ(3u, SplitLines(logAfterFailedRead).size());

    // Unreadable credentials are reported when the dialog opens; nobody gets in then.
    ::DeleteFileA((folder_ / "Senha.rew").string().c_str());
    // The box list is cleared so that the indices below count only this attempt.
    boxes_.shown.clear();
    WhenWindowAppears(kAccessTitle.str(), [&](HWND access) {
        WindowDriver dialog(access);
        dialog.Type(IDC_ADMIN_NAME, "admin");
        dialog.Type(IDC_ADMIN_PASSWORD, "tecladix");
        // With Senha.rew gone, an error box appears when the dialog opens, and then even the
        // shipped credentials are refused as a mismatch. Cancel closes the dialog.
        dialog.Click(IDOK);
        dialog.Click(IDCANCEL);
    });
    main_->RunCommand(IDM_ADVANCED);
    ASSERT_EQ(2u, boxes_.shown.size());
    EXPECT_EQ(common::MessageIcon::Error, boxes_.shown[0].icon);
    EXPECT_EQ(texts::kPasswordMismatch.str(), boxes_.shown[1].text);

    // Ctrl+F1 is the menu item's key.
    HACCEL keys = ::LoadAcceleratorsA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_ACCELERATORS));
    // CopyAcceleratorTableA copies at most 16 entries and returns how many it copied, so only that
    // count is scanned.
    ACCEL table[16] = {};
    const int count = ::CopyAcceleratorTableA(keys, table, 16);
    bool ctrlF1 = false;
    // The entry must combine the F1 key, the Control flag and the IDM_ADVANCED command.
    for (int i = 0; i < count; ++i)
        ctrlF1 |= table[i].key == VK_F1 && (table[i].fVirt & FCONTROL) && table[i].cmd == IDM_ADVANCED;
    EXPECT_TRUE(ctrlF1);
}

// Escape must close neither the options window, whether pressed on the tabs or in a multi-line
// editor, nor the password window. Only the Close button and the system close do.
TEST_F(Administration, EscapeLeavesTheOptionsAndPasswordWindowsOpen) {
    bool optionsOpen = false, passwordOpen = false, passwordClosedByButton = false, optionsClosedByBox = false;
    InOptionsWindow([&](OptionsWindow& options) {
        const HWND window = options.handle();
        WindowDriver(window).PressKey(IDC_TABS, VK_ESCAPE);
        options.ShowPage(OptionsWindow::kModule1Page);  // a multi-line editor closes its dialog on Esc
        WindowDriver(options.page(OptionsWindow::kModule1Page)).PressKey(IDC_EDITOR, VK_ESCAPE);
        // Pumping lets any close that Esc had queued take effect before visibility is checked.
        ui::testing::Pump();
        optionsOpen = ::IsWindowVisible(window) != FALSE;

        WhenWindowAppears(kPasswordTitle.str(), [&](HWND password) {
            WindowDriver change(password);
            change.PressKey(IDC_ADMIN_NAME, VK_ESCAPE);
            ui::testing::Pump();
            passwordOpen = ::IsWindowVisible(password) != FALSE;
            change.Click(IDC_CLOSE);
            passwordClosedByButton = ui::testing::PumpUntil([&] { return !::IsWindowVisible(password); });
        });
        // This click opens the password window, whose handler was registered just above.
        WindowDriver(window).Click(IDC_CHANGE_ADMIN);
        ::PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        // The system close is posted rather than sent, so it goes through the message loop, and
        // PumpUntil waits for the window to hide.
        optionsClosedByBox = ui::testing::PumpUntil([&] { return !::IsWindowVisible(window); });
    });
    EXPECT_TRUE(optionsOpen);
    EXPECT_TRUE(passwordOpen);
    EXPECT_TRUE(passwordClosedByButton);
    EXPECT_TRUE(optionsClosedByBox);
}

// A student's line is removed at the same index from Usuarios, Senhas and the three Posicao files.
// For example, Rui at index 1 takes "r", "4", "8" and "1" with him, and then Leo at index 2 takes
// "l", "6", "10" and "3". His history lines are matched by the name in their last field.
TEST_F(Administration, DeletingStudentsTakesTheirLinesOutOfAllFiveFilesAndTheHistory) {
    Write("Usuarios.txt", "Ana\r\nRui\r\nBia\r\nLeo\r\n");
    Write("Senhas.txt", "a\r\nr\r\nb\r\nl\r\n");
    Write("Posicao.txt", "3\r\n4\r\n5\r\n6\r\n");
    Write("Posicao2.txt", "7\r\n8\r\n9\r\n10\r\n");
    Write("Posicao3.txt", "0\r\n1\r\n2\r\n3\r\n");
    // A history line is tab-separated, with the student's name as its last field.
    const std::string anasAttempt = "2026-12-01\t10:00:00\t1\t1\t30\t60\t50\t2\tA\t\tAna\r\n";
    Write("Historico.txt", anasAttempt + "2026-12-01\t10:05:00\t2\t3\t90\t200\t180\t9\tR\t\tRui\r\n");
    // With only one limit line, the page fills the second field from the design value (see
    // firstLimits[1]).
    tutor_.limits = {"20"};  // Tempo.txt was short at start-up
    std::string chosen, afterDelete, message, firstLimits[2];
    bool enabledWhenChosen = false, enabledAfter = true;
    LRESULT listed = -1;
    InOptionsWindow([&](OptionsWindow& options) {
        for (int field = 0; field < 2; ++field)
            firstLimits[field] = WindowDriver(options.page(OptionsWindow::kLimitsPage)).Text(IDC_LIMIT_FIRST + field);
        options.ShowPage(OptionsWindow::kDeletePage);
        const HWND page = options.page(OptionsWindow::kDeletePage);
        WindowDriver deletion(page);
        SelectListItem(page, IDC_DELETE_LIST, "Rui");
        // Selecting a name copies it into the name field and enables Delete. A confirmed delete
        // clears the field and disables Delete again.
        chosen = deletion.Text(IDC_DELETE_NAME);
        enabledWhenChosen = ::IsWindowEnabled(deletion.Control(IDC_DELETE));
        boxes_.Answer(MessageAnswer::Yes);
        deletion.Click(IDC_DELETE);
        afterDelete = deletion.Text(IDC_DELETE_NAME);
        enabledAfter = ::IsWindowEnabled(deletion.Control(IDC_DELETE));
        message = boxes_.shown.back().text;
        // A second student in the same opening.
        SelectListItem(page, IDC_DELETE_LIST, "Leo");
        // After "No", the selection stays on Leo, so the next click with "Yes" deletes him.
        boxes_.Answer(MessageAnswer::No);
        deletion.Click(IDC_DELETE);  // "No" keeps Leo
        boxes_.Answer(MessageAnswer::Yes);
        deletion.Click(IDC_DELETE);
        // Only Ana and Bia remain in the list.
        listed = ::SendMessageA(deletion.Control(IDC_DELETE_LIST), LB_GETCOUNT, 0, 0);
    });
    EXPECT_EQ("20", firstLimits[0]);
    EXPECT_EQ("15", firstLimits[1]);  // the design value
    EXPECT_EQ("Rui", chosen);
    EXPECT_TRUE(enabledWhenChosen);
    EXPECT_EQ("", afterDelete);
    EXPECT_FALSE(enabledAfter);
    EXPECT_EQ(texts::kDeletedPrefix + "Rui" + texts::kDeletedSuffix, message);
    EXPECT_EQ(2, listed);
    EXPECT_EQ("Ana\r\nBia\r\n", Read("Usuarios.txt"));
    EXPECT_EQ("a\r\nb\r\n", Read("Senhas.txt"));
    EXPECT_EQ("3\r\n5\r\n", Read("Posicao.txt"));
    EXPECT_EQ("7\r\n9\r\n", Read("Posicao2.txt"));
    EXPECT_EQ("0\r\n2\r\n", Read("Posicao3.txt"));
    EXPECT_EQ(anasAttempt, Read("Historico.txt"));  // Rui's attempts went with him

    // The start dialogs no longer list them.
    LRESULT offered = -1, rui = -1;
    // The start dialog lists the students from the updated Usuarios.txt, so neither deleted name
    // is offered.
    WhenWindowAppears(kStartTitle.str(), [&](HWND start) {
        offered = ::SendMessageA(::GetDlgItem(start, IDC_NAMES), CB_GETCOUNT, 0, 0);
        rui = ::SendMessageA(::GetDlgItem(start, IDC_NAMES), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>("Rui"));
        WindowDriver(start).Click(IDCANCEL);
    });
    main_->RunCommand(IDM_START1);
    EXPECT_EQ(2, offered);
    EXPECT_EQ(CB_ERR, rui);

    // A student whom another window already removed cannot be deleted twice.
    Write("Usuarios.txt", "Ana\r\n");
    Write("Senhas.txt", "a\r\n");
    Write("Posicao.txt", "1\r\n");
    Write("Posicao2.txt", "1\r\n");
    Write("Posicao3.txt", "1\r\n");
    boxes_.shown.clear();
    InOptionsWindow([&](OptionsWindow& options) {
        const HWND page = options.page(OptionsWindow::kDeletePage);
        SelectListItem(page, IDC_DELETE_LIST, "Ana");
        // The file is emptied after Ana was listed, so the delete finds no line for her and shows
        // kDeleteError instead.
        Write("Usuarios.txt", "");
        boxes_.Answer(MessageAnswer::Yes);
        WindowDriver(page).Click(IDC_DELETE);
    });
    ASSERT_FALSE(boxes_.shown.empty());
    EXPECT_EQ(texts::kDeleteErrorCaption.str(), boxes_.shown.back().caption);
    EXPECT_EQ(texts::kDeleteError.str(), boxes_.shown.back().text);
}

TEST_F(Administration, ModuleTwoEditorRefusesASixthLineAndSavesFive) {
    Write("Modulo2.3.txt", "um\r\ndois\r\ntres\r\nquatro\r\ncinco\r\n");
    const std::string before = Read("Modulo2.3.txt");
    std::string shownForThree, afterTooMany, afterReload, afterWord;
    bool saveEnabledAfterLoad = true, saveEnabledAfterSave = true;
    InOptionsWindow([&](OptionsWindow& options) {
        options.ShowPage(OptionsWindow::kModule2Page);
        WindowDriver page(options.page(OptionsWindow::kModule2Page));
        ::SetWindowTextA(page.Control(IDC_EXERCISE_CHOOSER), "");
        page.Type(IDC_EXERCISE_CHOOSER, "3");
        // Enter loads the exercise. The editor shows its lines joined by CRLF with no final break,
        // and Save stays disabled until the text changes.
        page.PressKey(IDC_EXERCISE_CHOOSER, VK_RETURN);
        shownForThree = page.Text(IDC_EDITOR);
        saveEnabledAfterLoad = ::IsWindowEnabled(page.Control(IDC_SAVE_TEXT));
        (void)WindowDriver(options.handle()).SaveScreenshot(ui::testing::ScreenshotPath("tecladix_options.png"));

        // Each \r typed in the multi-line editor becomes a line break. That makes six non-empty
        // lines, one over module 2's limit, so the save is refused with a box and the file is
        // unchanged.
        Retype(page, IDC_EDITOR, "um\rdois\rtres\rquatro\rcinco\rseis");
        page.Click(IDC_SAVE_TEXT);  // six lines: refused without a question
        afterTooMany = Read("Modulo2.3.txt");

        // 25 is out of range: the current file comes back, the changes go.
        ::SetWindowTextA(page.Control(IDC_EXERCISE_CHOOSER), "");
        // 25 is above 20, so the chooser falls back to the current exercise 3 and reloads it,
        // dropping the unsaved six lines.
        page.Type(IDC_EXERCISE_CHOOSER, "25");
        page.PressKey(IDC_EXERCISE_CHOOSER, VK_RETURN);
        afterReload = page.Text(IDC_EDITOR);
        ::SetWindowTextA(page.Control(IDC_EXERCISE_CHOOSER), "");
        // A non-number only shows an error that quotes the input. Neither the editor nor the
        // loaded exercise changes.
        page.Type(IDC_EXERCISE_CHOOSER, "tres");
        page.PressKey(IDC_EXERCISE_CHOOSER, VK_RETURN);  // not a number: an error, the text stays
        afterWord = page.Text(IDC_EDITOR);

        // The blank lines are dropped, leaving five, so the save is allowed after "Yes". Each line
        // is written with a CRLF, including the last.
        Retype(page, IDC_EDITOR, "Um\r\rDois\rTres\r\r\rQuatro\rCinco\r");
        boxes_.Answer(MessageAnswer::Yes);
        page.Click(IDC_SAVE_TEXT);
        saveEnabledAfterSave = ::IsWindowEnabled(page.Control(IDC_SAVE_TEXT));
    });
    EXPECT_EQ("um\r\ndois\r\ntres\r\nquatro\r\ncinco", shownForThree);
    EXPECT_FALSE(saveEnabledAfterLoad);
    EXPECT_EQ(before, afterTooMany);
    EXPECT_EQ(shownForThree, afterReload);
    EXPECT_EQ(shownForThree, afterWord);
    EXPECT_FALSE(saveEnabledAfterSave);
    EXPECT_EQ("Um\r\nDois\r\nTres\r\nQuatro\r\nCinco\r\n", Read("Modulo2.3.txt"));

    ASSERT_EQ(4u, boxes_.shown.size());  // restricted access, too many lines, not a number, save
    EXPECT_EQ(texts::kTooManyLinesCaption.str(), boxes_.shown[1].caption);
    EXPECT_EQ(texts::kTooManyLines.str(), boxes_.shown[1].text);
    // The message quotes the typed text in single quotes and then appends kNotANumber.
    EXPECT_EQ("'tres'" + texts::kNotANumber, boxes_.shown[2].text);
    EXPECT_EQ(texts::kSaveQuestion.str(), boxes_.shown[3].text);
}

// The number in the chooser must always match the file that Save writes, whether the load fails,
// the chooser loses focus, or Save is clicked straight after typing.
TEST_F(Administration, TheChooserAlwaysNamesTheExerciseTheEditorSaves) {
    Write("Modulo2.1.txt", "um\r\n");
    Write("Modulo2.7.txt", "sete\r\n");
    Write("Modulo2.8.txt", "oito\r\n");
    ::DeleteFileA((folder_ / "Modulo2.4.txt").string().c_str());
    std::string afterLeaving, afterUnreadable, chooserAfterUnreadable, afterStraightToSave;
    InOptionsWindow([&](OptionsWindow& options) {
        options.ShowPage(OptionsWindow::kModule2Page);
        WindowDriver page(options.page(OptionsWindow::kModule2Page));
        const auto typeNumber = [&](const char* number) {
            ::SetWindowTextA(page.Control(IDC_EXERCISE_CHOOSER), "");
            page.Type(IDC_EXERCISE_CHOOSER, number);
        };
        // An exercise that cannot be read leaves the editor and its save on the one before.
        typeNumber("4");
        page.PressKey(IDC_EXERCISE_CHOOSER, VK_RETURN);
        afterUnreadable = page.Text(IDC_EDITOR);
        chooserAfterUnreadable = page.Text(IDC_EXERCISE_CHOOSER);
        Retype(page, IDC_EDITOR, "um novo");
        boxes_.Answer(MessageAnswer::Yes);
        page.Click(IDC_SAVE_TEXT);

        // A number typed without Enter is taken when the chooser is left.
        typeNumber("7");
        // Clicking the editor takes the focus from the chooser, which loads exercise 7 without
        // Enter.
        page.Click(IDC_EDITOR);
        afterLeaving = page.Text(IDC_EDITOR);
        Retype(page, IDC_EDITOR, "sete novo");
        boxes_.Answer(MessageAnswer::Yes);
        page.Click(IDC_SAVE_TEXT);

        // Typed and straight to the save button: nothing goes to exercise 7 under the name 8.
        Retype(page, IDC_EDITOR, "sete outra vez");
        // Typing 8 after editing exercise 7 and then clicking Save leaves the editor on exercise
        // 8's own text. The edit reaches neither file.
        typeNumber("8");
        boxes_.Answer(MessageAnswer::Yes);
        page.Click(IDC_SAVE_TEXT);
        afterStraightToSave = page.Text(IDC_EXERCISE_CHOOSER) + ": " + page.Text(IDC_EDITOR);
    });
    EXPECT_EQ("um", afterUnreadable);
    EXPECT_EQ("1", chooserAfterUnreadable);
    EXPECT_EQ("um novo\r\n", Read("Modulo2.1.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "Modulo2.4.txt"));
    EXPECT_EQ("sete", afterLeaving);
    EXPECT_EQ("sete novo\r\n", Read("Modulo2.7.txt"));
    EXPECT_EQ("8: oito", afterStraightToSave);
    EXPECT_EQ("oito\r\n", Read("Modulo2.8.txt"));
}

// With Exercicios1.txt missing, the module 3 editor is never filled and its read flag stays false.
// Saving is refused with an error naming Modulo3.1.txt, and that file keeps its contents. Once
// exercise 2 has been loaded, saving works.
TEST_F(Administration, AnEditorLeftEmptyByAFailedReadIsNeverSaved) {
    ::DeleteFileA((folder_ / "Exercicios1.txt").string().c_str());  // the reads after it are skipped
    Write("Modulo3.1.txt", "Ana\r\nRua A\r\nRio\r\nRJ\r\n2222\r\n");
    Write("Modulo3.2.txt", "Bia\r\n");
    const std::string before = Read("Modulo3.1.txt");
    std::string shownEmpty;
    InOptionsWindow([&](OptionsWindow& options) {
        options.ShowPage(OptionsWindow::kModule3Page);
        WindowDriver page(options.page(OptionsWindow::kModule3Page));
        shownEmpty = page.Text(IDC_EDITOR);
        Retype(page, IDC_EDITOR, "Novo");
        boxes_.Answer(MessageAnswer::Yes);
        page.Click(IDC_SAVE_TEXT);  // refused: the error of the file it never read
        // Once an exercise has been read, its text can be saved.
        ::SetWindowTextA(page.Control(IDC_EXERCISE_CHOOSER), "");
        page.Type(IDC_EXERCISE_CHOOSER, "2");
        page.PressKey(IDC_EXERCISE_CHOOSER, VK_RETURN);
        Retype(page, IDC_EDITOR, "Bia Lima");
        page.Click(IDC_SAVE_TEXT);
    });
    EXPECT_EQ("", shownEmpty);
    EXPECT_EQ(before, Read("Modulo3.1.txt"));
    EXPECT_EQ("Bia Lima\r\n", Read("Modulo3.2.txt"));
    ASSERT_GE(boxes_.shown.size(), 3u);  // restricted access, the refusal, the save question
    EXPECT_EQ(common::MessageIcon::Error, boxes_.shown[1].icon);
    EXPECT_NE(std::string::npos, boxes_.shown[1].text.find("Modulo3.1.txt"));
    EXPECT_EQ(0u, boxes_.PendingAnswers());
}

TEST_F(Administration, DeletingANameLeavesTheOneThatDiffersOnlyInCase) {
    // Both orders are tried, so the delete must depend on which line was selected, not on its
    // position in the file.
    for (const char* students : {"Ana\r\nANA\r\n", "ANA\r\nAna\r\n"}) {
        Write("Usuarios.txt", students);
        Write("Senhas.txt", "a\r\nb\r\n");
        Write("Posicao.txt", "1\r\n1\r\n");
        Write("Posicao2.txt", "1\r\n1\r\n");
        Write("Posicao3.txt", "1\r\n1\r\n");
        std::vector<std::string> listed;
        InOptionsWindow([&](OptionsWindow& options) {
            const HWND page = options.page(OptionsWindow::kDeletePage);
            const HWND list = ::GetDlgItem(page, IDC_DELETE_LIST);
            // The list is scanned by hand because LB_FINDSTRINGEXACT ignores case and could pick
            // "ANA".
            for (LRESULT i = 0; i < ::SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
                // 16 bytes is enough for these short names and their terminator.
                char text[16] = {};
                ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
                if (std::string(text) != "Ana") continue;
                ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
                ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_DELETE_LIST, LBN_SELCHANGE),
                               reinterpret_cast<LPARAM>(list));
                break;
            }
            boxes_.Answer(MessageAnswer::Yes);
            WindowDriver(page).Click(IDC_DELETE);
            for (LRESULT i = 0; i < ::SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
                char text[16] = {};
                ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
                listed.emplace_back(text);
            }
        });
        EXPECT_EQ(std::vector<std::string>{"ANA"}, listed) << students;
        EXPECT_EQ("ANA\r\n", Read("Usuarios.txt")) << students;
    }
}

// With Posicao3.txt missing, Enter in the password field submits the sign-up. It fails with an
// error naming that file, Usuarios.txt is left as it was, and Cancel then closes the dialog.
TEST_F(Administration, AFailedSignUpByEnterIsShown) {
    const std::string before = Read("Usuarios.txt");
    ::DeleteFileA((folder_ / "Posicao3.txt").string().c_str());
    WhenWindowAppears(kNewStudentTitle.str(), [&](HWND window) {
        WindowDriver dialog(window);
        dialog.Type(IDC_NEW_NAME, "Lia");
        dialog.Type(IDC_NEW_PASSWORD, "x");
        dialog.PressKey(IDC_NEW_PASSWORD, VK_RETURN);
        dialog.Click(IDCANCEL);
    });
    main_->RunCommand(IDM_NEW_STUDENT);
    ASSERT_EQ(1u, boxes_.shown.size());
    EXPECT_EQ(common::MessageIcon::Error, boxes_.shown[0].icon);
    EXPECT_NE(std::string::npos, boxes_.shown[0].text.find("Posicao3.txt"));
    EXPECT_EQ(before, Read("Usuarios.txt"));
}

TEST_F(Administration, LimitsAndAdministratorCredentialsAreRewritten) {
    // With all six limits present, Save starts disabled, is enabled by an edit and is disabled
    // again after saving. The saved value also updates tutor_.limits.
    tutor_.limits = {"15", "15", "5", "5", "10", "10"};
    bool enabledBefore = true, enabledAfterEdit = false, enabledAfterSave = true;
    std::string keptName;
    InOptionsWindow([&](OptionsWindow& options) {
        WindowDriver page(options.page(OptionsWindow::kLimitsPage));
        enabledBefore = ::IsWindowEnabled(page.Control(IDC_SAVE_LIMITS));
        ::SetWindowTextA(page.Control(IDC_LIMIT_FIRST + 2), "");
        page.Type(IDC_LIMIT_FIRST + 2, "7");  // module 2 time
        enabledAfterEdit = ::IsWindowEnabled(page.Control(IDC_SAVE_LIMITS));
        boxes_.Answer(MessageAnswer::Yes);
        page.Click(IDC_SAVE_LIMITS);
        enabledAfterSave = ::IsWindowEnabled(page.Control(IDC_SAVE_LIMITS));

        // The first click, with both fields empty, asks for the name. The second asks for the
        // password. The third saves both in upper case to Senha.rew, and the window stays open.
        WhenWindowAppears(kPasswordTitle.str(), [&](HWND window) {
            WindowDriver change(window);
            change.Click(IDC_CHANGE);
            change.Type(IDC_ADMIN_NAME, "professora");
            change.Click(IDC_CHANGE);
            change.Type(IDC_ADMIN_PASSWORD, "nova");
            change.Click(IDC_CHANGE);
            EXPECT_TRUE(::IsWindowVisible(window));  // it stays open
            change.Click(IDC_CLOSE);
        });
        WindowDriver(options.handle()).Click(IDC_CHANGE_ADMIN);
        // The window is reused: its fields keep what was typed.
        WhenWindowAppears(kPasswordTitle.str(), [&](HWND window) {
            keptName = WindowDriver(window).Text(IDC_ADMIN_NAME);
            WindowDriver(window).Click(IDC_CLOSE);
        });
        WindowDriver(options.handle()).Click(IDC_CHANGE_ADMIN);
    });
    EXPECT_FALSE(enabledBefore);
    EXPECT_TRUE(enabledAfterEdit);
    EXPECT_FALSE(enabledAfterSave);
    EXPECT_EQ("15\r\n15\r\n7\r\n5\r\n10\r\n10\r\n", Read("Tempo.txt"));
    EXPECT_EQ("7", tutor_.limits[2]);
    EXPECT_EQ("PROFESSORA\r\nNOVA\r\n", Read("Senha.rew"));
    EXPECT_EQ("PROFESSORA", keptName);
    const std::size_t shown = boxes_.shown.size();
    ASSERT_GE(shown, 4u);
    // The last two boxes are the name and password requests. Earlier boxes include the
    // restricted-access question and the limits save question.
    EXPECT_EQ(texts::kAdminNeedsName.str(), boxes_.shown[shown - 2].text);
    EXPECT_EQ(texts::kAdminNeedsPassword.str(), boxes_.shown[shown - 1].text);

    // The old credentials no longer open the options.
    boxes_.shown.clear();
    // Senha.rew now holds the new pair, so the shipped admin/tecladix is refused as a mismatch.
    WhenWindowAppears(kAccessTitle.str(), [&](HWND access) {
        WindowDriver dialog(access);
        dialog.Type(IDC_ADMIN_NAME, "admin");
        dialog.Type(IDC_ADMIN_PASSWORD, "tecladix");
        dialog.Click(IDOK);
        dialog.Click(IDCANCEL);
    });
    main_->RunCommand(IDM_ADVANCED);
    ASSERT_EQ(1u, boxes_.shown.size());
    EXPECT_EQ(texts::kPasswordMismatch.str(), boxes_.shown[0].text);
}

}  // namespace
}  // namespace tecladix
