// The scope guards undo their work on every way out of a scope, a throw included.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/scope_guard.h"

namespace common {
namespace {

TEST(ScopeExit, RunsOnceOnReturnAndOnThrowButNotWhenDismissed) {
    int runs = 0;
    {
        // The guard runs its function when it goes out of scope.
        ScopeExit guard([&] { ++runs; });
    }
    EXPECT_EQ(1, runs);

    // The guard also runs while the throw unwinds the block, raising the count to 2.
    EXPECT_THROW(
        {
            ScopeExit guard([&] { ++runs; });
            throw std::runtime_error("step failed");
        },
        std::runtime_error);
    EXPECT_EQ(2, runs);

    {
        ScopeExit guard([&] { ++runs; });
        // Dismiss stops the guard from running, so the count stays 2.
        guard.Dismiss();
    }
    EXPECT_EQ(2, runs);
}

TEST(ValueRestore, PutsTheSavedValueBackOnReturnAndOnThrow) {
    std::string value = "before";
    {
        // With a second argument the guard sets the new value at once and puts the old one back
        // when it goes.
        ValueRestore restore(value, std::string("during"));
        EXPECT_EQ("during", value);
    }
    EXPECT_EQ("before", value);

    bool busy = false;
    EXPECT_THROW(
        {
            ValueRestore restore(busy);
            busy = true;
            throw std::runtime_error("step failed");
        },
        std::runtime_error);
    EXPECT_FALSE(busy);
}

}  // namespace
}  // namespace common
