// The plug-in tests' replacement of the global allocator: it counts allocations while asked
// to, and fails those above a limit, as allocations do when memory runs out.
#pragma once
#include <atomic>
#include <cstddef>
#include <limits>

namespace test_allocator {

inline constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

extern std::atomic<bool> counting;
extern std::atomic<long> allocations;
extern std::atomic<std::size_t> limit;

}  // namespace test_allocator
