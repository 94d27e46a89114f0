// The options dialog opened from the main window, for real under the harness display: edits
// on several pages stored by "OK" (and written to the configuration file at the end),
// nothing stored by "Cancel" or Esc, the scheme list, the description-length correction,
// and a change of the collection file that must not overwrite another collection.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "brantlow/app/main_window/main_window.h"
#include "brantlow/app/main_window/main_window_ids.h"
#include "brantlow/app/options/options_dialog.h"
#include "brantlow/app/options/options_dialog_ids.h"
#include "brantlow/app/tests/program_folder.h"
#include "brantlow/app/tests/test_files.h"
#include "brantlow/core/messages.h"
#include "brantlow/core/text.h"
#include "brantlow/data/sample_collection.h"
#include "ui/testing/screenshot_path.h"
#include "ui/testing/window_driver.h"

namespace brantlow {
namespace {

using namespace std::chrono_literals;
using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;
using ui::testing::Pump;
using ui::testing::WhenWindowAppears;
using ui::testing::WindowDriver;

// A data file of one bookmark.
void WriteOneBookmarkCollection(const std::string& path, const std::string& url) {
    // The file is built in memory from 32-bit integers in the machine's byte order and raw text,
    // then written in one binary write.
    std::string bytes;
    auto put32 = [&](std::int32_t value) { bytes.append(reinterpret_cast<const char*>(&value), 4); };
    put32(60002);
    put32(1);
    put32(static_cast<std::int32_t>(url.size()));
    bytes += url;
    // Length 4, for the four characters of the description that follows.
    put32(4);
    bytes += "mine";
    bytes.append(15, '\0');
    WriteText(path, bytes);
}

// The page of the options dialog that holds the control.
WindowDriver Page(HWND dialog, int pageTemplate) { return WindowDriver(::GetDlgItem(dialog, pageTemplate)); }

// Clicks a page's tab as the user does.
void ClickTab(HWND dialog, int index) { ui::testing::ClickTab(::GetDlgItem(dialog, IDC_OPT_TABS), index); }

// Replaces the whole text in one call, without keystrokes; the tests use it to empty a field
// before typing, so that the typed text is all the field holds, and to fill the colour picker's
// fields.
void SetText(HWND control, const std::string& text) { ::SetWindowTextA(control, text.c_str()); }

// Each test gets its own temporary folder with a configuration, the sample collection and an empty
// page. The main window starts only in Start, so a test can rewrite the configuration before that.
struct OptionsDialogTest : ::testing::Test {
    std::string folder = TempFolder("brantlow_options");
    std::unique_ptr<TForm_Main> form;

