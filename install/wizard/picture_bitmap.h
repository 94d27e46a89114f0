#pragma once
// A picture of the stored form as a bitmap a window can show.
#include <windows.h>

#include "install/framework/picture.h"

namespace install {

// A new bitmap the caller deletes; null for an empty picture, a resource the program does not
// have, or stored bytes that are not a bitmap file that can be shown.
[[nodiscard]] HBITMAP CreatePictureBitmap(const TPicture& picture);

}  // namespace install
