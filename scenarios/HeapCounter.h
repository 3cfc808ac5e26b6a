#pragma once

// Counts heap allocations so a benchmark can show what a warm frame or step allocates.
// Include in exactly one source file of a program: it replaces the global new and delete.
// Every form of new and delete below goes through malloc and free, so they match.

#include <atomic>
#include <cstdlib>
#include <new>

namespace test {
inline std::atomic<long> heapAllocations{0};
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  test::heapAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
