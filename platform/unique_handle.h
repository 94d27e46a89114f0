#pragma once
// A move-only owner of one handle. Its traits name the handle type, the value that means
// "no handle", which values are real handles and the function that releases one:
//   struct Traits {
//       using Handle = ...;
//       static Handle Invalid();
//       static bool IsValid(Handle);
//       static bool Close(Handle);  // true when the release succeeded
//   };
#include <utility>

namespace platform {

template <typename Traits>
class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        reset(other.release());
        return *this;
    }
    ~UniqueHandle() { reset(); }

    [[nodiscard]] Handle get() const { return handle_; }
    explicit operator bool() const { return Traits::IsValid(handle_); }

    // Gives the handle up without releasing it.
    [[nodiscard]] Handle release() { return std::exchange(handle_, Traits::Invalid()); }

    // Releases the handle held (if any), then takes `handle`. The old handle stays readable
    // while it is released: a window's own handlers still see it during DestroyWindow.
    void reset(Handle handle = Traits::Invalid()) {
        (void)Close(handle_);
        handle_ = handle;
    }

    // Releases the handle now, for callers that must know whether that worked (closing a
    // written file reports the system's last write error). True when nothing was held.
    [[nodiscard]] bool close() {
        const bool closed = Close(handle_);
        handle_ = Traits::Invalid();
        return closed;
    }

private:
    static bool Close(Handle handle) { return !Traits::IsValid(handle) || Traits::Close(handle); }

    Handle handle_ = Traits::Invalid();
};

}  // namespace platform