    void SetUp() override {
        // AutoSave on and DescMaxLen 50 are the starting values the tests check against. TagURLOn
        // "<I>" lets the HTML defaults test see the field change to "<B>" and the stored value
        // stay "<I>".
        WriteText(folder + "brantlow.ini",
                  "[BrantlowURL]\r\nAutoSave=1\r\nDescMaxLen=50\r\n[HTMLLayout]\r\nTagURLOn=\"<I>\"\r\n");
        StdFileSystem files;
        FileError error;
        // The collection is written with the program's own file system and sample writer, so the
        // window loads real data (ten bookmarks, as a later test asserts); the ASSERT ends the
        // setup if that fails.
        auto output = files.Create(folder + "brantlow.btw", error);
        ASSERT_TRUE(output && WriteSampleCollection(*output));
        WriteText(folder + "brantlow.html", "");
    }
    void TearDown() override {
        // A test may already have closed the window with WM_CLOSE, so it is destroyed only while
        // it still has a handle.
        if (form && form->handle()) form->Destroy();
        form.reset();
        std::error_code ignored;
        // Errors are ignored so that a file still held open does not fail the teardown.
        std::filesystem::remove_all(folder, ignored);
    }
    void Start() {
        form = testing::StartMainWindow(folder);
        ASSERT_TRUE(form);
    }
    // Opens the dialog with F5 and runs the script in it.
    void WithOptions(std::function<void(HWND)> script) {
        bool opened = false;
        // The handler is registered before F5 is pressed because the dialog is modal. It runs the
        // script inside the dialog's own loop, so every script must end the dialog with OK, Cancel
        // or Esc.
        WhenWindowAppears(kOptionsCaption, [&](HWND dialog) {
            opened = true;
            script(dialog);
        });
        WindowDriver(form->handle()).PressKey(IDC_LIST, VK_F5);
        // This is checked straight after the key press, so the dialog must have appeared and been
        // handled by the time PressKey returns.
        EXPECT_TRUE(opened);
    }
    // These are the settings the main window holds; the tests compare them after the dialog closes
    // to see what OK or Cancel stored.
    [[nodiscard]] Settings& Stored() { return form->Options(); }
};

TEST_F(OptionsDialogTest, OkStoresEditsFromSeveralPagesAndTheyReachTheConfigurationFile) {
    Start();
    WithOptions([&](HWND dialog) {
        WindowDriver main = Page(dialog, IDD_OPTIONS_MAIN);
        // When the dialog opens, the focus is on the collection file field of the first page.
        EXPECT_EQ(main.Control(IDC_OPT_URLFILE), ::GetFocus());
        // The defaults button is hidden on the first page; the next test shows it visible on the
        // HTML page.
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog, IDC_OPT_DEFAULTS)));
        SetText(main.Control(IDC_OPT_HTMLTITLE), "");
        // The leading spaces are kept: the stored title is checked below as "  My links",
        // untrimmed.
        main.Type(IDC_OPT_HTMLTITLE, "  My links");
        ::SendMessageA(main.Control(IDC_OPT_LISTDBLCLICK), CB_SETCURSEL, 3, 0);

        ClickTab(dialog, 2);
        WindowDriver look = Page(dialog, IDD_OPTIONS_INTERFACE);
        EXPECT_TRUE(::IsWindowVisible(look.window()));
        // The sample names the font, the size and the style; with no style the text ends in a
        // space after "pt".
        EXPECT_EQ("Ms Sans Serif 10 pt ", look.Text(IDC_OPT_FONT_SAMPLE));
        look.Click(IDC_OPT_GRIDLINES);
        look.Click(IDC_OPT_URLFIRST);
        // The picker's handler must be in place before the button is clicked, since the picker is
        // modal and the click returns only after it closes.
        WhenWindowAppears("Color", [](HWND colours) {
            WindowDriver picker(colours);
            for (int id : {706, 707, 708}) SetText(picker.Control(id), "200");  // red, green, blue
            picker.Click(IDOK);
        });
        look.Click(IDC_OPT_BGCOLOR);

