// The binder: components made of a stored form through a class registry, with nested
// blocks attached in stored order, references set once the whole form exists and Loaded()
// called last; every fault of the form names its line.
#include <gtest/gtest.h>

#include <functional>

#include "install/form/form_binder.h"
#include "install/framework/exceptions.h"

namespace install {
namespace {

// Shape values for the Shape and Shapes properties. The table below is the only bridge between a
// stored name and a value. Shape = SHSTAR resolving to shStar shows that the lookup ignores case.
// A name not in the table is reported with every stored name, in table order.
enum class TShape { shCircle, shSquare, shStar };
const FormEnumNames<TShape> kShapes = {
    {"shCircle", TShape::shCircle}, {"shSquare", TShape::shSquare}, {"shStar", TShape::shStar}};

// Not a component. The form reaches it through the Information sub-object, so dotted paths such as
// Information.ProductName write straight into the form's info_.
struct TTestInfo {
    std::string productName;
    int version = 0;
};

// TTestNode::Log casts its owner to TTestForm, so Log's body must come after TTestForm is
// complete; that is why it is defined further down.
class TTestForm;

// A node of a small tree, like an install container: children attach to it in the order
// they arrive, and Order places them among their siblings only outside loading.
class TTestNode : public TComponent {
public:
    explicit TTestNode(TComponent* owner) : TComponent(owner) {}
    std::string ClassName() const override { return "TTestNode"; }

    // Appends "Name.what" to the owning form's log_, which lets the tests check the order in which
    // the binder called setters and Loaded. It assumes the owner is a TTestForm.
    void Log(const std::string& what) const;
    // The " moving" suffix appears only when the node is not loading. The log therefore tells an
    // Order set while the form is read apart from one set later, as at the end of the first test.
    void SetOrder(int order) {
        Log("Order=" + std::to_string(order) + (IsLoading() ? "" : " moving"));
        order_ = order;
    }
    // Dereferences the container, so a null one is never passed here. Each call appends this node
    // to the container's children_, so children_ keeps the order of the SetContainer calls and
    // keeps any repeat.
    void SetContainer(TTestNode* container) {
        Log("Container=" + container->Name());
        container_ = container;
        container->children_.push_back(this);
    }
    void SetPartner(TTestNode* partner) {
        Log("Partner=" + partner->Name());
        partner_ = partner;
    }
    // Logs before passing on, so the log shows each component's Loaded in the order the binder
    // calls them.
    void Loaded() override {
        Log("Loaded");
        TComponent::Loaded();
    }

    // -1 means Order was never set.
    int order_ = -1;
    TTestNode* container_ = nullptr;
    TTestNode* partner_ = nullptr;
    std::vector<TTestNode*> children_;
    // Defaults to true, so Include = False in the form is what makes include_ false.
    bool include_ = true;
    std::vector<TShape> shapes_;
    TShape shape_ = TShape::shCircle;
    std::string caption_;
    std::vector<std::string> lines_;
};

class TTestLeaf : public TTestNode {
public:
    using TTestNode::TTestNode;
    std::string ClassName() const override { return "TTestLeaf"; }
    void SetRatio(double ratio) { ratio_ = ratio; }
    // Values from 0 to 255 reach this setter; the binder itself refuses values outside
    // std::uint8_t, such as -1. The throw for 13 shows that an exception from a setter comes back
    // prefixed with the component and property names.
    void SetSize(std::uint8_t size) {
        if (size == 13) throw IException("Unlucky size %d", {std::int64_t{size}});
        size_ = size;
    }
    double ratio_ = 0;
    std::uint8_t size_ = 0;
    std::vector<unsigned char> data_;
};

// Only lends its properties; never created from a form.
class TTestAbstract : public TTestNode {
public:
    // The extra int parameter leaves no constructor taking only an owner, so the registry can list
    // the class but cannot make it from a stored block.
    TTestAbstract(TComponent* owner, int) : TTestNode(owner) {}
};

// Refuses to be made a second time on one form, as the one TInstall does.
class TTestSingle : public TTestNode {
public:
    // Throws when the owner already holds a TTestSingle. The binder reports the throw as "B:
    // TTestSingle: ..." on the line of the second block.
    explicit TTestSingle(TComponent* owner) : TTestNode(owner) {
        for (const auto& other : owner->Components())
            if (dynamic_cast<TTestSingle*>(other.get())) throw IException("Only one TTestSingle per form");
    }
};

class TTestForm : public TComponent {
public:
    TTestForm() = default;
    std::string ClassName() const override { return "TTestForm"; }
    void SetCaption(const std::string& caption) { caption_ = caption; }
    // Logs the form's own name first, so the log shows the form's Loaded ahead of those of its
    // components.
    void Loaded() override {
        log_.push_back(Name() + ".Loaded");
        TComponent::Loaded();
    }
    // Returns a reference so that the SubObject binding sets the fields of info_ in place.
    TTestInfo& Information() { return info_; }

