/*
 * Builds the component page. The page shows a tree of file groups inside a framed panel, with a
 * column of include boxes to its left and a column of sizes to its right. Below it are the
 * selected group's description and destination folder, and a per-drive list of required and free
 * space. The side columns are separate controls laid over the tree's visible rows, so
 * RebuildColumns runs again, mostly deferred, after anything that can move the rows. Each box id
 * maps through rowGroups_ to its group, and each change to a group refreshes the columns, details
 * and drive list.
 */
#include "install/wizard/group_select_page.h"

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "install/engine/file_container.h"
#include "install/framework/strings.h"
#include "install/framework/text_format.h"
#include "install/translator/translate_string.h"
#include "install/translator/translator.h"
#include "install/wizard/install_dialogs.h"
#include "install/wizard/open_folder_dialog.h"
#include "ui/subclass.h"

namespace install {
namespace {

// Pixel widths of the include column, left of the tree, and of the size column, right of it.
constexpr int kIncludeWidth = 20;
constexpr int kSizeWidth = 93;

// The user's separators of numbers.
NumberSeparators UserSeparators() {
    char thousands[8] = {}, decimal[8] = {};
    NumberSeparators separators;
    // GetLocaleInfoA counts the terminator, so a result above 1 means a non-empty separator. Only
    // its first character is used; otherwise the default separator stays.
    if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousands, sizeof thousands) > 1)
        separators.thousands = thousands[0];
    if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, sizeof decimal) > 1)
        separators.decimal = decimal[0];
    return separators;
}

std::string Bytes(std::int64_t bytes) {
    // The byte count is formatted with the user's separators and followed by the translated unit.
    return FormatText("%0.0n %s", {bytes, TranslateString("Bytes")}, UserSeparators());
}

class TFileGroupSelectForm final : public TBaseInstallForm {
public:
    explicit TFileGroupSelectForm(TInstallContext& context)
        : TBaseInstallForm(context, "Select components to install", false) {}
    ~TFileGroupSelectForm() override {
        Destroy();
        if (icons_) ImageList_Destroy(icons_);
    }

