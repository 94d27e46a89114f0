/*
 * Provides the base window of the installer's forms and the base of a wizard page. Each form joins
 * a process-wide list when built and leaves it when destroyed, and listens to the context's
 * translator so a language change translates it again while it has a window. A page builds its
 * theme panel, bevel and Back, Next, Finish and Cancel buttons when its window is created, then
 * lets the subclass add its content. Button presses and Enter go to the WizardNavigator given to
 * CreatePage, and BeforeShow hides or swaps buttons from the navigator's first, last and alone
 * answers.
 */
#include "install/wizard/wizard_form.h"

#include <algorithm>

#include "install/translator/translator.h"
#include "install/translator_win32/window_translation.h"
#include "install/wizard/install_dialogs.h"
#include "install/wizard/picture_bitmap.h"
#include "ui/child_control.h"

namespace install {
namespace {

// A function-local static, so the list exists before the first form is built.
std::vector<TBaseAmbrelForm*>& FormList() {
    static std::vector<TBaseAmbrelForm*> forms;
    return forms;
}

constexpr const char* kPageClass = "TBaseInstallForm";

}  // namespace

TBaseAmbrelForm::TBaseAmbrelForm(TInstallContext& context) : context_(context) {
    // A negative height asks for a character height of 11 pixels rather than a cell height.
    font_ = platform::FontHandle(
        ::CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    FormList().push_back(this);
    // Only the translator present at construction is listened to; a form built without one never
    // hears language changes.
    if (TTranslator* translator = context_.Translator) {
        listenedTranslator_ = translator;
        listener_ = translator->AddLanguageListener([this](TTranslator&) {
            // A form whose window is not created yet, or already gone, is not translated.
            if (handle()) LanguageChanged();
        });
    }
}

TBaseAmbrelForm::~TBaseAmbrelForm() {
    // The translator outlives the forms shown through it while its form exists.
    if (listenedTranslator_ && context_.Translator == listenedTranslator_)
        listenedTranslator_->RemoveLanguageListener(listener_);
    std::erase(FormList(), this);
    Destroy();
}

const std::vector<TBaseAmbrelForm*>& TBaseAmbrelForm::OpenForms() { return FormList(); }

// Does nothing without a translator or a window; the font is applied before the texts.
void TBaseAmbrelForm::Translate() {
    TTranslator* translator = Translator();
    if (!translator || !handle()) return;
    WindowComponent form(handle());
    if (AutoSetFont) {
        if (OverrideMainTranslator)
            translator->ApplyLanguageFontInto(OverrideLanguage, form, true);
        else
            translator->ApplyLanguageFont(form, true);
    }
    if (AutoTranslate) {
        // The result becomes the form's current language, so the next translation starts from the
        // language the texts are in now.
        CurrentLanguageOfForm = OverrideMainTranslator
                                    ? translator->TranslateComponentInto(CurrentLanguageOfForm, OverrideLanguage, &form)
                                    : translator->TranslateComponent(CurrentLanguageOfForm, &form);
    }
}

HWND TBaseAmbrelForm::AddControl(const char* windowClass, const std::string& text, DWORD style, const RECT& r, int id,
                                 DWORD exStyle) const {
    // WS_VISIBLE is always added, so every control shows as soon as its parent does.
    return ui::CreateChildControl(handle(), {.windowClass = windowClass,
                                             .text = text,
                                             .id = id,
                                             .style = WS_VISIBLE | style,
                                             .exStyle = exStyle,
                                             .bounds = r,
                                             .font = TextFont()});
}

HWND TBaseAmbrelForm::AddTextLabel(int glid, const std::string& english, const RECT& bounds, DWORD style) const {
    // A "&" in a text marks the key of the control after the label.
    HWND label = AddControl("STATIC", english, style, bounds, -1);
    // A text number of 0 or less leaves the English text in place, untranslated.
    if (label && glid > 0) SetControlGLID(label, glid);
    return label;
}

HWND TBaseAmbrelForm::AddTextButton(int glid, const std::string& english, const RECT& bounds, int id,
                                    DWORD style) const {
    HWND button = AddControl("BUTTON", english, WS_TABSTOP | style, bounds, id);
    if (button && glid > 0) SetControlGLID(button, glid);
    return button;
}

TBaseInstallForm::TBaseInstallForm(TInstallContext& context, std::string caption, bool hasFinish)
    : TBaseAmbrelForm(context), caption_(std::move(caption)), hasFinish_(hasFinish) {}

// The navigator is stored before the window exists, so BeforeShow and OnCommand can reach it.
bool TBaseInstallForm::CreatePage(HWND parent, const RECT& bounds, WizardNavigator& navigator) {
    navigator_ = &navigator;
    ui::Window::RegisterClass({.className = kPageClass});
    // A borderless child, invisible until shown; it hands Tab on to its controls.
    return Create(kPageClass, {.title = caption_,
                               .style = WS_CHILD | WS_CLIPSIBLINGS,
                               .exStyle = WS_EX_CONTROLPARENT,
                               .x = bounds.left,
                               .y = bounds.top,
                               .width = bounds.right - bounds.left,
                               .height = bounds.bottom - bounds.top,
                               .parent = parent});
}

TPicture TBaseInstallForm::ThemePicture() const {
    // Falls back in order: the component's own bitmap, the installation's picture, then the
    // default picture when there is no installation.
    if (DC && !DC->ThemeBitmap.Empty()) return DC->ThemeBitmap;
    return Context().Install ? Context().Install->ThemePicture() : DefaultThemePicture();
}

void TBaseInstallForm::OnCreate() {
    RECT client{};
    ::GetClientRect(handle(), &client);
    // For a 470 x 368 client the bottom panel starts at 316, buttons span 331 to 354, and the
    // content area is {148, 12, 458, 308}.
    const int bottom = client.bottom - kBottomPanelHeight;
    // The theme panel: the picture centred in it.
    HWND picture = AddControl("STATIC", "", SS_BITMAP | SS_CENTERIMAGE, {0, 0, kThemePanelWidth, bottom}, -1);
    theme_.reset(CreatePictureBitmap(ThemePicture()));
    // The static control only shows the bitmap; theme_ keeps ownership until the window is
    // destroyed.
    if (picture && theme_) ::SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(theme_.get()));
    // The bottom panel: a bevel line and the buttons.
    AddControl("STATIC", "", SS_ETCHEDHORZ, {0, bottom, client.right, bottom + 2}, -1);
    const int top = bottom + 15;
    const int right = client.right - 12;
    AddTextButton(6, "Cancel", {right - 75, top, right, top + 23}, CancelBtn);
    // Next is the default push button, drawn with the heavier frame.
    AddTextButton(5, "Next >", {right - 170, top, right - 95, top + 23}, ProceedBtn, BS_DEFPUSHBUTTON);
    if (hasFinish_) {
        // Finish takes the same place as Next and starts hidden; BeforeShow shows only one of the
        // two.
        HWND finish = AddTextButton(72, "Finish", {right - 170, top, right - 95, top + 23}, FinishBtn);
        ::ShowWindow(finish, SW_HIDE);
    }
    AddTextButton(4, "< Previous", {right - 245, top, right - 170, top + 23}, BackBtn);
    BuildContent({kThemePanelWidth + 12, 12, client.right - 12, bottom - 8});
}

LRESULT TBaseInstallForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Frees the theme bitmap together with the window that displays it.
    if (message == WM_DESTROY) theme_.reset();
    if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
        // Texts sit on the page's own face.
        ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        // A system colour brush, which is never deleted by the caller.
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    return TBaseAmbrelForm::HandleMessage(message, wParam, lParam);
}

