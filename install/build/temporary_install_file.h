#pragma once
// An install file made for one step of a build or a transfer (it stands for a file that is
// not part of the installation's tree) and freed when the step ends.
#include <string>

#include "install/engine/custom_install_file.h"

namespace install {

class TemporaryInstallFile {
public:
    TemporaryInstallFile(TComponent& form, const std::string& source)
        : form_(form), file_(form.Create<TCustomInstallFile>(source)) {}
    TemporaryInstallFile(const TemporaryInstallFile&) = delete;
    TemporaryInstallFile& operator=(const TemporaryInstallFile&) = delete;
    ~TemporaryInstallFile() { (void)form_.FreeComponent(&file_); }
    TCustomInstallFile& operator*() const { return file_; }

private:
    TComponent& form_;
    TCustomInstallFile& file_;
};

}  // namespace install
