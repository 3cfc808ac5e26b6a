// Replaces the global allocation functions with counting ones, so a benchmark can say how many
// allocations a frame makes.
#include "support/AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Counts allocations by routing the replaced operator new forms through two helpers, one for
// ordinary and one for over-aligned requests. Both bump a shared relaxed counter, optionally print
// the call stack, then take memory from the C heap. The delete forms hand it back with free, which
// accepts blocks from malloc and posix_memalign alike.
std::atomic<std::uint64_t> allocations{0};
std::atomic<bool> tracing{false};
thread_local bool inTrace = false;

// The thread-local flag stops recursion if the tracing itself allocates through operator new; such
// nested allocations are still counted, as counting comes before this call.
void Trace() {
  if (!tracing.load(std::memory_order_relaxed) || inTrace) return;
  inTrace = true;
  void* frames[32];
  int count = backtrace(frames, 32);
  // Zeroed so that a failed dladdr leaves the base at 0.
  Dl_info self{};
  dladdr(reinterpret_cast<void*>(&Trace), &self);
  const auto base = reinterpret_cast<std::uintptr_t>(self.dli_fbase);
  char line[32 * 20 + 16];
  int used = std::snprintf(line, sizeof line, "alloc:");
  // Starts at 2 to leave out the innermost frames, the counter's own. An entry takes at most 19
  // characters (space, 0x, 16 digits) plus the terminator, hence the margin of 20. The 1
  // subtracted moves a return address back into its call instruction.
  for (int i = 2; i < count && used < static_cast<int>(sizeof line) - 20; ++i)
    used += std::snprintf(line + used, sizeof line - static_cast<std::size_t>(used), " %#lx",
                          static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(frames[i]) - base - 1));
  line[used++] = '\n';
  (void)!write(2, line, static_cast<std::size_t>(used));
  inTrace = false;
}

void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  Trace();
  // malloc(0) may return null, which the loop would take for exhaustion.
  if (size == 0) size = 1;
  for (;;) {
    if (void* p = std::malloc(size)) return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    // The handler must free memory, throw or end the program; if it just returns, the loop tries
    // again.
    handler();
  }
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  Trace();
  auto alignment = static_cast<std::size_t>(align);
  // posix_memalign rejects alignments below pointer size: with 8-byte pointers, 4 becomes 8.
  if (alignment < sizeof(void*)) alignment = sizeof(void*);
  if (size == 0) size = 1;
  for (;;) {
    void* p = nullptr;
    if (posix_memalign(&p, alignment, size) == 0) return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

}  // namespace

std::uint64_t bench::AllocationCount() { return allocations.load(std::memory_order_relaxed); }

void bench::TraceAllocations(bool on) {
  // The environment is read once, at the first call; later changes to it have no effect.
  static const bool asked = std::getenv("MOONLANE_BENCH_ALLOC_TRACE") != nullptr;
  tracing.store(on && asked, std::memory_order_relaxed);
}

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// Also turns an exception thrown by the new handler into null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
