// Counts the heap allocations (the malloc family and operator new) made on the threads that asked to be
// watched, so a test or a benchmark can prove that a render path allocates nothing:
//
//   vx::test::resetWatchedAllocations();
//   vx::test::watchThisThreadAllocations();
//   engine.render(...);
//   vx::test::stopWatchingThisThread();
//   EXPECT_EQ(vx::test::watchedAllocations(), 0u);
//
// Under AddressSanitizer it counts through the sanitizer's allocation hooks (the sanitizer keeps its own
// allocator and its checks); otherwise it replaces the malloc family and operator new of the program.
#pragma once
#include <cstddef>

namespace vx::test {

void watchThisThreadAllocations() noexcept;
void stopWatchingThisThread() noexcept;
std::size_t watchedAllocations() noexcept;
void resetWatchedAllocations() noexcept;

// Counts the calling thread's allocations for its lifetime: count() is what it has seen so far.
class AllocationScope {
  public:
    AllocationScope() noexcept {
        resetWatchedAllocations();
        watchThisThreadAllocations();
    }
    ~AllocationScope() { stopWatchingThisThread(); }
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;
    std::size_t count() const noexcept { return watchedAllocations(); }
};

}  // namespace vx::test
