#pragma once
// A picture of the stored form: either the program's bitmap resource of that name or the bytes
// of a bitmap file stored with the form (`{ 424D... }`). An empty picture shows nothing.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace install {

struct TPicture {
    std::string Resource;               // a bitmap resource of the program, "INSTALLTHEME1"
    std::vector<unsigned char> Bitmap;  // a whole .bmp file

    [[nodiscard]] bool Empty() const { return Resource.empty() && Bitmap.empty(); }
    [[nodiscard]] static TPicture OfResource(std::string name) { return {std::move(name), {}}; }
};

// Where the parts of an uncompressed bitmap file lie, once every size in it is checked
// against the file: the info header (with its colour table after it) and the pixels.
struct BitmapFileParts {
    std::size_t infoOffset = 0;
    std::size_t bitsOffset = 0;
};

// Null for anything a window could not draw safely: not a bitmap file, a compressed or
// unusual one, sizes that reach past the end or absurd dimensions.
[[nodiscard]] std::optional<BitmapFileParts> CheckBitmapFile(const std::vector<unsigned char>& file);

}  // namespace install
