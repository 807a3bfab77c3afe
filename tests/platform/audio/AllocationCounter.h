// Counts operator new calls made on threads that asked to be watched (the render thread of the
// output under test), so a test can prove the render path allocates nothing.
#pragma once
#include <atomic>
#include <cstddef>

namespace vx::test {
// Starts counting the calling thread's allocations.
void watchThisThreadAllocations() noexcept;
void stopWatchingThisThread() noexcept;
std::size_t watchedAllocations() noexcept;
void resetWatchedAllocations() noexcept;
}  // namespace vx::test
