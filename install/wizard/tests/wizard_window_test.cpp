// The wizard's real windows under Wine: a run's wizard walked with Next and Back, Cancel
// with the run's question, the close box refused, pages passed over, a page alone, a window
// placed by its position, the language changed on the language page, the component page's
// boxes beside the rows of its tree.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "install/run/custom_install.h"
#include "install/framework/recording_install_system.h"
#include "install/translator/installation_tables.h"
#include "install/wizard/install_dialogs.h"
#include "install/wizard/win32_wizard_windows.h"
#include "install/wizard/wizard_form.h"
#include "ui/testing/screenshot_path.h"
#include "ui/testing/window_driver.h"

namespace install {
namespace {

using ui::testing::Pump;
using ui::testing::PumpUntil;
using ui::testing::WhenWindowAppears;

// Application seen by the form: fixed command-line parameters, no main form, and a count of
// Terminate calls in place of ending the program, so a test can read how often the run asked to
// quit.
class ScriptedApplication final : public TInstallApplication {
public:
    std::vector<std::string> Parameters() override { return {"install.exe", "-sC:\\SETUP"}; }
    TInstallMainForm* MainForm() override { return nullptr; }
    void Terminate() override { ++terminated; }
    // Does nothing; the tests drive the message loop themselves through Pump and PumpUntil.
    void ProcessMessages() override {}
    int terminated = 0;
};

// Owner of every component a test creates, and also the host that hands the scripted application
// to code asking for one.
class WizardForm final : public TInstallForm, public TInstallApplicationHost {
public:
    // Keeps a reference to the application, so the application must outlive the form; the fixture
    // declares app before form, which gives that order.
    WizardForm(InstallSystem& system, TInstallApplication& app) : TInstallForm(system), app_(app) {}
    TInstallApplication* Application() override { return &app_; }

private:
    TInstallApplication& app_;
};

// The page shown in a wizard window: its one visible child.
HWND ShownPage(HWND wizard) {
    // Returns the first visible direct child in z-order, or nullptr when no child is visible.
    for (HWND child = ::GetWindow(wizard, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (::IsWindowVisible(child)) return child;
    return nullptr;
}

// A missing control gives a null handle, and IsWindowVisible reports FALSE for it, so an absent
// button reads as hidden.
bool Visible(HWND page, int id) { return ::IsWindowVisible(::GetDlgItem(page, id)) != FALSE; }

// Clicks a button of the shown page and lets the wizard react.
void Press(HWND wizard, int id) {
    // The page is looked up at the moment of the click, so after a page change the next Press
    // reaches the new page's buttons.
    ui::testing::WindowDriver(ShownPage(wizard)).Click(id);
    // Lets the click's messages run before the caller checks what changed.
    Pump();
}

// Builds an installation with a translator on a form; each test places managers and pages, calls
// Loaded, then opens the windows with Run or a Broadcast while WhenWindowAppears handlers drive
// them.
class WizardWindow : public ::testing::Test {
protected:
    // form is built from system and app, which are declared before it and so already exist.
    WizardWindow() : form(system, app) {
        translator = &form.Create<TTranslator>();
        ConfigureMainTranslator(*translator);  // Portuguese shown
        install = &form.Create<TInstall>();
        install->SetName("Install");
        // Opens the installation's loading phase; tests place their components and must then call
        // Loaded to close it.
        install->BeginLoading();
        // With RunAutomatic off the run leaves the program open at its end, which the first test
        // checks through terminated staying 0.
        install->RunAutomatic = false;
    }
    // Resets the wizard windows setting to null, so nothing refers to this fixture's windows
    // member once the test ends.
    ~WizardWindow() override { SetWizardWindows(nullptr); }

    void Loaded() { install->Loaded(); }

    template <typename T>
    T& Place(const std::string& name, TDialogManager* manager = nullptr, int order = -1) {
        T& object = form.Create<T>();
        object.SetName(name);
        object.BeginLoading();
        object.SetContainer(install);
        object.Loaded();
        // if constexpr drops the page setters for managers and file groups, which do not have
        // them.
        if constexpr (std::is_base_of_v<TCustomBaseInstallDlg, T>) {
            if (manager) object.SetDialogManager(manager);
            if (order >= 0) object.SetPageOrder(order);
        }
        return object;
    }
    TDialogManager& Manager(const std::string& name, TManagerType type) {
        TDialogManager& manager = Place<TDialogManager>(name);
        // The type is set after Place has already loaded the manager.
        manager.ManagerType = type;
        return manager;
    }
    // Runs the installation as the main form's first activation does.
    void Run() {
        try {
            // An exception out of Process goes to HandleException rather than to the test, so an
            // abort raised in a wizard is handled the run's way.
            install->Process();
        } catch (...) {
            install->HandleException(std::current_exception());
        }
    }

    RecordingInstallSystem system;
    ScriptedApplication app;
    WizardForm form;
    TTranslator* translator = nullptr;
    TInstall* install = nullptr;
    // Declared last: built after the form and destroyed before it, after the destructor body has
    // cleared the setting.
    Win32WizardWindows windows;
};

// The before-install pages sort by order into Language (0), Welcome (10), Question (50); after the
// last Finish the good-install manager opens its one page in a window of its own.
TEST_F(WizardWindow, NextBackAndFinishWalkThePagesInOrder) {
    TDialogManager& before = Manager("DialogManager", TManagerType::dmBeforeInstall);
    Manager("DialogManager1", TManagerType::dmAfterGoodInstall);
    Place<TWelcomeDlg>("Welcome");  // Order 10
    Place<TRebootDlg>("Question", &before, 50);
    Place<TSelectLanguageDlg>("Language");  // Order 0
    Place<TGoodInstallationDlg>("Good");    // the good end's only page
    Loaded();

    // Captions of the wizard as it moves; the caption follows the page shown.
    std::vector<std::string> seen;
    bool goodShown = false;
    // The caption is Portuguese because the fixture's translator shows Portuguese.
    WhenWindowAppears("Selecionar um idioma", [&](HWND wizard) {
        HWND page = ShownPage(wizard);
        EXPECT_FALSE(Visible(page, BackBtn));  // the first page
        // The first wizard is not topmost, in contrast with the end window checked below.
        EXPECT_FALSE(::GetWindowLongPtrA(wizard, GWL_EXSTYLE) & WS_EX_TOPMOST);
        EXPECT_TRUE(Visible(page, ProceedBtn));
        seen.push_back(ui::WindowText(wizard));
        // Next goes from Language to Welcome.
        Press(wizard, ProceedBtn);
        seen.push_back(ui::WindowText(wizard));
        EXPECT_TRUE(Visible(ShownPage(wizard), BackBtn));
        EXPECT_TRUE(
            ui::testing::WindowDriver(wizard).SaveScreenshot(ui::testing::ScreenshotPath("install_welcome.png")));
        // Back returns to Language; the two Nexts after it pass Welcome and reach Question, the
        // last page.
        Press(wizard, BackBtn);
        seen.push_back(ui::WindowText(wizard));
        Press(wizard, ProceedBtn);
        Press(wizard, ProceedBtn);
        seen.push_back(ui::WindowText(wizard));
        page = ShownPage(wizard);
        EXPECT_TRUE(Visible(page, FinishBtn));  // the last page shows Finish in place of Next
        EXPECT_FALSE(Visible(page, ProceedBtn));
        EXPECT_TRUE(
            ui::testing::WindowDriver(wizard).SaveScreenshot(ui::testing::ScreenshotPath("install_reboot.png")));
        // Registered before Finish is pressed, so the handler is in place whenever the end window
        // appears.
        WhenWindowAppears("Instala\xE7\xE3o terminada", [&](HWND good) {
            goodShown = true;
            HWND only = ShownPage(good);
            EXPECT_TRUE(Visible(only, FinishBtn));  // one page: Finish, no Back or Next
            EXPECT_FALSE(Visible(only, BackBtn));
            EXPECT_FALSE(Visible(only, ProceedBtn));
            EXPECT_TRUE(::GetWindowLongPtrA(good, GWL_EXSTYLE) & WS_EX_TOPMOST);  // the end stays on top
            EXPECT_TRUE(
                ui::testing::WindowDriver(good).SaveScreenshot(ui::testing::ScreenshotPath("install_good.png")));
            Press(good, FinishBtn);
        });
        // Finish on the last page ends the before-install wizard.
        Press(wizard, FinishBtn);
    });
    // The handlers above run inside the windows' message loops while Run is executing.
    Run();
    // The trace: Language, Next to Welcome, Back to Language, two Nexts to Question.
    EXPECT_EQ(seen, (std::vector<std::string>{"Selecionar um idioma", "Bem vindos", "Selecionar um idioma",
                                              "Desligar e Religar o Windows"}));
    EXPECT_TRUE(goodShown);
    EXPECT_EQ(app.terminated, 0);  // RunAutomatic is off: the program stays
}

TEST_F(WizardWindow, CancelAsksTheRunAndYesEndsWithTheBadPages) {
    Manager("DialogManager", TManagerType::dmBeforeInstall);
    Manager("DialogManager2", TManagerType::dmAfterBadInstall);
    Place<TWelcomeDlg>("Welcome");
    Place<TBadInstallationDlg>("Bad");
    Loaded();
    // OnUserAbort answers from this queue: No first, then Yes; asked counts the questions.
    std::deque<bool> answers = {false, true};
    int asked = 0;
    install->OnUserAbort = [&](TCustomInstall&, bool& quit) {
        ++asked;
        quit = answers.front();
        answers.pop_front();
    };

    bool badShown = false;
    WhenWindowAppears("Bem vindos", [&](HWND wizard) {
        // The close box and Alt+F4 are refused while the wizard runs.
        ::SendMessageA(wizard, WM_SYSCOMMAND, SC_CLOSE, 0);
        Pump();
        EXPECT_TRUE(::IsWindowVisible(wizard));
        EXPECT_EQ(asked, 0);

        Press(wizard, CancelBtn);  // No: the wizard goes on
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(::IsWindowVisible(wizard));
        EXPECT_EQ(ui::WindowText(wizard), "Bem vindos");

        // Registered before the Yes answer, because Yes ends the before-install wizard and the
        // bad-install page then opens.
        WhenWindowAppears("Instala\xE7\xE3o Incompleta", [&](HWND bad) {
            badShown = true;
            EXPECT_TRUE(ui::testing::WindowDriver(bad).SaveScreenshot(ui::testing::ScreenshotPath("install_bad.png")));
            Press(bad, FinishBtn);
        });
        // Yes, by the Esc key this time.
        ui::testing::WindowDriver(ShownPage(wizard)).PressKey(ProceedBtn, VK_ESCAPE);
        Pump();
    });
    Run();
    // Two questions, one per Cancel; after the bad page closes the run is no longer running.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(badShown);
    EXPECT_FALSE(install->Running());
}

TEST_F(WizardWindow, SkippedPagesAndAPageAlone) {
    TDialogManager& before = Manager("DialogManager", TManagerType::dmBeforeInstall);
    install->SetCurrentInstallType(TInstallType::itFull);
    // Without a form class of its own here, the welcome page alone stands in for a run-alone
    // page; the language page is skipped when there is no translator.
    auto& welcome = Place<TWelcomeDlg>("Welcome");
    Place<TSelectLanguageDlg>("Language");
    Loaded();
    // Freed after Loaded, so the language page skips and Welcome is both the first and the last
    // page.
    form.FreeComponent(translator);
    translator = nullptr;

    bool shown = false;
    // The caption is the untranslated English one now that no translator exists.
    WhenWindowAppears("Welcome", [&](HWND wizard) {
        shown = true;
        HWND page = ShownPage(wizard);
        EXPECT_FALSE(Visible(page, BackBtn));  // the skipped language page leaves it first
        Press(wizard, ProceedBtn);             // and the last: Next finishes
    });
    // Broadcasting BeforeInstall opens the before-install manager's wizard without going through
    // Process.
    install->Broadcast(install, bc::BeforeInstall, nullptr);
    EXPECT_TRUE(shown);

    // Alone (no manager): Next closes it with OK; Cancel raises the run's abort.
    welcome.SetDialogManager(nullptr);
    (void)before;
    WhenWindowAppears("Welcome", [&](HWND alone) {
        EXPECT_FALSE(Visible(ShownPage(alone), BackBtn));
        Press(alone, ProceedBtn);
    });
    // ExecuteDialog returns true once Next closes the lone page.
    EXPECT_TRUE(welcome.ExecuteDialog());
    WhenWindowAppears("Welcome", [&](HWND alone) { Press(alone, CancelBtn); });
    // No OnUserAbort handler is set here; the Cancel surfaces as EAIUserAbort from the WelcomePage
    // broadcast.
    EXPECT_THROW(install->Broadcast(install, bc::WelcomePage, nullptr), EAIUserAbort);
}

// The window is placed by the same rule PlaceDialog follows: right edge offset from the screen's
// right, bottom edge above the screen's bottom less a caption.
TEST_F(WizardWindow, PlacedBottomRightWithOffsets) {
    TDialogManager& before = Manager("DialogManager", TManagerType::dmBeforeInstall);
    before.Position = TAmbrelDialogPosition::adpBottomRight;
    before.RelativeLeftOffset = 10;
    before.RelativeTopOffset = 20;
    Place<TWelcomeDlg>("Welcome");
    Loaded();
    RECT placed{};
    // The rectangle is read while the wizard is open, before Next closes it.
    WhenWindowAppears("Bem vindos", [&](HWND wizard) {
        ::GetWindowRect(wizard, &placed);
        Press(wizard, ProceedBtn);
    });
    install->Broadcast(install, bc::BeforeInstall, nullptr);
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(placed.right, screenWidth - 10);
    EXPECT_EQ(placed.bottom, screenHeight - ::GetSystemMetrics(SM_CYCAPTION) - 20);
    // The window is 478 by 395 here; on a 1024 by 768 screen with a caption of 19 that gives left
    // 1024 - 10 - 478 = 536 and top 768 - 19 - 20 - 395 = 334.
    EXPECT_EQ(placed.right - placed.left, 478);
    EXPECT_EQ(placed.bottom - placed.top, 395);
}

TEST_F(WizardWindow, ChoosingALanguageTranslatesTheOpenPagesAtOnce) {
    Manager("DialogManager", TManagerType::dmBeforeInstall);
    Place<TSelectLanguageDlg>("Language");
    Place<TWelcomeDlg>("Welcome");
    Loaded();
    std::string before, after, welcomeButton;
    WhenWindowAppears("Selecionar um idioma", [&](HWND wizard) {
        HWND page = ShownPage(wizard);
        // Takes the first list view child of the page.
        HWND list = ::FindWindowExA(page, nullptr, "SysListView32", nullptr);
        ASSERT_NE(list, nullptr);
        // English and Portuguese: one row of two cells, Portuguese chosen.
        EXPECT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 1);
        // The Cancel text before the change, expected to be the Portuguese one.
        before = ui::WindowText(::GetDlgItem(page, CancelBtn));
        EXPECT_TRUE(
            ui::testing::WindowDriver(wizard).SaveScreenshot(ui::testing::ScreenshotPath("install_language.png")));
        // Click the English cell (the first column).
        RECT cell{};
        cell.top = 0;
        // For LVM_GETSUBITEMRECT the rectangle's top carries the column index and its left the
        // part wanted, so this asks for the label of column 0 of row 0 (the row index goes in
        // wParam).
        cell.left = LVIR_LABEL;
        ::SendMessageA(list, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&cell));
        // A point 30 pixels into the cell and halfway down it: a row from 20 to 38 is clicked at y
        // 29.
        const LPARAM at = MAKELPARAM(cell.left + 30, (cell.top + cell.bottom) / 2);
        ::SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageA(list, WM_LBUTTONUP, 0, at);
        Pump();
        // Read from the same page without reopening it, so a change here shows the translation was
        // applied at once.
        after = ui::WindowText(::GetDlgItem(page, CancelBtn));
        EXPECT_EQ(ui::WindowText(wizard), "Select a language");
        EXPECT_TRUE(ui::testing::WindowDriver(wizard).SaveScreenshot(
            ui::testing::ScreenshotPath("install_language_english.png")));
        Press(wizard, ProceedBtn);
        // Welcome's Cancel is read as soon as it shows, to confirm the page not yet shown was
        // translated too.
        welcomeButton = ui::WindowText(::GetDlgItem(ShownPage(wizard), CancelBtn));
        EXPECT_EQ(ui::WindowText(wizard), "Welcome");
        EXPECT_TRUE(ui::testing::WindowDriver(wizard).SaveScreenshot(
            ui::testing::ScreenshotPath("install_welcome_english.png")));
        Press(wizard, ProceedBtn);
    });
    install->Broadcast(install, bc::BeforeInstall, nullptr);
    EXPECT_EQ(before, "Cancelar");
    EXPECT_EQ(after, "Cancel");
    EXPECT_EQ(welcomeButton, "Cancel");  // the page not shown yet followed too
    EXPECT_EQ(translator->TranslateIntoLanguage(), TAmblLanguage::alEnglish);
}

}  // namespace
}  // namespace install