void TBaseInstallForm::LanguageChanged() {
    Translate();
    HWND parent = ::GetParent(handle());
    // Only a visible page renames the wizard window, so hidden pages cannot overwrite the caption.
    if (parent && ::IsWindowVisible(handle())) ::SetWindowTextA(parent, Text().c_str());
}

// False when the page has no component.
bool TBaseInstallForm::SkipPage() const { return DC && DC->SkipPage(); }

void TBaseInstallForm::BeforeShow() {
    // Without a navigator, such as a progress window, no button is changed.
    if (!navigator_) return;
    const bool alone = navigator_->RunsAlone();
    ::ShowWindow(::GetDlgItem(handle(), BackBtn), alone || navigator_->IsFirstPage() ? SW_HIDE : SW_SHOW);
    HWND next = ::GetDlgItem(handle(), ProceedBtn);
    HWND finish = ::GetDlgItem(handle(), FinishBtn);
    // Pages made without a Finish button keep Next visible on every page.
    if (finish) {
        const bool last = navigator_->IsLastPage();
        ::ShowWindow(next, last ? SW_HIDE : SW_SHOW);
        ::ShowWindow(finish, last ? SW_SHOW : SW_HIDE);
    }
    // Focus goes to whichever of Finish and Next the user can see.
    HWND focus = finish && ::IsWindowVisible(finish) ? finish : next;
    ::SetFocus(focus);
}

void TBaseInstallForm::PressDefault() {
    HWND finish = ::GetDlgItem(handle(), FinishBtn);
    // The command goes through OnCommand with no control, as if the button had been clicked.
    OnCommand(finish && ::IsWindowVisible(finish) ? FinishBtn : ProceedBtn, BN_CLICKED, nullptr);
}

bool TBaseInstallForm::OnCommand(int id, int code, HWND control) {
    // Without a navigator every command, including the page's own, is left unhandled.
    if (!navigator_) return false;
    switch (id) {
        case BackBtn: navigator_->GoBack(); return true;
        case ProceedBtn:
        case FinishBtn: navigator_->GoNext(); return true;
        case CancelBtn: navigator_->CancelWizard(); return true;
        // Enter arrives as IDOK and becomes a press of the visible Next or Finish button, both of
        // which move forward.
        case IDOK: PressDefault(); return true;
        default: return OnPageCommand(id, code, control);
    }
}

}  // namespace install