        ClickTab(dialog, 4);
        WindowDriver misc = Page(dialog, IDD_OPTIONS_MISC);
        SetText(misc.Control(IDC_OPT_BROWSER), "");
        // The name is typed without a folder; it is stored in lower case with the program folder
        // in front of it.
        misc.Type(IDC_OPT_BROWSER, "Opera.EXE");
        SetText(misc.Control(IDC_OPT_FILENAMECHARS), "");
        // "abc" is stored as "_abc", as the check below shows.
        misc.Type(IDC_OPT_FILENAMECHARS, "abc");
        SetText(misc.Control(IDC_OPT_URLDELIMITERS), "");
        // The stored value is "<>|#", so not every typed character is kept.
        misc.Type(IDC_OPT_URLDELIMITERS, "<#>?|#");
        EXPECT_TRUE(WindowDriver(dialog).SaveScreenshot(ui::testing::ScreenshotPath("brantlow_options.png")));
        WindowDriver(dialog).Click(IDOK);
    });
    const TBrantlowURLOptions& o = Stored().Options;
    EXPECT_EQ("  My links", o.HTMLTitle);
    EXPECT_EQ(3, o.ListDblClick);
    EXPECT_FALSE(o.Gridlines);
    // RGB gives an unsigned value; it is cast to match the signed ListColor field, so 200,200,200
    // compares equal.
    EXPECT_EQ(static_cast<std::int32_t>(RGB(200, 200, 200)), o.ListColor);
    EXPECT_EQ(LowerCase(folder) + "opera.exe", o.BrowserPath);
    EXPECT_EQ("_abc", o.FileNameChars);
    EXPECT_EQ("<>|#", o.URLDelimiters);
    // URLFirst off: the columns swapped at once.
    EXPECT_FALSE(o.URLFirst);
    // With the columns swapped, cell (0,0) holds the first bookmark's description instead of its
    // URL.
    EXPECT_EQ("BrantlowURL home page: news and updates", form->List().CellText(0, 0));

    ::SendMessageA(form->handle(), WM_CLOSE, 0, 0);
    // WM_CLOSE is sent, not posted, so the window is gone by the time the call returns and the
    // configuration file can be read.
    ASSERT_EQ(nullptr, form->handle());
    const std::string ini = ReadText(folder + "brantlow.ini");
    // Each line is searched with its line end, so a longer value that begins the same way would
    // fail the check.
    for (const std::string line : {"HTMLTitle=\"  My links\"", "ListDblClick=3", "Gridlines=0", "URLFirst=0",
                                   "FileNameChars=\"_abc\"", "URLDelimiters=\"<>|#\""})
        EXPECT_NE(std::string::npos, ini.find(line + "\r\n")) << line;
    // Unlike the quoted lines above, the browser path is written without quotes.
    EXPECT_NE(std::string::npos, ini.find("BrowserPath=" + LowerCase(folder) + "opera.exe\r\n"));
}

TEST_F(OptionsDialogTest, CancelAndEscStoreNothingAfterColourAndHTMLDefaultsChanges) {
    Start();
    // This is a copy, so later dialogs cannot change the values it holds.
    const Settings before = Stored();
    WithOptions([&](HWND dialog) {
        ClickTab(dialog, 2);
        WindowDriver look = Page(dialog, IDD_OPTIONS_INTERFACE);
        WhenWindowAppears("Color", [](HWND colours) {
            WindowDriver picker(colours);
            for (int id : {706, 707, 708}) SetText(picker.Control(id), "200");  // red, green, blue
            picker.Click(IDOK);
        });
        look.Click(IDC_OPT_BGCOLOR);

        ClickTab(dialog, 3);
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(dialog, IDC_OPT_DEFAULTS)));
        // The confirmation box carries the program title; answering Yes lets the defaults replace
        // the page's fields.
        WhenWindowAppears(std::string(kAppTitle), [](HWND box) { WindowDriver(box).Click(IDYES); });
        WindowDriver(dialog).Click(IDC_OPT_DEFAULTS);
        // The defaults put "<B>" in the field, replacing the configuration's "<I>".
        EXPECT_EQ("<B>", Page(dialog, IDD_OPTIONS_HTML).Text(IDC_OPT_TAGURLON));
        // Esc in an edit control on the page closes the whole dialog without storing; the colour
        // and the defaults are both dropped, as the checks below show.
        Page(dialog, IDD_OPTIONS_HTML).PressKey(IDC_OPT_TAGURLON, VK_ESCAPE);
    });
    EXPECT_EQ(before.Options.ListColor, Stored().Options.ListColor);
    EXPECT_EQ("<I>", Stored().HTMLLayout.TagURLOn);

    WithOptions([&](HWND dialog) {
        WindowDriver main = Page(dialog, IDD_OPTIONS_MAIN);
        // The click turns AutoSave off, since the configuration starts it on; Cancel must undo
        // this.
        main.Click(IDC_OPT_AUTOSAVE);
        main.Type(IDC_OPT_HTMLTITLE, " changed");
        WindowDriver(dialog).Click(IDCANCEL);
    });
    EXPECT_TRUE(Stored().Options.AutoSave);
    EXPECT_EQ(before.Options.HTMLTitle, Stored().Options.HTMLTitle);

    ::SendMessageA(form->handle(), WM_CLOSE, 0, 0);
    ASSERT_EQ(nullptr, form->handle());
    const std::string ini = ReadText(folder + "brantlow.ini");
    // The file still holds the list colour from before the dialog, not the grey picked and then
    // discarded.
    EXPECT_NE(std::string::npos, ini.find("ListColor=-2147483643\r\n"));
    EXPECT_NE(std::string::npos, ini.find("TagURLOn=\"<I>\"\r\n"));
}

