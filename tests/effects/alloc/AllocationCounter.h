#pragma once

// Counts heap allocations (malloc and operator new) made by any thread while counting is on.
// Under AddressSanitizer through its allocation hooks, otherwise by wrapping glibc's malloc family.

#include <atomic>
#include <cstddef>

namespace alloc_counter {
extern std::atomic<bool> counting;
extern std::atomic<long> allocations;

inline void Start() {
    allocations = 0;
    counting = true;
}
inline long Stop() {
    counting = false;
    return allocations.load();
}
}  // namespace alloc_counter
