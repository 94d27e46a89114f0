/*
 * Presents a Win32 window and its child controls to the translator as Translatable components and
 * FontTargets, working on captions, multiline edit text, list and combo items and list-view column
 * captions directly through window messages. Each component wraps one HWND; its children are made
 * lazily from the window's child list on first use and cached, so a component tree mirrors the
 * window as it was at that moment. All components of a tree share one font store through a shared
 * pointer, so the fonts made by SetFont live until the last component of the tree is destroyed. A
 * control's text number is a window property written by SetControlGLID and read by GLID and
 * HasGLID. Font sizes convert between points and pixel heights with the screen's vertical DPI.
 */
#include "install/translator/window_translation.h"

#include <commctrl.h>

#include <cstring>

#include "install/framework/strings.h"
#include "platform/handles.h"

namespace install {

namespace {

// Name of the window property that holds a control's text number; the number is stored as the
// property's handle value, so a GLID of 0 reads the same as no property at all.
constexpr const char* kGLIDProperty = "InstallGLID";

// The buffer has room for the terminating zero, and the string is then cut to the count actually
// copied, since the length query may report more than GetWindowTextA delivers; a failed copy (0)
// gives an empty string.
std::string TextOf(HWND window) {
    const int length = ::GetWindowTextLengthA(window);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

// Splits on CR LF only; a final CR LF adds no empty line, while an empty line in the middle is
// kept. Example: "a\r\n\r\nb\r\n" gives "a", "" and "b"; an empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The <= lets a text ending in CR LF reach the npos branch with start equal to the size, where
    // nothing more is added.
    while (start <= text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            if (start < text.size()) lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Vertical dots per inch of the screen; 96 when the device context cannot be had or reports zero
// or less.
int PixelsPerInch() {
    const platform::WindowDc screen(nullptr);
    const int dpi = screen.get() ? ::GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
    return dpi > 0 ? dpi : 96;
}

}  // namespace

// The fonts made for a window and its controls, deleted with the last component of the window.
struct WindowComponent::FontStore {
    // Win32 does not delete a font set with WM_SETFONT, so each font made by SetFont is kept here
    // until the store goes; fonts are only ever added, one per SetFont call.
    std::vector<platform::GdiObject> fonts;
};

void SetControlGLID(HWND control, int glid) {
    ::SetPropA(control, kGLIDProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(glid)));
}

// Returns 0 for a window without the property.
int ControlGLID(HWND control) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(::GetPropA(control, kGLIDProperty)));
}

WindowComponent::WindowComponent(HWND window) : WindowComponent(window, std::make_shared<FontStore>()) {}

// Every child made by Children gets this same store, so all components of one window tree share
// it.
WindowComponent::WindowComponent(HWND window, std::shared_ptr<FontStore> fonts)
    : window_(window), fonts_(std::move(fonts)) {}

WindowComponent::~WindowComponent() = default;

std::string WindowComponent::ClassName() const {
    // The zeroed buffer gives an empty name when the call fails; longer class names are cut to 63
    // characters.
    char name[64] = {};
    ::GetClassNameA(window_, name, sizeof name);
    return name;
}

Translatable::Kind WindowComponent::ComponentKind() const {
    // Any window without WS_CHILD counts as a form. Among child controls only Static ones are told
    // apart: bitmap, icon or enhanced metafile styles make an image, any other Static a label;
    // buttons, edits and lists are all windowed controls.
    if (!(::GetWindowLongPtrA(window_, GWL_STYLE) & WS_CHILD)) return Kind::Form;
    if (SameText(ClassName(), "Static")) {
        const auto type = ::GetWindowLongPtrA(window_, GWL_STYLE) & SS_TYPEMASK;
        return type == SS_BITMAP || type == SS_ICON || type == SS_ENHMETAFILE ? Kind::Image : Kind::Label;
    }
    return Kind::WindowedControl;
}

// A property whose value is 0, or a control of any other class such as an Edit, counts as carrying
// no number.
bool WindowComponent::HasGLID() const {
    // Labels and buttons (with or without a bitmap) carry text numbers.
    return ::GetPropA(window_, kGLIDProperty) != nullptr &&
           (SameText(ClassName(), "Static") || SameText(ClassName(), "Button"));
}

