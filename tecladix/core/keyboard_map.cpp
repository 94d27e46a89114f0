/*
 * Maps a typed character to the key drawn for it on the progress window's keyboard, and grades a
 * key's misses against the most missed key.
 */
#include "tecladix/core/keyboard_map.h"

namespace tecladix {

char KeyOf(unsigned char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    // Windows-1252 letters with accents: each on the key of its plain letter.
    constexpr std::string_view kAccented =
        "\xc0\xc1\xc2\xc3\xc4\xe0\xe1\xe2\xe3\xe4\xc8\xc9\xca\xcb\xe8\xe9\xea\xeb"
        "\xcc\xcd\xce\xcf\xec\xed\xee\xef\xd2\xd3\xd4\xd5\xd6\xf2\xf3\xf4\xf5\xf6"
        "\xd9\xda\xdb\xdc\xf9\xfa\xfb\xfc\xe7\xc7";
    constexpr std::string_view kPlain = "AAAAAAAAAAEEEEEEEEIIIIIIIIOOOOOOOOOOUUUUUUUU\xc7\xc7";
    static_assert(kAccented.size() == kPlain.size());
    // kPlain holds the key for each position of kAccented, and the assert keeps both the same
    // length, so an index found in one is valid in the other.
    if (const auto at = kAccented.find(static_cast<char>(c)); at != std::string_view::npos) return kPlain[at];
    for (const std::string_view row : kKeyboardRows)
        if (row.find(static_cast<char>(c)) != std::string_view::npos) return static_cast<char>(c);
    return 0;
}

// Compares by multiplying rather than dividing. With 9 for the most missed key, 3 misses give 1, 5
// give 2 and 7 give 3.
int MissLevel(int misses, int mostMisses) {
    if (misses <= 0 || mostMisses <= 0) return 0;
    if (misses * 3 <= mostMisses) return 1;
    if (misses * 3 <= mostMisses * 2) return 2;
    return 3;
}

}  // namespace tecladix