TEST_F(OptionsDialogTest, SchemesAreAddedOnceInLowerCaseAndDeletedBySelection) {
    Start();
    WithOptions([&](HWND dialog) {
        ClickTab(dialog, 1);
        WindowDriver urls = Page(dialog, IDD_OPTIONS_URLS);
        // The second spelling is the same scheme once lowered, so it must not add a second row.
        for (const char* typed : {"GOPHER2://", "gopher2://"}) {
            urls.Type(IDC_OPT_SCHEME_TEXT, typed);
            urls.Click(IDC_OPT_SCHEME_ADD);
            // The field is emptied after each Add, whether or not a row was added.
            EXPECT_EQ("", urls.Text(IDC_OPT_SCHEME_TEXT));
        }
        HWND list = urls.Control(IDC_OPT_SCHEMES);
        // Eleven rows after a single addition means the list started with ten.
        EXPECT_EQ(11, ::SendMessageA(list, LB_GETCOUNT, 0, 0));
        // The added scheme is found in lower case, at row 2.
        EXPECT_EQ(2, ::SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>("gopher2://")));
        // "&Delete" removes the selected schemes from the list and the working copy.
        ::SendMessageA(list, LB_SETSEL, TRUE, 0);
        ::SendMessageA(list, LB_SETSEL, TRUE, 10);
        urls.Click(IDC_OPT_SCHEME_DELETE);
        EXPECT_EQ(9, ::SendMessageA(list, LB_GETCOUNT, 0, 0));
        WindowDriver(dialog).Click(IDOK);
    });
    const std::vector<std::string>& schemes = Stored().Schemes;
    EXPECT_EQ(1, std::count(schemes.begin(), schemes.end(), "gopher2://"));
    EXPECT_EQ(0, std::count(schemes.begin(), schemes.end(), "file://"));
    EXPECT_EQ(0, std::count(schemes.begin(), schemes.end(), "wais://"));
    EXPECT_EQ(9u, schemes.size());
    // The count field is kept equal to the number of schemes in the list: 11 - 2 = 9.
    EXPECT_EQ(9, Stored().Options.SchemesCnt);
}

TEST_F(OptionsDialogTest, AMinimumAboveTheMaximumRaisesTheMaximumWhenTheFieldIsLeft) {
    Start();
    std::string shown;
    WithOptions([&](HWND dialog) {
        ClickTab(dialog, 1);
        WindowDriver urls = Page(dialog, IDD_OPTIONS_URLS);
        SetText(urls.Control(IDC_OPT_DESCMINLEN), "");
        // 60 is above the configured maximum of 50.
        urls.Type(IDC_OPT_DESCMINLEN, "60");
        WhenWindowAppears(std::string(kAppTitle), [&](HWND box) {
            // The box's message is kept so it can be checked after the dialog closes.
            shown = WindowDriver(box).Text(0xFFFF);
            WindowDriver(box).Click(IDOK);
        });
        ::SetFocus(urls.Control(IDC_OPT_DESCSTRIPHTML));
        // Pumping lets the focus-loss handling and its box run before the maximum is read.
        Pump(100ms);
        // The maximum is raised to one above the minimum: 60 → 61.
        EXPECT_EQ("61", urls.Text(IDC_OPT_DESCMAXLEN));
        WindowDriver(dialog).Click(IDOK);
    });
    EXPECT_EQ(kDescLengthCorrected, shown);
    EXPECT_EQ(60, Stored().Options.DescMinLen);
    EXPECT_EQ(61, Stored().Options.DescMaxLen);
}