#include "install/engine/custom_install_file.h"
#include "install/engine/install_file_group.h"
#include "install/wizard/group_select_page.h"

namespace install {
namespace {

// Reads one cell of a list view row into a zeroed 128-byte buffer; at most 127 characters come
// back, and a failed read gives an empty string.
std::string DriveCell(HWND list, int row, int column) {
    char text[128] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

TEST_F(WizardWindow, UntickingAGroupTakesItsSizeOffItsDrive) {
    install->SetDestDir("\\Tecladix");
    Manager("DialogManager", TManagerType::dmBeforeInstall);
    Place<TInstallFileGroupsDlg>("Groups");
    int uniqueId = 0;
    // Each group gets one file of the given size and an id counting up from 1, so a group's size
    // equals its file's size.
    auto group = [&](const std::string& name, const std::string& folder, std::int32_t size) -> TInstallFileGroup& {
        TInstallFileGroup& g = Place<TInstallFileGroup>(name);
        g.SetGroupName(name);
        g.SetDestDir(folder);
        TInstallFile& file = form.Create<TInstallFile>();
        file.SetName(name + "File");
        file.BeginLoading();
        file.SetUniqueID(++uniqueId);
        file.SetContainer(&g);
        file.FileSize = size;
        file.Loaded();
        return g;
    };
    // Both groups are on drive C: Programas 5000 plus Ajuda 300 make the 5300 first shown.
    group("Programas", "C:\\Tecladix\\Programas", 5000);
    TInstallFileGroup& help = group("Ajuda", "C:\\Tecladix\\Ajuda", 300);
    help.Description = {"Description"};
    Loaded();

    std::string before, after;
    bool included = true;
    WhenWindowAppears("Selecionar os componentes a serem instalados.", [&](HWND wizard) {
        HWND page = ShownPage(wizard);
        HWND drives = ::GetDlgItem(page, kDriveList);
        EXPECT_EQ(DriveCell(drives, 0, 0), "C:");
        before = DriveCell(drives, 0, 1);
        // Rows: the installation, then its two groups; each has its box at its row's height.
        HWND helpBox = ::GetDlgItem(page, kFirstIncludeBox + 2);
        ASSERT_NE(helpBox, nullptr);
        EXPECT_EQ(::SendMessageA(helpBox, BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_TRUE(
            ui::testing::WindowDriver(wizard).SaveScreenshot(ui::testing::ScreenshotPath("install_components.png")));
        // Unticking Ajuda takes its 300 off drive C: 5300 becomes 5000.
        ui::testing::WindowDriver(page).Click(kFirstIncludeBox + 2);
        Pump();
        after = DriveCell(drives, 0, 1);
        // Read while the page is still open, right after the click.
        included = help.Include();
        Press(wizard, ProceedBtn);
    });
    install->Broadcast(install, bc::BeforeInstall, nullptr);
    char separator[8] = {};
    ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, sizeof separator);
    EXPECT_EQ(before, "5" + std::string(separator) + "300 bytes");  // "Bytes" in Portuguese
    EXPECT_EQ(after, "5" + std::string(separator) + "000 bytes");
    EXPECT_FALSE(included);
}

TEST_F(WizardWindow, TheSideColumnsFollowTheTreeWhenItScrollsAndEndBesideItsBar) {
    install->SetDestDir("\\Tecladix");
    Manager("DialogManager", TManagerType::dmBeforeInstall);
    Place<TInstallFileGroupsDlg>("Groups");
    // Twelve groups with file sizes 1 to 12, more rows than the tree can show.
    for (int i = 1; i <= 12; ++i) {  // more rows than the tree shows
        const std::string name = "Grupo" + std::to_string(i);
        TInstallFileGroup& g = Place<TInstallFileGroup>(name);
        // One name wider than the tree: it shows its horizontal scroll bar.
        g.SetGroupName(i == 12 ? name + " com um nome longo demais para a largura da lista de componentes" : name);
        g.SetDestDir("C:\\Tecladix\\" + name);
        TInstallFile& file = form.Create<TInstallFile>();
        file.SetName(name + "File");
        file.BeginLoading();
        file.SetUniqueID(100 + i);
        file.SetContainer(&g);
        file.FileSize = i;
        file.Loaded();
    }
    Loaded();

    std::string firstSize;
    // rowTop starts at -1 so a failed row lookup cannot match the box's top.
    int boxTop = 0, rowTop = -1;
    bool bar = false, spacersShown = false;
    int spacerHeight = 0, spacerBottom = 0, treeBottom = -1;
    WhenWindowAppears("Selecionar os componentes a serem instalados.", [&](HWND wizard) {
        HWND page = ShownPage(wizard);
        HWND tree = ::GetDlgItem(page, kGroupTree);
        // Three line-downs scroll the installation, Grupo1 and Grupo2 out of sight, leaving Grupo3
        // first.
        for (int i = 0; i < 3; ++i) ::SendMessageA(tree, WM_VSCROLL, SB_LINEDOWN, 0);
        Pump();
        // The first row in sight is now a group further down: its box and size stand beside it.
        HTREEITEM first = TreeView_GetFirstVisible(tree);
        RECT row{};
        // TVM_GETITEMRECT takes the item handle in the rectangle's own memory on input, hence the
        // copy into it.
        std::memcpy(&row, &first, sizeof first);
        if (first && ::SendMessageA(tree, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&row))) {
            POINT top{0, row.top};
            ::ClientToScreen(tree, &top);
            rowTop = top.y;
        }
        RECT box{};
        ::GetWindowRect(::GetDlgItem(page, kFirstIncludeBox), &box);
        boxTop = box.top;
        firstSize = ui::WindowText(::GetDlgItem(page, kFirstSizeLabel));
        // The tree has WS_HSCROLL in its style while its horizontal bar shows.
        bar = (::GetWindowLongPtrA(tree, GWL_STYLE) & WS_HSCROLL) != 0;
        HWND includeSpacer = ::GetDlgItem(page, kIncludeSpacer);
        HWND sizeSpacer = ::GetDlgItem(page, kSizeSpacer);
        spacersShown = ::IsWindowVisible(includeSpacer) && ::IsWindowVisible(sizeSpacer);
        RECT spacer{}, treeRect{};
        ::GetWindowRect(sizeSpacer, &spacer);
        ::GetWindowRect(tree, &treeRect);
        // The size spacer should be exactly a horizontal bar high and end where the tree ends,
        // filling the side columns beside the bar.
        spacerHeight = spacer.bottom - spacer.top;
        spacerBottom = spacer.bottom;
        treeBottom = treeRect.bottom;
        Press(wizard, ProceedBtn);
    });
    install->Broadcast(install, bc::BeforeInstall, nullptr);
    EXPECT_EQ(boxTop, rowTop);
    EXPECT_EQ(firstSize, "3 bytes");  // the installation, Grupo1 and Grupo2 scrolled away
    ASSERT_TRUE(bar);
    EXPECT_TRUE(spacersShown);
    EXPECT_EQ(spacerHeight, ::GetSystemMetrics(SM_CYHSCROLL));
    EXPECT_EQ(spacerBottom, treeBottom);
}

}  // namespace
}  // namespace install

#include "install/engine/notification_parameters.h"

namespace install {
namespace {

TEST_F(WizardWindow, ProgressWindowsOpenOnTheFirstUpdateAndCancelStopsTheCopy) {
    Manager("DialogManager3", TManagerType::dmDuringCopyFiles);
    Place<TCopyFileDlg>("CopyFileDlg");
    Place<TInstallStatusDlg>("Status");
    Loaded();
    // Every abort question is answered Yes.
    install->OnUserAbort = [](TCustomInstall&, bool& quit) { quit = true; };

    TMessageParameter reading("Reading file information...");
    install->Broadcast(install, bc::ShowStatusText, &reading);
    // Found by its class, with an empty caption.
    HWND status = ui::testing::FindProcessWindow("", "TInstallStatusForm");
    ASSERT_NE(status, nullptr);
    // The text sits in the status window's second child and is the translation of the pushed text.
    EXPECT_EQ(ui::WindowText(::GetWindow(::GetWindow(status, GW_CHILD), GW_HWNDNEXT)),
              "Lendo a informa\xE7\xE3o do arquivo\x85");
    EXPECT_TRUE(ui::testing::WindowDriver(status).SaveScreenshot(ui::testing::ScreenshotPath("install_status.png")));
    // Hiding pops the only text, the stack is left empty and the window hides.
    install->Broadcast(install, bc::HideStatusText, nullptr);
    EXPECT_FALSE(::IsWindowVisible(status));

    TFileStatusParameter file;
    file.FileName = "C:\\Tecladix\\tecladix.exe";
    file.FilePercent = 40;
    file.TotalPercent = 10;
    // The first Progress update opens the copy window.
    install->Broadcast(install, bc::Progress, &file);
    HWND copy = ui::testing::FindProcessWindow("Copiar os arquivos de instala\xE7\xE3o");
    ASSERT_NE(copy, nullptr);
    RECT placed{};
    ::GetWindowRect(copy, &placed);
    EXPECT_EQ(placed.right - placed.left, 474);
    // Bottom centre: 30 pixels above the bottom edge less a caption's height.
    EXPECT_EQ(placed.bottom, ::GetSystemMetrics(SM_CYSCREEN) - ::GetSystemMetrics(SM_CYCAPTION) - 30);
    EXPECT_TRUE(ui::testing::WindowDriver(copy).SaveScreenshot(ui::testing::ScreenshotPath("install_copy.png")));

    // With quit answered Yes, Cancel sets the shared archive's Abort flag; nothing is thrown here.
    ui::testing::WindowDriver(copy).Click(IDCANCEL);
    Pump();
    EXPECT_TRUE(install->Context().SharedArchive().Abort);
    // OperationEnds closes the copy window.
    install->Broadcast(install, bc::OperationEnds, nullptr);
    EXPECT_EQ(ui::testing::FindProcessWindow("Copiar os arquivos de instala\xE7\xE3o"), nullptr);
}

}  // namespace
}  // namespace install

#include "install/wizard/change_disk_form.h"

namespace install {
namespace {

TEST_F(WizardWindow, TheNextDiskPromptShowsTheDiskAndCancelAsksTheRun) {
    Manager("DialogManager4", TManagerType::dmChangeDisk);
    Place<TChangeDiskDlg>("ChangeDiskDlg");
    Loaded();
    TInstallFile& file = form.Create<TInstallFile>();
    TDiskParameter disk;
    disk.DiskNumber = 2;
    disk.Folder = "A:\\";
    // The file and the disk number with its folder go to the prompt together.
    TParameterList list{&file, &disk};
    // The first question (the close) gets No, the second (Cancel) gets Yes.
    std::deque<bool> answers = {false, true};
    install->OnUserAbort = [&](TCustomInstall&, bool& quit) {
        quit = answers.front();
        answers.pop_front();
    };

    std::string prompt, path;
    WhenWindowAppears(
        "A instala\xE7\xE3o necessita do disquete que vem a seguir na seq\xFC\xEAncia.", [&](HWND window) {
            prompt = ui::WindowText(::GetDlgItem(window, kPromptDiskLabel));
            path = ui::WindowText(::GetDlgItem(window, kPathEdit));
            // Focus starts on the install button.
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(window, kInstallBtn));
            EXPECT_TRUE(
                ui::testing::WindowDriver(window).SaveScreenshot(ui::testing::ScreenshotPath("install_disk.png")));
            ::SendMessageA(window, WM_CLOSE, 0, 0);  // the run says No: the prompt stays
            Pump();
            EXPECT_TRUE(::IsWindowVisible(window));
            // Proceed closes the prompt and marks the file's new disk as answered.
            ui::testing::WindowDriver(window).Click(IDOK);  // Proceed
        });
    install->Broadcast(install, bc::NextDisk, &list);
    EXPECT_EQ(prompt, "Favor inserir o disquete n\xFAmero  2");
    EXPECT_EQ(path, "A:\\");
    EXPECT_TRUE(file.NewDiskAnswered);

