/*
 * Builds the wizard's pages by form class name: text pages for welcome and the end of setup, the
 * reboot choice, and the language grid. Text pages stack word-wrapped labels down the content
 * area. The reboot page reads and writes the installation's reboot flag through its two radio
 * buttons. The language page refills its grid of flags each time it shows, and a click,
 * double-click or Space sets the translator's language, which every listening form then follows.
 */
#include "install/wizard/wizard_pages.h"

#include <commctrl.h>

#include <vector>

#include "install/engine/install_context.h"
#include "install/translator/translator.h"
#include "install/wizard/group_select_page.h"
#include "install/wizard/install_dialogs.h"
#include "ui/busy_cursor.h"

namespace install {
namespace {

// A page of word-wrapped texts, one under the other.
class TextPage : public TBaseInstallForm {
public:
    struct Text {
        int glid;
        const char* english;
        int height;
    };
    TextPage(TInstallContext& context, std::string caption, bool hasFinish, std::vector<Text> texts)
        : TBaseInstallForm(context, std::move(caption), hasFinish), texts_(std::move(texts)) {}

protected:
    void BuildContent(const RECT& area) override {
        int top = area.top;
        for (const Text& text : texts_) {
            // Each label carries its text number, so the translator can replace the English text.
            AddTextLabel(text.glid, text.english, {area.left, top, area.right, top + text.height});
            // For the welcome texts of heights 32, 110 and 32 the tops are area.top, +44 and +166.
            top += text.height + 12;  // the spacer between texts
        }
    }

private:
    std::vector<Text> texts_;
};

class TWelcomeForm final : public TextPage {
public:
    explicit TWelcomeForm(TInstallContext& context)
        : TextPage(context, "Welcome", false,
                   {{10, "This program will install the software on your computer.", 32},
                    {11,
                     "It is strongly recommended that you exit all Windows programs before running this setup. If you "
                     "need to close any programs, click Cancel to quit the setup and then close the programs.",
                     110},
                    {12, "Click Next to continue with the installation.", 32}}) {
        // Other pages keep the default order of 0.
        Order = 5;
    }
};

class TGoodInstallForm final : public TextPage {
public:
    explicit TGoodInstallForm(TInstallContext& context)
        : TextPage(
              context, "Setup complete", true,
              {{38, "The software has been properly installed. You may start the software by clicking on the icon.",
                56}}) {}
    // The end-of-setup pages keep the wizard window above other windows.
    [[nodiscard]] bool StaysOnTop() const override { return true; }
};

class TBadInstallForm final : public TextPage {
public:
    explicit TBadInstallForm(TInstallContext& context)
        : TextPage(
              context, "Setup incomplete", true,
              {{60, "This software has not been properly installed and will not work correctly if you try to use it.",
                56}}) {}
    [[nodiscard]] bool StaysOnTop() const override { return true; }
};

enum : int { kRebootYes = 2001, kRebootNo = 2002, kLanguageGrid = 2003 };

class TRebootForm final : public TBaseInstallForm {
public:
    explicit TRebootForm(TInstallContext& context) : TBaseInstallForm(context, "Reboot windows", true) {}