    void BeforeShow() override {
        // The tree is filled only once, so returning to the page keeps its expansion and
        // selection. The columns, details and drives are refreshed on every showing.
        if (tree_ && !TreeView_GetCount(tree_)) FillTree();
        RebuildColumns();
        ShowDetails();
        FillDrives();
        TBaseInstallForm::BeforeShow();
    }

protected:
    void BuildContent(const RECT& area) override {
        AddTextLabel(28, "Select the components you want to install, clear the components you do not want to install.",
                     {area.left, area.top, area.right, area.top + 28});
        // The panel is 100 pixels high. The tree fills it from just right of the one-pixel divider
        // at kIncludeWidth to the start of the size column.
        panel_ = {area.left, area.top + 32, area.right, area.top + 132};
        AddControl("STATIC", "", SS_BLACKFRAME, panel_, -1);
        tree_ = AddControl(
            WC_TREEVIEWA, "", WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
            {panel_.left + kIncludeWidth + 1, panel_.top + 1, panel_.right - kSizeWidth, panel_.bottom - 1},
            kGroupTree);
        // The tree says nothing when it scrolls, yet the rows in sight change under the
        // include boxes and sizes beside it: after a scroll the page lines them up again.
        treeScrolled_.Install(tree_, [this](const ui::ControlMessage& seen) {
            // Default runs first, so the tree has already scrolled. The rebuild is still posted so
            // that it reads the rows after this message is finished.
            const LRESULT result = seen.Default();
            if (seen.message == WM_VSCROLL || seen.message == WM_MOUSEWHEEL) RebuildColumnsLater();
            return result;
        });
        // The spacers start at 1x1; PlaceSpacers sizes and shows them.
        includeSpacer_ = AddControl("STATIC", "", 0, {0, 0, 1, 1}, kIncludeSpacer);
        sizeSpacer_ = AddControl("STATIC", "", 0, {0, 0, 1, 1}, kSizeSpacer);
        AddControl("STATIC", "", SS_BLACKRECT,
                   {panel_.left + kIncludeWidth, panel_.top, panel_.left + kIncludeWidth + 1, panel_.bottom}, -1);
        const int descTop = panel_.bottom + 4;
        descLabel_ = AddTextLabel(29, "Description", {area.left, descTop, area.left + 70, descTop + 16});
        memo_ = AddControl("EDIT", "", ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER,
                           {area.left + 72, descTop, area.right, descTop + 34}, kGroupDescription);
        const int boxTop = descTop + 38;
        // The group box then loses its tab stop, so Tab skips the frame.
        groupBox_ =
            AddTextButton(25, "Destination directory", {area.left, boxTop, area.right, boxTop + 46}, -1, BS_GROUPBOX);
        ::SetWindowLongPtrA(groupBox_, GWL_STYLE, ::GetWindowLongPtrA(groupBox_, GWL_STYLE) & ~WS_TABSTOP);
        // ES_LOWERCASE turns typed text to lower case before it becomes the group's destination.
        directory_ = AddControl("EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL | ES_LOWERCASE | WS_BORDER,
                                {area.left + 8, boxTop + 17, area.right - 88, boxTop + 38}, kDirectoryEdit);
        AddTextButton(48, "&Browse...", {area.right - 82, boxTop + 16, area.right - 8, boxTop + 39}, kGroupBrowse);
        // The list starts 43 pixels high, the height DriveListHeight gives for one row; FillDrives
        // resizes it.
        drivesTop_ = boxTop + 50;
        drives_ = AddControl(WC_LISTVIEWA, "", WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_NOSORTHEADER | LVS_SINGLESEL,
                             {area.left, drivesTop_, area.right, drivesTop_ + 43}, kDriveList);
        // Image indexes 0 and 1 are the iImage values FillDrives chooses between.
        icons_ = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 0);
        ImageList_AddIcon(icons_, ::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_ASTERISK)));     // enough room
        ImageList_AddIcon(icons_, ::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_EXCLAMATION)));  // too little
        ListView_SetImageList(drives_, icons_, LVSIL_SMALL);
        const char* captions[] = {"", "Space Required:", "Space Available:"};
        const int widths[] = {50, 120, 120};
        for (int i = 0; i < 3; ++i) {
            // The first column holds the drive letter and icon and has no caption.
            std::string text = i == 0 ? "" : TranslateString(captions[i]);
            LVCOLUMNA column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.cx = widths[i];
            column.pszText = text.data();
            ListView_InsertColumn(drives_, i, &column);
        }
    }

    LRESULT OnNotify(const NMHDR& header) override {
        // Only the tree's notifications are handled, in both ANSI and wide forms, and 0 is
        // returned for all of them.
        if (header.hwndFrom != tree_) return 0;
        switch (header.code) {
            case TVN_SELCHANGEDA:
            case TVN_SELCHANGEDW: ShowDetails(); break;
            case TVN_ITEMEXPANDEDA:
            case TVN_ITEMEXPANDEDW:
            // TVN_KEYDOWN arrives before the tree acts on the key, so an immediate rebuild would
            // still see the old rows.
            case TVN_KEYDOWN:
            case NM_CLICK:
                // After the tree has moved: the rows shown may be others now.
                RebuildColumnsLater();
                break;
            default: break;
        }
        return 0;
    }

    bool OnPageCommand(int id, int code, HWND) override {
        // Box ids run upward from kFirstIncludeBox by row. An id beyond the rows of the last
        // rebuild does not belong to a box in use.
        if (id >= kFirstIncludeBox && id < kFirstIncludeBox + static_cast<int>(rowGroups_.size()) &&
            code == BN_CLICKED) {
            TFileContainer* group = rowGroups_[static_cast<std::size_t>(id - kFirstIncludeBox)];
            // The group takes the box's new state, and the columns, details and drives are then
            // refreshed from the groups.
            group->SetInclude(::SendDlgItemMessageA(handle(), id, BM_GETCHECK, 0, 0) == BST_CHECKED);
            RebuildColumns();
            ShowDetails();
            FillDrives();
            return true;
        }
        // filling_ marks text that ShowDetails writes itself. Setting an edit's text raises
        // EN_CHANGE, which would otherwise turn the group's destination into a plain folder.
        if (id == kDirectoryEdit && code == EN_CHANGE && !filling_) {
            if (TFileContainer* group = Selected()) {
                // Every keystroke stores the whole edit text as the destination and recounts the
                // drives.
                group->SetDestDirType(nullptr);  // a plain folder from now on
                group->SetDestDir(ui::WindowText(directory_));
                FillDrives();
            }
            return true;
        }
        if (id == kGroupBrowse && code == BN_CLICKED) {
            Browse();
            return true;
        }
        return false;
    }

