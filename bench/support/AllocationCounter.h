#pragma once

#include <cstdint>

namespace bench {

/// Heap allocations through operator new (every thread) since the program started. Only
/// programs linked with the counter have it.
std::uint64_t AllocationCount();

/// While on, and when MOONLANE_BENCH_ALLOC_TRACE is set, every allocation prints its call stack
/// to the standard error as "alloc:" and program-relative addresses, for addr2line.
void TraceAllocations(bool on);

}  // namespace bench
