#pragma once
// The prompt for the next disk: which disk to insert and where its files are, with Browse to
// point at another folder; Proceed goes on with the folder shown, Cancel asks the run.
#include <vector>

#include "install/wizard/wizard_form.h"
#include "platform/gdi_objects.h"

namespace install {

class TDiskParameter;

enum ChangeDiskControl : int { kPromptDiskLabel = 5001, kPathEdit = 5002, kDiskBrowse = 5003, kInstallBtn = IDOK };

class TChangeDiskForm final : public TBaseAmbrelForm {
public:
    TChangeDiskForm(TInstallContext& context, TDiskParameter& disk) : TBaseAmbrelForm(context), disk_(disk) {}
    ~TChangeDiskForm() override { Destroy(); }

    // Shows the prompt modally over `owner`; IDOK (Proceed) or IDCANCEL.
    INT_PTR ShowModal(HWND owner);
    void BeforeShow() override;

private:
    void OnCreate() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnClose() override;

    TDiskParameter& disk_;
    platform::BitmapHandle picture_;
    bool done_ = false;
    INT_PTR result_ = IDCANCEL;
};

}  // namespace install