// "R&eset" gives the list the font and background a fresh configuration has, with the
// default character set (the OEM set would turn the list into a terminal font).
TEST_F(OptionsDialogTest, ResetRestoresTheFactoryFontAndBackground) {
    // The list colour and the Arial bold italic font both differ from the factory values, so the
    // reset can be seen.
    WriteText(folder + "brantlow.ini",
              "[BrantlowURL]\r\nAutoSave=1\r\nListColor=255\r\n"
              "[FontProperties]\r\nFCharset=0\r\nFName=\"Arial\"\r\nFStyle=\"italicbold\"\r\nFPitch=2\r\n");
    Start();
    WithOptions([&](HWND dialog) {
        ClickTab(dialog, 2);
        WindowDriver look = Page(dialog, IDD_OPTIONS_INTERFACE);
        // FStyle "italicbold" is shown as "bolditalic", bold first.
        EXPECT_EQ("Arial 10 pt bolditalic", look.Text(IDC_OPT_FONT_SAMPLE));
        WhenWindowAppears(std::string(kAppTitle), [](HWND box) { WindowDriver(box).Click(IDYES); });
        look.Click(IDC_OPT_FONT_RESET);
        EXPECT_EQ("Ms Sans Serif 10 pt ", look.Text(IDC_OPT_FONT_SAMPLE));
        WindowDriver(dialog).Click(IDOK);
    });
    // Default-constructed options hold the factory values the reset must restore.
    const TBrantlowURLOptions factory;
    const TFontProperties& font = Stored().Options.Font;
    EXPECT_EQ(factory.Font.FCharset, font.FCharset);
    EXPECT_EQ(factory.Font.FName, font.FName);
    EXPECT_EQ(factory.Font.FPitch, font.FPitch);
    EXPECT_FALSE(font.Bold || font.Italic || font.Underline || font.StrikeOut);
    EXPECT_EQ(factory.ListColor, Stored().Options.ListColor);
}

// A box the dialog raises is modal over the dialog, which cannot be used behind it.
TEST_F(OptionsDialogTest, ItsBoxesAreModalOverTheDialog) {
    Start();
    ::SetWindowTextA(form->handle(), "Main window under test");  // the box has the program's caption
    WithOptions([&](HWND dialog) {
        ClickTab(dialog, 2);
        HWND owner = nullptr;
        bool dialogEnabled = true;
        WhenWindowAppears(std::string(kAppTitle), [&](HWND box) {
            owner = ::GetWindow(box, GW_OWNER);
            // The dialog's state is read while the box is still open; a modal box disables its
            // owner.
            dialogEnabled = ::IsWindowEnabled(dialog) != FALSE;
            // No leaves the font unchanged.
            WindowDriver(box).Click(IDNO);
        });
        Page(dialog, IDD_OPTIONS_INTERFACE).Click(IDC_OPT_FONT_RESET);
        EXPECT_EQ(dialog, owner);
        EXPECT_FALSE(dialogEnabled);
        WindowDriver(dialog).Click(IDCANCEL);
    });
}

