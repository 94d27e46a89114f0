/*
 * Implements the per-form context. It builds the shared archive on first use and runs the message
 * pump, which also raises an exception a window handed to the run. It also keeps a registry of
 * walks in progress, so a freed container can be nulled out of each of them. Other helpers find
 * the installation form owning a component by climbing its owners.
 */
#include "install/engine/install_context.h"

#include <algorithm>

#include "install/engine/install_container.h"

namespace install {

TAmblCompress& TInstallContext::SharedArchive() {
    if (!sharedArchive_) sharedArchive_ = NewArchive();
    return *sharedArchive_;
}

void TInstallContext::ProcessPendingMessages() {
    if (MessagePump) MessagePump();
    // The pump runs first, so an exception handed in by a handler it ran is raised in this same
    // call.
    RethrowPendingException();
}

void TInstallContext::HandleUnhandledException(std::exception_ptr error) {
    if (Install && Install->Running()) {
        // Later exceptions in the same run are dropped, and only the first is kept for
        // RethrowPendingException.
        if (!pending_) pending_ = std::move(error);  // the first one ends the run
        return;
    }
    if (!Install) std::rethrow_exception(error);
    Install->HandleException(std::move(error));
}

void TInstallContext::RethrowPendingException() {
    if (!pending_) return;
    std::exception_ptr error = std::move(pending_);
    pending_ = nullptr;
    std::rethrow_exception(error);
}

void TInstallContext::AttachPump(TAmblCompress& archive) {
    // The pump is looked up at every step: the program may set it after the archive was made.
    archive.ProcessMessages = [this] { ProcessPendingMessages(); };
}

std::unique_ptr<TAmblCompress> TInstallContext::NewArchive() {
    auto archive = std::make_unique<TAmblCompress>();
    AttachPump(*archive);
    return archive;
}

void TInstallContext::ForgetInWalks(const TInstallContainer* gone) {
    for (std::vector<TInstallContainer*>* walk : walks_)
        std::replace(walk->begin(), walk->end(), const_cast<TInstallContainer*>(gone),
                     static_cast<TInstallContainer*>(nullptr));
}

ContainerWalk::ContainerWalk(TInstallContext& context, std::vector<TInstallContainer*> entries)
    : context_(context), entries_(std::move(entries)) {
    // The walk registers the address of its own copy, so ForgetInWalks nulls entries in exactly
    // that copy, and the destructor removes it again.
    context_.walks_.push_back(&entries_);
}

ContainerWalk::~ContainerWalk() { std::erase(context_.walks_, &entries_); }

TInstallContainer* ContainerWalk::Live(std::size_t index) const {
    TInstallContainer* entry = entries_[index];
    // An object being freed (told so before its destructors run) is as good as gone.
    return entry && !entry->IsDestroying() ? entry : nullptr;
}

std::string TInstallContext::Translate(const std::string& text) const {
    return Translator ? Translator->TranslateText(TAmblLanguage::alEnglish, text) : text;
}

TInstallForm::~TInstallForm() {
    // The components use the context (lists, specifiers) while they are freed.
    DestroyComponents();
}

TInstallForm* InstallFormOf(const TComponent* component) {
    // The component itself is tested first, so a form passed in finds itself.
    for (const TComponent* c = component; c; c = c->Owner())
        if (auto* form = dynamic_cast<TInstallForm*>(const_cast<TComponent*>(c))) return form;
    return nullptr;
}

TInstallContext& InstallContextOf(const TComponent& component) {
    TInstallForm* form = InstallFormOf(&component);
    // When no form is found, the error names the component, or its class when it has no name.
    if (!form)
        throw IEInstallContainer(kUntranslated, "%s must be placed on an installation form",
                                 {component.Name().empty() ? component.ClassName() : component.Name()});
    return form->Context();
}

}  // namespace install
