#include "test_allocator.h"

#include <cstdlib>
#include <new>

namespace test_allocator {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
std::atomic<std::size_t> limit{kNoLimit};

}  // namespace test_allocator

// The memory comes from malloc, so delete hands it back to free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void *operator new(std::size_t size) {
    if (test_allocator::counting) ++test_allocator::allocations;
    if (size > test_allocator::limit) throw std::bad_alloc();
    if (void *p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { ::operator delete(p); }
// The forms that do not throw as well: left to the library, they would allocate elsewhere what
// the delete above frees (std::stable_sort's buffer, the software renderer's JIT buffers).
void *operator new(std::size_t size, const std::nothrow_t &) noexcept {
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}
void operator delete(void *p, const std::nothrow_t &) noexcept { ::operator delete(p); }
