#pragma once
// Owners of fonts, brushes, pens and bitmaps, each as its own handle type, so a font goes
// wherever an HFONT is asked for without a cast. Never delete one still selected into a DC.
#include <windows.h>

#include "platform/unique_handle.h"

namespace platform {

template <typename GdiHandle>
struct GdiTraits {
    using Handle = GdiHandle;
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static bool Close(Handle h) { return ::DeleteObject(h) != 0; }
};

using FontHandle = UniqueHandle<GdiTraits<HFONT>>;
using BrushHandle = UniqueHandle<GdiTraits<HBRUSH>>;
using PenHandle = UniqueHandle<GdiTraits<HPEN>>;
using BitmapHandle = UniqueHandle<GdiTraits<HBITMAP>>;

}  // namespace platform
