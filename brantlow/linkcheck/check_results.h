#pragma once
// The results of the link checks, kept in a file of their own beside the data file (the
// data file itself never holds them), so that a later check can show what changed:
//   line 1: "BrantlowURL link check 1"
//   then one line per address: checked (days since 30 December 1899), outcome, status,
//   URL, new URL; tab-separated, with backslash, tab, CR and LF escaped in the addresses.
// Lines that cannot be read are skipped; the file is written through the safe replacement.
#include <map>
#include <string>
#include <string_view>

#include "brantlow/core/file_system.h"
#include "brantlow/core/url_info.h"
#include "brantlow/linkcheck/link_check.h"

namespace brantlow {

struct StoredCheck {
    TDateTime Checked = 0;
    LinkOutcome Outcome = LinkOutcome::NotChecked;
    int Status = 0;
    std::string NewURL;
};
using CheckResults = std::map<std::string, StoredCheck>;  // by URL

// A field of a tab-separated line: backslash, tab, CR and LF as \\ \t \r \n.
[[nodiscard]] std::string TabSeparatedField(std::string_view text);
// "brantlow.btw" -> "brantlow.linkcheck".
[[nodiscard]] std::string CheckResultsFileName(const std::string& dataFile);
// An absent file is no results; false with `error` when the file cannot be read.
[[nodiscard]] bool LoadCheckResults(FileSystem& files, const std::string& path, CheckResults& results,
                                    std::string& error);
[[nodiscard]] bool SaveCheckResults(FileSystem& files, const std::string& path, const CheckResults& results,
                                    std::string& error);
[[nodiscard]] std::string FormatCheckResults(const CheckResults& results);
[[nodiscard]] CheckResults ParseCheckResults(std::string_view text);

}  // namespace brantlow
