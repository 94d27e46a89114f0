// The file commands of the collection: loading and writing the data file, Save, QuerySave,
// New, Open and Save As.
#include "brantlow/core/bookmark_manager.h"
#include "brantlow/core/data_file.h"
#include "brantlow/core/file_names.h"
#include "brantlow/core/messages.h"
#include "brantlow/core/text.h"
#include "common/scope_guard.h"

namespace brantlow {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;

namespace {

constexpr const char* kFileFilter = "Brantlow URL files (*.btw)|*.btw|All Files (*.*)|*.*";
// The run-time library's message for a file that ends before its header does.
constexpr const char* kStreamReadError = "Stream read error";

}  // namespace

void BookmarkManager::ResetList() {
    s_.rows.Clear();
    urlList_ = std::make_unique<TURLInfoList>();
    ++collection_;
}

void BookmarkManager::LoadDataFile() {
    if (!options_.URLFileName.empty()) dataFileName_ = ChangeFileExt(options_.URLFileName, kDataFileExtension);
    unreadDataFile_.clear();
    try {
        ReadDataFile();
    } catch (const std::exception& error) {
        // A file too large for memory, or any other failure inside the load: the program
        // goes on with an empty list that is not bound to the file.
        ResetList();
        s_.window.SetBusyCursor(false);
        unreadDataFile_ = dataFileName_;
        Error("Error reading Brantlow file:\r" + dataFileName_ + "\r" + error.what());
        UpdateStatus();
    }
}

void BookmarkManager::ReadDataFile() {
    ResetList();
    const std::string& name = dataFileName_;
    if (!s_.files.Exists(name)) {
        if (!firstRun_ && !newSwitch_)
            Inform("Brantlow file does not exist:\r" + name + "\r" + "It will be created when you click \"Save\".");
        return;
    }
    FileError error;
    // Read whole and closed at once: a save may replace the file while its entries are loaded.
    auto bytes = s_.files.ReadAll(name, true, error);
    if (!bytes) {
        // The list is not bound to a file it could not read: saving it there would replace
        // the user's collection (and then its backup) with this empty list.
        unreadDataFile_ = name;
        Error("Cannot access Brantlow file: " + name + "\r" +
              "Make sure the filename is correct and that the file does not have the ReadOnly attribute set.");
        return;
    }
    std::int32_t signature = 0;
    {
        DataFileReader reader(bytes->View());
        if (!reader.ReadInt32(signature)) {
            Error(kStreamReadError);
            return;
        }
        if (signature == kSignatureCurrent) {
            urlList_->Keep(std::move(bytes));
            if (ReadRecords(reader, false)) FinishLoad(false);
            return;
        }
    }
    bytes.reset();
    if (signature == kSignatureOld) {
        Inform(
            "You are trying to load an old format Brantlow file. The file will be loaded and automatically "
            "converted to new format when saving. Please click OK to continue.");
        auto reread = s_.files.ReadAll(name, true, error);
        if (!reread) {
            unreadDataFile_ = name;
            Error("Cannot access Brantlow file: " + name);
            return;
        }
        DataFileReader reader(reread->View());
        std::int32_t skipped = 0;
        if (!reader.ReadInt32(skipped)) {
            Error(kStreamReadError);
            return;
        }
        urlList_->Keep(std::move(reread));
        if (ReadRecords(reader, true)) FinishLoad(true);
        return;
    }
    Error("Brantlow file is corrupt:\r" + name + "\r" + "Unable to load URLs. Please create a new Brantlow file.");
    if (firstRun_)
        Inform(
            "If you are installing a new version of BrantlowURL, please see file README.TXT for information on "
            "how to restore your bookmarks.");
    options_.URLFileName.clear();
    UpdateStatus();
}

// Reads the count and the records that follow the signature. False only when the count
// itself is missing; a damaged record keeps the records before it and is reported.
bool BookmarkManager::ReadRecords(DataFileReader& reader, bool oldFormat) {
    std::int32_t count = 0;
    if (!reader.ReadInt32(count)) {
        Error(kStreamReadError);
        return false;
    }
    s_.window.SetBusyCursor(true);
    // Unlocked however the reading ends.
    s_.rows.BeginUpdate();
    const common::ScopeExit unlock([this] { s_.rows.EndUpdate(); });
    int read = 0;
    s_.rows.Reserve(reader.ReserveRecords(count, oldFormat, *urlList_));
    for (; read < count; ++read) {
        // An old record comes as a fresh State block holding its date.
        TURLInfo* entry = reader.ReadRecord(oldFormat, *urlList_);
        if (!entry) break;
        ShowEntry(entry);
    }
    if (read < count) {
        Inform("Error reading Brantlow file: Found " + std::to_string(read) + " URLs, instead of expected " +
               std::to_string(count) + ". Correcting discrepancy.");
        Inform(
            "If you are installing a new version of BrantlowURL, please see file README.TXT for information on "
            "how to restore the bookmarks you previously collected.");
    }
    return true;
}

void BookmarkManager::FinishLoad(bool oldFormat) {
    if (options_.KeepSorted) Resort();
    const bool pageExists = s_.files.Exists(options_.URLFileName);
    saved_ = oldFormat ? urlList_->Count() > 0 && pageExists : pageExists;
    if (urlList_->Count() > 0 && s_.rows.Count() > 0) {
        s_.rows.SetSelected(0, true);
        s_.rows.SetFocused(0);
    }
    s_.window.SetBusyCursor(false);
    SetFilterActive(false);
    UpdateStatus();
    if (!oldFormat && options_.MRUUse) s_.recentFiles.AddToTop(options_.URLFileName);
    if (!saved_) (void)Save();
}

bool BookmarkManager::WriteDataFile() {
    common::Replacement replacement{dataFileName_};
    if (options_.KeepBackup) replacement.backup = ChangeFileExt(dataFileName_, ".bak");
    // Complete new data that cannot take the data file's place waits in its temporary file.
    replacement.keepNewOnFailedReplace = true;
    // A backup that cannot be made does not stop the save.
    replacement.continueWithoutBackup = true;
    const common::ReplaceOutcome outcome = common::ReplaceFileSafely(s_.files, replacement, [this](OutputFile& output) {
        DataFileWriter writer(output);
        bool ok = writer.WriteHeader(urlList_->Count());
        for (int i = 0; ok && i < urlList_->Count(); ++i) ok = writer.WriteRecord(*urlList_->Items(i));
        return writer.Flush() && ok;
    });
    // Complete new data that waits in a temporary file is named, so that it is neither lost
    // nor left behind unknown.
    const std::string kept = outcome.kept.empty() ? std::string() : "\rThe new data was left in:\r" + outcome.kept;
    if (outcome.failed == common::ReplaceStep::CreateTemporary)
        Error("Error creating temporary file:\r" + outcome.path + "\r" + outcome.error.text);
    else if (outcome.failed == common::ReplaceStep::Write)
        Error(outcome.error.text + kept);
    else if (!kept.empty())
        Error("Error replacing Brantlow file:\r" + dataFileName_ + "\r" + outcome.error.text + kept);
    // The backup always holds the previous data file: a save without one says so.
    if (outcome.ok() && outcome.backupFailed)
        s_.messages.Inform(
            "Could not back up the previous Brantlow file to:\r" + replacement.backup + "\r" + outcome.backupError.text,
            std::string(kAppTitle), MessageIcon::Warning);
    // A failed replacement is also reported by Save's warning; the data file is as it was.
    return outcome.ok();
}

std::optional<std::string> BookmarkManager::AskSaveName(const std::string& title) {
    FileDialogRequest request;
    request.Save = true;
    request.Title = title;
    request.Filter = kFileFilter;
    request.InitialFolder = ExtractFilePath(options_.URLFileName);
    auto chosen = s_.fileDialogs.Run(request);
    if (!chosen) return std::nullopt;
    return FixPageExtension(LowerCase(*chosen));
}

bool BookmarkManager::Save() {
    if (urlList_->Count() == 0 && !options_.SaveEmptyFile) {
        Inform("The URL list is empty. File will not be saved.");
        return true;
    }
    if (filterActive_ && options_.PromptOnFilteredSave) {
        const MessageAnswer answer = s_.messages.Show(
            {"A filter has recently been applied to the list. Only the items currently displayed will be saved to "
             "the HTML file if the filter is not cleared.\r\rWould you like to clear the filter now?",
             std::string(kAppTitle), MessageButtons::YesNoCancel, MessageIcon::Question, 1});
        if (answer == MessageAnswer::Cancel) return false;
        if (answer == MessageAnswer::Yes) {
            ClearFilter(true);
        } else if (s_.rows.Count() == 0) {
            Inform("The URL list is empty after applying filter. File will not be saved until you clear the filter.");
            return true;
        }
    }
    // A list whose data file could not be read is saved only under a name the user gives.
    if (options_.URLFileName.empty() || !unreadDataFile_.empty()) {
        auto name = AskSaveName("Save Brantlow file with a new name");
        if (!name) return false;
        options_.URLFileName = *name;
        unreadDataFile_.clear();
    }
    dataFileName_ = ChangeFileExt(options_.URLFileName, kDataFileExtension);
    s_.window.SetBusyCursor(true);
    saved_ = WriteDataFile();
    if (const std::string clash = PageClash(); !clash.empty())
        Error("The HTML file would replace another file:\r" + options_.URLFileName + "\r" + clash +
              "\rThe HTML file was not written. Please specify a different file name in the Options dialog box "
              "(press F5).");
    else if (s_.settings.HTMLLayout.ListLayout == kLayoutTemplate)
        pages_.WriteTemplatePage();
    else
        pages_.WritePage();
    s_.window.SetBusyCursor(false);
    UpdateStatus();
    if (!saved_)
        s_.messages.Inform("There was an error saving Brantlow file. The file was not saved.", std::string(kAppTitle),
                           MessageIcon::Warning);
    if (options_.MRUUse) s_.recentFiles.AddToTop(options_.URLFileName);
    return saved_;
}

// The page never replaces the data file it belongs to, that file's backup or the template
// it is made from; names are compared as the system compares them.
std::string BookmarkManager::PageClash() const {
    const std::string& page = options_.URLFileName;
    for (const std::string& other :
         {dataFileName_, ChangeFileExt(dataFileName_, ".bak"), s_.settings.HTMLLayout.TPLFileName})
        if (!other.empty() && common::SameFile(s_.files, page, other)) return other;
    // A page the system would name as a data file is some other collection's.
    if (SameTextIgnoringCase(ExtractFileExt(common::SystemSpelling(page)), kDataFileExtension)) return page;
    return {};
}

bool BookmarkManager::QuerySave() {
    if (saved_) return true;
    if (options_.AutoSave) return Save();
    const MessageAnswer answer =
        s_.messages.Show({"Changes made to URL list have not been saved.\rSave now?", std::string(kAppTitle),
                          MessageButtons::YesNoCancel, MessageIcon::Question, 1});
    if (answer == MessageAnswer::Yes) return Save();
    return answer == MessageAnswer::No;
}

void BookmarkManager::NewFile() {
    if (!QuerySave()) return;
    FileDialogRequest request;
    request.Save = true;
    request.Title = "Create new Brantlow file";
    request.Filter = kFileFilter;
    request.InitialFolder = ExtractFilePath(options_.URLFileName);
    auto chosen = s_.fileDialogs.Run(request);
    if (!chosen) return;
    ResetList();
    unreadDataFile_.clear();
    ClearFilter(false);
    options_.URLFileName = FixPageExtension(NormalizePath(*chosen, s_.settings.ProgramFolder));
    s_.config.SaveConfig();
    UpdateStatus();
}

void BookmarkManager::OpenFile(const std::optional<std::string>& name) {
    if (!QuerySave()) return;
    std::string chosen;
    if (name) {
        chosen = NormalizePath(*name, s_.settings.ProgramFolder);
    } else {
        FileDialogRequest request;
        request.Title = "Open URL file";
        request.Filter = kFileFilter;
        request.InitialFolder = ExtractFilePath(options_.URLFileName);
        auto picked = s_.fileDialogs.Run(request);
        if (!picked) return;
        chosen = LowerCase(*picked);
    }
    options_.URLFileName = FixPageExtension(chosen);
    s_.rows.Clear();
    LoadDataFile();
    UpdateStatus();
    s_.window.UpdateDescPanel();
}

void BookmarkManager::SaveAs() {
    auto name = AskSaveName("Save Brantlow file with a new name");
    if (!name) return;
    options_.URLFileName = *name;
    (void)Save();
    s_.config.SaveConfig();
    UpdateStatus();
}

}  // namespace brantlow
