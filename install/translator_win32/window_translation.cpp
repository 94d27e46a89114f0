/*
 * Lets the translator treat a top-level window and its child controls as Translatable components
 * and FontTargets, reaching texts, list items, list-view column captions and fonts through the ui
 * control wrappers. Children are built on first request and share the outermost component's font
 * store, which keeps every font made for the tree alive until the last component goes. Text
 * numbers ride on a window property set with SetControlGLID. Point sizes and pixel heights are
 * converted with the screen's vertical DPI.
 */
#include "install/translator_win32/window_translation.h"

#include <commctrl.h>

#include <cstring>

#include "common/text_lines.h"
#include "install/framework/strings.h"
#include "platform/gdi_objects.h"
#include "platform/handles.h"
#include "ui/control.h"
#include "ui/list_controls.h"
#include "ui/list_view_columns.h"
#include "ui/window.h"

namespace install {

namespace {

// The text number is stored as this property's handle-sized value; HasGLID takes a zero value as
// no number.
constexpr const char* kGLIDProperty = "InstallGLID";

// Screen DPI for point conversions; 96 when no device context or no positive value is had.
int PixelsPerInch() {
    const platform::WindowDc screen(nullptr);
    const int dpi = screen.get() ? ::GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
    return dpi > 0 ? dpi : 96;
}

}  // namespace

// The fonts made for a window and its controls, deleted with the last component of the window.
struct WindowComponent::FontStore {
    // Fonts passed to a control are not deleted by it, so they stay here; each SetFont adds one
    // and none are removed before the store is freed.
    std::vector<platform::FontHandle> fonts;
};

void SetControlGLID(HWND control, int glid) {
    ::SetPropA(control, kGLIDProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(glid)));
}

int ControlGLID(HWND control) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(::GetPropA(control, kGLIDProperty)));
}

// A new outermost component starts a fresh font store that its children share.
WindowComponent::WindowComponent(HWND window) : WindowComponent(window, std::make_shared<FontStore>()) {}

WindowComponent::WindowComponent(HWND window, std::shared_ptr<FontStore> fonts)
    : window_(window), fonts_(std::move(fonts)) {}

WindowComponent::~WindowComponent() = default;

std::string WindowComponent::ClassName() const {
    char name[64] = {};
    ::GetClassNameA(window_, name, sizeof name);
    return name;
}

Translatable::Kind WindowComponent::ComponentKind() const {
    // A window without WS_CHILD is a form; Static controls split into images (bitmap, icon,
    // enhanced metafile) and labels; all others are windowed controls.
    if (!(::GetWindowLongPtrA(window_, GWL_STYLE) & WS_CHILD)) return Kind::Form;
    if (SameText(ClassName(), "Static")) {
        const auto type = ::GetWindowLongPtrA(window_, GWL_STYLE) & SS_TYPEMASK;
        return type == SS_BITMAP || type == SS_ICON || type == SS_ENHMETAFILE ? Kind::Image : Kind::Label;
    }
    return Kind::WindowedControl;
}

bool WindowComponent::HasGLID() const {
    // Labels and buttons (with or without a bitmap) carry text numbers.
    return ::GetPropA(window_, kGLIDProperty) != nullptr &&
           (SameText(ClassName(), "Static") || SameText(ClassName(), "Button"));
}

std::string WindowComponent::Caption() const { return ui::WindowText(window_); }

void WindowComponent::SetCaption(const std::string& text) { ui::Control(window_).SetText(text); }

bool WindowComponent::Visible() const { return (::GetWindowLongPtrA(window_, GWL_STYLE) & WS_VISIBLE) != 0; }

void WindowComponent::SetVisible(bool visible) { ::ShowWindow(window_, visible ? SW_SHOWNA : SW_HIDE); }

void WindowComponent::Realign() { ::InvalidateRect(window_, nullptr, TRUE); }

std::vector<std::pair<std::string, std::string>> WindowComponent::StringProperties() const {
    // A memo's and a list's text are their lines and items, not a caption.
    if (IsMemo()) return {};
    const std::string cls = ClassName();
    if (SameText(cls, "ListBox") || SameText(cls, "ComboBox") || SameText(cls, WC_LISTVIEWA)) return {};
    return {{"Caption", Caption()}};
}

void WindowComponent::SetStringProperty(const std::string& name, const std::string& value) {
    // Names other than Caption are ignored.
    if (SameText(name, "Caption")) SetCaption(value);
}

bool WindowComponent::IsMemo() const {
    return SameText(ClassName(), "Edit") && (::GetWindowLongPtrA(window_, GWL_STYLE) & ES_MULTILINE);
}

std::vector<std::string> WindowComponent::MemoLines() const { return common::SplitCrLfLines(ui::WindowText(window_)); }

void WindowComponent::SetMemoLines(const std::vector<std::string>& lines) {
    std::string text;
    // Lines are joined with CR LF between them only; no CR LF follows the last line.
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
    ui::Control(window_).SetText(text);
}

