// The component base: loading state, lookup by name, and the notices the owner's other
// components get when one joins or goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/framework/component.h"

namespace install {
namespace {

// Records every notice it gets as "+name" or "-name".
class Listener : public TComponent {
public:
    explicit Listener(TComponent* owner, std::vector<std::string>* log = nullptr) : TComponent(owner), log_(log) {}
    void Notification(TComponent* component, Operation operation) override {
        if (log_) log_->push_back(Name() + (operation == Operation::opInsert ? ":+" : ":-") + component->Name());
    }
    std::vector<std::string>* log_;
};

TEST(ComponentTest, LoadingStateEndsWithLoaded) {
    TComponent form;
    EXPECT_FALSE(form.IsLoading());
    form.BeginLoading();
    form.SetDesigning(true);
    EXPECT_TRUE(form.IsLoading());
    EXPECT_EQ(form.ComponentState(), unsigned{csLoading | csDesigning});
    form.Loaded();
    EXPECT_FALSE(form.IsLoading());
    EXPECT_TRUE(form.HasState(csDesigning));
}

TEST(ComponentTest, FindComponentIgnoresCaseAndBlankNames) {
    TComponent form;
    auto& a = form.Create<TComponent>();
    a.SetName("psProgramFiles");
    form.Create<TComponent>();  // unnamed
    EXPECT_EQ(form.FindComponent("PSPROGRAMFILES"), &a);
    EXPECT_EQ(form.FindComponent(""), nullptr);
    EXPECT_EQ(form.FindComponent("missing"), nullptr);
}

TEST(ComponentTest, OthersAreToldOfArrivalAndDeparture) {
    std::vector<std::string> log;
    TComponent form;
    auto& a = form.Create<Listener>(&log);
    a.SetName("A");
    auto& b = form.Create<Listener>(&log);
    b.SetName("B");
    EXPECT_EQ(log, (std::vector<std::string>{"A:+"}));  // A heard of B before B had a name
    log.clear();
    EXPECT_TRUE(form.FreeComponent(&a));
    EXPECT_EQ(log, (std::vector<std::string>{"B:-A"}));
    EXPECT_EQ(form.ComponentCount(), 1);
    EXPECT_FALSE(form.FreeComponent(&a));
}

// Frees a named sibling when told that anything goes, as a shortcut frees itself when its
// container goes.
class Chain : public Listener {
public:
    using Listener::Listener;
    void Notification(TComponent* component, Operation operation) override {
        Listener::Notification(component, operation);
        if (operation == Operation::opRemove && Owner() && victim_) {
            TComponent* victim = std::exchange(victim_, nullptr);
            Owner()->FreeComponent(victim);
        }
    }
    TComponent* victim_ = nullptr;
};

TEST(ComponentTest, DestroyingTheOwnerToldEachInReverseAndSurvivesFreesInsideNotices) {
    std::vector<std::string> log;
    {
        TComponent form;
        auto& first = form.Create<Chain>(&log);
        first.SetName("first");
        auto& second = form.Create<Listener>(&log);
        second.SetName("second");
        auto& third = form.Create<Listener>(&log);
        third.SetName("third");
        first.victim_ = &second;  // freed while the form tells of "third" leaving
        log.clear();
    }
    // third goes first: first hears it and frees second, which hears of nothing more.
    EXPECT_EQ(log, (std::vector<std::string>{"first:-third", "first:-second"}));
}

}  // namespace
}  // namespace install
