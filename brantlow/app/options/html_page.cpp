/*
 * Edits the HTML layout settings. Load fills the list-layout combo, caps each tag edit's length
 * and copies the stored layout into the controls; Commit reads them back into
 * settings_.HTMLLayout. The tag edits all come from one table of control id, member pointer and
 * length cap, so loading, storing and hiding walk the same list. Choosing the external template
 * shows the template file row and hides the tag fields and checks, and any other layout does the
 * opposite. RestoreDefaults fills only the controls, so settings_ changes only if Commit runs
 * afterwards.
 */
#include "brantlow/app/options/html_page.h"

#include "brantlow/app/options/options_dialog_ids.h"
#include "brantlow/core/file_names.h"
#include "brantlow/core/messages.h"
#include "ui/edit_control.h"
#include "ui/file_dialog.h"
#include "ui/list_controls.h"

namespace brantlow {
namespace {

constexpr std::size_t kMaxTagText = 255;
// The URL on and off tags get a shorter cap than the other tags.
constexpr std::size_t kMaxURLTagText = 127;

constexpr CheckBinding<THTMLLayout> kChecks[] = {
    {IDC_OPT_SHOWURL, &THTMLLayout::ShowURL},
    {IDC_OPT_SHOWINFO, &THTMLLayout::ShowInfo},
};

// One tag edit: its control, the layout string it maps to, and the length cap given to LimitText.
struct TagField {
    int id;
    std::string THTMLLayout::*field;
    std::size_t limit;
};
// The row order here is the order in which tags are loaded, stored and hidden; a new tag needs one
// row here and its control.
constexpr TagField kTagFields[] = {
    {IDC_OPT_TAGHEAD, &THTMLLayout::TagHEAD, kMaxTagText},
    {IDC_OPT_TAGBODY, &THTMLLayout::TagBODY, kMaxTagText},
    {IDC_OPT_TAGOTHER, &THTMLLayout::TagOther, kMaxTagText},
    {IDC_OPT_TAGURLON, &THTMLLayout::TagURLOn, kMaxURLTagText},
    {IDC_OPT_TAGURLOFF, &THTMLLayout::TagURLOff, kMaxURLTagText},
    {IDC_OPT_TAGTABLE, &THTMLLayout::TagTable, kMaxTagText},
};

}  // namespace

HTMLOptionsPage::HTMLOptionsPage(Settings& settings, common::MessageBoxHost& messages, HFONT font)
    : OptionsPage(IDD_OPTIONS_HTML, font), settings_(settings), messages_(messages) {}

void HTMLOptionsPage::Load() {
    FillCombo(IDC_OPT_LISTLAYOUT, {"Ordered list", "Bulleted list", "Paragraph flow", "Table", "External template"},
              settings_.HTMLLayout.ListLayout);
    // Caps are set once here, not in LoadLayout, because LoadLayout also runs on restore and only
    // sets text.
    for (const TagField& tag : kTagFields) ItemAs<ui::Edit>(tag.id).LimitText(tag.limit);
    LoadLayout(settings_.HTMLLayout);
}

void HTMLOptionsPage::LoadLayout(const THTMLLayout& layout) const {
    // A stored layout above kLayoutTemplate selects index 0, "Ordered list", instead of leaving
    // the combo without a selection.
    ItemAs<ui::ComboBox>(IDC_OPT_LISTLAYOUT)
        .SetSelectedIndex(layout.ListLayout <= kLayoutTemplate ? layout.ListLayout : 0);
    SetItemText(IDC_OPT_TPLFILE, layout.TPLFileName);
    for (const TagField& tag : kTagFields) SetItemText(tag.id, layout.*tag.field);
    LoadChecks(kChecks, layout);
    // Must follow the combo selection above, since it reads that selection to decide which fields
    // to show.
    UpdateLayoutFields();
}

bool HTMLOptionsPage::Commit() {
    THTMLLayout& layout = settings_.HTMLLayout;
    // The combo's index is stored as the layout number, so the combo's entries must stay in layout
    // order.
    layout.ListLayout = static_cast<std::uint8_t>(Selection(IDC_OPT_LISTLAYOUT));
    layout.TPLFileName = NormalizePath(ItemText(IDC_OPT_TPLFILE), settings_.ProgramFolder);
    // Tag text is stored exactly as typed.
    for (const TagField& tag : kTagFields) layout.*tag.field = ItemText(tag.id);
    StoreChecks(kChecks, layout);
    return true;
}

void HTMLOptionsPage::AddHints(const ui::DialogHints& hints) const {
    hints.Add(Item(IDC_OPT_TPLFILE_BROWSE), "Choose the template file");
}

void HTMLOptionsPage::RestoreDefaults() const {
    if (!messages_.Confirm("This will revert HTML layout options to factory default settings.\rContinue?",
                           std::string(kAppTitle)))
        return;
    // A fresh Settings holds the factory values; it gets the current program folder before
    // DefaultHTMLLayout runs, and only its HTML layout reaches the controls.
    Settings defaults;
    defaults.ProgramFolder = settings_.ProgramFolder;
    DefaultHTMLLayout(defaults);
    LoadLayout(defaults.HTMLLayout);
}

bool HTMLOptionsPage::OnPageCommand(int id, int code, HWND) {
    // A new layout choice swaps the shown fields at once, before any Commit.
    if (id == IDC_OPT_LISTLAYOUT && code == CBN_SELCHANGE) {
        UpdateLayoutFields();
        return true;
    }
    if (id == IDC_OPT_TPLFILE_BROWSE && code == BN_CLICKED) {
        BrowseTemplateFile();
        return true;
    }
    return false;
}

void HTMLOptionsPage::UpdateLayoutFields() const {
    const bool usesTemplate = Selection(IDC_OPT_LISTLAYOUT) == kLayoutTemplate;
    for (int id : {IDC_OPT_TPLFILE_LABEL, IDC_OPT_TPLFILE, IDC_OPT_TPLFILE_BROWSE})
        ItemAs<ui::Control>(id).Show(usesTemplate);
    std::vector<int> tagControls = {IDC_OPT_SHOWURL, IDC_OPT_SHOWINFO};
    for (const TagField& tag : kTagFields) tagControls.push_back(tag.id);
    // Label ids are taken as the whole range from FIRST to LAST, so each id in between must be a
    // control on this page.
    for (int id = IDC_OPT_TAG_LABEL_FIRST; id <= IDC_OPT_TAG_LABEL_LAST; ++id) tagControls.push_back(id);
    for (int id : tagControls) ItemAs<ui::Control>(id).Show(!usesTemplate);
}

void HTMLOptionsPage::BrowseTemplateFile() const {
    ui::FileDialogOptions options;
    options.fileName = ItemText(IDC_OPT_TPLFILE);
    options.title = "Select template file";
    options.filter = "Brantlow templates (*.tpl)|*.tpl|All files (*.*)|*.*";
    options.flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    // A cancelled dialog leaves the field as it was.
    if (const auto chosen = ui::ShowOpenDialog(Frame(), options)) SetItemText(IDC_OPT_TPLFILE, *chosen);
}

}  // namespace brantlow