private:
    [[nodiscard]] TFileContainer* Root() const {
        // Returns null when the cast fails, and FillTree and FillDrives then do nothing.
        auto* dialog = dynamic_cast<TInstallFileGroupsDlg*>(DC);
        return dialog ? &dialog->GroupsRoot() : nullptr;
    }

    [[nodiscard]] TFileContainer* GroupOf(HTREEITEM item) const {
        if (!item) return nullptr;
        TVITEMA data{};
        data.mask = TVIF_PARAM;
        data.hItem = item;
        TreeView_GetItem(tree_, &data);
        // lParam holds the group's address, which AddNode stored; a null item gives null.
        return reinterpret_cast<TFileContainer*>(data.lParam);
    }
    [[nodiscard]] TFileContainer* Selected() const { return GroupOf(TreeView_GetSelection(tree_)); }

    HTREEITEM AddNode(HTREEITEM parent, TFileContainer& group, bool root) {
        // The root's name is shown as it is, and every other group's name is translated.
        std::string label = root ? group.GroupName() : TranslateString(group.GroupName());
        TVINSERTSTRUCTA insert{};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.pszText = label.data();
        insert.item.lParam = reinterpret_cast<LPARAM>(&group);
        HTREEITEM node = TreeView_InsertItem(tree_, &insert);
        // Children are added depth-first in GroupAt order. A child that is not a TFileContainer is
        // skipped together with everything below it.
        for (int i = 0; i < group.GroupCount(); ++i)
            if (auto* child = dynamic_cast<TFileContainer*>(group.GroupAt(i))) AddNode(node, *child, false);
        return node;
    }

    void FillTree() {
        TFileContainer* root = Root();
        if (!root) return;
        HTREEITEM top = AddNode(TVI_ROOT, *root, true);
        TreeView_Expand(tree_, top, TVE_EXPAND);
        // Selecting the root raises the tree's selection notice, which shows the root's details.
        TreeView_SelectItem(tree_, top);
    }

    void RebuildColumnsLater() {
        // Deferred through PostLater, so the rebuild runs after the current message.
        PostLater([this] { RebuildColumns(); });
    }
    // One include box and one size label per tree row in sight, at the row's height.
    void RebuildColumns() {
        RECT treeClient{};
        ::GetClientRect(tree_, &treeClient);
        rowGroups_.clear();
        std::size_t row = 0;
        // TVM_GETITEMRECT with FALSE gives the whole row. A failed call, or a row that starts
        // below the client area, ends the walk.
        for (HTREEITEM item = TreeView_GetFirstVisible(tree_); item; item = TreeView_GetNextVisible(tree_, item)) {
            RECT r{};
            std::memcpy(&r, &item, sizeof item);  // the message reads the item from the rectangle
            if (!::SendMessageA(tree_, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&r))) break;
            if (r.top >= treeClient.bottom) break;
            TFileContainer* group = GroupOf(item);
            // Row rectangles are in the tree's client coordinates, and the tree sits at panel_.top
            // + 1.
            const int top = panel_.top + 1 + r.top;
            // For example, with a client bottom of 98 and a row from 90 to 108, the cells are 8
            // pixels high.
            const int height = std::min(r.bottom, treeClient.bottom) - r.top;  // a row cut by the tree's edge
            // Cell reuses or creates the control. A box is checked only when its group is included
            // and its type is selected, and it is disabled unless AllowChoice is set.
            HWND box = Cell(includeBoxes_, row, kFirstIncludeBox, "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP);
            ::MoveWindow(box, panel_.left + 3, top, kIncludeWidth - 1 - 3, height, TRUE);
            ::SendMessageA(box, BM_SETCHECK, group->Include() && group->TypeSelected() ? BST_CHECKED : BST_UNCHECKED,
                           0);
            ::EnableWindow(box, group->AllowChoice);
            ::ShowWindow(box, SW_SHOW);
            HWND size = Cell(sizeLabels_, row, kFirstSizeLabel, "STATIC", SS_RIGHT | SS_NOPREFIX);
            ::MoveWindow(size, panel_.right - kSizeWidth + 1, top, kSizeWidth - 3, height, TRUE);
            ::SetWindowTextA(size, Bytes(group->GetSize(true, false)).c_str());
            ::ShowWindow(size, SW_SHOW);
            // rowGroups_[row] is the group of the box with id kFirstIncludeBox + row, which
            // OnPageCommand relies on.
            rowGroups_.push_back(group);
            ++row;
        }
        // Cells beyond the rows in sight are hidden and kept for reuse.
        for (std::size_t i = row; i < includeBoxes_.size(); ++i) ::ShowWindow(includeBoxes_[i], SW_HIDE);
        for (std::size_t i = row; i < sizeLabels_.size(); ++i) ::ShowWindow(sizeLabels_[i], SW_HIDE);
        PlaceSpacers();
    }

    // While the tree shows its horizontal scroll bar, both side columns end in a blank of its
    // height, so no box or size stands beside the bar.
    void PlaceSpacers() {
        // The tree adds WS_HSCROLL to its style while it shows the horizontal bar.
        const bool bar = (::GetWindowLongPtrA(tree_, GWL_STYLE) & WS_HSCROLL) != 0;
        const int height = ::GetSystemMetrics(SM_CYHSCROLL);
        const int top = panel_.bottom - 1 - height;
        // HWND_TOP puts the spacers above any box or size label at the bottom of the columns.
        const UINT flags = SWP_NOACTIVATE | (bar ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
        ::SetWindowPos(includeSpacer_, HWND_TOP, panel_.left + 1, top, kIncludeWidth - 1, height, flags);
        ::SetWindowPos(sizeSpacer_, HWND_TOP, panel_.right - kSizeWidth, top, kSizeWidth - 1, height, flags);
    }

    HWND Cell(std::vector<HWND>& cells, std::size_t row, int firstId, const char* windowClass, DWORD style) {
        // RebuildColumns asks for rows in order from 0, so a missing cell is the next one and
        // push_back gives it the id firstId + row.
        if (row < cells.size()) return cells[row];
        cells.push_back(AddControl(windowClass, "", style, {0, 0, 1, 1}, firstId + static_cast<int>(row)));
        return cells.back();
    }

    void ShowDetails() {
        TFileContainer* group = Selected();
        if (!group) return;
        // filling_ is raised only around setting the edit's text, to mute the EN_CHANGE that
        // follows.
        filling_ = true;
        ::SetWindowTextA(directory_, group->GetFullDestDir().c_str());
        filling_ = false;
        ::EnableWindow(::GetDlgItem(handle(), kGroupBrowse), group->AllowChangeDir);
        std::vector<std::string> lines = group->Description;
        // When a translator is present, it translates the lines as an English memo.
        if (TTranslator* translator = Translator(); translator && !lines.empty())
            lines = translator->TranslateMemo(TAmblLanguage::alEnglish, lines);
        std::string text;
        // The lines are joined with CRLF, the line break a multi-line edit displays. With no
        // lines, both the label and the memo are hidden.
        for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
        ::SetWindowTextA(memo_, text.c_str());
        ::ShowWindow(descLabel_, lines.empty() ? SW_HIDE : SW_SHOW);
        ::ShowWindow(memo_, lines.empty() ? SW_HIDE : SW_SHOW);
    }

    void FillDrives() {
        TFileContainer* root = Root();
        if (!root || !drives_) return;
        // The list is rebuilt from scratch each time.
        ListView_DeleteAllItems(drives_);
        const std::vector<DriveNeed> needs = DriveRequirementsOf(*root);
        for (std::size_t i = 0; i < needs.size(); ++i) {
            const DriveNeed& need = needs[i];
            const std::string drive = std::string(1, need.letter) + ":";
            ULARGE_INTEGER available{};
            const std::string rootPath = drive + "\\";
            // Free space is the number of bytes available to the user. When the call fails, as it
            // does for a drive that is not there, 0 is shown.
            const std::int64_t free = ::GetDiskFreeSpaceExA(rootPath.c_str(), &available, nullptr, nullptr)
                                          ? static_cast<std::int64_t>(available.QuadPart)
                                          : 0;
            std::string letter = drive;
            LVITEMA item{};
            item.mask = LVIF_TEXT | LVIF_IMAGE;
            item.iItem = static_cast<int>(i);
            item.pszText = letter.data();
            // The drive has enough room when free covers required, so 0 free with 0 required still
            // gets image 0.
            item.iImage = free >= need.required ? 0 : 1;
            const int row = ListView_InsertItem(drives_, &item);
            std::string required = Bytes(need.required);
            std::string space = Bytes(free);
            ListView_SetItemText(drives_, row, 1, required.data());
            ListView_SetItemText(drives_, row, 2, space.data());
        }
        // The window rectangle is mapped into the page's client coordinates to keep the list's
        // left edge and width. Only the height changes, for example to 61 for three drives.
        RECT r{};
        ::GetWindowRect(drives_, &r);
        ::MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&r), 2);
        ::MoveWindow(drives_, r.left, drivesTop_, r.right - r.left, DriveListHeight(needs.size()), TRUE);
    }

    void Browse() {
        TFileContainer* group = Selected();
        if (!group) return;
        // The folder counts as made only when it is non-empty, does not exist, and
        // SHCreateDirectoryExA creates it, possibly along with parent folders.
        const std::string folder = group->GetFullDestDir();
        // The browser opens on the group's folder: made for it when missing, removed after
        // when it was made only for that.
        const bool made = !folder.empty() && ::GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES &&
                          ::SHCreateDirectoryExA(nullptr, folder.c_str(), nullptr) == ERROR_SUCCESS;
        TOpenFolderDialog browser;
        browser.Directory = folder;
        const bool chosen = browser.Browse(handle());
        // A folder made here is removed when the browser is cancelled or when a different folder
        // is chosen. The two paths are compared by SameText after the backslash is stripped.
        if (made && (!chosen || !SameText(StripBackslash(browser.Directory), folder)))
            ::RemoveDirectoryA(folder.c_str());
        if (chosen) {
            // A chosen folder becomes the group's plain destination, without a trailing backslash.
            group->SetDestDirType(nullptr);
            group->SetDestDir(StripBackslash(browser.Directory));
        }
        // ShowDetails rewrites the edit under filling_, so the new folder does not go through the
        // EN_CHANGE handling.
        ShowDetails();
        FillDrives();
    }

    RECT panel_{};
    HWND tree_ = nullptr, memo_ = nullptr, descLabel_ = nullptr, groupBox_ = nullptr, directory_ = nullptr,
         drives_ = nullptr;
    HWND includeSpacer_ = nullptr, sizeSpacer_ = nullptr;  // beside the tree's horizontal scroll bar
    int drivesTop_ = 0;
    HIMAGELIST icons_ = nullptr;
    ui::Subclass treeScrolled_;
    std::vector<HWND> includeBoxes_, sizeLabels_;
    // The groups of the rows in sight, indexed like the include boxes.
    std::vector<TFileContainer*> rowGroups_;
    // True while ShowDetails is writing the directory edit.
    bool filling_ = false;
};

}  // namespace

// The page's class stays private; callers receive it as a TBaseInstallForm.
std::unique_ptr<TBaseInstallForm> CreateGroupSelectPage(TInstallContext& context) {
    return std::make_unique<TFileGroupSelectForm>(context);
}

}  // namespace install
