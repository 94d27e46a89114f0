#pragma once
// Large blocks of memory for many small things of one kind (a list's entries and their
// index). Their bytes are not initialised, and pages nobody touches take no memory. On the
// host a block of megabytes is mapped on its own and asks for huge pages, so that filling it
// faults once per 2 MB instead of once per 4 KB; elsewhere it comes from the heap.
#include <cstddef>
#include <utility>

namespace common {

// `size` bytes, aligned for any type; throws std::bad_alloc. Freed with the same size.
[[nodiscard]] void* AllocateLarge(std::size_t size);
void FreeLarge(void* bytes, std::size_t size) noexcept;

class LargeBlock {
public:
    LargeBlock() = default;
    explicit LargeBlock(std::size_t size) : bytes_(static_cast<std::byte*>(AllocateLarge(size))), size_(size) {}
    ~LargeBlock() { FreeLarge(bytes_, size_); }
    LargeBlock(LargeBlock&& other) noexcept
        : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    LargeBlock& operator=(LargeBlock&& other) noexcept {
        if (this != &other) {
            FreeLarge(bytes_, size_);
            bytes_ = std::exchange(other.bytes_, nullptr);
            size_ = std::exchange(other.size_, 0);
        }
        return *this;
    }
    LargeBlock(const LargeBlock&) = delete;
    LargeBlock& operator=(const LargeBlock&) = delete;

    [[nodiscard]] std::byte* get() const { return bytes_; }

private:
    std::byte* bytes_ = nullptr;
    std::size_t size_ = 0;
};

// For standard containers that may grow to megabytes (a list's index of a million entries).
template <typename T>
struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <typename U>
    LargeAllocator(const LargeAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)
    [[nodiscard]] T* allocate(std::size_t count) { return static_cast<T*>(AllocateLarge(count * sizeof(T))); }
    void deallocate(T* items, std::size_t count) noexcept { FreeLarge(items, count * sizeof(T)); }
    template <typename U>
    friend bool operator==(const LargeAllocator&, const LargeAllocator<U>&) noexcept {
        return true;
    }
};

}  // namespace common
