/*
 * Hosts the wizard's pages as child windows of one popup and shows one at a time. Create must come
 * first, since AddPage makes each page a child filling the client area; SortPages then orders the
 * pages by Order. ShowModal builds the PageSequence over the pages present at that moment, passing
 * over those whose SkipPage says so, and pumps messages until Finish sets done_. GoNext, GoBack
 * and CancelWizard ask the shown page or the run, move the sequence, and call Switch to hide the
 * old page and show the new one.
 */
#include "install/wizard/wizard_window.h"

#include "install/engine/install_context.h"
#include "ui/application.h"

namespace install {
namespace {
constexpr const char* kContainerClass = "TBaseFormContainer";
}

bool ConfirmUserAbort(TInstallContext& context) {
    // A context without an Install lets the user leave unasked; otherwise the run's answer
    // decides.
    return !context.Install || context.Install->ConfirmUserAbort();
}

TBaseFormContainer::~TBaseFormContainer() {
    pages_.clear();  // the pages go before their parent window
    Destroy();
}

bool TBaseFormContainer::Create(int left, int top, int width, int height, HWND owner) {
    ui::Window::RegisterClass({.className = kContainerClass});
    if (!ui::Window::Create(kContainerClass, {.title = {},
                                              .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                                              .exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT,
                                              .x = left,
                                              .y = top,
                                              .width = width,
                                              .height = height,
                                              .parent = owner}))
        return false;
    ui::Application::UseDialogKeys(handle());
    return true;
}

RECT TBaseFormContainer::DisplayArea() const {
    RECT client{};
    ::GetClientRect(handle(), &client);
    return client;
}

bool TBaseFormContainer::AddPage(std::unique_ptr<TBaseInstallForm> page) {
    // A null page, or one whose CreatePage fails, is destroyed here and not appended, so pages_
    // holds only pages that were made.
    if (!page || !page->CreatePage(handle(), DisplayArea(), *this)) return false;
    page->Translate();
    pages_.push_back(std::move(page));
    return true;
}

void TBaseFormContainer::SortPages() {
    // Sequence indexes are positions in pages_, so sorting belongs before ShowModal; sorting
    // afterwards would make Current point at another page.
    ExchangeSortByOrder(pages_, [](const std::unique_ptr<TBaseInstallForm>& p) { return p->Order; });
}

void TBaseFormContainer::Switch(int before) {
    const int now = sequence_->Current();
    // Example: Back on the first page leaves Current at 0 with shown_ already 0, so nothing is
    // redrawn.
    if (now == before && shown_ == now) return;
    if (shown_ >= 0 && shown_ != now) ::ShowWindow(pages_[static_cast<std::size_t>(shown_)]->handle(), SW_HIDE);
    shown_ = now;
    TBaseInstallForm& page = *pages_[static_cast<std::size_t>(now)];
    SetText(page.Text());
    ::SetWindowPos(handle(), page.StaysOnTop() ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SetWindowPos(page.handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    page.OnActivate();  // its buttons, then the focus on one that shows
}

bool TBaseFormContainer::LeaveShown() { return shown_ < 0 || pages_[static_cast<std::size_t>(shown_)]->CanLeave(); }

INT_PTR TBaseFormContainer::ShowModal(HWND owner) {
    // The page count is fixed here; pages added later are outside the sequence.
    sequence_.emplace(static_cast<int>(pages_.size()),
                      [this](int i) { return pages_[static_cast<std::size_t>(i)]->SkipPage(); });
    if (!sequence_->ShowFirst()) return IDOK;  // every page asked to be passed over
    Switch(-1);
    // Only an owner that was enabled is disabled and re-enabled later, so an owner that was
    // already disabled stays disabled.
    const bool ownerWasEnabled = owner && ::IsWindowEnabled(owner);
    if (ownerWasEnabled) ::EnableWindow(owner, FALSE);
    ::ShowWindow(handle(), SW_SHOW);
    ::SetForegroundWindow(handle());
    ui::Application::RunUntil([this] { return done_; });
    if (ownerWasEnabled) ::EnableWindow(owner, TRUE);
    ::ShowWindow(handle(), SW_HIDE);
    if (!done_) result_ = IDCANCEL;  // the program is ending
    return result_;
}

void TBaseFormContainer::Finish(INT_PTR result) {
    result_ = result;
    done_ = true;
    // Only OK marks the wizard finished; OnClose lets the window close once finished_ is set or
    // the result is IDCANCEL.
    if (result == IDOK) finished_ = true;
}

void TBaseFormContainer::GoNext() {
    if (!sequence_) return;
    // A lone page ends with OK without asking its CanLeave.
    if (alone_) {
        Finish(IDOK);
        return;
    }
    if (!LeaveShown()) return;
    const int before = sequence_->Current();
    if (sequence_->GoNext()) {
        Finish(IDOK);
        return;
    }
    Switch(before);
}

void TBaseFormContainer::GoBack() {
    if (!sequence_ || alone_ || !LeaveShown()) return;
    const int before = sequence_->Current();
    sequence_->GoBack();
    Switch(before);
}

void TBaseFormContainer::CancelWizard() {
    if (ConfirmUserAbort(context_)) Finish(IDCANCEL);
}

bool TBaseFormContainer::OnCommand(int id, int, HWND) {
    // Enter and Esc reach the window through its dialog keys.
    if (shown_ < 0) return false;
    // IDOK presses the shown page's default button rather than moving on directly.
    if (id == IDOK) {
        pages_[static_cast<std::size_t>(shown_)]->PressDefault();
        return true;
    }
    if (id == IDCANCEL) {
        CancelWizard();
        return true;
    }
    return false;
}

void TBaseFormContainer::OnSize(int width, int height) {
    for (const auto& page : pages_) ::MoveWindow(page->handle(), 0, 0, width, height, TRUE);
}

}  // namespace install