TEST_F(OptionsDialogTest, SwitchesShowAndEnableTheControlsThatDependOnThem) {
    Start();
    WithOptions([&](HWND dialog) {
        ClickTab(dialog, 1);
        WindowDriver urls = Page(dialog, IDD_OPTIONS_URLS);
        EXPECT_TRUE(::IsWindowEnabled(urls.Control(IDC_OPT_DUPLICATEACTION)));
        // Allowing duplicates disables the duplicate-action choice; after OK, NoDuplicates is
        // false.
        urls.Click(IDC_OPT_ALLOWDUPLICATES);
        EXPECT_FALSE(::IsWindowEnabled(urls.Control(IDC_OPT_DUPLICATEACTION)));

        ClickTab(dialog, 3);
        WindowDriver html = Page(dialog, IDD_OPTIONS_HTML);
        HWND layout = html.Control(IDC_OPT_LISTLAYOUT);
        // CB_SETCURSEL sends no notification, so the selection change is sent to the page the way
        // the combo box would send it.
        auto choose = [&](int index) {
            ::SendMessageA(layout, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
            ::SendMessageA(html.window(), WM_COMMAND, MAKEWPARAM(IDC_OPT_LISTLAYOUT, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(layout));
        };
        EXPECT_FALSE(::IsWindowVisible(html.Control(IDC_OPT_TPLFILE)));
        // Layout 4 shows the template file field and hides the tag fields listed below; layout 3
        // reverses this.
        choose(4);
        EXPECT_TRUE(::IsWindowVisible(html.Control(IDC_OPT_TPLFILE)));
        for (int id : {IDC_OPT_TAGHEAD, IDC_OPT_TAGTABLE, IDC_OPT_SHOWURL, IDC_OPT_TAG_LABEL_FIRST})
            EXPECT_FALSE(::IsWindowVisible(html.Control(id))) << id;
        choose(3);
        EXPECT_FALSE(::IsWindowVisible(html.Control(IDC_OPT_TPLFILE)));
        EXPECT_TRUE(::IsWindowVisible(html.Control(IDC_OPT_TAGTABLE)));

        ClickTab(dialog, 0);
        WindowDriver main = Page(dialog, IDD_OPTIONS_MAIN);
        main.Click(IDC_OPT_MRUUSE);
        EXPECT_FALSE(::IsWindowEnabled(main.Control(IDC_OPT_MRUCOUNT)));
        main.Click(IDC_OPT_MRUUSE);
        EXPECT_TRUE(::IsWindowEnabled(main.Control(IDC_OPT_MRUCOUNT)));
        // Turning the option back on enables the count and moves the focus to it.
        EXPECT_EQ(main.Control(IDC_OPT_MRUCOUNT), ::GetFocus());
        WindowDriver(dialog).Click(IDOK);
    });
    EXPECT_FALSE(Stored().Options.NoDuplicates);
    EXPECT_EQ(3, Stored().HTMLLayout.ListLayout);
}

// With auto-save on, the list is saved after "OK"; a new file name that names an existing
// collection must open that collection, not overwrite it with the current list.
TEST_F(OptionsDialogTest, ANewFileNameOfAnExistingCollectionOpensItWithoutOverwritingIt) {
    // This second collection has one bookmark, so opening it can be told apart from the ten-entry
    // sample.
    WriteOneBookmarkCollection(folder + "other.btw", "http://other.example/");
    WriteText(folder + "other.html", "");
    Start();
    ASSERT_EQ(10, form->Manager().URLList().Count());
    WithOptions([&](HWND dialog) {
        WindowDriver main = Page(dialog, IDD_OPTIONS_MAIN);
        SetText(main.Control(IDC_OPT_URLFILE), "");
        // The page name is typed in mixed case; it is stored lowercased within the program folder.
        main.Type(IDC_OPT_URLFILE, "Other.html");
        WindowDriver(dialog).Click(IDOK);
    });
    EXPECT_EQ(LowerCase(folder) + "other.html", Stored().Options.URLFileName);
    // The list now holds the other collection's single bookmark, so it was opened and not
    // overwritten by the ten current ones.
    ASSERT_EQ(1, form->Manager().URLList().Count());
    EXPECT_EQ("http://other.example/", form->List().Entry(0)->URL);
}

// A data file name typed as the collection's file names its page: the list is saved beside
// it under the new name and opened from there, with no page written over the data file.
TEST_F(OptionsDialogTest, ADataFileNameTypedForTheCollectionNamesItsPage) {
    Start();
    ::SetWindowTextA(form->handle(), "Main window under test");  // boxes have the program's caption
    std::string shown;
    // Any box with the program title would be recorded here; an empty text afterwards means no box
    // appeared.
    WhenWindowAppears(std::string(kAppTitle), [&](HWND box) {
        shown = WindowDriver(box).Text(0xFFFF);
        WindowDriver(box).Click(IDOK);
    });
    WithOptions([&](HWND dialog) {
        WindowDriver main = Page(dialog, IDD_OPTIONS_MAIN);
        SetText(main.Control(IDC_OPT_URLFILE), "");
        // A data file's name is typed; the stored name is the page beside it, new.html.
        main.Type(IDC_OPT_URLFILE, "New.btw");
        WindowDriver(dialog).Click(IDOK);
    });
    // Pumping gives any box raised after OK time to appear before the check.
    Pump(200ms);
    EXPECT_EQ("", shown);
    EXPECT_EQ(LowerCase(folder) + "new.html", Stored().Options.URLFileName);
    EXPECT_EQ(10, form->Manager().URLList().Count());
    // rfind at position 0 only tests the start: new.btw must begin with these four bytes, so it
    // holds list data and not a page.
    EXPECT_EQ(0u, ReadText(folder + "new.btw").rfind(std::string("\x62\xEA\0\0", 4), 0));
    // The page written under the new name is HTML.
    EXPECT_NE(std::string::npos, ReadText(folder + "new.html").find("http://www.w3.org/TR/html401/"));
}

// Choosing the collection in use with the browse button is the usual choice: the save
// dialog takes it without asking to replace it.
TEST_F(OptionsDialogTest, BrowsingForTheCollectionDoesNotAskToReplaceIt) {
    Start();
    // Static because the timer callback is a lambda without captures, turned into a plain function
    // pointer, which cannot reach a local.
    static bool asked = false;
    // Answers a replace question, should one come, so that the test can go on.
    const UINT_PTR answerer = ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND window, LPARAM) -> BOOL {
                // The question is recognised by a visible window whose static text contains
                // "already exists".
                HWND text = ::GetDlgItem(window, 0xFFFF);
                if (!::IsWindowVisible(window) || !text ||
                    ui::WindowText(text).find("already exists") == std::string::npos)
                    return TRUE;
                asked = true;
                ::PostMessageA(window, WM_COMMAND, IDYES, 0);
                // Returning FALSE stops the enumeration once the question has been answered.
                return FALSE;
            },
            0);
    });
    std::string chosen;
    WithOptions([&](HWND dialog) {
        WindowDriver main = Page(dialog, IDD_OPTIONS_MAIN);
        WhenWindowAppears("Select file to store URLs", [](HWND files) {
            Pump(300ms);  // the dialog fills its folder view after it appears
            ::PostMessageA(files, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(files, IDOK)));
            // The handler waits up to five seconds for the save dialog to hide, so the browse
            // click returns with the name filled in.
            ui::testing::PumpUntil([files] { return !::IsWindowVisible(files); }, 5s);
        });
        main.Click(IDC_OPT_URLFILE_BROWSE);
        chosen = main.Text(IDC_OPT_URLFILE);
        WindowDriver(dialog).Click(IDCANCEL);
    });
    ::KillTimer(nullptr, answerer);
    EXPECT_FALSE(asked);
    // The chosen name is compared ignoring case, since the field may differ in case from the
    // folder path.
    EXPECT_TRUE(SameTextIgnoringCase(folder + "brantlow.html", chosen)) << chosen;
}

}  // namespace
}  // namespace brantlow
