#pragma once
// The wizard window (TBaseFormContainer): its pages as borderless children, one shown at a
// time, with Next, Back, Finish and Cancel. It closes only when finished or cancelled.
#include <memory>
#include <optional>
#include <vector>

#include "install/wizard/page_sequence.h"
#include "install/wizard/wizard_form.h"

namespace install {

class TBaseFormContainer final : public ui::Window, public WizardNavigator {
public:
    // `alone`: one page run by itself; Next and Finish end it with OK and there is no Back.
    TBaseFormContainer(TInstallContext& context, bool alone) : context_(context), alone_(alone) {}
    ~TBaseFormContainer() override;

    // The window, hidden, at the given place and size (outer pixels).
    bool Create(int left, int top, int width, int height, HWND owner);
    // The area pages fill (the client area).
    [[nodiscard]] RECT DisplayArea() const;
    // Makes the page a child of this window and appends it. False when it cannot be made.
    bool AddPage(std::unique_ptr<TBaseInstallForm> page);
    void SortPages();
    [[nodiscard]] const std::vector<std::unique_ptr<TBaseInstallForm>>& Pages() const { return pages_; }

    // Shows the first page and runs until finished (IDOK) or cancelled (IDCANCEL).
    INT_PTR ShowModal(HWND owner);
    [[nodiscard]] bool WizardFinished() const { return finished_; }
    [[nodiscard]] int CurrentIndex() const { return sequence_ ? sequence_->Current() : -1; }

    // WizardNavigator
    void GoNext() override;
    void GoBack() override;
    void CancelWizard() override;
    [[nodiscard]] bool IsFirstPage() const override { return sequence_ && sequence_->IsFirstPage(); }
    [[nodiscard]] bool IsLastPage() const override { return sequence_ && sequence_->IsLastPage(); }
    [[nodiscard]] bool RunsAlone() const override { return alone_; }

private:
    bool OnClose() override { return !(finished_ || result_ == IDCANCEL); }
    bool OnCommand(int id, int code, HWND control) override;
    void OnSize(int width, int height) override;
    // Shows the sequence's current page when it changed from `before`.
    void Switch(int before);
    // The shown page is about to go; false when it stays.
    bool LeaveShown();
    void Finish(INT_PTR result);

    TInstallContext& context_;
    bool alone_;
    std::vector<std::unique_ptr<TBaseInstallForm>> pages_;
    std::optional<PageSequence> sequence_;
    int shown_ = -1;
    bool finished_ = false;
    bool done_ = false;
    INT_PTR result_ = 0;
};

// Asks the run whether the user may leave (its OnUserAbort); yes without a TInstall.
[[nodiscard]] bool ConfirmUserAbort(TInstallContext& context);

}  // namespace install
