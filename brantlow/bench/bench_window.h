/*
 * Stands in for the main window in benchmarks. VectorRows keeps the rows as pointers in a vector,
 * with a selection that stays empty until a row is selected. QuietWindow answers every host
 * interface by doing nothing: message boxes are printed to stderr and answered Cancel, and dialogs
 * are refused. FixedClock returns one fixed time. BenchManager restores the default settings,
 * turns saving, backups, recent files and page info off, and wires these objects into a
 * BookmarkManager. Its members are declared before the manager, so they are built before it uses
 * them.
 */
#pragma once
// A window for the benchmarks: rows in a vector and nothing on the screen.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "brantlow/core/bookmark_manager.h"

namespace brantlow::bench {

class VectorRows final : public BookmarkRows {
public:
    // Holds pointers only; deleting the entries is left to the manager.
    std::vector<TURLInfo*> rows;
    void BeginUpdate() override {}
    void EndUpdate() override {}
    void Clear() override {
        rows.clear();
        selected_.clear();
    }
    // The reserve is for the rows to come on top of those already there.
    void Reserve(std::size_t count) override { rows.reserve(rows.size() + count); }
    const void* Append(TURLInfo* entry) override {
        rows.push_back(entry);
        // Once a selection exists it is kept as long as the rows, so each new row starts
        // unselected.
        if (!selected_.empty()) selected_.push_back(false);
        return entry;
    }
    // Compacts in place, keeping the order of the rows that stay; afterwards nothing is selected.
    void DeleteSelected() override {
        std::size_t kept = 0;
        for (std::size_t row = 0; row < rows.size(); ++row)
            if (!IsSelected(static_cast<int>(row))) rows[kept++] = rows[row];
        rows.resize(kept);
        selected_.clear();
    }
    void Refresh(int) override {}
    int Count() const override { return static_cast<int>(rows.size()); }
    TURLInfo* Entry(int row) const override { return rows[static_cast<std::size_t>(row)]; }
    int RowOf(const TURLInfo* entry) const override {
        auto at = std::find(rows.begin(), rows.end(), entry);
        return at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
    }
    // The selection takes no memory until a row is selected.
    bool IsSelected(int row) const override {
        // Rows past the end of the selection count as unselected, which covers every row while it
        // is empty; a negative row casts to a huge size and reads false too.
        return static_cast<std::size_t>(row) < selected_.size() && selected_[static_cast<std::size_t>(row)];
    }
    void SetSelected(int row, bool selected) override {
        // The first selection sizes the bitmap to the current rows.
        if (selected_.empty()) selected_.resize(rows.size());
        selected_[static_cast<std::size_t>(row)] = selected;
    }
    void SetFocused(int) override {}
    // Each row is paired with its selected state so the selection moves with its row; the stable
    // sort keeps equal rows in their old order.
    void Sort(const std::function<bool(const TURLInfo&, const TURLInfo&)>& less) override {
        std::vector<std::pair<TURLInfo*, bool>> sorted;
        for (std::size_t row = 0; row < rows.size(); ++row)
            sorted.emplace_back(rows[row], IsSelected(static_cast<int>(row)));
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](const auto& a, const auto& b) { return less(*a.first, *b.first); });
        for (std::size_t row = 0; row < rows.size(); ++row) {
            rows[row] = sorted[row].first;
            if (!selected_.empty()) selected_[row] = sorted[row].second;
        }
    }

private:
    std::vector<bool> selected_;
};

class QuietWindow final : public MainWindowHost,
                          public common::MessageBoxHost,
                          public URLDialogHost,
                          public FileDialogs,
                          public ConfigWriter {
public:
    void ShowStatus(const StatusTexts&) override {}
    void EnableClearFilter(bool) override {}
    void UpdateDescPanel() override {}
    void SetBusyCursor(bool) override {}
    void SetSortArrow(int, bool) override {}
    common::MessageAnswer Show(const common::MessageBoxRequest& request) override {
        std::fprintf(stderr, "message: %s\n", request.text.c_str());
        // Every box is answered Cancel, so a benchmark never waits on a question.
        return common::MessageAnswer::Cancel;
    }
    // The URL dialog and the file dialog are both refused, as if cancelled.
    bool Run(URLDialogRequest&) override { return false; }
    std::optional<std::string> Run(const FileDialogRequest&) override { return std::nullopt; }
    void SaveConfig() override {}
};

class FixedClock final : public DateTimeFormatter {
public:
    // Day 45000 at noon, so the formatted time is always the same.
    TDateTime Now() const override { return 45000.5; }
    std::string ShortDate(TDateTime when) const override {
        char text[64];
        // Prints the whole day number only, e.g. "45000" for Now.
        std::snprintf(text, sizeof text, "%ld", static_cast<long>(when));
        return text;
    }
    std::string LongTime(TDateTime when) const override {
        char text[64];
        // The fraction of the day times 86400 gives the seconds: 0.5 → 43200 → "12:00:00".
        const long seconds = static_cast<long>((when - static_cast<long>(when)) * 86400);
        std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
        return text;
    }
};

// A bookmark manager over the quiet window, its collection named `page`.
struct BenchManager {
    explicit BenchManager(const std::string& page) {
        settings.ProgramFolder = "/tmp/";
        RestoreAllDefaults(settings);
        // These overrides come after RestoreAllDefaults, so the defaults do not reset them.
        settings.Options.URLFileName = page;
        settings.Options.AutoSave = false;
        settings.Options.KeepBackup = false;
        settings.Options.MRUUse = false;
        settings.HTMLLayout.ShowInfo = false;
    }
    Settings settings;
    VectorRows rows;
    QuietWindow window;
    FixedClock clock;
    StdFileSystem files;
    RecentFiles recent;
    // The window is passed five times, once for each host interface it implements.
    BookmarkManager manager{{settings, rows, window, window, window, window, clock, files, recent, window}};
};

// The n-th URL of 60 bytes and description of 40 bytes.
inline std::string BenchURL(int n) {
    char text[64];
    // 45 fixed characters plus 15 zero-padded digits make 60 bytes for any n up to 15 digits.
    std::snprintf(text, sizeof text, "http://www.example.com/bookmarks/section/page%015d", n);
    return text;
}
inline std::string BenchDescription(int n) {
    char text[64];
    // 31 fixed characters plus 9 zero-padded digits make 40 bytes.
    std::snprintf(text, sizeof text, "Description of bookmark number %09d", n);
    return text;
}

}  // namespace brantlow::bench
