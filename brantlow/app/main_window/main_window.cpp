// TForm_Main: creation, start-up, layout, the messages of its controls, and closing.
#include "brantlow/app/main_window/main_window.h"

#include <commctrl.h>

#include <utility>

#include "brantlow/app/icons.h"
#include "brantlow/app/main_window/main_window_ids.h"
#include "brantlow/core/file_names.h"
#include "brantlow/core/sample_copy.h"
#include "brantlow/core/text.h"
#include "brantlow/setup/data_file_association.h"
#include "brantlow/startup/command_line.h"
#include "brantlow/startup/instance_manager.h"
#include "brantlow/win32/default_browser.h"
#include "brantlow/win32/setup_system.h"
#include "ui/application.h"
#include "ui/cursors.h"
#include "ui/handler_errors.h"
#include "ui/label.h"

namespace brantlow {
namespace {

// Height in pixels of the gap between the list and the description panel, which serves as the
// splitter. Layout leaves it free, and SavePositions stores the splitter's top as the panel's top
// minus this value.
constexpr int kSplitterHeight = 4;
// Smallest height of the description panel. Both Layout's clamp and the splitter drag in
// HandleMessage keep the panel at least this tall.
constexpr int kMinDescHeight = 16;
// Section under which the window placement, the panel's and status bar's positions and the
// description panel's height are stored and read back.
constexpr const char* kPosFormMain = "PosFormMain";

std::string FolderOf(const std::string& path) { return ExtractFilePath(path); }

// Enumerates the font families of the screen DC that match the face name; lstrcpynA cuts a longer
// name to LF_FACESIZE with its terminator. The callback sets the flag on the first match, so the
// result is true exactly when at least one font of that face exists.
bool FontInstalled(const char* face) {
    platform::WindowDc screen(nullptr);
    LOGFONTA wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    ::EnumFontFamiliesExA(
        screen.get(), &wanted,
        [](const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM param) -> int {
            *reinterpret_cast<bool*>(param) = true;
            // Returning 0 stops the enumeration after the first match, since one is enough to
            // answer the question.
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

}  // namespace

// Counts the main window's handlers running on the stack; when the outermost one returns,
// a hand-over that waited for it is carried out from the message loop.
class HandlerScope {
public:
    // Each message handler of the form opens one of these, so handlerDepth_ counts how many of
    // them are currently nested on the stack, including those entered from a dialog's message
    // loop.
    explicit HandlerScope(TForm_Main& form) : form_(form) { ++form_.handlerDepth_; }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
    ~HandlerScope() {
        // The decrement and the test go together: only the scope that brings the depth to zero
        // sees a waiting hand-over. It posts the hand-over instead of running it, so it runs from
        // the message loop once this handler has fully unwound.
        if (--form_.handlerDepth_ == 0 && form_.pendingHandOver_)
            form_.PostLater([&form = form_] {
                // Taken up by a dialog's loop, it waits again until that handler has returned.
                if (form.handlerDepth_ == 1) form.RunPendingHandOver();
            });
    }

private:
    // A plain reference: a scope lives only inside a handler of the form and never outlives it.
    TForm_Main& form_;
};

// Members are initialised in the header's declaration order, and options_ comes before
// programFolder_. So FolderOf reads options_, which holds the moved-in value, not the moved-from
// parameter. The lambdas fetch handle() when called, because the window does not exist until
// CreateMain.
TForm_Main::TForm_Main(MainWindowOptions options)
    : options_(std::move(options)),
      programFolder_(FolderOf(options_.programPath)),
      fileDialogs_([this] { return handle(); }),
      clipboard_([this] { return handle(); }, capture_),
      viewer_(capture_),
      urlDialog_({[this] { return handle(); }, [this] { return clipboard_.ReadText(); },
                  [this] { return DialogFont(); }, [this] { return settings_.Options.ShowHints; },
                  [this](bool on) { EnableTrayCommands(on); }, this, &prompts_}),
      findDialog_([this] { return handle(); }, [this] { return DialogFont(); },
                  [this](bool on) { EnableTrayCommands(on); }, &storage_),
      list_([this](const TURLInfo& entry) { return manager_->RowTextsOf(entry); }),
      popups_(IDR_POPUP_MENUS) {
    // Set before the configuration file is built, because config_ receives settings_ at
    // construction.
    settings_.ProgramFolder = programFolder_;
    // The order of these steps matters. The manager takes *config_, and the three command objects
    // take *manager_, so each one must exist before the next is built.
    config_ = std::make_unique<ConfigFile>(ConfigFileNameFor(options_.programPath), settings_, messages_);
    manager_ = std::make_unique<BookmarkManager>(BookmarkManagerServices{
        settings_, list_, *this, messages_, urlDialog_, fileDialogs_, clock_, files_, recent_, *config_});
    adder_ = std::make_unique<AddCommands>(AddCommandServices{*manager_, settings_, list_, clipboard_, urlDialog_,
                                                              clock_, messages_, *this, capture_, prompts_});
    bookmarks_ = std::make_unique<BookmarkCommands>(BookmarkCommandServices{
        *manager_, settings_, list_, clipboard_, shell_, urlDialog_, messages_, capture_, *this});
    finder_ = std::make_unique<FindCommands>(*manager_, settings_, list_, list_, messages_, findDialog_);
}

// Destroy runs first, so that OnDestroy's saving happens while every member still exists. The
// hand-over callback is then cleared, so the instance manager cannot call into a destroyed form.
TForm_Main::~TForm_Main() {
    Destroy();
    if (options_.instances) options_.instances->SetHandOver(nullptr);
}

// Common controls are initialised before Create, because OnCreate, which runs inside Create,
// builds the toolbar, list and status bar. The large icon is made before the class that uses it.
// False comes only from class registration or window creation.
bool TForm_Main::CreateMain() {
    INITCOMMONCONTROLSEX init{sizeof init, ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&init);
    icons_[0] = MakeProgramIcon(16, false);
    icons_[1] = MakeProgramIcon(16, true);
    bigIcon_ = MakeProgramIcon(32, false);
    ui::WindowClassOptions wc;
    wc.className = kMainClassName;
    wc.icon = bigIcon_.get();
    if (!RegisterClass(wc)) return false;
    menu_ = ::LoadMenuA(ui::Application::Instance(), MAKEINTRESOURCEA(IDR_MAIN_MENU));
    ui::WindowCreateOptions create;
    create.title = kMainCaption;
    create.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    create.width = 760;
    create.height = 520;
    create.menu = menu_;
    // Create runs OnCreate, so all child controls exist before StartUp reads settings into them.
    if (!Create(kMainClassName, create)) return false;
    {
        // Start-up counts as a handler: a hand-over arriving while one of its boxes is open
        // waits until it has finished. An error in it is shown, and the program goes on.
        HandlerScope scope(*this);
        (void)ui::GuardHandler(false, [this] {
            StartUp();
            return true;
        });
    }
    // True even when StartUp failed: GuardHandler has already shown the error, and the window
    // stays usable.
    return true;
}

void TForm_Main::OnCreate() {
    // Set first, so that message boxes from any later step, including StartUp, are owned by this
    // window.
    messages_.SetOwner(handle());
    CreateToolbar();
    list_.Create(handle(), IDC_LIST);
    // The subclass hands each list message to HandleListMessage before the list's own procedure,
    // which is reached through DefSubclassProc.
    listSubclass_.Install(list_.handle(), [this](const ui::ControlMessage& seen) {
        return HandleListMessage(seen.control, seen.message, seen.wParam, seen.lParam);
    });
    // The accelerators are built from the command table and registered for this window, so the
    // message loop translates those keys for it.
    keys_ = ui::AcceleratorTable(CommandKeys());
    ui::Application::UseAccelerators(handle(), keys_.handle());
    schemeImages_ = MakeSchemeImages(16);
    list_.View().SetImageList(schemeImages_.get(), LVSIL_SMALL);
    list_.View().SetImageList(schemeImages_.get(), LVSIL_NORMAL);
    list_.View().SetExtendedStyle(0, 0);  // a mask of 0 clears them all; ApplySettings sets them
    list_.View().SetColumns({{"URL", 300}, {"Description", 300}, {"Date added", 140}});
    // SS_NOTIFY makes the label report clicks to its parent; SS_NOPREFIX shows an '&' in a
    // description literally instead of as an underline.
    desc_ = ui::CreateLabel(handle(), IDC_DESC, "(no URL selected)", WS_VISIBLE | SS_LEFT | SS_NOTIFY | SS_NOPREFIX,
                            WS_EX_CLIENTEDGE);
    CreateStatusBar();
    // The tray icon has id 1 and reports its mouse events to this window as kTrayCallbackMessage.
    tray_ = std::make_unique<ui::TrayIcon>(handle(), 1, kTrayCallbackMessage);
    topMost_ = std::make_unique<TTopMostWindow>(handle());
    // Each pop-up menu gets a default item, shown in bold, for the command its double-click or
    // Enter usually stands for.
    ui::SetDefaultMenuCommand(Popup(PopupMenu::List), IDM_URL_ADD_SINGLE);
    ui::SetDefaultMenuCommand(Popup(PopupMenu::Description), IDM_EDIT_EDIT);
    ui::SetDefaultMenuCommand(Popup(PopupMenu::Tray), IDM_TRAY_RESTORE);
}

void TForm_Main::CreateStatusBar() {
    // Panels: the count, the modified mark, the file name, and the hint under the mouse.
    (void)status_.Create(handle(), IDC_STATUS, {100, 45, 135, -1});
}

// Order: built-in defaults first, then the stored configuration over them, then the command line
// over both. The first-run steps need the final file name. Positions and settings come before the
// recent list, and SetSaved(true) precedes the load, so a freshly loaded collection counts as
// unmodified.
void TForm_Main::StartUp() {
    ::SetWindowTextA(handle(), kMainCaption);
    ui::Application::SetTitle(kMainCaption);
    // From here on, command lines handed over by later instances reach HandOver.
    if (options_.instances) options_.instances->SetHandOver([this](const std::string& text) { HandOver(text); });
    settings_.DefaultBrowserPath = DefaultBrowser();
    RestoreAllDefaults(settings_);
    // LoadConfig's result marks the first run; the command line can still force one.
    firstRun_ = config_->LoadConfig();
    ApplyCommandLine();
    manager_->SetFirstRun(firstRun_);
    if (firstRun_) {
        RegisterDataFileType();
        ProvideSampleCollection();
    }
    verdanaInstalled_ = FontInstalled("Verdana");
    RestorePositions();
    ApplySettings();
    // After ApplySettings: the list's length comes from MRUCount.
    recent_.SetNames(storage_.ReadRecentFiles());
    manager_->SetSaved(true);
    manager_->LoadDataFile();
    UpdateRecentFilesMenu();
    UpdateDescPanel();
}

// A first-run switch forces first-run behaviour even when a configuration was loaded. Each message
// the parser returns is shown in its own information box, in order.
void TForm_Main::ApplyCommandLine() {
    const StartupOptions startup = ParseCommandLine(options_.arguments);
    startMin_ = startup.startMinimized;
    if (startup.firstRun) {
        firstRun_ = true;
        manager_->SetNewSwitch(true);
    }
    // A file named on the command line replaces the one from the configuration for this run.
    if (startup.urlFileName) settings_.Options.URLFileName = *startup.urlFileName;
    for (const std::string& message : startup.messages)
        messages_.Inform(message, kMainCaption, common::MessageIcon::Information);
}

void TForm_Main::RegisterDataFileType() {
    // The first run names the program by the path it was started from; a failure goes unsaid.
    const DataFileAssociation association = AssociationOf(options_.programPath);
    (void)WindowsSetupSystem().WriteAssociation(association.openCommand, association.icon);
}

// The first run loads the sample collection shipped beside the program, as its greeting
// promises: a copy of it becomes the default collection, so the sample stays as shipped.
void TForm_Main::ProvideSampleCollection() {
    // Only the default collection in the program folder gets the sample, compared without regard
    // to case. With programFolder_ "C:\App\", the target is "C:\App\brantlow.btw". A collection
    // kept elsewhere, for example in another folder, returns early and is never overwritten.
    const std::string dataFile = ChangeFileExt(settings_.Options.URLFileName, kDataFileExtension);
    if (!SameTextIgnoringCase(dataFile, programFolder_ + "brantlow.btw")) return;
    (void)CopySampleCollection(files_, programFolder_ + "sample.btw", dataFile);
}

void TForm_Main::Show(int showCommand) {
    ::ShowWindow(handle(), showCommand);
    ::UpdateWindow(handle());
}

// Runs once, on the first activation, guarded by activated_. Minimising here covers both the
// option and the command-line switch, after the window has been shown.
void TForm_Main::FirstActivation() {
    activated_ = true;
    if (settings_.Options.StartMinimized || startMin_) Minimize();
    if (settings_.Options.LaunchBrowser) bookmarks_->BrowsePage();
}

// The window comes forward at once. The command line replaces any earlier waiting one, so only the
// latest is carried out. It runs now only if no handler is on the stack; otherwise HandlerScope's
// destructor schedules it.
void TForm_Main::HandOver(const std::string& commandLine) {
    Restore();
    pendingHandOver_ = commandLine;
    if (handlerDepth_ == 0) RunPendingHandOver();
}

void TForm_Main::RunPendingHandOver() {
    if (!pendingHandOver_) return;
    // The hand-over is moved out and reset before it runs, so one arriving during its own
    // questions is stored fresh rather than lost or run twice.
    const std::string commandLine = std::move(*pendingHandOver_);
    pendingHandOver_.reset();
    HandlerScope scope(*this);  // a hand-over arriving during its questions waits for it
    SwitchToHandedOverFile(commandLine);
}

void TForm_Main::SwitchToHandedOverFile(const std::string& commandLine) {
    const std::optional<std::string> name = HandOverFileName(commandLine);
    if (!name) return;
    // The file is checked as a file argument of a first start: only a collection or a page.
    const StartupOptions checked = ParseCommandLine({*name});
    for (const std::string& message : checked.messages)
        messages_.Inform(message, kMainCaption, common::MessageIcon::Information);
    // Nothing changes when the name is not a collection or page, when it is the file already open,
    // or when the user declines to save the current one.
    if (!checked.urlFileName || *name == settings_.Options.URLFileName || !manager_->QuerySave()) return;
    settings_.Options.URLFileName = FixPageExtension(*checked.urlFileName);
    // The filter is cleared and the list emptied before loading, so the new collection starts
    // unfiltered in an empty view.
    manager_->ClearFilter(false);
    list_.Clear();
    manager_->LoadDataFile();
    manager_->UpdateStatus();
    UpdateDescPanel();
}

void TForm_Main::CreateToolbar() {
    (void)toolbar_.Create(handle(), IDC_TOOLBAR, WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP);
    // Each call appends one of the standard small-colour strips and returns the index of its first
    // image. A button's image is that base plus the standard offset within the strip, so std +
    // STD_FILEOPEN picks the open-folder picture.
    const int std = toolbar_.AddSystemBitmap(IDB_STD_SMALL_COLOR);
    const int view = toolbar_.AddSystemBitmap(IDB_VIEW_SMALL_COLOR);
    const int hist = toolbar_.AddSystemBitmap(IDB_HIST_SMALL_COLOR);
    struct Button {
        int id, image;
        const char* caption;
        BYTE style;
    };
    // Entries with BTNS_SEP become separators, and their id, image and caption are ignored. The
    // monitor button is BTNS_CHECK, so it stays pressed while monitoring is on.
    const Button buttons[] = {
        {IDM_FILE_NEW, std + STD_FILENEW, "New", BTNS_BUTTON},
        {IDM_FILE_OPEN, std + STD_FILEOPEN, "Open", BTNS_BUTTON},
        {IDM_FILE_SAVE, std + STD_FILESAVE, "Save", BTNS_BUTTON},
        {IDM_FILE_SAVE_AS, std + STD_PRINTPRE, "Save as", BTNS_BUTTON},
        {0, 0, nullptr, BTNS_SEP},
        {IDM_URL_ADD_SINGLE, hist + HIST_ADDTOFAVORITES, "Add", BTNS_BUTTON},
        {IDM_URL_ADD_MULTIPLE, std + STD_PASTE, "Add multiple", BTNS_BUTTON},
        {IDM_URL_MANUAL_ADD, view + VIEW_NEWFOLDER, "Add manual", BTNS_BUTTON},
        {0, 0, nullptr, BTNS_SEP},
        {IDM_EDIT_COPY, std + STD_COPY, "Copy URL", BTNS_BUTTON},
        {IDM_EDIT_COPY_DESC, std + STD_CUT, "Copy with Desc", BTNS_BUTTON},
        {IDM_EDIT_COPY_HTML, view + VIEW_DETAILS, "Copy as HTML", BTNS_BUTTON},
        {0, 0, nullptr, BTNS_SEP},
        {IDM_EDIT_EDIT, std + STD_PROPERTIES, "Edit URL", BTNS_BUTTON},
        {IDM_EDIT_REMOVE, std + STD_DELETE, "Remove URL", BTNS_BUTTON},
        {0, 0, nullptr, BTNS_SEP},
        {IDM_EDIT_FIND, std + STD_FIND, "Find...", BTNS_BUTTON},
        {IDM_URL_INJECT, std + STD_REPLACE, "Inject URL", BTNS_BUTTON},
        {0, 0, nullptr, BTNS_SEP},
        {IDM_URL_LAUNCH, hist + HIST_FORWARD, "Launch URL", BTNS_BUTTON},
        {IDM_URL_BROWSE_PAGE, hist + HIST_FAVORITES, "Launch browser", BTNS_BUTTON},
        {0, 0, nullptr, BTNS_SEP},
        {IDM_VIEW_MONITOR, view + VIEW_NETCONNECT, "Monitor clipboard", BTNS_CHECK},
        {0, 0, nullptr, BTNS_SEP},
        {IDM_EDIT_OPTIONS, view + VIEW_VIEWMENU, "Options", BTNS_BUTTON},
        {0, 0, nullptr, BTNS_SEP},
        {IDM_FILE_EXIT, hist + HIST_BACK, "Exit", BTNS_BUTTON},
    };
    for (const Button& b : buttons) {
        if (b.style == BTNS_SEP)
            toolbar_.AddSeparator();
        else
            toolbar_.AddButton(b.id, b.image, b.caption, b.style);
    }
    toolbar_.AutoSize();
}

// The list fills the space between the toolbar, when visible, and the status bar, less the
// description panel and the splitter gap when the panel is shown.
void TForm_Main::Layout() {
    RECT client{};
    ::GetClientRect(handle(), &client);
    const int width = client.right;
    int top = 0;
    if (::IsWindowVisible(toolbar_.handle())) {
        toolbar_.AutoSize();
        RECT bar{};
        ::GetWindowRect(toolbar_.handle(), &bar);
        top = bar.bottom - bar.top;
    }
    status_.Resize();
    const int bottom = client.bottom - status_.Height();
    int listBottom = bottom;
    if (settings_.Options.ShowDescPanel) {
        // Example: a client height of 500, a toolbar of 26 and a status bar of 20 give bottom 480
        // and an upper bound of (480-26)/2 = 227. A height of 48 stays 48, while 300 is cut to
        // 227. The outer max keeps the upper bound at least 16, so clamp's bounds stay ordered in
        // a tiny window.
        const int height = std::clamp(descHeight_, kMinDescHeight, std::max(kMinDescHeight, (bottom - top) / 2));
        // Continuing the example: the panel sits at y 432, and the list ends at 480 - 48 - 4 =
        // 428. That leaves the 4-pixel gap that the splitter handling in HandleMessage relies on.
        listBottom = bottom - height - kSplitterHeight;
        ::MoveWindow(desc_, 0, bottom - height, width, height, TRUE);
    }
    ::MoveWindow(list_.handle(), 0, top, width, std::max(0, listBottom - top), TRUE);
}

void TForm_Main::OnSize(int, int) {
    // A minimised window has an empty client area, so layout is skipped. With the tray option on
    // and the icon shown, the window is also hidden, and minimizedToTray_ tells Restore to show it
    // again.
    if (::IsIconic(handle())) {
        // Minimised with the tray icon shown: only the tray icon remains.
        if (settings_.Options.IconInTray && tray_ && tray_->visible()) {
            minimizedToTray_ = true;
            ::ShowWindow(handle(), SW_HIDE);
        }
        return;
    }
    Layout();
}

void TForm_Main::RestorePositions() {
    (void)storage_.RestoreWindowPlacement(handle(), kPosFormMain);
    if (const auto height = storage_.ReadProperty(kPosFormMain, "Panel_Desc.Height")) descHeight_ = *height;
    if (const auto layout = storage_.ReadColumns()) {
        // Only the first three stored widths are used, and only those between 1 and 3999 pixels;
        // others leave that column as created.
        for (std::size_t i = 0; i < layout->widths.size() && i < 3; ++i)
            if (layout->widths[i] > 0 && layout->widths[i] < 4000)
                list_.View().SetColumnWidth(static_cast<int>(i), layout->widths[i]);
        // The order is applied only as a permutation of 0, 1 and 2, checked on a sorted copy.
        // {2,0,1} sorts to {0,1,2} and is applied, while {0,0,2} is ignored.
        if (layout->order.size() == 3) {
            std::vector<int> sorted = layout->order;
            std::sort(sorted.begin(), sorted.end());
            if (sorted == std::vector<int>{0, 1, 2}) list_.View().SetColumnOrder(layout->order);
        }
    }
}

void TForm_Main::SavePositions() {
    storage_.SaveWindowPlacement(handle(), kPosFormMain);
    RECT panel{}, statusRect{};
    ::GetWindowRect(desc_, &panel);
    ::GetWindowRect(status_.handle(), &statusRect);
    // Tops are stored in client coordinates. A panel at client y 432 gives Panel_Desc.Top 432 and
    // Splitter1.Top 428.
    POINT panelTop{panel.left, panel.top}, statusTop{statusRect.left, statusRect.top};
    ::ScreenToClient(handle(), &panelTop);
    ::ScreenToClient(handle(), &statusTop);
    storage_.SaveProperty(kPosFormMain, "Panel_Desc.Top", panelTop.y);
    storage_.SaveProperty(kPosFormMain, "Panel_Desc.Height", descHeight_);
    storage_.SaveProperty(kPosFormMain, "Splitter1.Top", panelTop.y - kSplitterHeight);
    storage_.SaveProperty(kPosFormMain, "StatusBar.Top", statusTop.y);
    storage_.SaveProperty(kPosFormMain, "StatusBar.Height", statusRect.bottom - statusRect.top);
    ColumnLayout layout;
    for (int i = 0; i < 3; ++i) layout.widths.push_back(list_.View().ColumnWidth(i));
    // The link check's column is not kept: the stored order names the three columns only.
    for (const int column : list_.View().ColumnOrder())
        if (column < 3) layout.order.push_back(column);
    storage_.SaveColumns(layout);
    // The recent files are written back only when the recent-files list is in use.
    if (settings_.Options.MRUUse) storage_.SaveRecentFiles(recent_.Names());
}

// MainWindowHost

void TForm_Main::ShowStatus(const StatusTexts& texts) {
    // Panels 0 to 2 come from the manager's texts; panel 3 is left to the hints set by OnNotify
    // and WM_SETCURSOR.
    status_.SetText(0, texts.Count);
    status_.SetText(1, texts.Modified);
    status_.SetText(2, texts.FileName);
    if (tray_) (void)tray_->SetTip(texts.TrayHint);
    UpdateRecentFilesMenu();
}

void TForm_Main::EnableClearFilter(bool enabled) { ui::EnableMenuCommand(menu_, IDM_VIEW_CLEAR_FILTER, enabled); }

void TForm_Main::UpdateDescPanel() { ::SetWindowTextA(desc_, DescPanelText(list_, list_.FocusedRow()).c_str()); }

// The optional holds at most one busy cursor. A second true does not stack another, and one false
// ends it however many trues came before.
void TForm_Main::SetBusyCursor(bool busy) {
    if (!busy) {
        busyCursor_.reset();
    } else if (!busyCursor_) {
        busyCursor_.emplace();
    }
}

void TForm_Main::SetSortArrow(int column, bool ascending) {
    list_.View().SetSortArrow(column, ascending ? ui::SortArrow::Up : ui::SortArrow::Down);
}

// ApplicationWindow

bool TForm_Main::IsMinimized() const { return minimizedToTray_ || ::IsIconic(handle()); }

// A window hidden while minimised is shown first, and it is still iconic then, so the next step
// restores it before it is brought to the foreground.
void TForm_Main::Restore() {
    if (minimizedToTray_) {
        minimizedToTray_ = false;
        ::ShowWindow(handle(), SW_SHOW);
    }
    if (::IsIconic(handle())) ::ShowWindow(handle(), SW_RESTORE);
    ::SetForegroundWindow(handle());
}

void TForm_Main::Minimize() { ::ShowWindow(handle(), SW_MINIMIZE); }

// Closing

bool TForm_Main::CanClose() {
    // The exit question is asked only with ConfirmEdit on; a "no" keeps the program running.
    if (settings_.Options.ConfirmEdit && !messages_.Confirm("Exit program now?", kMainCaption)) return false;
    // An empty or already saved collection closes freely. Otherwise AutoSave makes closing depend
    // on whether the save succeeds, and without it the user is asked.
    if (manager_->URLList().Count() > 0 && !manager_->Saved()) {
        if (settings_.Options.AutoSave) return manager_->Save();
        return manager_->QuerySave();
    }
    return true;
}

bool TForm_Main::OnClose() {
    // The window is destroyed only when CanClose agrees; true is returned either way.
    if (!CanClose()) return true;
    Destroy();
    return true;
}

void TForm_Main::SaveOnExit() {
    // Both the end of the session and OnDestroy call this method; the flag makes the second call
    // do nothing.
    if (exitSaved_) return;
    exitSaved_ = true;
    // Positions are skipped once storeWindowState_ is off, so nothing is written back to the
    // registry.
    if (storeWindowState_) SavePositions();
    if (tray_) tray_->Hide();
    // Monitoring is switched off here, so the window leaves the clipboard viewer chain before it
    // goes away.
    viewer_.SetMonitoring(handle(), false);
    config_->SaveConfig();
}

void TForm_Main::OnDestroy() {
    // Saving comes first, while the controls still exist, because SavePositions reads their
    // rectangles.
    SaveOnExit();
    trayClick_.Stop();
    listSubclass_.Remove();
    ui::Application::UseAccelerators(handle(), nullptr);
    // Only when quitWhenDestroyed is set does the window end the message loop; with it cleared,
    // destruction leaves the loop running.
    if (options_.quitWhenDestroyed) ::PostQuitMessage(0);
}

// Messages

LRESULT TForm_Main::OnNotify(const NMHDR& header) {
    // The list view wrapper gets the first chance at every notification; only the ones it leaves
    // reach the cases below.
    if (list_.View().HandleNotify(header)) return 0;
    if (header.hwndFrom == list_.handle()) {
        switch (header.code) {
            case LVN_COLUMNCLICK: manager_->ColumnClick(reinterpret_cast<const NMLISTVIEW&>(header).iSubItem); return 0;
            case NM_DBLCLK:
            // Double-click and Enter share the action chosen by the ListDblClick option.
            case NM_RETURN: RunListAction(ListActionOf(settings_.Options.ListDblClick)); return 0;
            case NM_CLICK: UpdateDescPanel(); return 0;
            case LVN_ITEMCHANGED: {
                const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
                // XOR keeps only the state bits that changed. With old state focused|selected
                // (0x3) and new state selected (0x2), the result is 0x1, LVIS_FOCUSED, so the
                // panel updates. A selection-only change leaves the panel alone.
                if ((change.uNewState ^ change.uOldState) & LVIS_FOCUSED) UpdateDescPanel();
                return 0;
            }
            case LVN_BEGINLABELEDITA: {
                const int row = reinterpret_cast<const NMLVDISPINFOA&>(header).item.iItem;
                // Returning TRUE cancels the edit, which happens when in-place editing is off or
                // the row is outside the list.
                if (!settings_.Options.EditInPlace || row < 0 || row >= list_.Count()) return TRUE;
                // The edit belongs to this bookmark, wherever its row is when the edit ends (a
                // capture meanwhile may re-sort the list).
                labelEditEntry_ = list_.Entry(row);
                return FALSE;
            }
            case LVN_ENDLABELEDITA: {
                const auto& edit = reinterpret_cast<const NMLVDISPINFOA&>(header);
                // The stored entry is cleared whether or not the edit is taken, so a later edit
                // never sees a stale one.
                TURLInfo* const edited = std::exchange(labelEditEntry_, nullptr);
                const int row = edited ? list_.RowOf(edited) : -1;
                // A null text means the user cancelled the edit, and a row of -1 means the
                // bookmark is no longer in the list; either way nothing is written.
                if (!edit.item.pszText || row < 0) return FALSE;
                // The edited first column is written into the entry, so the data file, the
                // page and every search see what the row shows.
                (settings_.Options.URLFirst ? edited->URL : edited->Description) = edit.item.pszText;
                list_.Refresh(row);
                manager_->SetSaved(false);
                manager_->UpdateStatus();
                UpdateDescPanel();
                return FALSE;  // the owner-data view shows the entry's text itself
            }
            default: return 0;
        }
    }
    if (header.code == TTN_GETDISPINFOA) {
        auto& info = const_cast<NMTTDISPINFOA&>(reinterpret_cast<const NMTTDISPINFOA&>(header));
        // Static, because the pointer handed back in lpszText must stay valid after this handler
        // returns. It is cleared on each request, so hints off or a non-toolbar id gives an empty
        // tip; longer texts are cut to 127 characters.
        static char tip[128];
        tip[0] = '\0';
        const int command = static_cast<int>(header.idFrom);
        if (toolbar_.HasButton(command) && settings_.Options.ShowHints) {
            lstrcpynA(tip, toolbar_.ButtonText(command).c_str(), sizeof tip);
            status_.SetText(3, tip);
        }
        info.lpszText = tip;
        return 0;
    }
    if (header.hwndFrom == toolbar_.handle() && header.code == NM_RCLICK) {
        // A null point shows the menu without a given position.
        ShowPopup(PopupMenu::Toolbar, nullptr);
        return TRUE;
    }
    return 0;
}

LRESULT TForm_Main::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Every message counts as a handler, so a hand-over arriving during any dialog or box opened
    // from here waits.
    HandlerScope scope(*this);
    switch (message) {
        case WM_TIMER:
            if (wParam == kLinkCheckTimer) {
                TakeLinkCheckResults();
                return 0;
            }
            // The tray-click timer fires only when no second click came within the double-click
            // time. It is stopped first, so the action runs once.
            if (wParam != kTrayClickTimer) break;
            trayClick_.Stop();
            RunTrayAction(TrayActionOf(settings_.Options.TrayDblClick));
            return 0;
        // The end of the Windows session closes the program as Exit does: the close rules
        // may refuse it, and what the program keeps at its end is written.
        case WM_QUERYENDSESSION: return CanClose() ? TRUE : FALSE;
        case WM_ENDSESSION:
            // A nonzero wParam means the session really ends, and the process may end without
            // OnDestroy running, so the exit saving happens here.
            if (wParam) SaveOnExit();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && !activated_) FirstActivation();
            break;
        case kTrayCallbackMessage: OnTrayMessage(lParam); return 0;
        case WM_CHANGECBCHAIN:
            viewer_.OnChangeChain(reinterpret_cast<HWND>(wParam), reinterpret_cast<HWND>(lParam), wParam, lParam);
            return 0;
        case WM_DRAWCLIPBOARD:
            // The capture runs after the notification is answered: a URL dialog it opens
            // must not keep the program that copied waiting for the answer.
            if (viewer_.OnDrawClipboard() && !capturePending_) {
                capturePending_ = true;
                PostLater([this] {
                    capturePending_ = false;
                    (void)adder_->CaptureClipboard();  // the capture's code is not shown
                });
            }
            return 0;
        case WM_CONTEXTMENU: {
            const HWND from = reinterpret_cast<HWND>(wParam);
            // The casts to short keep negative coordinates, which occur on monitors left of or
            // above the primary one. An lParam of -1 means a keyboard-invoked menu with no mouse
            // point.
            POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            const POINT* where = lParam == -1 ? nullptr : &at;
            if (from == list_.handle())
                ShowPopup(PopupMenu::List, where);
            else if (from == desc_)
                ShowPopup(PopupMenu::Description, where);
            else if (from == toolbar_.handle())
                ShowPopup(PopupMenu::Toolbar, where);
            return 0;
        }
        case WM_SETCURSOR:
            // With WS_CLIPCHILDREN, the child controls cover the client area except the splitter
            // gap that Layout leaves. A cursor over the window's own client area is therefore over
            // the splitter, and there is no gap when the panel is hidden.
            if (reinterpret_cast<HWND>(wParam) == handle() && LOWORD(lParam) == HTCLIENT &&
                settings_.Options.ShowDescPanel) {
                ::SetCursor(ui::LoadStandardCursor(ui::StandardCursor::SizeNorthSouth));  // over the splitter
                return TRUE;
            }
            // The list's own window text serves as the status-bar hint for the list.
            if (reinterpret_cast<HWND>(wParam) == list_.handle() && settings_.Options.ShowHints) {
                const std::string hint = ui::WindowText(list_.handle());
                status_.SetText(3, hint);
            }
            break;
        case WM_LBUTTONDOWN:
            // A press on the window's own client area is a press on the splitter, by the same
            // reasoning. Capture keeps the mouse moves coming while the pointer leaves the gap.
            if (settings_.Options.ShowDescPanel) {
                draggingSplitter_ = true;
                ::SetCapture(handle());
            }
            return 0;
        case WM_MOUSEMOVE:
            if (draggingSplitter_) {
                RECT panel{};
                ::GetWindowRect(desc_, &panel);
                POINT bottom{0, panel.bottom};
                ::ScreenToClient(handle(), &bottom);
                // The new height is the panel's bottom minus the mouse y, both in client
                // coordinates. A bottom of 480 with the mouse at 400 gives 80, while the mouse at
                // 470 gives 10, raised to 16. Layout then applies the upper bound.
                descHeight_ = std::max(kMinDescHeight, static_cast<int>(bottom.y - static_cast<short>(HIWORD(lParam))));
                Layout();
            }
            return 0;
        case WM_LBUTTONUP:
            if (draggingSplitter_) {
                draggingSplitter_ = false;
                ::ReleaseCapture();
            }
            return 0;
        case WM_KEYDOWN:
            if (HandleSingleKey(static_cast<UINT>(wParam))) return 0;
            break;
        default:
            // The taskbar-created message is broadcast when the taskbar is recreated; the icon is
            // put back so it does not vanish.
            if (message == ui::TrayIcon::TaskbarCreatedMessage() && tray_) {
                tray_->Restore();
                return 0;
            }
            break;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

LRESULT TForm_Main::HandleListMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HandlerScope scope(*this);
    // The window sees the keys before the list does.
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
        // consumedKey_ remembers a handled key, so the WM_CHAR that translation makes from it is
        // swallowed too, and the list does not also act on the letter.
        consumedKey_ = HandleSingleKey(static_cast<UINT>(wParam));
        if (consumedKey_) return 0;
    }
    if (message == WM_CHAR && consumedKey_) {
        consumedKey_ = false;
        return 0;
    }
    if (message == WM_KEYUP) {
        // Navigation keys have already moved the focus by the time the key comes up, so the panel
        // shows the newly focused row.
        switch (wParam) {
            case VK_PRIOR:
            case VK_NEXT:
            case VK_END:
            case VK_HOME:
            case VK_UP:
            case VK_DOWN: UpdateDescPanel(); break;
            default: break;
        }
    }
    // Everything not swallowed above goes on to the list's own handling.
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace brantlow
