// The stored form over arbitrary text: parsed, then bound to a few small classes. Either
// an EFormError or a loaded form, never anything else.
#include <cstdint>
#include <string_view>

#include "install/form/form_binder.h"

namespace {

using namespace install;

// Two named values, enough to drive both the enum reader (Kind) and the set reader (Kinds) from
// one name table.
enum class Kind { kOne, kTwo };

struct Info {
    std::string text;
    int number = 0;
};

// A component with fields for the property shapes registered below: numbers, text, lists, bytes,
// enum and set, a reference, children and a sub-object.
class Node : public TComponent {
public:
    explicit Node(TComponent* owner) : TComponent(owner) {}
    int number = 0;
    double real = 0;
    bool flag = false;
    std::string text;
    std::vector<std::string> lines;
    std::vector<unsigned char> bytes;
    std::vector<Kind> kinds;
    Kind kind = Kind::kOne;
    Node* link = nullptr;
    // Filled by the AddChild hook; a child that is not a Node is pushed as a null pointer by its
    // dynamic_cast.
    std::vector<Node*> children;
    Info info;
};

// Registered as TLeaf with Node as its base, so a form can name a derived class with an extra
// 64-bit property.
class Leaf : public Node {
public:
    using Node::Node;
    std::int64_t wide = 0;
};

struct Classes {
    FormPropertyTable infoTable;
    FormClassRegistry registry;
    Classes() {
        const FormEnumNames<Kind> kinds = {{"kOne", Kind::kOne}, {"kTwo", Kind::kTwo}};
        FormProperties<Info>(infoTable)
            .Property<std::string>("Text", [](Info& i, std::string v) { i.text = std::move(v); })
            .Property<int>("Number", [](Info& i, int v) { i.number = v; });
        registry.Class<Node>("TNode")
            .Property<int>("Number", [](Node& n, int v) { n.number = v; })
            .Property<double>("Real", [](Node& n, double v) { n.real = v; })
            .Property<bool>("Flag", [](Node& n, bool v) { n.flag = v; })
            .Property<std::string>("Text", [](Node& n, std::string v) { n.text = std::move(v); })
            .Property<std::vector<std::string>>("Lines",
                                                [](Node& n, std::vector<std::string> v) { n.lines = std::move(v); })
            .Property<std::vector<unsigned char>>("Bytes",
                                                  [](Node& n, std::vector<unsigned char> v) { n.bytes = std::move(v); })
            .Property("Kinds", FormSetReader(kinds), [](Node& n, std::vector<Kind> v) { n.kinds = std::move(v); })
            .Property("Kind", FormEnumReader(kinds), [](Node& n, Kind v) { n.kind = v; })
            .Reference<Node>("Link", [](Node& n, Node* v) { n.link = v; })
            .SubObject<Info>(
                "Info", [](Node& n) -> Info& { return n.info; }, infoTable)
            .AddChild([](Node& parent, TComponent& child) { parent.children.push_back(dynamic_cast<Node*>(&child)); });
        registry.Class<Leaf, Node>("TLeaf").Property<std::int64_t>("Wide", [](Leaf& l, std::int64_t v) { l.wide = v; });
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The class tables are built once, on the first input, and reused for every later one.
    static const Classes classes;
    FormLimits limits;
    // Caps input at 1 << 16 = 65536 bytes.
    limits.maxInputBytes = 1u << 16;
    try {
        // A fresh owner-less root for each input, destroyed when the try block ends.
        Node root(nullptr);
        // Only EFormError is caught: any other exception leaves the function and the fuzzer
        // reports it.
        LoadFormText(std::string_view(reinterpret_cast<const char*>(data), size), root, classes.registry, limits);
    } catch (const EFormError&) {
    }
    return 0;
}
