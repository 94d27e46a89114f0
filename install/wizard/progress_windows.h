#pragma once
// The windows shown while the run works: the copy-progress window with its two bars and
// Cancel, and the small status window that tells what the run is busy with.
#include <string>
#include <vector>

#include "install/wizard/wizard_form.h"
#include "platform/gdi_objects.h"

namespace install {

class TCopyFileDlg;
class TFileStatusParameter;
class TDownloadStatusParameter;

class TCopyFileForm final : public TBaseAmbrelForm {
public:
    explicit TCopyFileForm(TInstallContext& context) : TBaseAmbrelForm(context) {}
    ~TCopyFileForm() override { Destroy(); }
    // Made hidden, placed by the component's settings.
    bool Create(const RECT& bounds, HWND owner);
    void Update(const TFileStatusParameter* file, const TDownloadStatusParameter* download);

private:
    void OnCreate() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnClose() override { return true; }  // Cancel is the way out
    // Gives the picture control the program's bitmap, kept as long as the window.
    void Picture(HWND control, const char* resource);

    std::vector<platform::BitmapHandle> pictures_;
};

class TInstallStatusForm final : public TBaseAmbrelForm {
public:
    explicit TInstallStatusForm(TInstallContext& context) : TBaseAmbrelForm(context) {}
    ~TInstallStatusForm() override { Destroy(); }
    bool Create(HWND owner);
    // Shows the text (translated from English), sized to it and centred on the screen.
    void ShowText(const std::string& text);

private:
    void OnCreate() override;

    platform::BitmapHandle picture_;
};

}  // namespace install