std::vector<std::string> WindowComponent::Items() const {
    std::vector<std::string> items;
    const std::string cls = ClassName();
    // List and combo items are read by index; a list view gives its column captions instead of its
    // rows.
    if (SameText(cls, "ListBox")) {
        const ui::ListBox list(window_);
        for (int i = 0; i < list.Count(); ++i) items.push_back(list.ItemText(i));
    } else if (SameText(cls, "ComboBox")) {
        const ui::ComboBox combo(window_);
        for (int i = 0; i < combo.Count(); ++i) items.push_back(combo.ItemText(i));
    } else if (SameText(cls, WC_LISTVIEWA)) {
        const ui::ListViewColumns columns(window_);
        for (int i = 0; i < columns.Count(); ++i) items.push_back(columns.Caption(i));
    }
    return items;
}

void WindowComponent::SetItem(std::size_t index, const std::string& text) {
    const std::string cls = ClassName();
    const int i = static_cast<int>(index);
    // An item is replaced by a new one in its place that keeps its data and its selection.
    if (SameText(cls, "ListBox")) {
        const ui::ListBox list(window_);
        const bool selected = list.IsSelected(i);
        // The item data is read before the delete and put back on the new item, which starts
        // without it.
        const LPARAM data = list.ItemData(i);
        list.DeleteString(i);
        list.InsertString(i, text);
        list.SetItemData(i, data);
        if (!selected) return;
        // A list of one selection has no selection message for one item of several.
        if (::GetWindowLongPtrA(window_, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))
            list.SetSelected(i, true);
        else
            list.SetSelectedIndex(i);
    } else if (SameText(cls, "ComboBox")) {
        const ui::ComboBox combo(window_);
        const int selected = combo.SelectedIndex();
        const LPARAM data = combo.ItemData(i);
        combo.DeleteString(i);
        combo.InsertString(i, text);
        combo.SetItemData(i, data);
        // SelectedIndex is compared with the replaced index, so a selection elsewhere, or none, is
        // left alone.
        if (selected == i) combo.SetSelectedIndex(i);
    } else if (SameText(cls, WC_LISTVIEWA)) {
        ui::ListViewColumns(window_).SetCaption(i, text);
    }
}

const std::vector<std::unique_ptr<WindowComponent>>& WindowComponent::Children() const {
    // Read once and cached in Z order; windows created afterwards are not added. new is needed
    // since the sharing constructor is private.
    if (!childrenRead_) {
        childrenRead_ = true;
        for (HWND child = ::GetWindow(window_, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            children_.push_back(std::unique_ptr<WindowComponent>(new WindowComponent(child, fonts_)));
    }
    return children_;
}

std::vector<Translatable*> WindowComponent::OwnedComponents() const {
    std::vector<Translatable*> owned;
    for (const auto& child : Children()) owned.push_back(child.get());
    return owned;
}

TFontSpec WindowComponent::Font() const {
    HFONT font = ui::Control(window_).Font();
    // Without a font of its own the control is described by the default GUI font.
    if (!font) font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTA log{};
    ::GetObjectA(font, sizeof log, &log);
    TFontSpec spec;
    spec.Name = log.lfFaceName;
    spec.Height = log.lfHeight;
    const int pixels = log.lfHeight < 0 ? -log.lfHeight : log.lfHeight;
    // Points are rounded to the nearest: at 120 dpi a height of -13 gives (936 + 60) / 120 = 8.
    spec.Size = (pixels * 72 + PixelsPerInch() / 2) / PixelsPerInch();
    spec.Charset = log.lfCharSet;
    return spec;
}

void WindowComponent::SetFont(const TFontSpec& spec) {
    // Height example: 9 points at 96 dpi gives -((864 + 36) / 72) = -12, which Font reads back as
    // (864 + 48) / 96 = 9 points.
    LOGFONTA log{};
    const HFONT current = ui::Control(window_).Font();
    if (current) ::GetObjectA(current, sizeof log, &log);  // keeps weight and style
    // The size in points is what the language asks for; the height follows the screen.
    log.lfHeight = -((spec.Size * PixelsPerInch() + 36) / 72);
    log.lfCharSet = spec.Charset;
    // strncpy leaves the last face-name byte untouched, so the name stays terminated and is cut at
    // 31 characters.
    std::strncpy(log.lfFaceName, spec.Name.c_str(), LF_FACESIZE - 1);
    platform::FontHandle font(::CreateFontIndirectA(&log));
    // On failure the control keeps its font.
    if (!font) return;
    const HFONT handle = font.get();
    // The handle is saved before the move, and the store holds the font before the control is
    // given it with redrawing on.
    fonts_->fonts.push_back(std::move(font));
    ui::Control(window_).SetFont(handle, true);
}

std::vector<FontTarget*> WindowComponent::ChildControls() const {
    std::vector<FontTarget*> controls;
    for (const auto& child : Children()) controls.push_back(child.get());
    return controls;
}

}  // namespace install
