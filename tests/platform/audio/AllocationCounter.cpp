#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool tWatched = false;
std::atomic<std::size_t> gCount{0};

void* allocate(std::size_t size) {
    if (tWatched) gCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace vx::test {
void watchThisThreadAllocations() noexcept { tWatched = true; }
void stopWatchingThisThread() noexcept { tWatched = false; }
std::size_t watchedAllocations() noexcept { return gCount.load(); }
void resetWatchedAllocations() noexcept { gCount.store(0); }
}  // namespace vx::test

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
