/*
 * Turns a parsed form tree into live components under a root. A FormBinder walks the blocks
 * depth-first: it creates each child through its class's registry entry, attaches it with the
 * parent class's hook, and sets its properties through the property tables. References to
 * components not yet created are queued and resolved once the whole tree exists. Loaded() then
 * runs on each surviving component in creation order. Exceptions from constructors, hooks and
 * setters are rethrown as EFormError carrying the form line.
 */
#include "install/form/form_binder.h"

#include <vector>

#include "install/framework/strings.h"

namespace install {
namespace {

// Example: {"Information", "ProductName"} gives "Information.ProductName".
std::string JoinPath(const std::vector<std::string>& path) {
    std::string joined;
    for (const std::string& part : path) joined += (joined.empty() ? "" : ".") + part;
    return joined;
}

class FormBinder {
public:
    FormBinder(TComponent& root, const FormClassRegistry& classes) : root_(root), classes_(classes) {}

    void Load(const FormObject& form) {
        const FormClassInfo* info = classes_.Find(form.className);
        // The root is never created here: its class must be registered and the given root must be
        // an object of it, and then it is only named and put into loading.
        if (!info) throw EFormError(form.line, "unknown class " + form.className);
        void* object = info->asObject(root_);
        if (!object) throw EFormError(form.line, "the form is not a " + info->name);
        root_.SetName(form.name);
        root_.BeginLoading();
        // created_ fixes the order in which Loaded() is later called, with the root first.
        created_.push_back(&root_);
        ApplyProperties(form, *info, object);
        for (const FormObject& child : form.children) CreateChild(child, root_, *info);
        for (const PendingReference& reference : references_) Resolve(reference);
        for (TComponent* component : created_)
            if (IsAlive(component) && component->IsLoading()) component->Loaded();
    }

private:
    // The pointers refer into the form tree and the class tables, which both outlive this binder's
    // single Load call.
    struct PendingReference {
        const FormPropertyEntry* entry;
        void* object;
        const FormValue* value;
        std::string property;  // for messages: "Group1.Container"
    };

    void CreateChild(const FormObject& block, TComponent& parent, const FormClassInfo& parentInfo) {
        const FormClassInfo* info = classes_.Find(block.className);
        if (!info) throw EFormError(block.line, "unknown class " + block.className);
        if (!info->create) throw EFormError(block.line, "class " + info->name + " cannot be created from a form");
        // Names must be unique across the whole form, not only among siblings, because every
        // created component is owned by the root.
        if (SameText(block.name, root_.Name()) || root_.FindComponent(block.name))
            throw EFormError(block.line, "a component named " + block.name + " exists already");
        // A constructor's refusal (a second TInstall, a wrong owner) names the line too.
        TComponent* created = nullptr;
        Guarded(block.line, block.name + ": " + info->name, [&] { created = &info->create(root_); });
        TComponent& component = *created;
        component.SetName(block.name);
        component.BeginLoading();
        created_.push_back(&component);
        // The hook runs before the child's properties are set, so the child is already attached
        // when its own setters run.
        if (const auto* hook = parentInfo.AddChildHook()) {
            Guarded(block.line, block.name + " in " + parent.Name(), [&] { (*hook)(parent, component); });
        }
        ApplyProperties(block, *info, info->asObject(component));
        for (const FormObject& child : block.children) CreateChild(child, component, *info);
    }

    void ApplyProperties(const FormObject& block, const FormClassInfo& info, void* object) {
        for (const FormProperty& property : block.properties) {
            // Used only in messages, for example "Group1.Information.ProductName".
            const std::string name = block.name + "." + JoinPath(property.path);
            const FormPropertyTable* table = &info.properties;
            void* target = object;
            for (std::size_t i = 0; i < property.path.size(); ++i) {
                const FormPropertyTable::Found found = table->Find(property.path[i], target);
                if (!found.entry)
                    throw EFormError(property.line, "unknown property " + JoinPath(property.path) + " of " + info.name);
                const bool last = i + 1 == property.path.size();
                const FormPropertyEntry& entry = *found.entry;
                // A sub-object step moves the target and table one level down. For
                // "Information.ProductName", Information is found first, then ProductName in its
                // table.
                if (entry.kind == FormPropertyEntry::Kind::SubObject) {
                    if (last) throw EFormError(property.line, name + " holds properties, not a value");
                    target = entry.subObject(found.object);
                    table = entry.subTable;
                    continue;
                }
                if (!last)
                    throw EFormError(property.line, property.path[i] + " of " + info.name + " has no properties");
                if (entry.kind == FormPropertyEntry::Kind::Reference) {
                    if (property.value.kind != FormValueKind::Identifier)
                        throw EFormError(property.line, name + ": a component name expected");
                    // A component stored earlier is set at once, in stored order (an object
                    // joins its container before its Order is read); later ones wait for the
                    // whole form.
                    const PendingReference reference{&entry, found.object, &property.value, name};
                    if (FindByPath(property.value.text))
                        Resolve(reference);
                    else
                        references_.push_back(reference);
                } else {
                    Guarded(property.line, name, [&] { entry.set(found.object, property.value); });
                }
            }
        }
    }

    // A Loaded() may free other components of the form: those are skipped.
    bool IsAlive(const TComponent* component) const {
        // Every created component is owned by the root, so searching the root's owned list tells
        // whether a component still exists.
        if (component == &root_) return true;
        for (const auto& owned : root_.Components())
            if (owned.get() == component) return true;
        return false;
    }

    // "Name" is a component of the root; "Root.Name.Sub" walks down the owned components.
    TComponent* FindByPath(const std::string& path) const {
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (;;) {
            const std::size_t dot = path.find('.', start);
            parts.push_back(path.substr(start, dot - start));
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        std::size_t i = 0;
        TComponent* current = &root_;
        // Example: with root "MainForm", both "MainForm.Group1" and "Group1" find Group1. Each
        // further part is looked up among the previous component's own components, and a miss
        // yields null.
        if (SameText(parts[0], root_.Name())) i = 1;
        for (; i < parts.size() && current; ++i) current = current->FindComponent(parts[i]);
        return current;
    }

    void Resolve(const PendingReference& reference) {
        TComponent* component = FindByPath(reference.value->text);
        if (!component)
            throw EFormError(reference.value->line,
                             reference.property + ": no component named " + reference.value->text);
        Guarded(reference.value->line, reference.property,
                [&] { reference.entry->setReference(reference.object, component, *reference.value); });
    }

    // A setter's refusal becomes a fault of the form at that line.
    template <typename Action>
    static void Guarded(int line, const std::string& what, Action action) {
        try {
            action();
        } catch (const EFormError& e) {
            // An EFormError raised inside keeps its own line and gains the context prefix. Any
            // other exception takes the line of the guarded step.
            throw EFormError(e.Line(), what + ": " + e.Detail());
        } catch (const std::exception& e) {
            throw EFormError(line, what + ": " + e.what());
        }
    }

    TComponent& root_;
    const FormClassRegistry& classes_;
    std::vector<TComponent*> created_;
    std::vector<PendingReference> references_;
};

}  // namespace

void LoadForm(const FormObject& form, TComponent& root, const FormClassRegistry& classes) {
    // A fresh binder for each load, so queued references and the creation list never carry over
    // between forms.
    FormBinder(root, classes).Load(form);
}

void LoadFormText(std::string_view text, TComponent& root, const FormClassRegistry& classes, const FormLimits& limits) {
    const FormObject form = ParseForm(text, limits);
    LoadForm(form, root, classes);
}

}  // namespace install
