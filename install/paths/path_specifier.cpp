/*
 * Keeps the path contexts that specifiers register in: a function-local static default, plus any
 * context a PathContextOwner in the owner chain provides. Each specifier looks up its context once
 * at construction, adds itself to that context's list, and removes itself from the same context in
 * its destructor. Standard specifiers also join the standard list. CurrentInstall and
 * SetCurrentInstall work on the default context only.
 */
#include "install/paths/path_specifier.h"

#include <algorithm>

namespace install {

PathContext& DefaultPathContext() {
    static PathContext context;
    return context;
}

PathContext& PathContextOf(const TComponent* component) {
    // Starts at the component itself and climbs the Owner links, so the nearest owner that
    // provides a context wins.
    for (const TComponent* c = component; c; c = c->Owner())
        if (auto* owner = dynamic_cast<PathContextOwner*>(const_cast<TComponent*>(c))) return owner->Paths();
    return DefaultPathContext();
}

InstallRun* CurrentInstall() { return DefaultPathContext().install; }
InstallRun* PathRequester::OwningInstall() const { return CurrentInstall(); }
void SetCurrentInstall(InstallRun* install) { DefaultPathContext().install = install; }

TPathSpecifierList& PathSpecifierList() { return DefaultPathContext().specifiers; }

TStandardPathSpecList& StandardPathSpecList() { return DefaultPathContext().standard; }

void TPathSpecifierList::Add(TCustomPathSpecifier* specifier) {
    if (!specifier) throw IEPathSpecifierList("Tried to add a nil object to the path specifier list");
    items_.push_back(specifier);
}

void TPathSpecifierList::Remove(TCustomPathSpecifier* specifier) {
    const auto found = std::find(items_.begin(), items_.end(), specifier);
    // Add keeps duplicates, so only the first matching entry is erased here.
    if (found != items_.end()) items_.erase(found);
}

TCustomPathSpecifier::TCustomPathSpecifier(TComponent* owner, std::string builtInName)
    : TComponent(owner), builtInName_(std::move(builtInName)), context_(&PathContextOf(owner)) {
    context_->specifiers.Add(this);
}

TCustomPathSpecifier::~TCustomPathSpecifier() { context_->specifiers.Remove(this); }

void TCustomPathSpecifier::CheckObject(PathRequester*) {}

std::string TCustomPathSpecifier::GetDescription() const { return "Unspecified"; }

std::string TCustomPathSpecifier::GetDescriptionFor(PathRequester*) { return GetDescription(); }

std::string TCustomPathSpecifier::ExpandPath(PathRequester* object) {
    std::string path;
    // Without a handler the result is an empty path.
    if (OnExpandPath) OnExpandPath(object, path);
    return path;
}

TStandardPathSpecifier::TStandardPathSpecifier(TComponent* owner, std::string builtInName)
    : TCustomPathSpecifier(owner, std::move(builtInName)) {
    // The base constructor has already added this specifier to the specifiers list, so a standard
    // specifier ends up in both lists of its context.
    Context().standard.Add(this);
}

TStandardPathSpecifier::~TStandardPathSpecifier() { Context().standard.Remove(this); }

}  // namespace install