    void BeforeShow() override {
        // With no installation, or one not asking for a reboot, No is checked.
        const bool reboot = Context().Install && Context().Install->Reboot();
        ::CheckRadioButton(handle(), kRebootYes, kRebootNo, reboot ? kRebootYes : kRebootNo);
        // The base call runs after the radio is set, so focus still ends on Next or Finish.
        TBaseInstallForm::BeforeShow();
    }

protected:
    void BuildContent(const RECT& area) override {
        AddTextLabel(52,
                     "Setup has finished copying files to your computer. Before you can use the program, you must "
                     "restart Windows or your computer.",
                     {area.left, area.top, area.right, area.top + 150});
        const int top = area.top + 165;
        AddTextButton(53, "Yes, I would like to reboot windows", {area.left + 8, top, area.right, top + 20}, kRebootYes,
                      BS_AUTORADIOBUTTON | WS_GROUP);
        AddTextButton(54, "No, I would not like to reboot windows", {area.left + 8, top + 26, area.right, top + 46},
                      kRebootNo, BS_AUTORADIOBUTTON);
    }
    bool OnPageCommand(int id, int code, HWND) override {
        if ((id != kRebootYes && id != kRebootNo) || code != BN_CLICKED) return false;
        // The choice is written back to the installation at once, not when the page is left.
        if (Context().Install) Context().Install->SetReboot(id == kRebootYes);
        return true;
    }
};

// The language page: one cell per language that has a text table, two to a row, each with
// its flag; choosing one shows every open page and window in that language at once.
class TSelectLanguageForm final : public TBaseInstallForm {
public:
    explicit TSelectLanguageForm(TInstallContext& context) : TBaseInstallForm(context, "Select a language", false) {}
    ~TSelectLanguageForm() override {
        Destroy();
        if (images_) ImageList_Destroy(images_);
    }

    void BeforeShow() override {
        // Filled each time the page shows, so the grid lists the languages and the current choice
        // as they are now.
        Fill();
        TBaseInstallForm::BeforeShow();
    }

protected:
    void BuildContent(const RECT& area) override {
        // A spacer label with no text number, so it is never translated.
        AddTextLabel(0, "", {area.left, area.top, area.right, area.top + 4});
        grid_ = AddControl(WC_LISTVIEWA, "",
                           WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                           {area.left, area.top + 8, area.left + 2 * kCellWidth + 24, area.bottom}, kLanguageGrid);
        ListView_SetExtendedListViewStyle(grid_, LVS_EX_GRIDLINES | LVS_EX_SUBITEMIMAGES | LVS_EX_FULLROWSELECT);
        // Flags are 40 x 44 pictures; the row is as high as the picture and its margin.
        images_ = ImageList_Create(40, 44, ILC_COLOR24 | ILC_MASK, 17, 1);
        ListView_SetImageList(grid_, images_, LVSIL_SMALL);
        for (int column = 0; column < 2; ++column) {
            LVCOLUMNA c{};
            c.mask = LVCF_WIDTH;
            c.cx = kCellWidth;
            ListView_InsertColumn(grid_, column, &c);
        }
    }

    LRESULT OnNotify(const NMHDR& header) override {
        // Notifications from other controls, or raised while Fill rebuilds the grid, are ignored.
        if (header.hwndFrom != grid_ || filling_) return 0;
        if (header.code == NM_CLICK || header.code == NM_DBLCLK) {
            const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
            // The clicked row and subitem give the cell; a click on no row gives a negative row,
            // which Choose rejects.
            Choose(click.iItem, click.iSubItem);
        } else if (header.code == LVN_KEYDOWN) {
            const int row = ListView_GetNextItem(grid_, -1, LVNI_FOCUSED);
            const auto& key = reinterpret_cast<const NMLVKEYDOWN&>(header);
            // Space picks the first cell of the focused row; with no focused row the row is -1 and
            // nothing happens.
            if (key.wVKey == VK_SPACE) Choose(row, 0);
        }
        return 0;
    }

private:
    static constexpr int kCellWidth = 140;

    [[nodiscard]] TTranslator* MainTranslator() const { return Translator(); }

