// The tutor's windows under the harness display: a student signs up, signs in to a module,
// types its exercises, passes, goes on, and saves the place reached.
#include <windows.h>

#include <filesystem>
#include <functional>
#include <utility>

#include "tecladix/app/exercise_window.h"
#include "tecladix/app/modal_message_box.h"
#include "tecladix/app/resource.h"
#include "tecladix/core/labels.h"
#include "tecladix/core/texts.h"
#include "tutor_fixture.h"
#include "ui/testing/screenshot_path.h"
#include "ui/testing/window_driver.h"

namespace tecladix {
namespace {

using common::MessageAnswer;
using ui::testing::WhenWindowAppears;
using ui::testing::WindowDriver;

// The window scripts match windows by these captions.
constexpr AnsiText kStartTitle = CAPTION_START;
constexpr AnsiText kContinueTitle = CAPTION_CONTINUE;
constexpr AnsiText kNewStudentTitle = CAPTION_NEW_STUDENT;
constexpr AnsiText kApprovedTitle = CAPTION_APPROVED;
constexpr AnsiText kFailedTitle = CAPTION_FAILED;
constexpr AnsiText kEndTitle = CAPTION_END;

class ModuleFlow : public testing::TutorWindows {
protected:
    // Signs up through the main window's button, as a new student does.
    void SignUp(MainWindow& main, const std::string& name, const std::string& password) {
        // The script must be in place before `RunCommand` opens the window; it saves the student,
        // then Cancel closes the dialog.
        WhenWindowAppears(kNewStudentTitle.str(), [&](HWND window) {
            WindowDriver dialog(window);
            dialog.Type(IDC_NEW_NAME, name);
            dialog.Type(IDC_NEW_PASSWORD, password);
            dialog.Click(IDC_SAVE_STUDENT);
            dialog.Click(IDCANCEL);
        });
        main.RunCommand(IDM_NEW_STUDENT);
    }