    std::string caption_;
    TTestInfo info_;
    std::vector<std::string> log_;
};

void TTestNode::Log(const std::string& what) const {
    static_cast<TTestForm*>(Owner())->log_.push_back(Name() + "." + what);
}

// Each test builds its own instance, so a class registered inside one test, such as TFreeing,
// stays in that test.
struct TestClasses {
    FormPropertyTable infoTable;
    FormClassRegistry classes;

    TestClasses() {
        // The info table is filled before TTestForm refers to it through SubObject.
        FormProperties<TTestInfo>(infoTable)
            .Property<std::string>("ProductName", [](TTestInfo& i, std::string v) { i.productName = std::move(v); })
            .Property<int>("Version", [](TTestInfo& i, int v) { i.version = v; });
        classes.Class<TTestForm>("TTestForm")
            .Property("Caption", &TTestForm::SetCaption)
            .SubObject<TTestInfo>("Information", &TTestForm::Information, infoTable);
        // Reference<TTestLeaf> for Partner means a name that resolves to a plain TTestNode is
        // refused as "not a component of a fitting class". Container accepts any TTestNode.
        classes.Class<TTestNode>("TTestNode")
            .Property("Order", &TTestNode::SetOrder)
            .Property<bool>("Include", [](TTestNode& n, bool v) { n.include_ = v; })
            .Property("Shapes", FormSetReader(kShapes), [](TTestNode& n, std::vector<TShape> v) { n.shapes_ = v; })
            .Property("Shape", FormEnumReader(kShapes), [](TTestNode& n, TShape v) { n.shape_ = v; })
            .Property<std::string>("Caption", [](TTestNode& n, std::string v) { n.caption_ = std::move(v); })
            .Property<std::vector<std::string>>("Lines", [](TTestNode& n, std::vector<std::string> v) { n.lines_ = v; })
            .Reference<TTestNode>("Container", &TTestNode::SetContainer)
            .Reference<TTestLeaf>("Partner", &TTestNode::SetPartner)
            .AddChild([](TTestNode& parent, TComponent& child) {
                // Runs for each nested block as it is attached to this node, before the block's
                // own properties. A child that is not a TTestNode is left unattached.
                if (auto* node = dynamic_cast<TTestNode*>(&child)) node->SetContainer(&parent);
            });
        // Naming TTestNode as the base lets a TTestLeaf block use Order, Caption and Lines as well
        // as its own properties.
        classes.Class<TTestLeaf, TTestNode>("TTestLeaf")
            .Property("Ratio", &TTestLeaf::SetRatio)
            .Property("Size", &TTestLeaf::SetSize)
            .Property<std::vector<unsigned char>>("Data",
                                                  [](TTestLeaf& l, std::vector<unsigned char> v) { l.data_ = v; });
        classes.Class<TTestAbstract, TTestNode>("TTestAbstract");
        classes.Class<TTestSingle, TTestNode>("TTestSingle");
    }
};

// Throws when the name is unknown or the component is of another class. Names are found regardless
// of case ("group" finds Group).
template <typename T>
T& Get(TComponent& form, const std::string& name) {
    auto* component = dynamic_cast<T*>(form.FindComponent(name));
    if (!component) throw std::runtime_error("no " + name);
    return *component;
}

TEST(FormBinder, BuildsTheTreeInStoredOrderAndCallsLoadedLast) {
    TestClasses t;
    TTestForm form;
    // Partner names a component stored further down, so it can be set only after the whole form
    // exists. Container names one stored further up, so it can be set at once.
    LoadFormText(
        "object Main: TTestForm\n"
        "  Caption = 'Setup'\n"
        "  Information.ProductName = 'Tutor'\n"
        "  information.VERSION = 3\n"
        "  object Group: TTestNode\n"
        "    Include = False\n"
        "    Shapes = [shStar, shSquare]\n"
        "    Shape = SHSTAR\n"
        "    Partner = Main.Second\n"  // a component stored further down
        "    object First: TTestLeaf\n"
        "      Order = 5\n"
        "      Ratio = 2\n"
        "      Size = 255\n"
        "      Data = { 00FF }\n"
        "    end\n"
        "    object Second: ttestleaf\n"
        "      Order = 1\n"
        "      Caption = 'two'\n"
        "      Lines = ('a' 'b')\n"
        "      Ratio = 0.5\n"
        "    end\n"
        "  end\n"
        "  object Loose: TTestNode\n"
        "    Container = second\n"  // stored further up: set at once
        "    Order = 3\n"
        "  end\n"
        "end\n",
        form, t.classes);

    EXPECT_EQ(form.Name(), "Main");
    EXPECT_EQ(form.caption_, "Setup");
    EXPECT_EQ(form.info_.productName, "Tutor");
    EXPECT_EQ(form.info_.version, 3);
    // Group, First, Second and Loose, nested or not, are all owned by the form; the form itself is
    // not counted.
    ASSERT_EQ(form.ComponentCount(), 4) << "every block is owned by the form";
    auto& group = Get<TTestNode>(form, "group");
    auto& first = Get<TTestLeaf>(form, "First");
    auto& second = Get<TTestLeaf>(form, "Second");
    auto& loose = Get<TTestNode>(form, "Loose");
    EXPECT_FALSE(group.include_);
    EXPECT_EQ(group.shapes_, (std::vector<TShape>{TShape::shStar, TShape::shSquare}));
    EXPECT_EQ(group.shape_, TShape::shStar);
    EXPECT_EQ(group.partner_, &second);
    // Second has Order 1 and First has Order 5, yet First comes first, because children attach as
    // their blocks are read.
    EXPECT_EQ(group.children_, (std::vector<TTestNode*>{&first, &second})) << "stored order, not Order";
    EXPECT_EQ(first.order_, 5);
    EXPECT_EQ(first.size_, 255);
    // Data = { 00FF } gives two bytes, each from a pair of hex digits.
    EXPECT_EQ(first.data_, (std::vector<unsigned char>{0x00, 0xFF}));
    EXPECT_DOUBLE_EQ(first.ratio_, 2.0);
    EXPECT_EQ(second.caption_, "two");
    EXPECT_EQ(second.lines_, (std::vector<std::string>{"a", "b"}));
    // The reference "second" is written in lower case and still resolves to Second.
    EXPECT_EQ(loose.container_, &second);
    EXPECT_EQ(second.children_, std::vector<TTestNode*>{&loose});
    // Loading ends for the form and every component once loading is done.
    for (const auto& component : form.Components()) EXPECT_FALSE(component->IsLoading());
    EXPECT_FALSE(form.IsLoading());

    // Each child is attached (Container) before its own properties are set. Partner, which points
    // forward, is set after every block. Loaded comes last: the form first, then its components in
    // the order they were created.
    EXPECT_EQ(form.log_, (std::vector<std::string>{
                             "First.Container=Group", "First.Order=5",    // attached before its Order
                             "Second.Container=Group", "Second.Order=1",  // and set while loading
                             "Loose.Container=Second", "Loose.Order=3",   // an earlier component at once
                             "Group.Partner=Second",                      // a later one after the whole form
                             "Main.Loaded", "Group.Loaded", "First.Loaded", "Second.Loaded", "Loose.Loaded"}));
    form.log_.clear();
    // After loading the same setter takes the non-loading path, which shows as " moving".
    second.SetOrder(9);
    EXPECT_EQ(form.log_, std::vector<std::string>{"Second.Order=9 moving"});
}

TEST(FormBinder, NamesTheLineOfEveryFaultOfTheForm) {
    const struct {
        std::string body;
        int line;
        std::string message;
    } cases[] = {
        {"  object A: TNothing\n  end\n", 2, "unknown class TNothing"},
        {"  object A: TTestAbstract\n  end\n", 2, "class TTestAbstract cannot be created from a form"},
        {"  object A: TTestNode\n  end\n  object a: TTestNode\n  end\n", 4, "a component named a exists already"},
        {"  object Main: TTestNode\n  end\n", 2, "a component named Main exists already"},
        {"  Colour = 1\n", 2, "unknown property Colour of TTestForm"},
        {"  Information.Nothing = 1\n", 2, "unknown property Information.Nothing of TTestForm"},
        {"  Information = 1\n", 2, "Main.Information holds properties, not a value"},
        {"  Caption.Text = 'x'\n", 2, "Caption of TTestForm has no properties"},
        {"  object A: TTestNode\n    Ratio = 1\n  end\n", 3, "unknown property Ratio of TTestNode"},
        {"  Caption = 12\n", 2, "Main.Caption: a quoted text expected, found an integer"},
        {"  object A: TTestNode\n    Include = Yes\n  end\n", 3, "A.Include: True or False expected"},
        {"  object A: TTestNode\n    Shape = shOval\n  end\n", 3,
         "A.Shape: \"shOval\" is not one of shCircle, shSquare, shStar"},
        {"  object A: TTestNode\n    Shapes = [shCircle,\n shOval]\n  end\n", 3, "A.Shapes: \"shOval\" is not one of"},
        {"  object A: TTestNode\n    Order = 2147483648\n  end\n", 3, "A.Order: 2147483648 is out of range"},
        {"  object A: TTestLeaf\n    Size = -1\n  end\n", 3, "A.Size: -1 is out of range"},
        {"  object A: TTestLeaf\n    Size = 13\n  end\n", 3, "A.Size: Unlucky size 13"},
        {"  object A: TTestNode\n    Container = Nobody\n  end\n", 3, "A.Container: no component named Nobody"},
        {"  object A: TTestNode\n    Container = Main.A.B\n  end\n", 3, "A.Container: no component named Main.A.B"},
        {"  object A: TTestNode\n    Container = 'A'\n  end\n", 3, "A.Container: a component name expected"},
        {"  object A: TTestNode\n    Partner = B\n  end\n  object B: TTestNode\n  end\n", 3,
         "A.Partner: \"B\" is not a component of a fitting class"},
        {"  object A: TTestSingle\n  end\n  object B: TTestSingle\n  end\n", 4,
         "B: TTestSingle: Only one TTestSingle per form"},
    };
    // A fresh registry and form for every case, so one case's components cannot clash with the
    // next case's.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        TestClasses t;
        TTestForm form;
        try {
            LoadFormText("object Main: TTestForm\n" + c.body + "end\n", form, t.classes);
            ADD_FAILURE() << "no error";
        } catch (const EFormError& e) {
            EXPECT_EQ(e.Line(), c.line) << e.what();
            // Checks only that the message contains the expected part.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }

    // A root block whose class differs from the form's own class is refused with the exact text,
    // which begins with the "Stored form, line N: " prefix.
    TestClasses t;
    TTestForm form;
    try {
        LoadFormText("object Main: TTestNode\nend\n", form, t.classes);
        ADD_FAILURE() << "no error";
    } catch (const EFormError& e) {
        EXPECT_STREQ(e.what(), "Stored form, line 1: the form is not a TTestNode");
    }
}

TEST(FormBinder, AComponentFreedByAnotherOnesLoadedIsNotCalled) {
    TestClasses t;
    TTestForm form;
    // F's Loaded runs first and frees Doomed. The binder's Loaded pass must then skip Doomed and
    // not call into the freed object.
    struct Freeing : TTestNode {
        using TTestNode::TTestNode;
        void Loaded() override {
            TTestNode::Loaded();
            Owner()->FreeComponent(Owner()->FindComponent("Doomed"));
        }
    };
    t.classes.Class<Freeing, TTestNode>("TFreeing");
    // Blocks may sit on one line, with end following the class name.
    LoadFormText("object Main: TTestForm\n object F: TFreeing end\n object Doomed: TTestNode end\nend", form,
                 t.classes);
    EXPECT_EQ(form.log_, (std::vector<std::string>{"Main.Loaded", "F.Loaded"}));
    // Only F is left on the form.
    EXPECT_EQ(form.ComponentCount(), 1);
}

}  // namespace
}  // namespace install
