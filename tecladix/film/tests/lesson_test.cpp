/*
 * Checks the lesson functions against the keyboard picture and the scene table. It covers finger
 * assignment by column, with each index finger taking two columns, and the round trip from each
 * finger to its home key and back. It then walks every tick of the lesson, checking that scenes go
 * one at a time, typing never goes back, each line completes before its scene ends and the lit key
 * matches the last typed letter. Frames at and past the end must be finished.
 */
#include "tecladix/film/lesson.h"

#include <gtest/gtest.h>

#include "tecladix/core/keyboard_map.h"

namespace tecladix::film {
namespace {

TEST(FilmLesson, FingersTypeTheirColumnsAndRestOnTheirHomeKeys) {
    const struct {
        char key;
        // Lowercase 'a' and '#' give -1 because the picture holds neither. '\xc7' is finger 7's
        // home key as listed in kHomeKeys.
        int finger;
    } cases[] = {{'Q', 0},    {'A', 0}, {'1', 0}, {'S', 1},       {'X', 1},  {'E', 2}, {'F', 3}, {'G', 3},
                 {'B', 3},    {'H', 4}, {'J', 4}, {'M', 4},       {'K', 5},  {',', 5}, {'L', 6}, {'O', 6},
                 {'\xc7', 7}, {'P', 7}, {';', 7}, {' ', kThumbs}, {'a', -1}, {'#', -1}};
    for (const auto& c : cases) EXPECT_EQ(FingerOf(c.key), c.finger) << c.key;
    // Each finger's home key, the space bar included, must map back to that finger.
    for (int finger = 0; finger < kFingerCount; ++finger) EXPECT_EQ(FingerOf(HomeKeyOf(finger)), finger);
    EXPECT_EQ(HomeKeyOf(-1), 0);
    EXPECT_EQ(HomeKeyOf(kFingerCount), 0);
}

TEST(FilmLesson, PlaysEverySceneInOrderAndTypesEachLineWhole) {
    std::size_t scene = 0;
    std::size_t typed = 0;
    bool sawTyping = false, sawHomeRow = false;
    const std::size_t total = LessonTicks();
    ASSERT_GT(total, 0u);
    EXPECT_EQ(FrameAt(0).scene, 0u);
    EXPECT_FALSE(FrameAt(0).caption.empty());
    for (std::size_t tick = 0; tick < total; ++tick) {
        const Frame frame = FrameAt(tick);
        ASSERT_FALSE(frame.finished) << tick;
        // No scene may be skipped, which holds only while every scene lasts at least one tick.
        ASSERT_TRUE(frame.scene == scene || frame.scene == scene + 1) << tick;
        if (frame.scene != scene) {
            // A scene that types is left only once its whole line is on screen.
            EXPECT_EQ(typed, FrameAt(tick - 1).line.size()) << "scene " << scene;
            scene = frame.scene;
            typed = 0;
        }
        ASSERT_GE(frame.typed, typed) << tick;
        ASSERT_LE(frame.typed, frame.line.size());
        typed = frame.typed;
        if (frame.key != 0) {
            // The lit key is the one of the letter just typed.
            ASSERT_GT(frame.typed, 0u);
            // typed - 1 is the lit letter's index, because FrameAt counts the letter being pressed
            // as already typed.
            EXPECT_EQ(frame.key, KeyOf(static_cast<unsigned char>(frame.line[frame.typed - 1]))) << tick;
            sawTyping = true;
        }
        sawHomeRow = sawHomeRow || frame.homeRow;
    }
    EXPECT_EQ(scene + 1, SceneCount());
    EXPECT_TRUE(sawTyping);
    EXPECT_TRUE(sawHomeRow);

    // Past the end, the last scene stays, still and finished.
    for (const std::size_t tick : {total, total + 1000}) {
        const Frame end = FrameAt(tick);
        EXPECT_TRUE(end.finished);
        EXPECT_EQ(end.scene, SceneCount() - 1);
        EXPECT_EQ(end.key, 0);
        EXPECT_EQ(end.typed, end.line.size());
    }
}

}  // namespace
}  // namespace tecladix::film
