// The bookmark manager's main window, for real under the harness display: start-up with a
// collection and a configuration, adding from the clipboard, the clipboard monitor across
// processes, finding with regular expressions, copying, the hand-over from a second
// instance, and the closing question.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "brantlow/app/find_dialog/find_dialog_ids.h"
#include "brantlow/app/main_window/main_window.h"
#include "brantlow/app/main_window/main_window_ids.h"
#include "brantlow/app/main_window/window_storage.h"
#include "brantlow/app/options/options_dialog.h"
#include "brantlow/app/tests/test_files.h"
#include "brantlow/app/url_dialog/url_dialog_ids.h"
#include "brantlow/core/data_file.h"
#include "brantlow/core/text.h"
#include "brantlow/data/sample_collection.h"
#include "brantlow/startup/instance_manager.h"
#include "platform/clipboard.h"
#include "platform/handles.h"
#include "platform/registry.h"
#include "ui/menu.h"
#include "ui/testing/screenshot_path.h"
#include "ui/testing/window_driver.h"

namespace brantlow {
namespace {

using namespace std::chrono_literals;
using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;
using ui::testing::Pump;
using ui::testing::PumpUntil;
using ui::testing::WhenWindowAppears;
using ui::testing::WindowDriver;

// A message box keeps its text in the control with id 0xFFFF; this reads it.
std::string MessageText(HWND box) { return WindowDriver(box).Text(0xFFFF); }

// Runs a program and waits for its end; its exit code, or -1.
int RunProgram(const std::string& commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessA needs a writable command line, so a copy is passed.
    std::string line = commandLine;
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    const platform::ProcessHandles started(process);
    // The program may send to our windows while it runs: keep handling messages.
    PumpUntil([&] { return ::WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }, 20s);
    // Stays -1 if GetExitCodeProcess fails. If the program is still running after the wait, the
    // value read is STILL_ACTIVE, not an exit code.
    DWORD code = static_cast<DWORD>(-1);
    ::GetExitCodeProcess(process.hProcess, &code);
    return static_cast<int>(code);
}

// A data file of one bookmark.
void WriteOneBookmarkCollection(const std::string& path, const std::string& url) {
    StdFileSystem files;
    FileError error;
    // An empty file at path; error receives the reason if the create fails.
    auto output = files.Create(path, error);
    ASSERT_TRUE(output);
    DataFileWriter writer(*output);
    TURLInfo entry;
    entry.URL = url;
    entry.State = MakeState(45000);
    // The calls run in order and stop at the first failure; the header's count (1) must match the
    // number of records written.
    ASSERT_TRUE(writer.WriteHeader(1) && writer.WriteRecord(entry) && writer.Flush() && output->Close());
}

// The first bytes of a data file: its signature, 60002.
bool IsDataFile(const std::string& path) { return ReadText(path).rfind(std::string("\x62\xEA\0\0", 4), 0) == 0; }

// What a later instance does: the copy-data message with its command line to the hidden window.
void HandOverFromSecondInstance(const std::string& commandLine) {
    // The running instance is found by the class and title of its hidden window.
    HWND running = ::FindWindowA("TInstanceManager", "BrantlowURL1");
    ASSERT_TRUE(running);
    // The size leaves out the terminating zero, so the receiver gets exactly the characters of the
    // command line.
    COPYDATASTRUCT data{InstanceManager::kHandOverIdentifier, static_cast<DWORD>(commandLine.size()),
                        const_cast<char*>(commandLine.data())};
    // The running instance answers 1 when it accepts the hand-over.
    EXPECT_EQ(1, ::SendMessageA(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)));
}

std::string ProgramFolderOfTest() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    // Keeps the trailing backslash. Example: "c:\b\tests.exe" gives "c:\b\".
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

// A program folder with a configuration and the sample collection (and its page, so that
// loading does not save at once).
struct MainWindowTest : ::testing::Test {
    // A fresh temporary folder serves as the program folder; TearDown removes it.
    std::string folder = TempFolder("brantlow_window");
    InstanceManager instances;  // outlives the window, which hands it back at its end
    std::unique_ptr<TForm_Main> form;

