#include "tests/support/alloc/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Static thread-local storage of the program itself: reading it never allocates.
thread_local bool tWatched = false;
std::atomic<std::size_t> gCount{0};

inline void Note() noexcept {
    if (tWatched) gCount.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

namespace vx::test {
void watchThisThreadAllocations() noexcept { tWatched = true; }
void stopWatchingThisThread() noexcept { tWatched = false; }
std::size_t watchedAllocations() noexcept { return gCount.load(std::memory_order_relaxed); }
void resetWatchedAllocations() noexcept { gCount.store(0, std::memory_order_relaxed); }
}  // namespace vx::test

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_COUNT_WITH_SANITIZER_HOOKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VX_COUNT_WITH_SANITIZER_HOOKS 1
#endif

#if defined(VX_COUNT_WITH_SANITIZER_HOOKS)

// The sanitizer runtime calls these for every allocation of its allocator, operator new included
// (declared here: the compiler does not ship the header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));

namespace {
void OnMalloc(const volatile void*, size_t) { Note(); }
void OnFree(const volatile void*) {}
const int kHooksInstalled = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
}  // namespace

#else

// glibc's own entry points, under the names it exports for programs that replace malloc; the C++
// library's operator new allocates through malloc.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);

void* malloc(size_t n) noexcept {
    Note();
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) noexcept {
    Note();
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) noexcept {
    Note();
    return __libc_realloc(p, n);
}
void* aligned_alloc(size_t alignment, size_t n) noexcept {
    Note();
    return __libc_memalign(alignment, n);
}
void* memalign(size_t alignment, size_t n) noexcept {
    Note();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) noexcept {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
    Note();
    void* p = __libc_memalign(alignment, n);
    if (p == nullptr && n != 0) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}

#endif
