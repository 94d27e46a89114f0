// The inject dialog and command on real windows: the first activation (clipboard, the
// suggested file, the title read from it), the enable rules, "From &browser", the checks
// of "&Inject URL", and the selected bookmark stamped into a saved page and then removed.
#include <gtest/gtest.h>

#include "brantlow/app/inject_dialog/inject_dialog.h"
#include "brantlow/app/inject_dialog/inject_dialog_ids.h"
#include "brantlow/app/main_window/main_window.h"
#include "brantlow/app/main_window/main_window_ids.h"
#include "brantlow/app/tests/program_folder.h"
#include "brantlow/core/messages.h"
#include "brantlow/core/text.h"
#include "common/testing/scripted_message_box.h"
#include "ui/testing/screenshot_path.h"
#include "ui/testing/window_driver.h"

namespace brantlow {
namespace {

using namespace std::chrono_literals;
using ui::testing::Pump;
using ui::testing::PumpUntil;
using ui::testing::WhenWindowAppears;
using ui::testing::WindowDriver;

// WhenWindowAppears finds the inject dialog by this caption, so every test in the file waits on
// it.
constexpr const char* kCaption = "Inject URL into a document";
// The title runs over a line break. The first test expects the dialog to show it as "Example
// Domain", and the command test expects it kept in the page with the "\n" written as "\r\n".
const std::string kPage =
    "<html><head><title>Example\nDomain</title></head>\n<body bgcolor=white>Text\n</body></html>\n";

// Compares against FALSE because IsWindowEnabled returns a BOOL, not a bool.
bool Enabled(const WindowDriver& driver, int id) { return ::IsWindowEnabled(driver.Control(id)) != FALSE; }
// Only BST_CHECKED counts, so a box in the indeterminate state reads as unticked.
bool Checked(const WindowDriver& driver, int id) {
    return ::SendMessageA(driver.Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

TEST(InjectDialog, FillsItselfFollowsTheFieldsAndChecksBeforeClosing) {
    // The configuration text is empty, so the program folder starts with no settings beyond the
    // defaults below.
    testing::ProgramFolder folder("brantlow_inject_dialog", "");
    folder.Write("www_example_com.htm", kPage);  // the suggestion for the clipboard's URL
    // Inject.Path is the program folder, which is where the relative "www_example_com.htm" typed
    // later is looked up.
    Settings settings;
    DefaultInjectOptions(settings);
    settings.ProgramFolder = folder.path;
    settings.Inject.Path = folder.path;
    StdFileSystem files;
    // The scripted box records each message in shown instead of showing it. The two checks after
    // ShowModal read those records in order.
    common::testing::ScriptedMessageBox messages;
    // Counts calls to the browser function, so the test can check that one click asks the browser
    // exactly once.
    int browserAsked = 0;
    // The services are, in order: the settings, the file system, the message boxes, a clipboard
    // function that always returns the same URL, and a browser function that returns a fixed page.
    InjectDialogServices services{settings, files, messages,
                                  [] { return std::optional<std::string>("http://www.example.com/"); },
                                  [&] {
                                      ++browserAsked;
                                      return std::optional<BrowserPage>({"http://other.example/news/", "Other news"});
                                  }};
    InjectRequest request;  // no bookmark selected: the URL comes from the clipboard
    request.AsTitle = false;
    request.Backup = true;
    // Starts true. The dialog is expected to leave it true through the first fill-in and to turn
    // it false once the URL field is changed afterwards.
    bool removeAfterwards = true;
    // The dialog writes its results into request and removeAfterwards, both owned by the test.
    TForm_InjectUrl dialog(request, removeAfterwards, services, nullptr);

    // The handler must be registered before ShowModal, because it runs inside the modal loop once
    // a window with the caption appears.
    WhenWindowAppears(kCaption, [&](HWND window) {
        const WindowDriver driver(window);
        EXPECT_EQ("http://www.example.com/", driver.Text(IDC_INJECT_URL));
        EXPECT_EQ(driver.Control(IDC_INJECT_URL), ::GetFocus());
        EXPECT_EQ(folder.path + "www_example_com.htm", driver.Text(IDC_INJECT_FILE));
        // The title comes from the suggested file's <title>, with its line break turned into a
        // space.
        EXPECT_EQ("Example Domain", driver.Text(IDC_INJECT_TITLE));
        EXPECT_TRUE(removeAfterwards);  // the paste came before the first activation ended
        // The help button stays disabled in this dialog.
        EXPECT_FALSE(Enabled(driver, IDC_INJECT_HELP));
        EXPECT_TRUE(driver.SaveScreenshot(ui::testing::ScreenshotPath("brantlow_inject.png")));

        // "&Title as filename" needs a title; "&Make backup" gives way to it and keeps its tick.
        EXPECT_TRUE(Enabled(driver, IDC_INJECT_AS_TITLE));
        // Ticking "&Title as filename" disables "&Make backup" but keeps its tick; request.Backup
        // is still true at the end.
        driver.Click(IDC_INJECT_AS_TITLE);
        EXPECT_FALSE(Enabled(driver, IDC_INJECT_BACKUP));
        EXPECT_TRUE(Checked(driver, IDC_INJECT_BACKUP));
        ::SetWindowTextA(driver.Control(IDC_INJECT_FILE), (folder.path + "missing.htm").c_str());
        // A file that does not exist gives an empty title, and an empty title disables "&Title as
        // filename" again.
        EXPECT_EQ("", driver.Text(IDC_INJECT_TITLE));
        EXPECT_FALSE(Enabled(driver, IDC_INJECT_AS_TITLE));

        // The browser's page: no saved copy of it, so the file field is emptied.
        driver.Click(IDC_INJECT_FROM_BROWSER);
        // One click asks the browser function once and fills all three fields from its page.
        EXPECT_EQ(1, browserAsked);
        EXPECT_EQ("http://other.example/news/", driver.Text(IDC_INJECT_URL));
        EXPECT_EQ("", driver.Text(IDC_INJECT_FILE));
        EXPECT_EQ("Other news", driver.Text(IDC_INJECT_TITLE));
        EXPECT_FALSE(removeAfterwards);  // the URL field changed

        // This OK has an empty file field. It records the "does not exist" box as shown[0], and
        // the dialog stays open.
        driver.Click(IDOK);
        EXPECT_TRUE(::IsWindow(window));  // no file: the dialog stays open
        ::SetWindowTextA(driver.Control(IDC_INJECT_URL), "");
        ::SetWindowTextA(driver.Control(IDC_INJECT_FILE), "www_example_com.htm");  // beside the program
        // This OK has a blank URL. It records shown[1] and moves the focus to the URL field. The
        // relative file name is now shown as the full lower-case path inside the program folder.
        driver.Click(IDOK);
        EXPECT_TRUE(::IsWindow(window));
        EXPECT_EQ(driver.Control(IDC_INJECT_URL), ::GetFocus());
        // The shown value is lower-cased with LowerCase, so the check does not depend on how the
        // temporary folder's name is cased.
        EXPECT_EQ(LowerCase(folder.path + "www_example_com.htm"), driver.Text(IDC_INJECT_FILE));  // shown normalised
        driver.Type(IDC_INJECT_URL, "http://typed.example/");
        // With a URL and an existing file, this OK closes the dialog with IDOK.
        driver.Click(IDOK);
    });
    // ShowModal returns only after the handler's last click has closed the dialog.
    ASSERT_EQ(IDOK, dialog.ShowModal(nullptr));
    ASSERT_EQ(2u, messages.shown.size());
    // rfind(text, 0) == 0 checks that the message begins with text; the rest of the message is not
    // compared.
    EXPECT_EQ(0u, messages.shown[0].text.rfind("The specified file does not exist", 0));
    EXPECT_EQ(0u, messages.shown[1].text.rfind("The URL field is blank.", 0));
    EXPECT_EQ("http://typed.example/", request.URL);
    EXPECT_EQ(LowerCase(folder.path + "www_example_com.htm"), request.File);
    // The title is read again from the final file, so it is "Example Domain" and not the browser's
    // "Other news".
    EXPECT_EQ("Example Domain", request.Title);
    // The tick set earlier survives the box being disabled and enabled again.
    EXPECT_TRUE(request.AsTitle);
    EXPECT_TRUE(request.Backup);
}

TEST(InjectDialog, WithoutABrowserFunctionFromBrowserIsDisabled) {
    Settings settings;
    DefaultInjectOptions(settings);
    StdFileSystem files;
    common::testing::ScriptedMessageBox messages;
    InjectRequest request;
    request.URL = "http://a.example/";
    bool removeAfterwards = false;
    // Both functions are null: no clipboard and no browser.
    TForm_InjectUrl dialog(request, removeAfterwards, {settings, files, messages, nullptr, nullptr}, nullptr);
    // Starts true, so the check after ShowModal also fails if the handler never ran.
    bool enabled = true;
    WhenWindowAppears(kCaption, [&](HWND window) {
        const WindowDriver driver(window);
        enabled = Enabled(driver, IDC_INJECT_FROM_BROWSER);
        EXPECT_EQ(driver.Control(IDC_INJECT_FILE), ::GetFocus());  // the URL was given
        driver.Click(IDCANCEL);
    });
    // The dialog is closed by the IDCANCEL click in the handler.
    EXPECT_EQ(IDCANCEL, dialog.ShowModal(nullptr));
    EXPECT_FALSE(enabled);
}

// A box the dialog raises is modal over the dialog, which cannot be used behind it.
TEST(InjectCommand, TheDialogsBoxesAreModalOverIt) {
    // AutoSave=0 keeps the main window from writing its collection during the test.
    testing::ProgramFolder folder("brantlow_inject_boxes", "[BrantlowURL]\r\nAutoSave=0\r\n");
    ASSERT_TRUE(folder.loaded);
    const std::unique_ptr<TForm_Main> form = testing::StartMainWindow(folder.path);
    ASSERT_TRUE(form);
    ::SetWindowTextA(form->handle(), "Main window under test");  // the box has the program's caption
    // Filled by the inner handler. It stays null if no box ever appears, which fails the check
    // below.
    HWND owner = nullptr;
    bool dialogEnabled = true;
    std::string shown;
    WhenWindowAppears(kCaption, [&](HWND window) {
        const WindowDriver driver(window);
        ::SetWindowTextA(driver.Control(IDC_INJECT_URL), "");
        // Registered inside the dialog's handler, so it only sees boxes raised after the dialog is
        // up. It matches on the program's title, which the main window no longer carries.
        WhenWindowAppears(std::string(kAppTitle), [&](HWND box) {
            // The text is read from the box control with id 0xFFFF, the same way the MessageText
            // helpers do.
            shown = WindowDriver(box).Text(0xFFFF);
            owner = ::GetWindow(box, GW_OWNER);
            // Read while the box is still open. A disabled dialog shows the box is modal over it.
            dialogEnabled = ::IsWindowEnabled(window) != FALSE;
            WindowDriver(box).Click(IDOK);
        });
        // OK with the blank URL raises the box. The inner handler answers it before the Cancel
        // click closes the dialog.
        driver.Click(IDOK);
        driver.Click(IDCANCEL);
    });
    // F4 in the list runs the inject command, which opens the dialog the handlers are waiting for.
    WindowDriver(form->handle()).PressKey(IDC_LIST, VK_F4);
    EXPECT_EQ("The URL field is blank. Please enter an URL, or click Close to dismiss this dialog box.", shown);
    EXPECT_NE(nullptr, owner);
    // The box is owned by a window other than the main window; the test checks only that it is not
    // the main window.
    EXPECT_NE(form->handle(), owner);
    EXPECT_FALSE(dialogEnabled);
    // Marking the list saved lets Destroy close the window without the unsaved-changes question.
    form->Manager().SetSaved(true);
    form->Destroy();
}

// The command: the selected bookmark goes into the page, the options are kept, and with
// RemoveURL on the bookmark leaves the list unless its URL was edited.
TEST(InjectCommand, StampsTheSelectedBookmarkIntoThePageAndRemovesIt) {
    // ConfirmRemove=0 lets the bookmark leave the list without a confirmation box.
    testing::ProgramFolder folder("brantlow_inject_command", "[BrantlowURL]\r\nAutoSave=0\r\nConfirmRemove=0\r\n");
    ASSERT_TRUE(folder.loaded);
    folder.Write("saved.html", kPage);
    const std::unique_ptr<TForm_Main> started = testing::StartMainWindow(folder.path);
    ASSERT_TRUE(started);
    TForm_Main& form = *started;
    // SuggestFileName is off, so the file field starts empty and only the typed "saved.html" is
    // used.
    form.Options().Inject.RemoveURL = true;
    form.Options().Inject.SuggestFileName = false;
    // Clears every selection first, so the command acts on one row only.
    const auto selectOnly = [&](int row) {
        form.List().View().SelectAll(false);
        form.List().SetSelected(row, true);
    };

    // First pass: the URL is edited, so the bookmark must stay. Second pass: the URL is not
    // edited, so the bookmark must be removed.
    for (const bool editURL : {true, false}) {
        selectOnly(7);  // http://www.example.com/
        const int before = form.Manager().URLList().Count();
        WhenWindowAppears(kCaption, [&](HWND window) {
            const WindowDriver driver(window);
            EXPECT_EQ("http://www.example.com/", driver.Text(IDC_INJECT_URL));
            if (editURL) ::SetWindowTextA(driver.Control(IDC_INJECT_URL), "http://www.example.com/#top");
            driver.Type(IDC_INJECT_FILE, "saved.html");
            driver.Click(IDC_INJECT_CLEAN_BODY);
            driver.Click(IDOK);
        });
        // Returns to the test after the handler's OK, and then the page on disk is checked.
        WindowDriver(form.handle()).PressKey(IDC_LIST, VK_F4);
        const std::string url = editURL ? "http://www.example.com/#top" : "http://www.example.com/";
        const std::string page = folder.Read("saved.html");
        // The page must begin with the inserted comment that names the URL.
        EXPECT_EQ(0u, page.rfind("<!-- Inserted by BrantlowURL\r\nX-URL: " + url + "\r\n", 0)) << page;
        // After the comment come the page's own head with a BASE HREF added, its title with CRLF
        // line ends, the cleaned body tag, and a link heading with the URL as both target and
        // text.
        EXPECT_NE(std::string::npos,
                  page.find("-->\r\n<html><head>\r\n<BASE HREF=\"" + url +
                            "\">\r\n<title>Example\r\nDomain</title></head>\r\n<BODY>\r\n<H4><A HREF=\"" + url + "\">" +
                            url + "</A></H4>\r\nText\r\n</body></html>\r\n"))
            << page;
        // Example: with 10 bookmarks before, the edited pass leaves 10 and the unedited pass
        // leaves 9.
        EXPECT_EQ(editURL ? before : before - 1, form.Manager().URLList().Count());
        EXPECT_EQ(LowerCase(folder.path), form.Options().Inject.Path);
        // Reset so that the next pass's click turns CleanBody on again instead of off.
        form.Options().Inject.CleanBody = false;
        // Restores the original page, because the pass above overwrote it.
        folder.Write("saved.html", kPage);
    }
    // BaseHREF was never touched, and both passes expect the BASE HREF line in the page.
    EXPECT_TRUE(form.Options().Inject.BaseHREF);
    form.Manager().SetSaved(true);
    form.Destroy();
}

}  // namespace
}  // namespace brantlow