std::string WindowComponent::Caption() const { return TextOf(window_); }

void WindowComponent::SetCaption(const std::string& text) { ::SetWindowTextA(window_, text.c_str()); }

bool WindowComponent::Visible() const { return (::GetWindowLongPtrA(window_, GWL_STYLE) & WS_VISIBLE) != 0; }

// SW_SHOWNA shows the window without activating it.
void WindowComponent::SetVisible(bool visible) { ::ShowWindow(window_, visible ? SW_SHOWNA : SW_HIDE); }

// Only invalidates and erases the window; no control is moved or resized.
void WindowComponent::Realign() { ::InvalidateRect(window_, nullptr, TRUE); }

std::vector<std::pair<std::string, std::string>> WindowComponent::StringProperties() const {
    // A memo's and a list's text are their lines and items, not a caption.
    if (IsMemo()) return {};
    const std::string cls = ClassName();
    if (SameText(cls, "ListBox") || SameText(cls, "ComboBox") || SameText(cls, WC_LISTVIEWA)) return {};
    // Every other window, forms included, offers its window text as the one Caption property.
    return {{"Caption", Caption()}};
}

void WindowComponent::SetStringProperty(const std::string& name, const std::string& value) {
    // Any other property name is ignored.
    if (SameText(name, "Caption")) SetCaption(value);
}

bool WindowComponent::IsMemo() const {
    // Only a multiline Edit is a memo; a single-line Edit is translated through its Caption.
    return SameText(ClassName(), "Edit") && (::GetWindowLongPtrA(window_, GWL_STYLE) & ES_MULTILINE);
}

std::vector<std::string> WindowComponent::MemoLines() const { return SplitLines(TextOf(window_)); }

// Lines are joined with CR LF between them and none after the last, so "a" and "b" become "a\r\nb"
// and read back as the same two lines.
void WindowComponent::SetMemoLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
    ::SetWindowTextA(window_, text.c_str());
}

