#pragma once
// The windows of the wizard: the base of every page and progress window (it follows the
// installation's language while it is open), and the base of a wizard page with its theme
// picture, its bottom panel and the Back, Next, Finish and Cancel buttons.
#include <windows.h>

#include <string>
#include <vector>

#include "install/engine/install_context.h"
#include "install/framework/picture.h"
#include "install/translator/language_table.h"
#include "platform/gdi_objects.h"
#include "platform/handles.h"
#include "ui/page_host.h"
#include "ui/window.h"

namespace install {

class TCustomBaseInstallDlg;
class TDialogManager;

class TBaseAmbrelForm : public ui::Window {
public:
    explicit TBaseAmbrelForm(TInstallContext& context);
    ~TBaseAmbrelForm() override;

    bool AutoSetFont = true;
    bool AutoTranslate = true;
    bool OverrideMainTranslator = false;
    TAmblLanguage OverrideLanguage = TAmblLanguage::alUser;
    TAmblLanguage CurrentLanguageOfForm = TAmblLanguage::alEnglish;

    // The installation's language changed (base: translate again).
    virtual void LanguageChanged() { Translate(); }
    // Just before the form shows.
    virtual void BeforeShow() {}
    // Applies the language's font and translates the form from the language it is in.
    void Translate();

    // Every form that exists now, oldest first.
    static const std::vector<TBaseAmbrelForm*>& OpenForms();

protected:
    [[nodiscard]] TInstallContext& Context() const { return context_; }
    [[nodiscard]] TTranslator* Translator() const { return context_.Translator; }
    // The font of the wizard's texts (Arial, 11 pixels).
    [[nodiscard]] HFONT TextFont() const { return font_.get(); }
    // A child control in this window's client coordinates, with the wizard's font.
    HWND AddControl(const char* windowClass, const std::string& text, DWORD style, const RECT& bounds, int id,
                    DWORD exStyle = 0) const;
    // A label carrying a text number: the translator finds its text by that number.
    HWND AddTextLabel(int glid, const std::string& english, const RECT& bounds, DWORD style = SS_LEFT) const;
    HWND AddTextButton(int glid, const std::string& english, const RECT& bounds, int id,
                       DWORD style = BS_PUSHBUTTON) const;

private:
    TInstallContext& context_;
    TTranslator* listenedTranslator_ = nullptr;
    int listener_ = 0;
    platform::FontHandle font_;
};

// What a page asks of the window it is shown in.
class WizardNavigator {
public:
    virtual ~WizardNavigator() = default;
    virtual void GoNext() = 0;
    virtual void GoBack() = 0;
    virtual void CancelWizard() = 0;
    [[nodiscard]] virtual bool IsFirstPage() const = 0;
    [[nodiscard]] virtual bool IsLastPage() const = 0;
    // True when the page runs alone, outside a wizard.
    [[nodiscard]] virtual bool RunsAlone() const = 0;
};

inline constexpr int kPageWidth = 470;
inline constexpr int kPageHeight = 368;
inline constexpr int kThemePanelWidth = 136;
inline constexpr int kBottomPanelHeight = 52;

enum WizardButton : int { BackBtn = 1001, ProceedBtn = 1002, FinishBtn = 1003, CancelBtn = IDCANCEL };

// A page of the wizard: the host's page model (activation, leaving, commit) over the page's
// own BeforeShow and LeavePage.
class TBaseInstallForm : public TBaseAmbrelForm, public ui::Page {
public:
    TBaseInstallForm(TInstallContext& context, std::string caption, bool hasFinish);
    ~TBaseInstallForm() override { Destroy(); }

    TCustomBaseInstallDlg* DC = nullptr;
    TDialogManager* DM = nullptr;
    int Order = 0;

    // Makes the page a borderless child of `parent` covering `bounds`, hidden until shown.
    bool CreatePage(HWND parent, const RECT& bounds, WizardNavigator& navigator);
    void SetNavigator(WizardNavigator& navigator) { navigator_ = &navigator; }

    [[nodiscard]] virtual bool SkipPage() const;
    // The wizard window stays above other windows while this page shows.
    [[nodiscard]] virtual bool StaysOnTop() const { return false; }
    virtual void LeavePage() {}
    void OnActivate() override { BeforeShow(); }
    bool CanLeave() override {
        LeavePage();
        return true;
    }
    // Translates again; the page shown also gives the window its caption again.
    void LanguageChanged() override;
    // The button rules: Back hidden on the first page, Finish in place of Next on the last.
    void BeforeShow() override;
    // Presses the visible one of Next and Finish (Enter).
    void PressDefault();

protected:
    // The page's own controls, inside `area` (the client panel).
    virtual void BuildContent(const RECT& area) = 0;
    virtual bool OnPageCommand(int /*id*/, int /*code*/, HWND /*control*/) { return false; }
    [[nodiscard]] WizardNavigator* Navigator() const { return navigator_; }
    // The page's theme picture: the component's own, else the installation's.
    [[nodiscard]] TPicture ThemePicture() const;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnCreate() override;
    bool OnCommand(int id, int code, HWND control) override;

    std::string caption_;
    bool hasFinish_;
    WizardNavigator* navigator_ = nullptr;
    platform::BitmapHandle theme_;
};

}  // namespace install
