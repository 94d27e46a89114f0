#pragma once
// The demonstration's lesson: scenes of a caption and, in some, a line typed letter by
// letter. The film's window asks what to show at each tick of its timer.
#include <cstddef>
#include <string_view>

namespace tecladix::film {

inline constexpr unsigned kTickMilliseconds = 100;
// Ticks a typed letter stays on screen before the next one is typed.
inline constexpr std::size_t kTicksPerLetter = 4;

// The fingers, left little finger (0) to right little finger (7), thumbs (8).
inline constexpr int kThumbs = 8;
inline constexpr int kFingerCount = 9;

// The finger that types a key of the keyboard picture; -1 for a key not drawn.
[[nodiscard]] int FingerOf(char key);
// The key of the home row on which a finger rests (the space bar for the thumbs).
[[nodiscard]] char HomeKeyOf(int finger);

struct Frame {
    std::size_t scene = 0;
    std::string_view caption;  // Windows-1252
    std::string_view line;     // the scene's whole line to type; empty when it types nothing
    std::size_t typed = 0;     // letters of `line` already typed
    char key = 0;              // the key being pressed now, 0 for none
    bool homeRow = false;      // the scene points out the home row
    bool finished = false;     // the last tick of the lesson has passed
};

[[nodiscard]] std::size_t SceneCount();
// Ticks the whole lesson lasts.
[[nodiscard]] std::size_t LessonTicks();
// What the film shows `tick` ticks after it started; past the end, the last scene, whole.
[[nodiscard]] Frame FrameAt(std::size_t tick);

}  // namespace tecladix::film
