// The hourglass shows while a busy guard lives and the cursor shown before comes back when
// it ends, also when the step throws or guards nest.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/busy_cursor.h"

namespace {

using ui::LoadStandardCursor;
using ui::StandardCursor;

TEST(BusyCursor, ShowsTheHourglassAndPutsBackThePreviousCursor) {
    const HCURSOR sizing = LoadStandardCursor(StandardCursor::SizeNorthSouth);
    const HCURSOR wait = LoadStandardCursor(StandardCursor::Wait);
    ASSERT_NE(nullptr, sizing);
    ASSERT_NE(nullptr, wait);
    ::SetCursor(sizing);
    {
        const ui::BusyCursor outer;
        EXPECT_EQ(wait, ::GetCursor());
        {
            const ui::BusyCursor inner;
            EXPECT_EQ(wait, ::GetCursor());
        }
        EXPECT_EQ(wait, ::GetCursor());
    }
    EXPECT_EQ(sizing, ::GetCursor());

    EXPECT_THROW(
        {
            const ui::BusyCursor busy;
            throw std::runtime_error("step failed");
        },
        std::runtime_error);
    EXPECT_EQ(sizing, ::GetCursor());
}

TEST(BusyCursor, ShowsTheArrowAfterwardsWhenNoCursorWasShown) {
    ::SetCursor(nullptr);
    { const ui::BusyCursor busy; }
    EXPECT_EQ(LoadStandardCursor(StandardCursor::Arrow), ::GetCursor());
}

}  // namespace
