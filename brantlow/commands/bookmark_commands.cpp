/*
 * Carries out the list commands that act on the selected rows: copying to the clipboard, editing
 * in the URL dialog, launching a URL and opening the bookmark page in a browser. All shared state
 * comes through s_: rows, manager, clipboard, dialogs, shell, settings and capture. The free
 * helpers compute texts and command lines without touching s_. Copy and Edit hold a
 * DisarmedCapture while they run, so the clipboard monitor does not take the program's own copy,
 * or anything during the dialog, as a new URL.
 */
#include "brantlow/commands/bookmark_commands.h"

#include "brantlow/core/messages.h"

namespace brantlow {

std::string CopyTextOf(const TURLInfo& entry, CopyMode mode) {
    switch (mode) {
        case CopyMode::URL: return entry.URL;
        case CopyMode::Description: return entry.Description;
        case CopyMode::URLWithDescription: return entry.URL + "\r\n" + entry.Description;
        case CopyMode::HTML:
            return "<A HREF=\"" + entry.URL + "\">" + (entry.Description.empty() ? entry.URL : entry.Description) +
                   "</A>";
    }
    // Reached only by a mode value outside the enum.
    return {};
}

// A browser path is used only when one is set and AlwaysDefault is off. Path "b.exe" and target
// "x" give the command line "b.exe x"; otherwise the target alone goes to the shell.
LaunchPlan PlanLaunch(const TBrantlowURLOptions& options, const std::string& target) {
    if (!options.BrowserPath.empty() && !options.AlwaysDefault) return {true, options.BrowserPath + " " + target};
    return {false, target};
}

std::string DescPanelText(const BookmarkRows& rows, int focusedRow) {
    // Row numbers shown are one-based: focused row 0 with description "Home" shows "1: Home". A
    // negative or out-of-range focus shows the placeholder.
    if (rows.Count() == 0 || focusedRow < 0 || focusedRow >= rows.Count()) return "(no URL selected)";
    const TURLInfo& entry = *rows.Entry(focusedRow);
    return std::to_string(focusedRow + 1) + ": " + (entry.Description.empty() ? entry.URL : entry.Description);
}

void BookmarkCommands::Inform(const std::string& text) {
    s_.messages.Inform(text, std::string(kAppTitle), common::MessageIcon::Information);
}

// Gives -1 when no row is selected; callers test for a negative value.
int BookmarkCommands::FirstSelectedRow() const {
    for (int row = 0; row < s_.rows.Count(); ++row)
        if (s_.rows.IsSelected(row)) return row;
    return -1;
}

std::optional<std::string> BookmarkCommands::CopySelected(CopyMode mode) {
    if (s_.manager.URLList().Count() == 0 || FirstSelectedRow() < 0) {
        Inform("No URL selected; nothing to copy.");
        return std::nullopt;
    }
    DisarmedCapture disarmed(s_.capture);
    std::string text;
    int selected = 0;
    // The count decides the format. One selected row is copied with no trailing line break.
    // Several rows each get "\r\n" and are deselected as they are copied, so two rows in URL mode
    // give "u1\r\nu2\r\n".
    for (int row = 0; row < s_.rows.Count(); ++row) selected += s_.rows.IsSelected(row) ? 1 : 0;
    if (selected == 1) {
        text = CopyTextOf(*s_.rows.Entry(FirstSelectedRow()), mode);
    } else {
        for (int row = 0; row < s_.rows.Count(); ++row) {
            if (!s_.rows.IsSelected(row)) continue;
            text += CopyTextOf(*s_.rows.Entry(row), mode) + "\r\n";
            s_.rows.SetSelected(row, false);
        }
    }
    (void)s_.clipboard.WriteText(text);  // a busy clipboard keeps what it held
    // The text is returned even when the clipboard write failed.
    return text;
}

void BookmarkCommands::EditSelected() {
    const int row = FirstSelectedRow();
    if (s_.manager.URLList().Count() == 0 || row < 0) {
        Inform("No URL selected; nothing to edit.");
        return;
    }
    DisarmedCapture disarmed(s_.capture);
    // The pointer and both texts are kept to check the entry after the dialog closes.
    const TURLInfo* const shown = s_.rows.Entry(row);
    const std::string shownURL = shown->URL;
    const std::string shownDescription = shown->Description;
    URLDialogRequest request;
    request.URL = shownURL;
    request.Description = shownDescription;
    request.Form = URLDialogForm::Edit;
    request.URLEditable = true;
    if (s_.urlDialog.Run(request)) {
        // Looked up again: the list may have been replaced while the dialog was open, and
        // then the bookmark shown is gone.
        TURLInfo* const current = row < s_.rows.Count() ? s_.rows.Entry(row) : nullptr;
        // The edit is dropped when the row is gone, holds another entry, or its texts changed
        // meanwhile. A null current fails the first test, so it is never dereferenced.
        if (current != shown || current->URL != shownURL || current->Description != shownDescription) return;
        TURLInfo& entry = *current;
        entry.URL = request.URL;
        entry.Description = request.Description;
        s_.rows.Refresh(row);  // texts and image follow the entry
        // Re-sorted before the save, so that the page written follows the new order.
        s_.manager.ChangeEpilogue();
        return;
    }
    // Reached only when the dialog was cancelled.
    s_.window.UpdateDescPanel();
}

void BookmarkCommands::LaunchURL() {
    const int row = FirstSelectedRow();
    if (s_.manager.URLList().Count() == 0 || row < 0) {
        Inform("No URL selected; nothing to launch.");
        return;
    }
    // The URL itself, whichever column shows it.
    const LaunchPlan plan = PlanLaunch(s_.settings.Options, s_.rows.Entry(row)->URL);
    if (plan.useBrowserPath) {
        // StartProcess gives 0 on success; any other value is shown as the error code.
        if (const unsigned long error = s_.shell.StartProcess(plan.commandLine); error != 0)
            s_.messages.Inform("Could not launch URL; error code " + std::to_string(error), std::string(kAppTitle),
                               common::MessageIcon::Error);
        return;
    }
    (void)s_.shell.OpenDocument(plan.commandLine);  // a failure of the shell is not reported
}

void BookmarkCommands::BrowsePage() {
    const LaunchPlan plan = PlanLaunch(s_.settings.Options, s_.settings.Options.URLFileName);
    const std::string failure = "Could not launch browser; error code: ";
    if (plan.useBrowserPath) {
        if (const unsigned long error = s_.shell.StartProcess(plan.commandLine); error != 0)
            s_.messages.Inform(failure + std::to_string(error), std::string(kAppTitle), common::MessageIcon::Error);
        return;
    }
    // A result of 32 or less is reported with that number. LaunchURL ignores the same result.
    if (const long result = s_.shell.OpenDocument(plan.commandLine); result <= 32)
        s_.messages.Inform(failure + std::to_string(result), std::string(kAppTitle), common::MessageIcon::Error);
}

}  // namespace brantlow
