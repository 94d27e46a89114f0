#pragma once
// "URLs": the working list of URL schemes, how descriptions are found, and how URLs and
// duplicates are taken.
#include "brantlow/app/options/options_page.h"
#include "brantlow/core/settings.h"
#include "brantlow/options/scheme_list.h"
#include "common/message_box.h"
#include "ui/list_controls.h"

namespace brantlow {

class URLOptionsPage final : public OptionsPage {
public:
    // The scheme list edits `schemes`, which the caller takes over after "OK".
    URLOptionsPage(Settings& settings, SchemeWorkingCopy& schemes, common::MessageBoxHost& messages, HFONT font);

    bool Commit() override;
    void AddHints(const ui::DialogHints& hints) const override;

private:
    void Load() override;
    bool OnPageCommand(int id, int code, HWND control) override;
    void FillSchemes() const;
    void AddScheme() const;
    void DeleteSchemes() const;
    void ResetSchemes() const;
    // A minimum above the maximum raises the maximum, and says so.
    void CheckDescLengths();
    void UpdateDuplicateAction() const;

    Settings& settings_;
    SchemeWorkingCopy& schemes_;
    common::MessageBoxHost& messages_;
    ui::ListBox schemeList_;
    bool checkingLengths_ = false;
};

}  // namespace brantlow
