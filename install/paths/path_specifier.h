#pragma once
// Path specifiers: small components that turn a symbolic root (the program files folder,
// the destination folder of an object's container ...) into a real path of the machine for
// the object that asks. Every specifier is in the global TPathSpecifierList; the built-in
// ones are in TStandardPathSpecList too.
#include <functional>
#include <string>
#include <vector>

#include "install/framework/component.h"
#include "install/framework/exceptions.h"
#include "install/paths/path_requester.h"

namespace install {

struct PathContext;

class TCustomPathSpecifier : public TComponent {
public:
    explicit TCustomPathSpecifier(TComponent* owner, std::string builtInName = {});
    ~TCustomPathSpecifier() override;
    [[nodiscard]] std::string ClassName() const override { return "TCustomPathSpecifier"; }
    // The lists and the TInstall of the form this specifier belongs to.
    [[nodiscard]] PathContext& Context() const { return *context_; }

    std::function<void(PathRequester* object, std::string& path)> OnExpandPath;
    [[nodiscard]] const std::string& BuiltInName() const { return builtInName_; }

    // Raises IEPathSpecifier when this specifier cannot serve the object.
    virtual void CheckObject(PathRequester* object);
    [[nodiscard]] virtual std::string GetDescription() const;
    [[nodiscard]] virtual std::string GetDescriptionFor(PathRequester* object);
    [[nodiscard]] virtual std::string ExpandPath(PathRequester* object);

private:
    std::string builtInName_;
    PathContext* context_;
};

class TStandardPathSpecifier : public TCustomPathSpecifier {
public:
    TStandardPathSpecifier(TComponent* owner, std::string builtInName);
    ~TStandardPathSpecifier() override;
};

class TPathSpecifierList {
public:
    virtual ~TPathSpecifierList() = default;
    void Add(TCustomPathSpecifier* specifier);     // null raises IEPathSpecifierList
    void Remove(TCustomPathSpecifier* specifier);  // an absent entry is ignored
    [[nodiscard]] const std::vector<TCustomPathSpecifier*>& Items() const { return items_; }

private:
    std::vector<TCustomPathSpecifier*> items_;
};

class TStandardPathSpecList : public TPathSpecifierList {
public:
    // The first registered specifier of the class or one derived from it.
    template <typename Specifier>
    Specifier& FindSpecifier() const {
        for (TCustomPathSpecifier* item : Items())
            if (auto* found = dynamic_cast<Specifier*>(item)) return *found;
        throw IEPathSpecifier("Could not find the path specifier");
    }
};

// What belongs to one installation form: its specifiers and its one TInstall. A form that
// owns install objects provides its own (PathContextOwner); components without such an
// owner share the program's default context.
struct PathContext {
    TPathSpecifierList specifiers;
    TStandardPathSpecList standard;
    InstallRun* install = nullptr;
};

class PathContextOwner {
public:
    virtual ~PathContextOwner() = default;
    [[nodiscard]] virtual PathContext& Paths() = 0;
};

PathContext& DefaultPathContext();
// The context of the nearest owner (the component itself included) that provides one.
PathContext& PathContextOf(const TComponent* component);

TPathSpecifierList& PathSpecifierList();        // of the default context
TStandardPathSpecList& StandardPathSpecList();  // of the default context

template <typename Specifier>
Specifier& FindSpecifier() {
    return StandardPathSpecList().FindSpecifier<Specifier>();
}
// The specifier of that class in the context of `from`'s form.
template <typename Specifier>
Specifier& FindSpecifier(const TComponent& from) {
    return PathContextOf(&from).standard.FindSpecifier<Specifier>();
}

}  // namespace install
