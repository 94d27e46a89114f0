#include "install/engine/install_context.h"

namespace install {

TAmblCompress& TInstallContext::SharedArchive() {
    if (!sharedArchive_) sharedArchive_ = std::make_unique<TAmblCompress>();
    return *sharedArchive_;
}

std::string TInstallContext::Translate(const std::string& text) const {
    return Translator ? Translator->TranslateText(TAmblLanguage::alEnglish, text) : text;
}

TInstallForm::~TInstallForm() {
    // The components use the context (lists, specifiers) while they are freed.
    DestroyComponents();
}

TInstallForm* InstallFormOf(const TComponent* component) {
    for (const TComponent* c = component; c; c = c->Owner())
        if (auto* form = dynamic_cast<TInstallForm*>(const_cast<TComponent*>(c))) return form;
    return nullptr;
}

TInstallContext& InstallContextOf(const TComponent& component) {
    TInstallForm* form = InstallFormOf(&component);
    if (!form)
        throw IEInstallContainer(kUntranslated, "%s must be placed on an installation form",
                                 {component.Name().empty() ? component.ClassName() : component.Name()});
    return form->Context();
}

}  // namespace install
