/*
 * Tests UniqueHandle with integer handles whose releases go into g_closed, then with real kernel,
 * find, DC and bitmap handles. RecordingTraits counts negative numbers as empty and fails to
 * release 13, so tests can check order, count and what close reports. Each recorded test clears
 * the shared vector first.
 */
#include "platform/handles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Handles are numbers here; the traits record every release. Handle 13 fails to release.
std::vector<int> g_closed;

struct RecordingTraits {
    using Handle = int;
    static Handle Invalid() { return -1; }
    static bool IsValid(Handle h) { return h >= 0; }
    static bool Close(Handle h) {
        g_closed.push_back(h);
        return h != 13;
    }
};
using Recorded = platform::UniqueHandle<RecordingTraits>;

// Traced: move-assigning releases 2, reset(3) releases 1, release() gives 4 away, and the scope's
// end releases only 3.
TEST(UniqueHandle, EachHandleIsReleasedOnceWhateverPathItTakes) {
    g_closed.clear();
    {
        Recorded first(1);
        Recorded moved(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(1, moved.get());

        Recorded target(2);
        target = std::move(moved);  // the target's own handle goes first
        EXPECT_EQ((std::vector<int>{2}), g_closed);
        EXPECT_EQ(1, target.get());

        target.reset(3);
        EXPECT_EQ((std::vector<int>{2, 1}), g_closed);

        Recorded given(4);
        EXPECT_EQ(4, given.release());
        EXPECT_FALSE(given);
    }
    // Handle 4 was given away, so only 3 is left for the end of the scope.
    EXPECT_EQ((std::vector<int>{2, 1, 3}), g_closed);
}

// close on an empty owner reports true without calling Close, and an owner is empty after close
// even when its release failed, as 13 shows.
TEST(UniqueHandle, CloseReportsWhetherTheReleaseWorked) {
    g_closed.clear();
    Recorded failing(13), fine(5), empty;
    EXPECT_FALSE(failing.close());
    EXPECT_TRUE(fine.close());
    EXPECT_TRUE(empty.close());
    EXPECT_FALSE(failing);
    EXPECT_FALSE(fine);
    EXPECT_EQ((std::vector<int>{13, 5}), g_closed);
}

// Fails once the handle is closed, which tells released from closed.
bool IsOpenHandle(HANDLE handle) {
    DWORD flags = 0;
    return ::GetHandleInformation(handle, &flags) != 0;
}

TEST(KernelHandle, ClosesARealHandleAndTreatsBothFailureValuesAsEmpty) {
    HANDLE event = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(IsOpenHandle(event));
    {
        platform::KernelHandle owner(event);
        EXPECT_TRUE(owner);
        HANDLE given = owner.release();
        EXPECT_TRUE(IsOpenHandle(given));  // given up, not closed
        // Taken back, so the scope's end closes it, as the next check shows.
        owner.reset(given);
    }
    EXPECT_FALSE(IsOpenHandle(event));

    // CreateFile fails with INVALID_HANDLE_VALUE, OpenProcess with null: neither is closed.
    const HANDLE failures[] = {
        ::CreateFileA("Z:\\no\\such\\folder\\file.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, 0xFFFFFFF0u),
    };
    EXPECT_EQ(INVALID_HANDLE_VALUE, failures[0]);
    EXPECT_EQ(nullptr, failures[1]);
    for (HANDLE failure : failures) {
        platform::KernelHandle owner(failure);
        EXPECT_FALSE(owner);
        // An empty owner reports true and calls nothing.
        EXPECT_TRUE(owner.close());
    }

    WIN32_FIND_DATAA entry{};
    const platform::FindHandle search(::FindFirstFileA("Z:\\no\\such\\folder\\*", &entry));
    // FindHandle's empty value is INVALID_HANDLE_VALUE, which a failed search returns.
    EXPECT_FALSE(search);
}

// The guards are declared after the bitmaps and DC, so they end first and each bitmap is
// deselected before its owner deletes it.
TEST(SelectedObject, PutsBackWhatTheDcHeldBefore) {
    // A null window gives the screen's DC.
    const platform::WindowDc screen(nullptr);
    ASSERT_TRUE(screen.get());
    const platform::MemoryDc dc(::CreateCompatibleDC(screen.get()));
    const platform::GdiObject first(::CreateCompatibleBitmap(screen.get(), 4, 4));
    const platform::GdiObject second(::CreateCompatibleBitmap(screen.get(), 8, 8));
    ASSERT_TRUE(dc && first && second);
    const platform::SelectedObject outer(dc.get(), first.get());
    {
        const platform::SelectedObject inner(dc.get(), second.get());
        EXPECT_EQ(second.get(), ::GetCurrentObject(dc.get(), OBJ_BITMAP));
    }
    EXPECT_EQ(first.get(), ::GetCurrentObject(dc.get(), OBJ_BITMAP));
}

}  // namespace