    void SetUp() override {
        // The default configuration. Tests that need other settings overwrite it before calling
        // Start.
        WriteText(folder + "brantlow.ini", "[BrantlowURL]\r\nAutoSave=0\r\nIconInTray=1\r\nDescPrompt=1\r\n");
        StdFileSystem files;
        FileError error;
        auto output = files.Create(folder + "brantlow.btw", error);
        ASSERT_TRUE(output && WriteSampleCollection(*output));
        // The sample's page exists, though empty.
        WriteText(folder + "brantlow.html", "");
    }
    void TearDown() override {
        if (form && form->handle()) {
            // AutoSave is turned off and the list marked saved, so Destroy neither writes the
            // collection nor asks the closing question.
            form->Options().Options.AutoSave = false;
            form->Manager().SetSaved(true);
            form->Destroy();
        }
        form.reset();
        std::error_code ignored;
        // Any failure to remove the folder is ignored.
        std::filesystem::remove_all(folder, ignored);
    }
    void Start(std::vector<std::string> arguments = {}, InstanceManager* handOvers = nullptr) {
        MainWindowOptions options;
        // The program path points into the temporary folder, which is where the window looks for
        // brantlow.ini and brantlow.btw.
        options.programPath = folder + "brantlow.exe";
        options.arguments = std::move(arguments);
        options.instances = handOvers;
        // Destroying the window must not end the test's message loop.
        options.quitWhenDestroyed = false;
        form = std::make_unique<TForm_Main>(std::move(options));
        ASSERT_TRUE(form->CreateMain());
        form->Show(SW_SHOWNORMAL);
        // Gives the window time to lay out and load before the checks.
        Pump(100ms);
    }
    [[nodiscard]] WindowDriver Driver() const { return WindowDriver(form->handle()); }
    [[nodiscard]] int Count() { return form->Manager().URLList().Count(); }
    [[nodiscard]] std::string StatusPanel(int panel) const {
        char text[256] = {};
        ::SendMessageA(form->StatusBar(), SB_GETTEXTA, panel, reinterpret_cast<LPARAM>(text));
        return text;
    }
};

TEST_F(MainWindowTest, StartsWithTheCollectionAndTheConfiguration) {
    // Replaces the fixture's configuration before Start reads it.
    WriteText(folder + "brantlow.ini", "[BrantlowURL]\r\nAutoSave=0\r\nURLFirst=0\r\nShowDescPanel=1\r\n");
    Start();
    EXPECT_EQ("BrantlowURL 1.58", Driver().Text());
    // The sample collection holds ten bookmarks, and all of them are shown.
    EXPECT_EQ(10, Count());
    EXPECT_EQ(10, form->List().View().RowCount());
    // Panel 0 counts the URLs, panel 1 the save state, and panel 2 names the page.
    EXPECT_EQ("URLs: 10", StatusPanel(0));
    EXPECT_EQ("auto", StatusPanel(1));
    EXPECT_EQ("brantlow.html", StatusPanel(2));
    // URLFirst off: the description comes first.
    EXPECT_EQ("BrantlowURL home page: news and updates", form->List().CellText(0, 0));
    EXPECT_EQ("http://www.quillmoor.example/brantlow/", form->List().CellText(0, 1));
    // The description label puts the 1-based row number in front of the description.
    EXPECT_EQ("1: BrantlowURL home page: news and updates", ui::WindowText(form->DescLabel()));
    // The tray icon is shown even though this configuration does not set IconInTray.
    EXPECT_TRUE(form->TrayShown());
    EXPECT_TRUE(form->List().IsSelected(0));

    form->Options().Options.URLFirst = true;
    form->ApplySettings();
    // The columns are swapped by hand after the setting is applied, before the screenshot is
    // taken.
    form->Manager().SwapColumns();
    Pump(200ms);
    EXPECT_TRUE(Driver().SaveScreenshot(ui::testing::ScreenshotPath("brantlow_main.png")));
}

// The first run associates the data files with the program by the path it was started from.
TEST_F(MainWindowTest, TheFirstRunAssociatesTheDataFilesWithTheProgram) {
    (void)platform::DeleteRegistryTree(HKEY_CLASSES_ROOT, ".btw");
    // The line above deleted the association, so this start counts as the first run.
    Start({"-new"});
    const std::string program = folder + "brantlow.exe";
    EXPECT_EQ(program + " \"%1\"",
              platform::RegistryKey::Open(HKEY_CLASSES_ROOT, ".btw\\shell\\open\\command").ReadString(""));
    // The icon entry names the program path with icon index 0.
    EXPECT_EQ(program + ",0", platform::RegistryKey::Open(HKEY_CLASSES_ROOT, ".btw\\DefaultIcon").ReadString(""));
}

TEST_F(MainWindowTest, TheSchemeIconsOutliveTheListControlAndStayWithTheWindowObject) {
    Start();
    const HIMAGELIST icons = ListView_GetImageList(form->List().handle(), LVSIL_SMALL);
    ASSERT_EQ(11, ImageList_GetImageCount(icons));
    EXPECT_EQ(icons, ListView_GetImageList(form->List().handle(), LVSIL_NORMAL));
    form->Manager().SetSaved(true);
    // After Destroy the test still counts the images, which only works if the list is still alive.
    form->Destroy();
    // The control ended with the window; the icons are the window object's to free, once.
    EXPECT_EQ(11, ImageList_GetImageCount(icons));
}

TEST_F(MainWindowTest, AddSingleTakesTheURLFromTheClipboard) {
    Start();
    // The text before the URL becomes the description.
    ASSERT_TRUE(platform::WriteClipboardText(nullptr, "Gallery of examples http://gallery.example/"));
    Driver().PressKey(IDC_LIST, 'A', {VK_CONTROL});
    ASSERT_EQ(11, Count());
    EXPECT_EQ("http://gallery.example/", form->Manager().URLList().Items(10)->URL);
    EXPECT_EQ("Gallery of examples", form->Manager().URLList().Items(10)->Description);
    // Panel 1 shows "MOD" once the list has unsaved changes.
    EXPECT_EQ("MOD", StatusPanel(1));

    // Without a description the URL dialog asks for one; Esc cancels the add.
    ASSERT_TRUE(platform::WriteClipboardText(nullptr, "http://bare.example/"));
    // Set by the URL dialog's handler; it stays false if no dialog is asked for.
    bool asked = false;
    WhenWindowAppears("Add single URL", [&](HWND dialog) {
        asked = true;
        WindowDriver driver(dialog);
        EXPECT_EQ("http://bare.example/", driver.Text(IDC_EDIT_URL));
        // The visible cancel label marks the dialog as part of an add, where Esc cancels.
        EXPECT_TRUE(::IsWindowVisible(driver.Control(IDC_LABEL_CANCEL)));
        driver.Type(IDC_EDIT_DESC, "Bare page");
        driver.Click(IDOK);
    });
    // The command has no description to use, so the URL dialog opens, and the handler answers it.
    Driver().Command(IDM_URL_ADD_SINGLE);
    EXPECT_TRUE(asked);
    ASSERT_EQ(12, Count());
    EXPECT_EQ("Bare page", form->Manager().URLList().Items(11)->Description);
}

TEST_F(MainWindowTest, MonitorCapturesAnotherProgramsCopyButNeverItsOwn) {
    // DescPromptInCaptureMode=0 lets captured URLs be added without a dialog.
    WriteText(folder + "brantlow.ini", "[BrantlowURL]\r\nAutoSave=0\r\nDescPromptInCaptureMode=0\r\n");
    // What the clipboard holds when monitoring starts is not captured.
    ASSERT_TRUE(platform::WriteClipboardText(nullptr, "http://before.example/"));
    Start();
    // F7 turns on the clipboard monitor.
    Driver().PressKey(IDC_LIST, VK_F7);
    ASSERT_TRUE(form->Capture().ViewerOn());
    Pump(300ms);
    // Still ten: the clipboard's contents from before F7 were not captured.
    EXPECT_EQ(10, Count());

    // clip_writer.exe sits beside the test program and writes its argument to the clipboard.
    const std::string writer = ProgramFolderOfTest() + "clip_writer.exe";
    ASSERT_EQ(0, RunProgram("\"" + writer + "\" \"Copied elsewhere http://elsewhere.example/page\""));
    // The capture arrives through the window's messages, so the test pumps until the list grows.
    ASSERT_TRUE(PumpUntil([&] { return Count() == 11; }, 5s));
    EXPECT_EQ("http://elsewhere.example/page", form->Manager().URLList().Items(10)->URL);

    // The program's own copy: the row's URL goes to the clipboard and stays out of the list.
    form->List().View().SelectAll(false);
    form->List().SetSelected(2, true);
    Driver().PressKey(IDC_LIST, 'C', {VK_CONTROL});
    Pump(500ms);
    EXPECT_EQ("http://www.w3.org/TR/html401/", platform::ReadClipboardText(nullptr).value_or(""));
    // Still eleven: the program's own copy was not captured.
    EXPECT_EQ(11, Count());

    // Another copy from elsewhere after the own copy is still captured.
    ASSERT_EQ(0, RunProgram("\"" + writer + "\" \"ftp://files.example/pub\""));
    // A copy from another process after the own copy is captured again, making twelve.
    ASSERT_TRUE(PumpUntil([&] { return Count() == 12; }, 5s));

    Driver().Command(IDM_VIEW_MONITOR);
    // The menu command turns the monitor off.
    EXPECT_FALSE(form->Capture().ViewerOn());
}

TEST_F(MainWindowTest, ACapturePromptDoesNotKeepTheCopyingProgramWaiting) {
    WriteText(folder + "brantlow.ini", "[BrantlowURL]\r\nAutoSave=0\r\nMonitorClip=1\r\nDescMultiple=0\r\n");
    Start();
    ASSERT_TRUE(form->Capture().ViewerOn());
    Pump(300ms);
    bool writerEnded = false;
    // Set once the writer is started. The dialog's handler waits up to five seconds for this
    // process to end.
    HANDLE writer = nullptr;
    WhenWindowAppears("URL captured from clipboard", [&](HWND dialog) {
        // The writer must end while the prompt is still open. If writer is still null, this reads
        // false.
        writerEnded = writer && ::WaitForSingleObject(writer, 5000) == WAIT_OBJECT_0;
        WindowDriver driver(dialog);
        EXPECT_TRUE(::IsWindowVisible(driver.Control(IDC_CHECK_NO_PROMPT)));
        driver.Type(IDC_EDIT_DESC, "Named while capturing");
        driver.Click(IDOK);
    });
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string line = "\"" + ProgramFolderOfTest() + "clip_writer.exe\" http://prompted.example/";
    ASSERT_TRUE(
        ::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    // Owns the process handles for the rest of the test, so writer stays usable in the handler.
    const platform::ProcessHandles started(process);
    writer = process.hProcess;
    // Ten seconds allows for the writer's exit and the prompt being answered.
    ASSERT_TRUE(PumpUntil([&] { return Count() == 11; }, 10s));
    EXPECT_TRUE(writerEnded);
    // The description typed into the prompt is the new bookmark's description.
    EXPECT_EQ("Named while capturing", form->Manager().URLList().Items(10)->Description);
}

TEST_F(MainWindowTest, FindDialogFindsByRegularExpressionAndFiltersWithFindAll) {
    Start();
    WhenWindowAppears("Find bookmark", [](HWND dialog) {
        WindowDriver driver(dialog);
        driver.Type(IDC_EDIT_FIND, "^https://");
        // Turns on regular expressions before Find all runs.
        driver.Click(IDC_REGEXP);
        EXPECT_TRUE(driver.SaveScreenshot(ui::testing::ScreenshotPath("brantlow_find.png")));
        // Find all closes the dialog and filters the list to the matches.
        driver.Click(IDC_FIND_ALL);
    });
    Driver().PressKey(IDC_LIST, 'F', {VK_CONTROL});
    EXPECT_TRUE(form->Manager().FilterActive());
    ASSERT_EQ(3, form->List().Count());
    EXPECT_EQ("https://www.pcre.org/", form->List().Entry(0)->URL);
    // The count shows the matches over the total.
    EXPECT_EQ("URLs: 3/10", StatusPanel(0));
    // While a filter is active, the page name in panel 2 is shown in brackets.
    EXPECT_EQ("[brantlow.html]", StatusPanel(2));

    // Find next with a pattern over the descriptions, then clear the filter.
    Driver().Command(IDM_VIEW_CLEAR_FILTER);
    // Clearing the filter shows all ten rows again.
    EXPECT_EQ(10, form->List().Count());
    WhenWindowAppears("Find bookmark", [](HWND dialog) {
        WindowDriver driver(dialog);
        ::SetWindowTextA(driver.Control(IDC_EDIT_FIND), "");
        driver.Type(IDC_EDIT_FIND, "news(group)?$");
        driver.Click(IDOK);
    });
    Driver().Command(IDM_EDIT_FIND);
    // Find next selects the single row that matches, row 6.
    EXPECT_EQ(std::vector<int>{6}, form->List().View().SelectedRows());
    // Row 6 is shown as "7:", because the label numbers rows from 1.
    EXPECT_EQ("7: C++ newsgroup", ui::WindowText(form->DescLabel()));
}

TEST_F(MainWindowTest, CopyAsHTMLOfSeveralRowsGivesOneLineEachAndDeselects) {
    Start();
    form->List().View().SelectAll(false);
    // Three rows, 0, 3 and 7, so the copy gives three lines.
    for (int row : {0, 3, 7}) form->List().SetSelected(row, true);
    Driver().PressKey(IDC_LIST, 'H', {VK_CONTROL});
    // Row 7 has no description, so its link text is its URL. Each line ends with "\r\n".
    EXPECT_EQ(
        "<A HREF=\"http://www.quillmoor.example/brantlow/\">BrantlowURL home page: news and updates</A>\r\n"
        "<A HREF=\"ftp://ftp.example.org/pub/\">Public FTP archive</A>\r\n"
        "<A HREF=\"http://www.example.com/\">http://www.example.com/</A>\r\n",
        platform::ReadClipboardText(nullptr).value_or(""));
    // The copy deselects every row.
    EXPECT_EQ(0, form->List().View().SelectedCount());
}

TEST_F(MainWindowTest, EditOpensTheURLDialogAndWritesTheBookmark) {
    Start();
    form->List().View().SelectAll(false);
    form->List().SetSelected(7, true);
    WhenWindowAppears("Edit URL", [](HWND dialog) {
        WindowDriver driver(dialog);
        EXPECT_EQ("http://www.example.com/", driver.Text(IDC_EDIT_URL));
        EXPECT_FALSE(::IsWindowVisible(driver.Control(IDC_CHECK_NO_PROMPT)));
        driver.Type(IDC_EDIT_DESC, "Example domain");
        EXPECT_TRUE(driver.SaveScreenshot(ui::testing::ScreenshotPath("brantlow_url_dialog.png")));
        driver.Click(IDOK);
    });
    Driver().PressKey(IDC_LIST, 'E', {VK_CONTROL});
    EXPECT_EQ("Example domain", form->Manager().URLList().Items(7)->Description);
    // The edit marks the list unsaved.
    EXPECT_EQ("MOD", StatusPanel(1));
}

TEST_F(MainWindowTest, ASecondInstanceHandsItsFileOverAndEnds) {
    const std::string other = folder + "other.btw";
    WriteOneBookmarkCollection(other, "http://handed.example/");
    WriteText(folder + "other.html", "");
    // The test takes the primary instance's place, so the program started below finds it as
    // already running.
    ASSERT_EQ(InstanceManager::StartResult::Primary, instances.Start("brantlow.exe"));
    Start({}, &instances);
    // The built program is two folders above the test program.
    const std::string program = ProgramFolderOfTest() + "..\\..\\brantlow.exe";
    // The second instance hands its file over and exits with code 0.
    EXPECT_EQ(0, RunProgram("\"" + program + "\" \"" + other + "\""));
    // The hand-over replaces the open collection with the one-bookmark file.
    ASSERT_TRUE(PumpUntil([&] { return Count() == 1; }, 5s));
    EXPECT_EQ("http://handed.example/", form->Manager().URLList().Items(0)->URL);
    // The page name follows the handed-over collection.
    EXPECT_EQ("other.html", StatusPanel(2));
}

TEST_F(MainWindowTest, ClosingWithUnsavedChangesAndAutoSaveOffAsksAndNoKeepsTheFileUnchanged) {
    Start();
    ASSERT_TRUE(platform::WriteClipboardText(nullptr, "Unsaved page http://unsaved.example/"));
    // The add leaves an unsaved change.
    Driver().Command(IDM_URL_ADD_SINGLE);
    ASSERT_EQ(11, Count());
    ::SetWindowTextA(form->handle(), "Main window under test");  // the question has the program's caption
    std::string question;
    WhenWindowAppears("BrantlowURL 1.58", [&](HWND box) {
        question = MessageText(box);
        WindowDriver(box).Click(IDCANCEL);
    });
    ::PostMessageA(form->handle(), WM_CLOSE, 0, 0);
    // Waits until the closing question has been read and answered.
    PumpUntil([&] { return !question.empty(); }, 5s);
    Pump(100ms);
    EXPECT_EQ("Changes made to URL list have not been saved.\rSave now?", question);
    // Cancel keeps the program running.
    ASSERT_TRUE(::IsWindow(form->handle()));  // Cancel keeps the program running

    question.clear();
    WhenWindowAppears("BrantlowURL 1.58", [&](HWND box) {
        question = MessageText(box);
        WindowDriver(box).Click(IDNO);
    });
    ::PostMessageA(form->handle(), WM_CLOSE, 0, 0);
    // No closes without saving, and the window is destroyed.
    PumpUntil([&] { return form->handle() == nullptr; }, 5s);
    EXPECT_FALSE(question.empty());
    EXPECT_EQ(nullptr, form->handle());
    std::ifstream data(folder + "brantlow.btw", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(data), {}};
    // The data file on disk lacks the bookmark that was added.
    EXPECT_EQ(std::string::npos, bytes.find("unsaved.example"));
    // The configuration was written at the end.
    std::ifstream ini(folder + "brantlow.ini", std::ios::binary);
    const std::string config{std::istreambuf_iterator<char>(ini), {}};
    // The "[FindOptions]" section shows the configuration was written on close.
    EXPECT_NE(std::string::npos, config.find("[FindOptions]"));
}

TEST_F(MainWindowTest, TheSwitchMinStartsInTheTrayAndTheTrayRestores) {
    Start({"-min"});
    Pump(200ms);
    // -min starts minimized.
    EXPECT_TRUE(form->IsMinimized());
    EXPECT_FALSE(::IsWindowVisible(form->handle()));                            // only the tray icon remains
    ::SendMessageA(form->handle(), kTrayCallbackMessage, 1, WM_LBUTTONDBLCLK);  // TrayDblClick 4: restore
    Pump(100ms);
    EXPECT_FALSE(form->IsMinimized());
    // The tray callback restores the window: it is visible and no longer iconic.
    EXPECT_TRUE(::IsWindowVisible(form->handle()));
    EXPECT_FALSE(::IsIconic(form->handle()));
}

TEST_F(MainWindowTest, AnUnknownSwitchIsReportedAndDebugIsNot) {
    std::vector<std::string> shown;
    WhenWindowAppears("BrantlowURL 1.58", [&](HWND box) {
        shown.push_back(MessageText(box));
        WindowDriver(box).Click(IDOK);
    });
    // "/debug" is accepted without a report, while "-bogus" is reported.
    Start({"/debug", "-bogus"});
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(0u, shown[0].rfind("Unsupported command-line parameters: ", 0));
    EXPECT_NE(std::string::npos, shown[0].find("-bogus"));
    EXPECT_EQ(std::string::npos, shown[0].find("debug"));
    // The unknown switch does not stop the collection loading.
    EXPECT_EQ(10, Count());
}

TEST_F(MainWindowTest, TheTrayCannotOpenASecondDialogWhileOneIsOpen) {
    Start();
    form->List().SetSelected(0, true);
    bool grayedWhileOpen = false;
    WhenWindowAppears("Edit URL", [&](HWND dialog) {
        // Both tray commands that open dialogs are grayed while the edit dialog is open.
        grayedWhileOpen = (::GetMenuState(form->TrayMenu(), IDM_URL_ADD_SINGLE, MF_BYCOMMAND) & MF_GRAYED) &&
                          (::GetMenuState(form->TrayMenu(), IDM_URL_BROWSE_PAGE, MF_BYCOMMAND) & MF_GRAYED);
        WindowDriver(dialog).Click(IDCANCEL);
    });
    Driver().Command(IDM_EDIT_EDIT);
    EXPECT_TRUE(grayedWhileOpen);
    // Once the dialog has closed, the tray command is enabled again.
    EXPECT_FALSE(::GetMenuState(form->TrayMenu(), IDM_URL_ADD_SINGLE, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(MainWindowTest, ColumnWidthsAndRecentFilesAreKeptInTheRegistry) {
    Start();
    // Column 1 is given a width of 222 so that the width can be found again after a restart.
    form->List().View().SetColumnWidth(1, 222);
    ::SendMessageA(form->handle(), WM_CLOSE, 0, 0);
    // SendMessage closes the window before it returns, so its handle is already null here.
    ASSERT_EQ(nullptr, form->handle());
    Start();
    // The second start reads the width that the close stored.
    EXPECT_EQ(222, form->List().View().ColumnWidth(1));
    const HMENU file = ::GetSubMenu(form->MainMenu(), 0);
    // The current page, lower-cased, heads the recent files list.
    EXPECT_EQ("&1 " + LowerCase(folder + "brantlow.html"), ui::MenuCommandText(file, IDM_MRU_FIRST));
}

// A hand-over that arrives while a dialog is open waits until it has closed: the dialog's
// result reaches the collection it was opened for, and the handed-over one is left alone.
TEST_F(MainWindowTest, AHandOverWaitsUntilTheOpenDialogHasClosed) {
    // AutoSave=1, so OK in the options dialog saves the open collection.
    WriteText(folder + "brantlow.ini", "[BrantlowURL]\r\nAutoSave=1\r\n");
    WriteOneBookmarkCollection(folder + "other.btw", "http://handed.example/");
    WriteText(folder + "other.html", "");
    ASSERT_EQ(InstanceManager::StartResult::Primary, instances.Start("brantlow.exe"));
    Start({}, &instances);

    // The -1 start value is kept unless the handler runs.
    int countWhileOpen = -1;
    WhenWindowAppears(kOptionsCaption, [&](HWND dialog) {
        HandOverFromSecondInstance("\"c:\\brantlow\\brantlow.exe\" \"" + folder + "other.btw\"");
        Pump(100ms);
        // Still ten: the hand-over waits while the options dialog is open.
        countWhileOpen = Count();
        WindowDriver(dialog).Click(IDOK);
    });
    // F5 opens the options dialog.
    Driver().PressKey(IDC_LIST, VK_F5);
    EXPECT_EQ(10, countWhileOpen);
    ASSERT_TRUE(PumpUntil([&] { return Count() == 1; }, 5s));
    EXPECT_EQ("http://handed.example/", form->Manager().URLList().Items(0)->URL);
    // "OK" saved the list it was opened over into that list's own file.
    EXPECT_NE(std::string::npos, ReadText(folder + "brantlow.btw").find("http://www.w3.org/TR/html401/"));
    // Nothing of the first collection went into the handed-over file.
    EXPECT_EQ(std::string::npos, ReadText(folder + "other.btw").find("http://www.w3.org/TR/html401/"));

    form->List().SetSelected(0, true);
    WhenWindowAppears("Edit URL", [&](HWND dialog) {
        // The path is not quoted, since the folder has no spaces. It hands back the first
        // collection while the edit dialog is open over the second.
        HandOverFromSecondInstance("\"c:\\brantlow\\brantlow.exe\" " + folder + "brantlow.btw");
        Pump(100ms);
        countWhileOpen = Count();
        WindowDriver driver(dialog);
        driver.Type(IDC_EDIT_DESC, "Handed page");
        driver.Click(IDOK);
    });
    Driver().Command(IDM_EDIT_EDIT);
    // Still the one bookmark of other.btw while the edit dialog is open.
    EXPECT_EQ(1, countWhileOpen);
    ASSERT_TRUE(PumpUntil([&] { return Count() == 10; }, 5s));
    // The edit was saved into other.btw, the file it was opened over, before brantlow.btw came
    // back.
    EXPECT_NE(std::string::npos, ReadText(folder + "other.btw").find("Handed page"));
}

// A data file of the old format, whose load shows a notice halfway through.
std::string OldFormatCollection(const std::string& url) {
    // The file's fixed opening bytes; the one record follows.
    std::string bytes("\x61\xEA\0\0\x01\0\0\0", 8);
    // Appends a 32-bit value, lowest byte first. Example: 5 gives the bytes 05 00 00 00.
    const auto int32 = [&](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i));
    };
    const double date = 44000.5;
    // The record: the URL's length, the URL itself, a 32-bit zero, and then the eight raw bytes of
    // the double.
    int32(static_cast<std::uint32_t>(url.size()));
    bytes += url;
    int32(0);
    bytes.append(reinterpret_cast<const char*>(&date), 8);
    return bytes;
}

// Start-up counts as a handler: a file handed over while one of its boxes is open (here the
// old-format notice, halfway through the load) is opened once the start-up has finished,
// and neither load disturbs the other.
TEST_F(MainWindowTest, AHandOverDuringTheStartUpBoxesWaitsForTheStartUp) {
    // Loading this file at start-up shows the notice that the handler below answers.
    WriteText(folder + "brantlow.btw", OldFormatCollection("http://old.example/"));
    const std::string other = folder + "other.btw";
    {
        StdFileSystem files;
        FileError error;
        auto output = files.Create(other, error);
        ASSERT_TRUE(output);
        DataFileWriter writer(*output);
        TURLInfo first, second;
        first.URL = "http://first.example/";
        first.State = MakeState(45000);
        second.URL = "http://second.example/";
        second.State = MakeState(45001);
        ASSERT_TRUE(writer.WriteHeader(2) && writer.WriteRecord(first) && writer.WriteRecord(second) &&
                    writer.Flush() && output->Close());
    }
    WriteText(folder + "other.html", "");
    const std::string otherBytes = ReadText(other);
    // The test takes the primary instance's place, so the hand-over message reaches this window.
    ASSERT_EQ(InstanceManager::StartResult::Primary, instances.Start("brantlow.exe"));
    int countWhileOpen = -1;
    std::string notice;
    // Registered before Start, because the notice appears during Start.
    WhenWindowAppears("BrantlowURL 1.58", [&](HWND box) {
        notice = MessageText(box);
        HandOverFromSecondInstance("\"c:\\brantlow\\brantlow.exe\" \"" + other + "\"");
        Pump(100ms);
        countWhileOpen = Count();
        WindowDriver(box).Click(IDOK);
    });
    Start({}, &instances);
    EXPECT_TRUE(notice.starts_with("You are trying to load an old format Brantlow file.")) << notice;
    // Zero while the start-up box is open, because the handed-over load has to wait.
    EXPECT_EQ(0, countWhileOpen);
    ASSERT_TRUE(PumpUntil([&] { return Count() == 2; }, 5s));
    Pump(200ms);
    ASSERT_EQ(2, Count());
    EXPECT_EQ("http://first.example/", form->Manager().URLList().Items(0)->URL);
    EXPECT_EQ("http://second.example/", form->Manager().URLList().Items(1)->URL);
    // The second record keeps the date written for it.
    EXPECT_EQ(45001.0, form->Manager().URLList().Items(1)->DateAdded());
    EXPECT_EQ("other.html", StatusPanel(2));
    EXPECT_EQ(otherBytes, ReadText(other));
    // The old-format file was not rewritten by its load.
    EXPECT_EQ(OldFormatCollection("http://old.example/"), ReadText(folder + "brantlow.btw"));
}

// An in-place edit of a row's label belongs to its bookmark: a capture that re-sorts the
// list while the edit is open does not move the text to the bookmark that took the row.
TEST_F(MainWindowTest, AnInPlaceEditEndsOnTheBookmarkItBeganOn) {
    // With in-place editing, kept sorting and the URL first, the label edited is the URL.
    WriteText(folder + "brantlow.ini",
              "[BrantlowURL]\r\nAutoSave=0\r\nEditInPlace=1\r\nKeepSorted=1\r\nURLFirst=1\r\n");
    Start();
    // Clicking column 0 sorts the list by URL.
    form->Manager().ColumnClick(0);  // sorted by URL
    const int row = 3;
    // The bookmark under the edited row, kept by pointer so that it can be checked after the rows
    // move.
    TURLInfo* const edited = form->List().Entry(row);
    const std::string editedURL = edited->URL;
    const HWND list = form->List().handle();
    ::SetFocus(list);
    form->List().View().EditLabel(row);
    const HWND edit = ListView_GetEditControl(list);
    // The edit control exists only while the label edit is open.
    ASSERT_TRUE(edit);
    ::SetWindowTextA(edit, "http://edited.example/");
    // A capture meanwhile: the new bookmark sorts first and every row moves down by one.
    form->Manager().AddBookmark("aaa://first/", "", 45000);
    form->Manager().ChangeEpilogue();
    // After the re-sort, the edited bookmark sits one row lower.
    ASSERT_EQ(edited, form->List().Entry(row + 1));
    TURLInfo* const takenOver = form->List().Entry(row);
    const std::string takenOverURL = takenOver->URL;
    ::SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
    Pump(50ms);
    EXPECT_FALSE(::IsWindow(edit));
    // The new text went to the bookmark the edit began on.
    EXPECT_EQ("http://edited.example/", edited->URL.View()) << editedURL;
    // The bookmark now at the edited row keeps its own URL.
    EXPECT_EQ(takenOverURL, takenOver->URL.View());
}

// A later instance's file is checked as a first start checks its own: anything but a
// collection or a page is reported, and the open collection stays.
TEST_F(MainWindowTest, AHandedOverFileOfAnotherTypeIsRefused) {
    // A file that is neither a collection nor a page.
    WriteText(folder + "notes.txt", "my notes");
    ASSERT_EQ(InstanceManager::StartResult::Primary, instances.Start("brantlow.exe"));
    Start({}, &instances);
    ::SetWindowTextA(form->handle(), "Main window under test");  // the box has the program's caption
    std::string shown;
    WhenWindowAppears("BrantlowURL 1.58", [&](HWND box) {
        shown = MessageText(box);
        WindowDriver(box).Click(IDOK);
    });
    HandOverFromSecondInstance("\"c:\\brantlow\\brantlow.exe\" " + folder + "notes.txt");
    // The path in the box is shown in lower case.
    EXPECT_EQ("Unsupported file type:\r" + LowerCase(folder) + "notes.txt", shown);
    // The page name is unchanged, still the sample's page.
    EXPECT_EQ(LowerCase(folder + "brantlow.html"), form->Options().Options.URLFileName);
    EXPECT_EQ(10, Count());
    Driver().PressKey(IDC_LIST, 'S', {VK_CONTROL});
    // Saving afterwards writes the open collection and leaves notes.txt untouched.
    EXPECT_EQ("my notes", ReadText(folder + "notes.txt"));
}

// A data file name as the page name in the configuration names its page: a save writes
// the data file and the page beside it, never one over the other.
TEST_F(MainWindowTest, ADataFileNameAsThePageNameKeepsTheDataFile) {
    WriteOneBookmarkCollection(folder + "x.btw", "http://x.example/");
    // The page name in the configuration names a data file.
    WriteText(folder + "brantlow.ini", "[BrantlowURL]\r\nAutoSave=0\r\nURLFileName=\"" + folder + "x.btw\"\r\n");
    Start();
    // The page name becomes the same name with the .html extension.
    EXPECT_TRUE(SameTextIgnoringCase(folder + "x.html", form->Options().Options.URLFileName));
    ASSERT_EQ(1, Count());
    // Marks the list unsaved, so that Ctrl+S writes both files.
    form->Manager().SetSaved(false);
    Driver().PressKey(IDC_LIST, 'S', {VK_CONTROL});
    // The data file is still a data file after the save.
    EXPECT_TRUE(IsDataFile(folder + "x.btw"));
    EXPECT_NE(std::string::npos, ReadText(folder + "x.html").find("http://x.example/"));
}

TEST_F(MainWindowTest, TheRecentFilesListKeepsTheLengthOfMRUCount) {
    // MRUCount=9 leaves room for all seven entries.
    WriteText(folder + "brantlow.ini", "[BrantlowURL]\r\nAutoSave=0\r\nMRUCount=9\r\n");
    std::vector<std::string> names;
    for (int i = 1; i <= 6; ++i) names.push_back("c:\\links\\list" + std::to_string(i) + ".html");
    // Six names are stored before Start reads them back.
    WindowStorage().SaveRecentFiles(names);
    Start();
    const HMENU file = ::GetSubMenu(form->MainMenu(), 0);
    // The current page is first, and the six stored names follow as entries 2 to 7.
    EXPECT_EQ("&1 " + LowerCase(folder + "brantlow.html"), ui::MenuCommandText(file, IDM_MRU_FIRST));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ("&" + std::to_string(i + 2) + " " + names[static_cast<std::size_t>(i)],
                  ui::MenuCommandText(file, IDM_MRU_FIRST + i + 1));
}

// With SingleClick on, a double click is one action and a single click another.
TEST_F(MainWindowTest, ATrayDoubleClickRunsItsActionOnce) {
    WriteText(folder + "brantlow.ini",
              "[BrantlowURL]\r\nAutoSave=0\r\nIconInTray=1\r\nTrayDblClick=0\r\nNoDuplicates=0\r\nSingleClick=1\r\n");
    Start();
    ASSERT_TRUE(platform::WriteClipboardText(nullptr, "Tray page http://tray.example/"));
    auto mouse = [&](std::initializer_list<UINT> messages) {
        for (UINT message : messages) ::SendMessageA(form->handle(), kTrayCallbackMessage, 1, message);
        // Pumps past the double-click time, so that a waiting single click has had time to run.
        Pump(std::chrono::milliseconds(::GetDoubleClickTime()) + 300ms);
    };
    // The full double-click sequence adds one bookmark: eleven.
    mouse({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP});
    EXPECT_EQ(11, Count());
    // A single click alone adds one more: twelve.
    mouse({WM_LBUTTONDOWN, WM_LBUTTONUP});
    EXPECT_EQ(12, Count());
}

// Keys with Alt held run no command of the list: they open the menus, and Alt+F4 closes.
TEST_F(MainWindowTest, KeysWithAltHeldAreLeftToTheSystem) {
    WriteText(folder + "brantlow.ini", "[BrantlowURL]\r\nAutoSave=0\r\nSingleKey=1\r\nNoDuplicates=0\r\n");
    Start();
    ::SetWindowTextA(form->handle(), "Main window under test");
    // The clipboard holds two URLs, so an add here would change the count.
    ASSERT_TRUE(platform::WriteClipboardText(nullptr, "Two http://one.example/ http://two.example/"));
    form->List().SetSelected(0, true);
    std::vector<std::string> opened;
    // Any dialog or box that opens is recorded and cancelled; the list must stay empty.
    for (const char* title : {kOptionsCaption, "Edit URL", "Inject URL into a document", "BrantlowURL 1.58"})
        WhenWindowAppears(title, [&opened, title](HWND window) {
            opened.push_back(title);
            ::PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
        });
    // A menu opened by Alt and a letter is closed again.
    const UINT_PTR closeMenus = ::SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); });
    // F5, Delete, E and U, each with Alt held.
    for (UINT key : {UINT{VK_F5}, UINT{VK_DELETE}, UINT{'E'}, UINT{'U'}}) {
        Driver().PressKey(IDC_LIST, key, {VK_MENU});
        Pump(300ms);
    }
    EXPECT_EQ(std::vector<std::string>{}, opened);
    // None of the keys deleted or added a bookmark.
    EXPECT_EQ(10, Count());
    Driver().PressKey(IDC_LIST, VK_F4, {VK_MENU});
    // Alt+F4 closes the window, and no dialog or box is recorded on the way.
    EXPECT_TRUE(PumpUntil([&] { return form->handle() == nullptr; }, 5s));
    EXPECT_EQ(std::vector<std::string>{}, opened);
    ::KillTimer(nullptr, closeMenus);
}

