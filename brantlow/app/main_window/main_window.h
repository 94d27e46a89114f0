#pragma once
// The main window of the bookmark manager (TForm_Main): toolbar, list view, splitter,
// description panel and status bar, the main menu and the pop-up menus, the tray icon, the
// clipboard viewer chain, start-up, the keys, and the closing rules.
#include <windows.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "brantlow/app/find_dialog/find_dialog.h"
#include "brantlow/app/main_window/bookmark_list_view.h"
#include "brantlow/app/main_window/clipboard_viewer.h"
#include "brantlow/app/main_window/main_window_actions.h"
#include "brantlow/app/main_window/main_window_command_table.h"
#include "brantlow/app/main_window/top_most_window.h"
#include "brantlow/app/main_window/window_storage.h"
#include "brantlow/app/url_dialog/url_dialog.h"
#include "brantlow/browser/browser_capture.h"
#include "brantlow/commands/add_commands.h"
#include "brantlow/commands/bookmark_commands.h"
#include "brantlow/commands/find_commands.h"
#include "brantlow/core/bookmark_manager.h"
#include "brantlow/core/config_file.h"
#include "brantlow/core/recent_files.h"
#include "brantlow/exchange/import_options.h"
#include "brantlow/linkcheck/link_check_session.h"
#include "brantlow/win32/system_browsers.h"
#include "brantlow/win32/system_services.h"
#include "brantlow/win32/www_dde.h"
#include "platform/gdi_objects.h"
#include "platform/handles.h"
#include "ui/accelerator_table.h"
#include "ui/busy_cursor.h"
#include "ui/list_view.h"
#include "ui/menu.h"
#include "ui/status_bar.h"
#include "ui/subclass.h"
#include "ui/system_message_box.h"
#include "ui/timer.h"
#include "ui/toolbar.h"
#include "ui/tray_icon.h"
#include "ui/window.h"

namespace brantlow {

class InstanceManager;

inline constexpr const char* kMainCaption = "BrantlowURL 1.58";
inline constexpr const char* kMainClassName = "TForm_Main";
// The tray icon's mouse messages reach the main window as this message.
inline constexpr UINT kTrayCallbackMessage = WM_APP + 1;
// The timer that tells a single tray click from the first click of a double click.
inline constexpr UINT_PTR kTrayClickTimer = 1;
// The timer that takes in the link check's results.
inline constexpr UINT_PTR kLinkCheckTimer = 2;

struct MainWindowOptions {
    std::string programPath;               // the program's full path; its folder holds the files
    std::vector<std::string> arguments;    // the command line without the program name
    InstanceManager* instances = nullptr;  // receives the hand-overs of later instances
    bool quitWhenDestroyed = true;         // ends the message loop (the program, not a test)
};

class TForm_Main final : public ui::Window, public MainWindowHost, public ApplicationWindow {
public:
    explicit TForm_Main(MainWindowOptions options);
    ~TForm_Main() override;

    // Creates the window and runs the start-up; the window is shown by Show.
    bool CreateMain();
    void Show(int showCommand);

    // Operations other parts of the program call.
    void ApplySettings();
    void EnableTrayCommands(bool enabled);
    void HandOver(const std::string& commandLine);
    void SetMonitoring(bool on);
    // The page of the browser the user picks, for the inject dialog's "From &browser"; failure
    // codes 5 and 6 are reported here. Nothing when no page came back or the user cancelled.
    [[nodiscard]] std::optional<BrowserPage> AskBrowserForPage();

    // MainWindowHost
    void ShowStatus(const StatusTexts& texts) override;
    void EnableClearFilter(bool enabled) override;
    void UpdateDescPanel() override;
    void SetBusyCursor(bool busy) override;
    void SetSortArrow(int column, bool ascending) override;

    // ApplicationWindow
    [[nodiscard]] bool IsMinimized() const override;
    void Restore() override;
    void Minimize() override;

    // For tests and the benchmark.
    [[nodiscard]] BookmarkManager& Manager() { return *manager_; }
    [[nodiscard]] Settings& Options() { return settings_; }
    [[nodiscard]] BookmarkListView& List() { return list_; }
    [[nodiscard]] HWND DescLabel() const { return desc_; }
    [[nodiscard]] HWND StatusBar() const { return status_.handle(); }
    [[nodiscard]] bool TrayShown() const { return tray_ && tray_->visible(); }
    [[nodiscard]] const CaptureState& Capture() const { return capture_; }
    [[nodiscard]] HMENU MainMenu() const { return menu_; }
    [[nodiscard]] HMENU TrayMenu() const { return Popup(PopupMenu::Tray); }
    [[nodiscard]] bool CheckingLinks() const { return linkCheck_ && linkCheck_->Running(); }
    // The link check asks these servers instead of the network's.
    void UseFetcherForTests(std::unique_ptr<PageFetcher> fetcher) { fetcher_ = std::move(fetcher); }

    // The table of the commands of the menus, the toolbar and the keys
    // (main_window_command_table.cpp).
    [[nodiscard]] static std::span<const MainCommand> Commands();

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCreate() override;
    bool OnCommand(int id, int code, HWND control) override;
    LRESULT OnNotify(const NMHDR& header) override;
    void OnSize(int width, int height) override;
    bool OnClose() override;
    void OnDestroy() override;

private:
    // Start-up
    void StartUp();
    void ApplyCommandLine();
    void RegisterDataFileType();
    void ProvideSampleCollection();
    void FirstActivation();
    [[nodiscard]] bool CanClose();
    // What the end of the program keeps: positions, recent files, the configuration. Runs
    // once, at the window's destruction or at the end of the Windows session.
    void SaveOnExit();
    bool exitSaved_ = false;

