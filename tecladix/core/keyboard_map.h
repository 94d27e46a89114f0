#pragma once
// The keyboard picture of the progress window: the keys it draws, which key types a
// character, and how strongly a key is coloured for the times it was missed.
#include <array>
#include <string_view>

namespace tecladix {

// The rows of the picture, top to bottom; ' ' in the last row is the space bar.
inline constexpr std::array<std::string_view, 5> kKeyboardRows = {"1234567890", "QWERTYUIOP", "ASDFGHJKL\xc7",
                                                                  "ZXCVBNM,.;", " "};

// The key of the picture on which a character is typed: letters in either case and with
// any accent on their own letter's key (the accent keys are not drawn), 'ç' on 'Ç'; 0 for a
// character that has no key in the picture.
[[nodiscard]] char KeyOf(unsigned char character);

// 0 for a key never missed; 1 to 3 as its misses reach a third, two thirds and all of the
// most missed key's.
[[nodiscard]] int MissLevel(int misses, int mostMisses);

}  // namespace tecladix