// Logoff and shutdown close the program as Exit does: the unsaved question may refuse the
// end of the session, and what the program keeps at its end is written.
TEST_F(MainWindowTest, TheEndOfTheSessionRunsTheCloseRulesAndSavesTheSettings) {
    Start();
    ASSERT_TRUE(platform::WriteClipboardText(nullptr, "Unsaved page http://unsaved.example/"));
    Driver().Command(IDM_URL_ADD_SINGLE);
    // The add leaves an unsaved change for the session end to ask about.
    ASSERT_EQ(11, Count());
    ::SetWindowTextA(form->handle(), "Main window under test");
    int asked = 0;
    auto answer = [&](int button) {
        WhenWindowAppears("BrantlowURL 1.58", [&asked, button](HWND box) {
            ++asked;
            WindowDriver(box).Click(button);
        });
    };
    answer(IDCANCEL);
    // Cancel to the question refuses the end of the session.
    EXPECT_EQ(FALSE, ::SendMessageA(form->handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
    EXPECT_EQ(1, asked);
    answer(IDYES);
    EXPECT_EQ(TRUE, ::SendMessageA(form->handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
    EXPECT_EQ(2, asked);
    EXPECT_NE(std::string::npos, ReadText(folder + "brantlow.btw").find("unsaved.example"));

    Driver().Command(IDM_VIEW_GRIDLINES);
    // The setting's line as it should appear in brantlow.ini after the toggle.
    const std::string gridlines = std::string("Gridlines=") + (form->Options().Options.Gridlines ? "1" : "0") + "\r\n";
    // The toggle alone does not write the configuration.
    EXPECT_EQ(std::string::npos, ReadText(folder + "brantlow.ini").find(gridlines));
    ::SendMessageA(form->handle(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    // WM_ENDSESSION writes the configuration.
    EXPECT_NE(std::string::npos, ReadText(folder + "brantlow.ini").find(gridlines));
}

TEST_F(MainWindowTest, TheSetupDialogDisarmsTheCaptureWhileItIsOpen) {
    WriteText(folder + "brantlow.ini", "[BrantlowURL]\r\nAutoSave=0\r\nMonitorClip=1\r\n");
    Start();
    // MonitorClip=1 arms the capture at start-up.
    ASSERT_TRUE(form->Capture().Armed());
    bool armedWhileOpen = true;
    WhenWindowAppears("Install BrantlowURL", [&](HWND dialog) {
        armedWhileOpen = form->Capture().Armed();
        WindowDriver(dialog).Click(IDCANCEL);
    });
    Driver().Command(IDM_HELP_INSTALL);
    EXPECT_FALSE(armedWhileOpen);
    // The capture is armed again once the dialog has closed.
    EXPECT_TRUE(form->Capture().Armed());
}

// The keys that are no menu's shortcut run from the same table: a letter with SingleKey on,
// Enter in the list running the stored ListDblClick action, and Esc.
TEST_F(MainWindowTest, ASingleKeyTheStoredListActionAndEscRunTheirCommands) {
    WriteText(folder + "brantlow.ini",
              "[BrantlowURL]\r\nAutoSave=0\r\nSingleKey=1\r\nListDblClick=4\r\nNoDuplicates=0\r\nESCMinimizes=1\r\n");
    Start();
    ASSERT_TRUE(platform::WriteClipboardText(nullptr, "Gallery of examples http://gallery.example/"));
    // With SingleKey on, A alone adds from the clipboard.
    Driver().PressKey(IDC_LIST, 'A');
    ASSERT_EQ(11, Count());

    form->List().SetSelected(0, true);
    form->List().SetFocused(0);
    Driver().PressKey(IDC_LIST, VK_RETURN);  // ListDblClick 4: copy the URL
    EXPECT_EQ(form->Manager().URLList().Items(0)->URL, platform::ReadClipboardText(nullptr).value_or(""));
    // Enter copied the URL and added nothing.
    EXPECT_EQ(11, Count());

    Driver().PressKey(IDC_LIST, VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return form->IsMinimized(); }, 5s));
    // Esc minimized the window; it did not close it.
    EXPECT_TRUE(form->handle());
}

// The menus of the resources, the toolbar and the stored settings name commands by number;
// each must find its row of the command table.
struct MenuItem {
    // The menu that holds the item, used below to read the item's state.
    HMENU menu;
    int id;
    // The item's text, with any shortcut after a tab.
    std::string text;
};

// Walks the menu depth-first. An item with a submenu is not collected itself; only the items under
// it are.
void CollectMenuItems(HMENU menu, std::vector<MenuItem>& items) {
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        if (const HMENU sub = ::GetSubMenu(menu, i)) {
            CollectMenuItems(sub, items);
            continue;
        }
        const int id = static_cast<int>(::GetMenuItemID(menu, i));
        if (id == 0) continue;  // a separator
        char text[128] = {};
        ::GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        items.push_back({menu, id, text});
    }
}

TEST(MainCommandTable, EveryMenuItemShortcutAndStoredActionHasItsRow) {
    // Loads the main menu and the pop-up menus from the program's resources.
    const ui::ResourceMenu main(IDR_MAIN_MENU), popups(IDR_POPUP_MENUS);
    std::vector<MenuItem> mainItems, popupItems;
    CollectMenuItems(main.get(), mainItems);
    CollectMenuItems(popups.get(), popupItems);
    ASSERT_FALSE(mainItems.empty());
    ASSERT_FALSE(popupItems.empty());
    // The main menu must show shortcut keys; the pop-ups must not.
    for (const auto& [items, showsKeys] : {std::pair{mainItems, true}, std::pair{popupItems, false}}) {
        for (const MenuItem& item : items) {
            // Every collected item must have its row in the table.
            const MainCommand* row = CommandOf(item.id);
            ASSERT_TRUE(row) << item.text;
            // A command that runs nothing is never offered.
            if (!row->run) {
                EXPECT_NE(0u, ::GetMenuState(item.menu, item.id, MF_BYCOMMAND) & MF_GRAYED) << item.text;
            }
            // The main menu shows each row's key, and only that; the pop-ups show none.
            const std::size_t tab = item.text.find('\t');
            // A row with a key must show exactly ShortcutText of that key after the tab.
            if (showsKeys && row->key.key) {
                EXPECT_EQ(ShortcutText(row->key), item.text.substr(tab + 1)) << item.text;
            } else {
                // In the pop-ups, and for rows without a key, the text has no tab.
                EXPECT_EQ(std::string::npos, tab) << item.text;
            }
        }
    }
    for (const MainCommand& row : TForm_Main::Commands()) {
        if (row.id != 0) {
            // Every row is offered by a menu; one with a key shows it in the main menu.
            const bool inMain = ::GetMenuState(main.get(), row.id, MF_BYCOMMAND) != UINT(-1);
            EXPECT_TRUE(inMain || ::GetMenuState(popups.get(), row.id, MF_BYCOMMAND) != UINT(-1)) << row.id;
            if (row.key.key) {
                EXPECT_TRUE(inMain) << row.id;
            }
        } else {
            // A row with id 0 is a key alone: it must run something and have a key.
            EXPECT_TRUE(row.run && row.key.key) << "a row without a command is a key";
        }
        // One row per key and per letter.
        if (row.key.key) {
            // Looking a key up gives back this very row, so no two rows share a key.
            EXPECT_EQ(&row, CommandOfKey(row.key.key, row.key.control, row.key.shift)) << row.id;
        }
        if (row.singleKey) {
            EXPECT_EQ(&row, CommandOfSingleKey(UINT(row.singleKey))) << row.id;
        }
    }
    for (int stored = 0; stored < kListActionCount; ++stored) {
        // Each stored ListDblClick value from 0 up to kListActionCount - 1 must map to a runnable
        // row.
        const MainCommand* row = CommandOf(ListActionOf(stored));
        ASSERT_TRUE(row && row->run) << "ListDblClick=" << stored;
        // The row's list number must match the stored value, so the mapping works both ways.
        EXPECT_EQ(stored, static_cast<int>(*row->list));
    }
    for (int stored = 0; stored < kTrayActionCount; ++stored) {
        // The same checks for the stored TrayDblClick values.
        const MainCommand* row = CommandOf(TrayActionOf(stored));
        ASSERT_TRUE(row && row->run) << "TrayDblClick=" << stored;
        EXPECT_EQ(stored, static_cast<int>(*row->tray));
    }
    // The pop-up menus are addressed by position.
    for (const auto& [menu, name] : {std::pair{PopupMenu::List, "Menu_List"},
                                     {PopupMenu::Description, "Menu_Desc"},
                                     {PopupMenu::Toolbar, "Menu_ToolBar"},
                                     {PopupMenu::Tray, "Menu_Tray"}}) {
        char text[64] = {};
        ::GetMenuStringA(popups.get(), static_cast<UINT>(menu), text, sizeof text, MF_BYPOSITION);
        // Each PopupMenu value is the position of the pop-up with that name.
        EXPECT_EQ(std::string(name), text);
    }
}

TEST_F(MainWindowTest, EveryToolbarButtonHasItsRowInTheCommandTable) {
    Start();
    const HWND toolbar = ::GetDlgItem(form->handle(), IDC_TOOLBAR);
    // The window must have a toolbar with at least one button.
    const int count = static_cast<int>(::SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        ASSERT_TRUE(::SendMessageA(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button)));
        // Separators carry no command and are skipped.
        if (button.fsStyle & BTNS_SEP) continue;
        const MainCommand* row = CommandOf(button.idCommand);
        // Each button's command must have a row that runs something.
        EXPECT_TRUE(row && row->run) << button.idCommand;
    }
}

}  // namespace
}  // namespace brantlow