    // Chooses the student in an open sign-in dialog and types the password.
    static void SignIn(const WindowDriver& dialog, const std::string& name, const std::string& password) {
        // `CB_SETCURSEL` sends no notification, so `CBN_SELCHANGE` is sent by hand for the dialog
        // to react as it would to the user's choice.
        const HWND names = dialog.Control(IDC_NAMES);
        const auto index =
            ::SendMessageA(names, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
        ::SendMessageA(names, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessageA(dialog.window(), WM_COMMAND, MAKEWPARAM(IDC_NAMES, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(names));
        dialog.Type(IDC_PASSWORD, password);
    }

    // Types every typing line of the exercise on screen exactly, ending with Enter where the
    // module does not finish lines by itself.
    static void TypeExercise(const WindowDriver& window, const ExerciseEngine& engine, int firstId) {
        // `typingLines` and `finishesAtModelLength` come from the engine's rules. Typing edits are
        // numbered in sequence from `firstId`: `IDC_UM` for module 1, `IDC_UM + 5` for modules 2
        // and 3 in these tests.
        for (int line = 0; line < engine.rules().typingLines; ++line) {
            window.Type(firstId + line, engine.ModelFor(line));
            if (!engine.rules().finishesAtModelLength) window.PressKey(firstId + line, VK_RETURN);
        }
    }
};

TEST_F(ModuleFlow, NewStudentSignsUpAndPassesTheFirstExercise) {
    MainWindow main(tutor_, false);
    ASSERT_TRUE(main.Create(nullptr));
    ::ShowWindow(main.handle(), SW_SHOWNORMAL);
    SignUp(main, "Joana", "Segredo");
    // The password is stored in lower case, "Segredo" becoming "segredo", and module 3's position
    // file starts at 1.
    EXPECT_EQ("Joana\r\n", Read("Usuarios.txt"));
    EXPECT_EQ("segredo\r\n", Read("Senhas.txt"));
    EXPECT_EQ("1\r\n", Read("Posicao3.txt"));
    ASSERT_TRUE(WindowDriver(main.handle()).SaveScreenshot(ui::testing::ScreenshotPath("tecladix_main.png")));

    std::string caption, model, captionAfter;
    int errors = -1, keystrokes = -1;
    boxes_.Answer(MessageAnswer::Yes);  // on to the next exercise
    WhenWindowAppears(kStartTitle.str(), [&](HWND window) {
        WindowDriver dialog(window);
        // First the wrong password, which must only bring the mismatch message. Then Shift+Home
        // selects the field's text, so the new typing replaces it.
        SignIn(dialog, "Joana", "errada");
        dialog.Click(IDC_FROM_DISK);  // the wrong password: only a message
        dialog.PressKey(IDC_PASSWORD, VK_HOME, {VK_SHIFT});
        dialog.Type(IDC_PASSWORD, "SEGREDO");  // the field turns it into lower case
        // This script is registered inside the sign-in script because the exercise window opens
        // only from that dialog.
        WhenWindowAppears(texts::kCaptionStudent + "Joana" + texts::kCaptionExercise + "1", [&](HWND exercise) {
            WindowDriver typing(exercise);
            caption = typing.Text();
            model = typing.Text(IDC_MODEL);
            // The exercise window keeps its object in `DWLP_USER`, which gives the test the engine
            // and its models.
            auto* self = reinterpret_cast<ExerciseWindow*>(::GetWindowLongPtrA(exercise, DWLP_USER));
            (void)typing.SaveScreenshot(ui::testing::ScreenshotPath("tecladix_exercise1.png"));
            // Registered before typing, since finishing the last line opens the approved window.
            WhenWindowAppears(kApprovedTitle.str(), [&](HWND approved) {
                errors = std::stoi(WindowDriver(approved).Text(IDC_RESULT_ERRORS));
                keystrokes = std::stoi(WindowDriver(approved).Text(IDC_RESULT_KEYS));
                WindowDriver(approved).PressKey(IDOK, VK_ESCAPE);
            });
            TypeExercise(typing, self->engine(), IDC_UM);
            // After the queued Yes the next exercise loads; the caption turning to exercise 2 is
            // the sign the move is done.
            ui::testing::PumpUntil(
                [&] { return typing.Text().find(texts::kCaptionExercise.str() + "2") != std::string::npos; });
            captionAfter = typing.Text();
            typing.Command(IDM_SAVE_DISK);
            typing.Click(IDC_CLOSE);
        });
        // Enter in the password field opens the exercise, so the scripts above run inside this key
        // press.
        dialog.PressKey(IDC_PASSWORD, VK_RETURN);
    });
    main.RunCommand(IDM_START1);

    // The mismatch box comes first, then the results box; no pending answers means the queued Yes
    // was used.
    ASSERT_GE(boxes_.shown.size(), 2u);
    EXPECT_EQ(texts::kPasswordMismatch.str(), boxes_.shown[0].text);
    EXPECT_EQ(texts::kResultsReady.str(), boxes_.shown[1].text);
    EXPECT_EQ(0, boxes_.PendingAnswers());
    EXPECT_EQ(
        "Usu\xe1"
        "rio: Joana - Exerc\xed"
        "cio: 1",
        caption);
    EXPECT_EQ("A casa fica perto da praia.", model);
    EXPECT_EQ(0, errors);
    // Module 1 lines finish at their length with no Enter, so keystrokes are the model's 27
    // characters × 10 lines = 270.
    EXPECT_EQ(static_cast<int>(model.size()) * 10, keystrokes);
    EXPECT_EQ(
        "Usu\xe1"
        "rio: Joana - Exerc\xed"
        "cio: 2",
        captionAfter);
    EXPECT_EQ("2\r\n", Read("Posicao.txt"));
    // The attempt is in the history with what the approved window showed.
    const auto history = History();
    ASSERT_EQ(1u, history.size());
    EXPECT_EQ("Joana", history[0].student);
    EXPECT_EQ(1, history[0].module);
    EXPECT_EQ(1, history[0].exercise);
    EXPECT_TRUE(history[0].approved);
    EXPECT_EQ(0, history[0].errors);
    EXPECT_EQ(keystrokes, history[0].keystrokes);
    EXPECT_EQ(static_cast<int>(model.size()) * 10, history[0].characters);
}

// Each position line belongs to the student on the same line of Usuarios.txt, so Joana's second
// line, 5, opens exercise 5.
TEST_F(ModuleFlow, ContinuingModuleOneOpensTheSavedPhrase) {
    Write("Usuarios.txt", "Rui\r\nJoana\r\n");
    Write("Senhas.txt", "r\r\nj\r\n");
    Write("Posicao.txt", "1\r\n5\r\n");
    MainWindow main(tutor_, false);
    ASSERT_TRUE(main.Create(nullptr));
    std::string caption, model;
    WhenWindowAppears(kContinueTitle.str(), [&](HWND window) {
        WindowDriver dialog(window);
        SignIn(dialog, "Joana", "j");
        WhenWindowAppears(texts::kCaptionStudent + "Joana" + texts::kCaptionContinuedExercise + "5",
                          [&](HWND exercise) {
                              caption = WindowDriver(exercise).Text();
                              model = WindowDriver(exercise).Text(IDC_MODEL);
                              WindowDriver(exercise).Click(IDC_CLOSE);
                          });
        dialog.Click(IDC_FROM_DISK);
    });
    main.RunCommand(IDM_CONTINUE1);
    // The continued caption has two blanks after the name, where a started one has one.
    EXPECT_EQ(
        "Usu\xe1"
        "rio: Joana  - Exerc\xed"
        "cio: 5",
        caption);
    EXPECT_EQ(
        "Meu irm\xe3"
        "o gosta de jogar futebol.",
        model);
}

TEST_F(ModuleFlow, ModuleThreeByEnterOnlyAndTheFloppyCarriesThePlace) {
    Write("Usuarios.txt", "Rui\r\n");
    Write("Senhas.txt", "r\r\n");
    MainWindow main(tutor_, false);
    ASSERT_TRUE(main.Create(nullptr));
    bool focusStayed = false;
    boxes_.Answer(MessageAnswer::Yes);
    // For this module the sign-in caption is the start caption followed by a blank.
    WhenWindowAppears(kStartTitle.str() + " ", [&](HWND window) {
        WindowDriver dialog(window);
        SignIn(dialog, "Rui", "r");
        WhenWindowAppears(texts::kCaptionStudent + "Rui" + texts::kCaptionExercise + "1", [&](HWND exercise) {
            WindowDriver typing(exercise);
            auto* self = reinterpret_cast<ExerciseWindow*>(::GetWindowLongPtrA(exercise, DWLP_USER));
            (void)typing.SaveScreenshot(ui::testing::ScreenshotPath("tecladix_exercise3.png"));
            typing.Type(IDC_UM + 5, self->engine().ModelFor(0));
            focusStayed = ::GetFocus() == typing.Control(IDC_UM + 5);
            typing.PressKey(IDC_UM + 5, VK_RETURN);
            WhenWindowAppears(kApprovedTitle.str(), [](HWND approved) { WindowDriver(approved).Click(IDOK); });
            for (int line = 1; line < 5; ++line) {
                typing.Type(IDC_UM + 5 + line, self->engine().ModelFor(line) + "xx");  // extra characters are free
                typing.PressKey(IDC_UM + 5 + line, VK_RETURN);
            }
            // Wait until the Yes answer has loaded exercise 2 before saving.
            ui::testing::PumpUntil([&] { return self->engine().number() == 2; });
            typing.Command(IDM_SAVE_FLOPPY);
            typing.Click(IDC_CLOSE);
        });
        dialog.Click(IDC_FROM_DISK);
    });
    main.RunCommand(IDM_START3);
    EXPECT_TRUE(focusStayed);
    // The floppy file holds the position reached, then the student's name.
    EXPECT_EQ("2\r\nRui\r\n", Read("floppy/Modulo3.tcx"));
    const auto history = History();
    ASSERT_EQ(1u, history.size());
    EXPECT_EQ(3, history[0].module);
    EXPECT_EQ(1, history[0].exercise);
    EXPECT_EQ(0, history[0].errors);  // the extra characters are free
    EXPECT_TRUE(history[0].approved);

    // Continuing from the floppy opens exercise 2; a missing disk gives its own box.
    std::string caption;
    WhenWindowAppears(kContinueTitle.str(), [&](HWND window) {
        WindowDriver dialog(window);
        SignIn(dialog, "Rui", "r");
        WhenWindowAppears(texts::kCaptionStudent + "Rui" + texts::kCaptionContinuedExercise + "2", [&](HWND exercise) {
            caption = WindowDriver(exercise).Text();
            WindowDriver(exercise).Click(IDC_CLOSE);
        });
        // Reading from the floppy opens exercise 2 as a continued exercise.
        dialog.Click(IDC_FROM_FLOPPY);
    });
    main.RunCommand(IDM_CONTINUE3);
    EXPECT_EQ(
        "Usu\xe1"
        "rio: Rui  - Exerc\xed"
        "cio: 2",
        caption);

    // An unreachable floppy folder: the read fails, one box with the floppy caption and text is
    // shown, and Cancel ends the dialog.
    tutor_.floppyFolder = "B:\\no-such-drive\\";
    boxes_.shown.clear();
    WhenWindowAppears(kContinueTitle.str(), [&](HWND window) {
        WindowDriver dialog(window);
        dialog.Click(IDC_FROM_FLOPPY);
        dialog.Click(IDCANCEL);
    });
    main.RunCommand(IDM_CONTINUE3);
    ASSERT_EQ(1u, boxes_.shown.size());
    EXPECT_EQ(texts::kFloppyReadCaption.str(), boxes_.shown[0].caption);
    EXPECT_EQ(texts::kFloppyReadFailed.str(), boxes_.shown[0].text);
}

TEST_F(ModuleFlow, AnUnreadableExerciseOrDecliningTwiceKeepsTheExerciseOnScreen) {
    Write("Usuarios.txt", "Rui\r\n");
    Write("Senhas.txt", "r\r\n");
    // Module 2 starts at exercise 1, and its second exercise file is removed.
    Write("Posicao2.txt", "1\r\n");
    ::DeleteFileA((folder_ / "Modulo2.2.txt").string().c_str());
    MainWindow main(tutor_, false);
    ASSERT_TRUE(main.Create(nullptr));
    const std::string exerciseOne = texts::kCaptionStudent + "Rui" + texts::kCaptionExercise + "1";
    std::string captionAfterMissing, savedAfterMissing, savedAfterDeclines, captionAtLast;
    std::size_t errorsShown = 0;
    // Answers in order: Yes to go on into the unreadable exercise 2, No twice to decline exercise
    // 1, Yes to go on from 0 back to exercise 1.
    boxes_.Answer(MessageAnswer::Yes).Answer(MessageAnswer::No).Answer(MessageAnswer::No).Answer(MessageAnswer::Yes);
    WhenWindowAppears(kStartTitle.str() + " ", [&](HWND window) {
        WindowDriver dialog(window);
        SignIn(dialog, "Rui", "r");
        WhenWindowAppears(exerciseOne, [&](HWND exercise) {
            WindowDriver typing(exercise);
            auto* self = reinterpret_cast<ExerciseWindow*>(::GetWindowLongPtrA(exercise, DWLP_USER));
            // Pumps until the state leaves Evaluated, that is, until the answer to the question
            // has been applied.
            const auto pass = [&] {
                WhenWindowAppears(kApprovedTitle.str(), [](HWND approved) { WindowDriver(approved).Click(IDOK); });
                TypeExercise(typing, self->engine(), IDC_UM + 5);
                ui::testing::PumpUntil([&] { return self->engine().state() != ExerciseState::Evaluated; });
            };
            pass();  // Yes: exercise 2 cannot be read
            captionAfterMissing = typing.Text();
            typing.Command(IDM_SAVE_DISK);
            savedAfterMissing = Read("Posicao2.txt");
            for (int declined = 0; declined < 2; ++declined) {
                pass();  // No, twice on exercise 1
                // Redo clears the lines, so the same exercise can be typed again.
                typing.Click(IDC_REDO);
            }
            typing.Command(IDM_SAVE_DISK);
            savedAfterDeclines = Read("Posicao2.txt");
            pass();  // Yes: exercise 1 again
            captionAtLast = typing.Text() + " / " + self->engine().ModelFor(0);
            typing.Click(IDC_CLOSE);
        });
        dialog.Click(IDC_FROM_DISK);
    });
    main.RunCommand(IDM_START2);
    for (const auto& box : boxes_.shown) errorsShown += box.icon == common::MessageIcon::Error ? 1 : 0;
    EXPECT_EQ(exerciseOne, captionAfterMissing);
    EXPECT_EQ("1\r\n", savedAfterMissing);
    // The two declines bring the position from 1 to 0, which is what the save stores.
    EXPECT_EQ("0\r\n", savedAfterDeclines);
    // Going on from 0 loads exercise 1 again, with the first line of its file as the model.
    EXPECT_EQ(exerciseOne + " / " + SplitLines(Read("Modulo2.1.txt"))[0], captionAtLast);
    EXPECT_EQ(1u, errorsShown);  // Modulo2.2.txt only
    EXPECT_EQ(0u, boxes_.PendingAnswers());
}

// The program's own message boxes are used here instead of scripted answers, so ownership and
// disabling are real.
TEST_F(ModuleFlow, TheEvaluationBoxIsModalOverTheExerciseWindow) {
    Write("Usuarios.txt", "Rui\r\n");
    Write("Senhas.txt", "r\r\n");
    ModalMessageBox systemBoxes;  // the program's own boxes, answered by clicking them
    // Same data and floppy folder as the fixture's tutor, with the real boxes in place of the
    // scripted ones.
    Tutor tutor{tutor_.data, tutor_.floppyFolder, systemBoxes, {}, {}};
    MainWindow main(tutor, false);
    ASSERT_TRUE(main.Create(nullptr));
    systemBoxes.SetFallbackOwner(main.handle());
    HWND exerciseWindow = nullptr, owner = nullptr;
    bool enabledUnderBox = true;
    int errors = -1;
    WhenWindowAppears(kStartTitle.str(), [&](HWND window) {
        WindowDriver dialog(window);
        SignIn(dialog, "Rui", "r");
        WhenWindowAppears(texts::kCaptionStudent + "Rui" + texts::kCaptionExercise + "1", [&](HWND exercise) {
            exerciseWindow = exercise;
            WindowDriver typing(exercise);
            auto* self = reinterpret_cast<ExerciseWindow*>(::GetWindowLongPtrA(exercise, DWLP_USER));
            // The product-titled box is the first one after typing. Its owner and whether the
            // exercise window is enabled are read while it is open.
            WhenWindowAppears(texts::kProductTitle.str(), [&](HWND box) {
                owner = ::GetWindow(box, GW_OWNER);
                enabledUnderBox = ::IsWindowEnabled(exercise) != FALSE;
                WindowDriver(box).Click(IDOK);
            });
            WhenWindowAppears(kApprovedTitle.str(), [&](HWND approved) {
                errors = std::stoi(WindowDriver(approved).Text(IDC_RESULT_ERRORS));
                WindowDriver(approved).Click(IDOK);
            });
            // No to the next exercise leaves the engine Declined, which ends the pumping below.
            WhenWindowAppears(texts::kNextExerciseCaption.str(),
                              [](HWND question) { WindowDriver(question).Click(IDNO); });
            TypeExercise(typing, self->engine(), IDC_UM);
            ui::testing::PumpUntil([&] { return self->engine().state() == ExerciseState::Declined; });
            typing.Click(IDC_CLOSE);
        });
        dialog.Click(IDC_FROM_DISK);
    });
    main.RunCommand(IDM_START1);
    ASSERT_NE(nullptr, exerciseWindow);
    EXPECT_EQ(exerciseWindow, owner);
    EXPECT_FALSE(enabledUnderBox);  // no Enter can reach its lines and evaluate again
    EXPECT_EQ(0, errors);
}

TEST_F(ModuleFlow, EscapeKeepsTheExerciseOnlyLeaveOrTheCloseBoxEndIt) {
    Write("Usuarios.txt", "Rui\r\n");
    Write("Senhas.txt", "r\r\n");
    MainWindow main(tutor_, false);
    ASSERT_TRUE(main.Create(nullptr));
    // Both ways of closing are tried: the leave button, and the system close command the title
    // bar's close box sends.
    const std::pair<const char*, std::function<void(const WindowDriver&)>> ways[] = {
        {"leave button", [](const WindowDriver& typing) { typing.Click(IDC_CLOSE); }},
        {"close box", [](const WindowDriver& typing) { ::PostMessageA(typing.window(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const auto& [way, close] : ways) {
        bool openAfterEscape = false, typedTextKept = false, closed = false;
        HWND signIn = nullptr;
        WhenWindowAppears(kStartTitle.str(), [&](HWND window) {
            signIn = window;
            WindowDriver dialog(window);
            SignIn(dialog, "Rui", "r");
            WhenWindowAppears(texts::kCaptionStudent + "Rui" + texts::kCaptionExercise + "1", [&](HWND exercise) {
                WindowDriver typing(exercise);
                typing.Type(IDC_UM, "A ca");
                // Escape on two typing lines must neither close the exercise window nor the
                // sign-in dialog, and must not clear the typed "A ca".
                typing.PressKey(IDC_UM, VK_ESCAPE);
                typing.PressKey(IDC_UM + 1, VK_ESCAPE);
                ui::testing::Pump();
                openAfterEscape = ::IsWindow(exercise) && ::IsWindowVisible(exercise) && ::IsWindow(window);
                typedTextKept = openAfterEscape && typing.Text(IDC_UM) == "A ca";
                close(typing);
                // `PumpUntil` returns whether the window disappeared in time.
                closed = ui::testing::PumpUntil([&] { return !::IsWindowVisible(exercise); });
            });
            dialog.Click(IDC_FROM_DISK);
        });
        main.RunCommand(IDM_START1);
        EXPECT_TRUE(openAfterEscape) << way;
        EXPECT_TRUE(typedTextKept) << way;
        EXPECT_TRUE(closed) << way;
        EXPECT_FALSE(::IsWindow(signIn)) << way;  // the sign-in dialog closes after its exercise
    }
}

// Completing a module leaves the focus on "&Sair", the one button still to press, so Enter
// leaves the window (modules 1 and 2 complete in different ways).
TEST_F(ModuleFlow, CompletingAModuleFocusesTheLeaveButton) {
    Write("Usuarios.txt", "Rui\r\n");
    Write("Senhas.txt", "r\r\n");
    // A phrase list with one phrase, so passing exercise 1 completes module 1.
    Write("Exercicios1.txt", "Oi.\r\n");
    // Module 2 continues from 20, the number the engine tests give module 2 as its last exercise,
    // so passing it completes the module.
    Write("Posicao2.txt", "20\r\n");
    MainWindow main(tutor_, false);
    ASSERT_TRUE(main.Create(nullptr));
    struct Case {
        int command;
        std::string dialogTitle;
        std::string exerciseTitle;
        int firstTyping;
    };
    const Case cases[] = {
        {IDM_START1, kStartTitle.str(), texts::kCaptionExercise + "1", IDC_UM},
        {IDM_CONTINUE2, kContinueTitle.str(), texts::kCaptionContinuedExercise + "20", IDC_UM + 5},
    };
    for (const Case& c : cases) {
        bool done = false, focusOnLeave = false, closedByEnter = false;
        // One Yes per case, to go on after the approval.
        boxes_.Answer(MessageAnswer::Yes);
        WhenWindowAppears(c.dialogTitle, [&](HWND window) {
            WindowDriver dialog(window);
            SignIn(dialog, "Rui", "r");
            WhenWindowAppears(texts::kCaptionStudent + "Rui" + c.exerciseTitle, [&](HWND exercise) {
                WindowDriver typing(exercise);
                auto* self = reinterpret_cast<ExerciseWindow*>(::GetWindowLongPtrA(exercise, DWLP_USER));
                WhenWindowAppears(kApprovedTitle.str(), [](HWND approved) { WindowDriver(approved).Click(IDOK); });
                WhenWindowAppears(kEndTitle.str(), [](HWND end) { WindowDriver(end).Click(IDOK); });
                TypeExercise(typing, self->engine(), c.firstTyping);
                done = ui::testing::PumpUntil(
                    [&] { return typing.Text().find(texts::kCaptionModuleDone.str()) != std::string::npos; });
                // One more pump before reading the focus, so messages still queued are handled
                // first.
                ui::testing::Pump();
                focusOnLeave = ::GetFocus() == typing.Control(IDC_CLOSE);
                if (focusOnLeave) typing.PressKey(IDC_CLOSE, VK_RETURN);
                closedByEnter = ui::testing::PumpUntil([&] { return !::IsWindowVisible(exercise); });
                // If Enter did not close it, the click does, so a failing case cannot leave the
                // window open and hold up the next one.
                if (!closedByEnter) typing.Click(IDC_CLOSE);
            });
            dialog.Click(IDC_FROM_DISK);
        });
        main.RunCommand(c.command);
        EXPECT_TRUE(done) << c.dialogTitle;
        EXPECT_TRUE(focusOnLeave) << c.dialogTitle;
        EXPECT_TRUE(closedByEnter) << c.dialogTitle;
    }
    // One history line per case, in the order the cases ran.
    const auto history = History();
    ASSERT_EQ(2u, history.size());
    EXPECT_EQ(1, history[0].module);
    EXPECT_EQ(1, history[0].exercise);
    EXPECT_EQ(2, history[1].module);
    EXPECT_EQ(20, history[1].exercise);
}

// A history that cannot be written (here a folder where the file should be) is reported,
// and the exercise goes on: the result is shown and the place can still be saved.
TEST_F(ModuleFlow, AnUnwritableHistoryIsShownAndTheExerciseGoesOn) {
    Write("Usuarios.txt", "Rui\r\n");
    Write("Senhas.txt", "r\r\n");
    Write("Posicao.txt", "1\r\n");
    // A folder named like the history file makes the file impossible to write.
    std::filesystem::create_directories(folder_ / "Historico.txt");
    MainWindow main(tutor_, false);
    ASSERT_TRUE(main.Create(nullptr));
    bool approvedShown = false;
    boxes_.Answer(MessageAnswer::Yes);
    WhenWindowAppears(kStartTitle.str(), [&](HWND window) {
        WindowDriver dialog(window);
        SignIn(dialog, "Rui", "r");
        WhenWindowAppears(texts::kCaptionStudent + "Rui" + texts::kCaptionExercise + "1", [&](HWND exercise) {
            WindowDriver typing(exercise);
            auto* self = reinterpret_cast<ExerciseWindow*>(::GetWindowLongPtrA(exercise, DWLP_USER));
            WhenWindowAppears(kApprovedTitle.str(), [&](HWND approved) {
                approvedShown = true;
                WindowDriver(approved).Click(IDOK);
            });
            TypeExercise(typing, self->engine(), IDC_UM);
            // Number 2 shows the Yes was followed even though writing the history failed.
            ui::testing::PumpUntil([&] { return self->engine().number() == 2; });
            typing.Command(IDM_SAVE_DISK);
            typing.Click(IDC_CLOSE);
        });
        dialog.Click(IDC_FROM_DISK);
    });
    main.RunCommand(IDM_START1);
    EXPECT_TRUE(approvedShown);
    EXPECT_EQ("2\r\n", Read("Posicao.txt"));
    bool historyReported = false;
    // The history failure must come as an error box that names the file.
    for (const auto& box : boxes_.shown)
        historyReported = historyReported || (box.icon == common::MessageIcon::Error &&
                                              box.text.find("Historico.txt") != std::string::npos);
    EXPECT_TRUE(historyReported);
}

}  // namespace
}  // namespace tecladix