    void Fill() {
        TTranslator* translator = MainTranslator();
        if (!translator || !grid_) return;
        filling_ = true;
        ListView_DeleteAllItems(grid_);
        ImageList_RemoveAll(images_);
        cells_.clear();
        for (TLanguage* language : translator->Languages())
            if (language->Strings().Count() > 1) cells_.push_back(language->LanguageIdent());
        // Rounds up: 3 languages give 1.5 + 0.6 = 2.1, so 2 rows; 4 give 2.6, so 2; 5 give 3.1, so
        // 3; none gives 0.
        const int rows = static_cast<int>(cells_.size() / 2.0 + 0.1 + 0.5);  // count / 2 + 0.1, rounded
        for (int row = 0; row < rows; ++row) {
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = row;
            item.pszText = const_cast<char*>("");
            ListView_InsertItem(grid_, &item);
        }
        TLanguage* current = translator->CurrentLanguage();
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            TLanguage& language = translator->Language(cells_[i]);
            const int image = AddFlag(language.FlagResource());
            std::string name = translator->DisplayNameOf(cells_[i]);
            LVITEMA cell{};
            cell.mask = LVIF_TEXT | LVIF_IMAGE;
            // Cells fill row by row, two to a row: the fourth language, i = 3, goes to row 1,
            // column 1.
            cell.iItem = static_cast<int>(i / 2);
            cell.iSubItem = static_cast<int>(i % 2);
            cell.pszText = name.data();
            cell.iImage = image;
            ListView_SetItem(grid_, &cell);
            // The translator's current language is shown selected and focused; with full-row
            // select the whole row lights up.
            if (&language == current)
                ListView_SetItemState(grid_, cell.iItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        }
        filling_ = false;
    }

    // The flag picture of a language, olive showing the cell through; the blank flag when the
    // program has none for it. -1 when neither can be loaded.
    int AddFlag(const char* resource) {
        // Flags are bitmap resources of the running program, looked up by name.
        HBITMAP flag = static_cast<HBITMAP>(::LoadImageA(::GetModuleHandleA(nullptr), resource, IMAGE_BITMAP, 0, 0, 0));
        if (!flag)
            flag =
                static_cast<HBITMAP>(::LoadImageA(::GetModuleHandleA(nullptr), "BM_LANG_NONE", IMAGE_BITMAP, 0, 0, 0));
        if (!flag) return -1;
        // The image list keeps its own copy, so the loaded bitmap is deleted once it is added.
        const int index = ImageList_AddMasked(images_, flag, RGB(128, 128, 0));
        ::DeleteObject(flag);
        return index;
    }

    void Choose(int row, int column) {
        // Row 1, column 1 gives index 3; with 3 languages that is past the last cell, so the empty
        // half of the last row does nothing.
        const std::size_t index = static_cast<std::size_t>(row) * 2 + static_cast<std::size_t>(column);
        if (row < 0 || index >= cells_.size()) return;
        TTranslator* translator = MainTranslator();
        if (!translator) return;
        // The busy cursor and the disabled grid last while every open form translates itself.
        const ui::BusyCursor busy;
        ::EnableWindow(grid_, FALSE);
        // The page's component keeps the chosen language as well as the translator.
        if (DC) DC->TranslateIntoLanguage = cells_[index];
        // Every open page and window hears the change and translates itself again.
        translator->SetTranslateIntoLanguage(cells_[index]);
        ::EnableWindow(grid_, TRUE);
        ::InvalidateRect(::GetDlgItem(handle(), CancelBtn), nullptr, TRUE);
    }

    HWND grid_ = nullptr;
    HIMAGELIST images_ = nullptr;
    std::vector<TAmblLanguage> cells_;
    bool filling_ = false;
};

template <typename Form>
std::unique_ptr<TBaseInstallForm> Make(TInstallContext& context) {
    return std::make_unique<Form>(context);
}

}  // namespace

std::unique_ptr<TBaseInstallForm> CreatePageForm(const std::string& formClass, TInstallContext& context) {
    // Names must match exactly; an unknown name gives null, which RunWizard skips and RunAlone
    // treats as done.
    if (formClass == "TWelcomeForm") return Make<TWelcomeForm>(context);
    if (formClass == "TGoodInstallForm") return Make<TGoodInstallForm>(context);
    if (formClass == "TBadInstallForm") return Make<TBadInstallForm>(context);
    if (formClass == "TRebootForm") return Make<TRebootForm>(context);
    if (formClass == "TSelectLanguageForm") return Make<TSelectLanguageForm>(context);
    if (formClass == "TFileGroupSelectForm") return CreateGroupSelectPage(context);
    return nullptr;
}

}  // namespace install