std::vector<std::string> WindowComponent::Items() const {
    std::vector<std::string> items;
    const std::string cls = ClassName();
    if (SameText(cls, "ListBox") || SameText(cls, "ComboBox")) {
        const bool list = SameText(cls, "ListBox");
        // LB_ and CB_ messages share one loop; list picks the message set for the class.
        const auto count = ::SendMessageA(window_, list ? LB_GETCOUNT : CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            const auto length = ::SendMessageA(window_, list ? LB_GETTEXTLEN : CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
            // A failed length query (LB_ERR, -1) is clamped to a one-byte buffer; the string is
            // then cut at its first zero.
            std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
            ::SendMessageA(window_, list ? LB_GETTEXT : CB_GETLBTEXT, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(text.data()));
            text.resize(std::strlen(text.c_str()));
            items.push_back(text);
        }
    } else if (SameText(cls, WC_LISTVIEWA)) {
        // A list view's items are its column captions, counted through its header control; a list
        // view without a header has none. Each caption is read into a 256-byte buffer, so longer
        // ones are cut.
        const HWND header = ListView_GetHeader(window_);
        const int columns = header ? Header_GetItemCount(header) : 0;
        for (int i = 0; i < columns; ++i) {
            char text[256] = {};
            LVCOLUMNA column{};
            column.mask = LVCF_TEXT;
            column.pszText = text;
            column.cchTextMax = sizeof text;
            ::SendMessageA(window_, LVM_GETCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
            items.push_back(text);
        }
    }
    return items;
}

void WindowComponent::SetItem(std::size_t index, const std::string& text) {
    const std::string cls = ClassName();
    const auto i = static_cast<WPARAM>(index);
    // The item is deleted and inserted again at the same index; its item data is read first and
    // put back, since the new item starts without it.
    if (SameText(cls, "ListBox")) {
        const auto selected = ::SendMessageA(window_, LB_GETSEL, i, 0);
        const auto data = ::SendMessageA(window_, LB_GETITEMDATA, i, 0);
        ::SendMessageA(window_, LB_DELETESTRING, i, 0);
        ::SendMessageA(window_, LB_INSERTSTRING, i, reinterpret_cast<LPARAM>(text.c_str()));
        ::SendMessageA(window_, LB_SETITEMDATA, i, data);
        if (selected > 0) ::SendMessageA(window_, LB_SETSEL, TRUE, static_cast<LPARAM>(i));
    } else if (SameText(cls, "ComboBox")) {
        const auto selected = ::SendMessageA(window_, CB_GETCURSEL, 0, 0);
        const auto data = ::SendMessageA(window_, CB_GETITEMDATA, i, 0);
        ::SendMessageA(window_, CB_DELETESTRING, i, 0);
        ::SendMessageA(window_, CB_INSERTSTRING, i, reinterpret_cast<LPARAM>(text.c_str()));
        ::SendMessageA(window_, CB_SETITEMDATA, i, data);
        // CB_GETCURSEL gives -1 with no selection, so the selection is set again only when it was
        // on the replaced item.
        if (selected == static_cast<LRESULT>(index)) ::SendMessageA(window_, CB_SETCURSEL, i, 0);
    } else if (SameText(cls, WC_LISTVIEWA)) {
        // Only LVCF_TEXT is in the mask, so the column's width and other settings stay as they
        // are.
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT;
        column.pszText = const_cast<char*>(text.c_str());
        ::SendMessageA(window_, LVM_SETCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
}

const std::vector<std::unique_ptr<WindowComponent>>& WindowComponent::Children() const {
    // Children are read once, in the window's Z order, and cached; child windows created later are
    // not seen by this component. new is used because the two-argument constructor is private.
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
    HFONT font = reinterpret_cast<HFONT>(::SendMessageA(window_, WM_GETFONT, 0, 0));
    // WM_GETFONT gives null for a control drawing with the system font; the default GUI font is
    // then described instead.
    if (!font) font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTA log{};
    ::GetObjectA(font, sizeof log, &log);
    TFontSpec spec;
    spec.Name = log.lfFaceName;
    spec.Height = log.lfHeight;
    const int pixels = log.lfHeight < 0 ? -log.lfHeight : log.lfHeight;
    // Rounds the pixel height to points: at 96 dpi a height of -11 gives (11 * 72 + 48) / 96 = 8
    // points.
    spec.Size = (pixels * 72 + PixelsPerInch() / 2) / PixelsPerInch();
    spec.Charset = log.lfCharSet;
    return spec;
}

void WindowComponent::SetFont(const TFontSpec& spec) {
    // log starts zeroed, so without a current font the weight and style are the defaults. Height
    // example: 8 points at 96 dpi gives -((768 + 36) / 72) = -11, at 120 dpi -((960 + 36) / 72) =
    // -13; the negative value asks for the character height.
    LOGFONTA log{};
    HFONT current = reinterpret_cast<HFONT>(::SendMessageA(window_, WM_GETFONT, 0, 0));
    if (current) ::GetObjectA(current, sizeof log, &log);  // keeps weight and style
    // The size in points is what the language asks for; the height follows the screen.
    log.lfHeight = -((spec.Size * PixelsPerInch() + 36) / 72);
    log.lfCharSet = spec.Charset;
    // strncpy never writes the byte at LF_FACESIZE - 1, so the name stays terminated and longer
    // names are cut to 31 characters.
    std::strncpy(log.lfFaceName, spec.Name.c_str(), LF_FACESIZE - 1);
    platform::GdiObject font(::CreateFontIndirectA(&log));
    // If the font cannot be made, the control keeps the font it has.
    if (!font) return;
    const WPARAM handle = reinterpret_cast<WPARAM>(font.get());
    // The handle is taken before the move, and the store owns the font before the control is given
    // it; TRUE makes the control redraw.
    fonts_->fonts.push_back(std::move(font));
    ::SendMessageA(window_, WM_SETFONT, handle, TRUE);
}

// Returns the same cached children as OwnedComponents, so font and translation walks reach the
// same controls.
std::vector<FontTarget*> WindowComponent::ChildControls() const {
    std::vector<FontTarget*> controls;
    for (const auto& child : Children()) controls.push_back(child.get());
    return controls;
}

}  // namespace install