    WhenWindowAppears("A instala\xE7\xE3o necessita do disquete que vem a seguir na seq\xFC\xEAncia.",
                      [&](HWND window) { ui::testing::WindowDriver(window).Click(IDCANCEL); });
    // Cancel takes the queue's Yes, and the broadcast throws EAIUserAbort.
    EXPECT_THROW(install->Broadcast(install, bc::NextDisk, &list), EAIUserAbort);
}

}  // namespace
}  // namespace install

#include "install/wizard/open_folder_dialog.h"

namespace install {
namespace {

TEST(OpenFolderDialog, OpensOnTheNearestFolderAndReopensOnAFolderItMade) {
    ::RemoveDirectoryA("C:\\wizard-browse\\novo");
    ::CreateDirectoryA("C:\\wizard-browse", nullptr);
    TOpenFolderDialog browser;
    // Two levels do not exist, so the dialog should open on the nearest folder that does,
    // C:\wizard-browse.
    browser.Directory = "C:\\wizard-browse\\missing\\deeper";
    std::string opened, reopened;
    const char* caption = "Browse for Folder";
    WhenWindowAppears(caption, [&](HWND dialog) {
        // The dialog fills its path control after it opens, so the test waits until the control
        // has text.
        ASSERT_TRUE(PumpUntil([&] { return !ui::WindowText(::GetDlgItem(dialog, 0x7002)).empty(); }));
        opened = ui::WindowText(::GetDlgItem(dialog, 0x7002));
        // The handler for the dialog as it reopens on the folder just made; OK there closes it and
        // ends Browse.
        WhenWindowAppears(caption, [&](HWND again) {
            PumpUntil([&] { return ui::WindowText(::GetDlgItem(again, 0x7002)) == "C:\\wizard-browse\\novo"; });
            reopened = ui::WindowText(::GetDlgItem(again, 0x7002));
            ::SendMessageA(::GetDlgItem(again, IDOK), BM_CLICK, 0, 0);
        });
        // A path that does not exist, then the new-folder button: it is made at once.
        ::SetWindowTextA(::GetDlgItem(dialog, 0x7002), "C:\\wizard-browse\\novo");
        ::SendMessageA(::GetDlgItem(dialog, 0x7001), BM_CLICK, 0, 0);
    });
    // Browse returns true after OK and leaves the chosen folder in Directory.
    EXPECT_TRUE(browser.Browse(nullptr));
    EXPECT_EQ(opened, "C:\\wizard-browse");
    EXPECT_EQ(reopened, "C:\\wizard-browse\\novo");
    EXPECT_EQ(browser.Directory, "C:\\wizard-browse\\novo");
    const DWORD attributes = ::GetFileAttributesA("C:\\wizard-browse\\novo");
    // The new folder must exist on disk as a directory.
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
    ::RemoveDirectoryA("C:\\wizard-browse\\novo");
    ::RemoveDirectoryA("C:\\wizard-browse");
}

}  // namespace
}  // namespace install