    // The hourglass between SetBusyCursor(true) and SetBusyCursor(false).
    std::optional<ui::BusyCursor> busyCursor_;

    // Hand-overs from later instances. One that arrives while a handler of this window is
    // still running below (a dialog, a message box, any command waiting in a nested message
    // loop) waits until that handler has returned, so that nothing the handler holds is
    // replaced under it; the latest waiting one is carried out then.
    void RunPendingHandOver();
    void SwitchToHandedOverFile(const std::string& commandLine);
    std::optional<std::string> pendingHandOver_;
    int handlerDepth_ = 0;
    friend class HandlerScope;

    // Controls; ApplySettings and the Apply steps the commands re-run are in
    // main_window_settings.cpp.
    void CreateToolbar();
    void CreateStatusBar();
    void Layout();
    void RestorePositions();
    void SavePositions();
    void ApplyFonts();
    void ApplyToolbar();
    void ApplyListView();
    void UpdateMonitorChecks();
    void UpdateRecentFilesMenu();
    [[nodiscard]] HFONT DialogFont() const;

    // Commands (main_window_commands.cpp); the table of them is Commands().
    void RunCommand(int id);
    void RunListAction(ListAction action);
    void RunTrayAction(TrayAction action);
    [[nodiscard]] HMENU Popup(PopupMenu menu) const { return popups_.SubMenu(static_cast<int>(menu)); }
    void ShowPopup(PopupMenu menu, const POINT* at);
    // Flips an option and returns its new value.
    bool Toggle(bool TBrantlowURLOptions::*option);
    void AddSingle();
    void EditFocusedRow();
    void ClearFilter();
    void SetViewStyle(ui::ListViewStyle style);
    void RemoveObsoleteRecentFiles();
    void PostClose();
    void ShowAbout();
    // Options dialog
    void ShowOptions();
    // The letters that run commands with SingleKey on; the other keys are the window's
    // accelerators, made from the command table.
    [[nodiscard]] bool HandleSingleKey(UINT key);
    ui::AcceleratorTable keys_;
    void OnTrayMessage(LPARAM mouseMessage);
    // A single click waits out the double-click time, so a double click runs its action once.
    ui::Timer trayClick_;
    bool trayDoubleClicked_ = false;
    // Import from files and export (main_window_exchange.cpp)
    void ImportFromFiles();
    void ExportDialog();
    ExtensionSets importSets_;  // the import dialog's extension lists, kept for the whole run

    // The list's messages, before the list's own handling.
    LRESULT HandleListMessage(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
    ui::Subclass listSubclass_;

    // Setup: install dialog and uninstall (main_window_setup.cpp)
    void ShowInstall();
    void Uninstall();
    bool storeWindowState_ = true;  // off once uninstalled: nothing is written back to the registry

    // Inject URL dialog and command (main_window_inject.cpp)
    void InjectUrl();

    // URL "Check links" (main_window_link_check.cpp): a check under way takes in its results
    // from a timer, so the window stays responsive; Esc or the command again cancels it.
    void CheckLinks();
    void TakeLinkCheckResults();
    std::unique_ptr<PageFetcher> fetcher_;
    std::unique_ptr<LinkCheckSession> linkCheck_;
    ui::Timer linkCheckTimer_;

    MainWindowOptions options_;
    std::string programFolder_;
    Settings settings_;
    std::unique_ptr<ConfigFile> config_;
    RecentFiles recent_;
    ui::SystemMessageBox messages_;
    SystemClock clock_;
    StdFileSystem files_;
    SystemFileDialogs fileDialogs_;
    SystemShell shell_;
    CaptureState capture_;
    WindowClipboard clipboard_;
    ClipboardViewer viewer_;
    PromptMemory prompts_;
    WindowStorage storage_;
    URLDialog urlDialog_;
    FindDialog findDialog_;
    BookmarkListView list_;
    std::unique_ptr<BookmarkManager> manager_;
    std::unique_ptr<AddCommands> adder_;
    std::unique_ptr<BookmarkCommands> bookmarks_;
    std::unique_ptr<FindCommands> finder_;
    std::unique_ptr<ui::TrayIcon> tray_;
    std::unique_ptr<TTopMostWindow> topMost_;
    ui::ResourceMenu popups_;

    HMENU menu_ = nullptr;
    ui::Toolbar toolbar_;
    ui::StatusBar status_;
    HWND desc_ = nullptr;
    platform::Icon icons_[2];
    platform::Icon bigIcon_;
    platform::ImageList schemeImages_;
    platform::FontHandle windowFont_;
    platform::FontHandle listFont_;
    platform::BrushHandle listBrush_;

    bool activated_ = false;
    bool startMin_ = false;
    bool firstRun_ = false;
    bool verdanaInstalled_ = false;
    bool minimizedToTray_ = false;
    bool draggingSplitter_ = false;
    bool consumedKey_ = false;
    TURLInfo* labelEditEntry_ = nullptr;  // the bookmark whose row label is being edited
    bool capturePending_ = false;
    int descHeight_ = 48;

    // Capture from browsers and Favorites (main_window_browser.cpp)
    void GetFromBrowser();
    void ImportFavorites();
    [[nodiscard]] BrowserCapture& Browsers();
    [[nodiscard]] BrowserChoice ShowBrowserMenu();
    std::unique_ptr<TWwwDde> WwwDDE_;
    std::unique_ptr<SystemBrowsers> browsers_;
    std::unique_ptr<BrowserCapture> browserCapture_;
};

}  // namespace brantlow
