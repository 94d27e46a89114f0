#include "common/large_block.h"

#if defined(__linux__)
#define COMMON_MAPPED_BLOCKS 1
#include <sys/mman.h>
#endif

#include <new>

namespace common {
namespace {

#ifdef COMMON_MAPPED_BLOCKS
// Smaller blocks come from the heap, which reuses freed memory better than the system.
constexpr std::size_t kMappedFrom = std::size_t{4} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Whole huge pages, so that the last one can be huge as well.
std::size_t MappedSize(std::size_t size) { return (size + kHugePage - 1) / kHugePage * kHugePage; }
#endif

}  // namespace

void* AllocateLarge(std::size_t size) {
#ifdef COMMON_MAPPED_BLOCKS
    if (size >= kMappedFrom) {
        void* bytes = ::mmap(nullptr, MappedSize(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (bytes == MAP_FAILED) throw std::bad_alloc();
        ::madvise(bytes, MappedSize(size), MADV_HUGEPAGE);  // only a hint: without huge pages all still works
        return bytes;
    }
#endif
    return ::operator new(size);
}

void FreeLarge(void* bytes, std::size_t size) noexcept {
    if (bytes == nullptr) return;
#ifdef COMMON_MAPPED_BLOCKS
    if (size >= kMappedFrom) {
        ::munmap(bytes, MappedSize(size));
        return;
    }
#endif
    (void)size;
    ::operator delete(bytes);
}

}  // namespace common
